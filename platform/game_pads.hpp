// Game controllers of the window backend, through SDL's game-controller interface.
#pragma once

#include <array>
#include <chrono>
#include <vector>

#include "platform/input.hpp"

// SDL's types, declared here so that this header does not need SDL's.
union SDL_Event;
struct _SDL_GameController;

namespace bevel {

// Game controllers through SDL's game-controller interface, opened as they are plugged in (those
// present at start arrive as plugged in too). Their buttons act as keys (InputState::Pad); the
// D-pad and the left stick press their arrow again while held, as a held key repeats.
//
// SDL is told not to look at controllers by itself: it would wake a program that waits for input
// every 3 s to look for new ones, and poll a thousand times a second while one is plugged in.
// Update looks instead, before the window's events are taken in; while one is open, a waiting
// window wakes every kPollWhileWaiting to look (GamePads::Open says whether any is). A
// controller plugged in while the window waits with none open is found when it next wakes.
class GamePads {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr auto kPollWhileWaiting = std::chrono::milliseconds(16);

  void Start();
  void Stop();
  // Looks for controllers plugged in or out and for their input, which arrive as SDL events.
  void Update();
  bool Open() const { return !open_.empty(); }
  // True when the event was a controller's.
  bool Handle(const SDL_Event& e, InputState& input);
  // Presses again the directions held long enough; true when it pressed any.
  bool Repeat(InputState& input);
  // When the next repeat is due; Clock::time_point::max() while no direction is held.
  Clock::time_point NextRepeat() const;

 private:
  static constexpr auto kFirstRepeat = std::chrono::milliseconds(400);
  static constexpr auto kRepeat = std::chrono::milliseconds(100);
  static constexpr int kStickThreshold = 16000;  // of 32767: the stick is half-way over

  // A direction, PAD_UP to PAD_RIGHT, is held by the D-pad or the stick or both.
  struct Direction {
    bool by_button = false;
    bool by_stick = false;
    Clock::time_point next;  // the next repeat
  };
  void SetHeld(InputState& input, int button, bool by_stick, bool held);
  void Stick(InputState& input, int axis, int value);

  bool started_ = false;
  std::vector<_SDL_GameController*> open_;
  std::array<Direction, 4> directions_{};
};

}  // namespace bevel
