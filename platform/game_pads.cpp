/*
 * Turns SDL controller events into pad presses and adds the repeats that a held direction needs.
 * Handle opens and closes controllers and routes buttons and stick movement; both end in SetHeld
 * for directions, which presses once and sets the first repeat time. The window's loop is then
 * expected to call Repeat, with NextRepeat telling it how long it may wait. The open controllers
 * share a single set of four directions.
 */
#include "platform/game_pads.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace bevel {
namespace {

// SDL's button → our pad button; -1 for the others.
int PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PAD_A;
    case SDL_CONTROLLER_BUTTON_B:
      return PAD_B;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PAD_LB;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PAD_RB;
    default:
      return -1;
  }
}

// Relies on the four direction codes being consecutive; directions_ is indexed by their distance
// from PAD_UP.
bool IsDirection(int button) { return button >= PAD_UP && button <= PAD_RIGHT; }

}  // namespace

void GamePads::Start() {
#ifdef SDL_HINT_AUTO_UPDATE_JOYSTICKS
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
#endif
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void GamePads::Update() {
  if (started_) SDL_GameControllerUpdate();
}

void GamePads::Stop() {
  // Controllers are closed while the subsystem is still running, before it is quit below.
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
  open_.clear();
  directions_ = {};
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

bool GamePads::Handle(const SDL_Event& e, InputState& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) open_.push_back(pad);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (size_t i = 0; i < open_.size(); ++i) {
        // On removal `which` is an instance id, while on adding it is a device index, so the pad
        // is found by asking each open one for its id.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open_[i])) == e.cdevice.which) {
          SDL_GameControllerClose(open_[i]);
          open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
      }
      directions_ = {};  // what the unplugged pad held is let go
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int button = PadButtonOf(e.cbutton.button);
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // Directions need the release as well, to end their repeats; other buttons act on the press
      // alone.
      if (IsDirection(button))
        SetHeld(input, button, false, down);
      else if (button >= 0 && down)
        input.Pad(button);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      Stick(input, e.caxis.axis, e.caxis.value);
      return true;
    default:
      return false;
  }
}

void GamePads::Stick(InputState& input, int axis, int value) {
  // Both sides are set on every movement, so a swing straight from left to right lets go of one
  // and presses the other. A value of -20000 holds left and frees right.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    SetHeld(input, PAD_LEFT, true, value < -kStickThreshold);
    SetHeld(input, PAD_RIGHT, true, value > kStickThreshold);
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    SetHeld(input, PAD_UP, true, value < -kStickThreshold);
    SetHeld(input, PAD_DOWN, true, value > kStickThreshold);
  }
}

// The first of the D-pad and the stick to hold a direction presses it; it repeats until both
// have let go.
void GamePads::SetHeld(InputState& input, int button, bool by_stick, bool held) {
  Direction& d = directions_[button - PAD_UP];
  // Read before the write below, so that pushing the stick while the D-pad already holds the
  // direction does not press it twice.
  const bool was_held = d.by_button || d.by_stick;
  (by_stick ? d.by_stick : d.by_button) = held;
  if (held && !was_held) {
    input.Pad(button);
    d.next = Clock::now() + kFirstRepeat;
  }
}

bool GamePads::Repeat(InputState& input) {
  const Clock::time_point now = Clock::now();
  bool pressed = false;
  for (int i = 0; i < static_cast<int>(directions_.size()); ++i) {
    Direction& d = directions_[i];
    if ((d.by_button || d.by_stick) && now >= d.next) {
      input.Pad(PAD_UP + i);
      // Counted from now, not from the time that was due, so a late call makes one press instead
      // of a burst: due at 400 ms but called at 750, it presses once and is next due at 850.
      d.next = now + kRepeat;
      pressed = true;
    }
  }
  return pressed;
}

GamePads::Clock::time_point GamePads::NextRepeat() const {
  Clock::time_point next = Clock::time_point::max();
  // A direction that was let go keeps its old time in next, so only held ones may count.
  for (const Direction& d : directions_)
    if (d.by_button || d.by_stick) next = std::min(next, d.next);
  return next;
}

}  // namespace bevel
