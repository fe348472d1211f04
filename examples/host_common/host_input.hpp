// Shared by the host examples: SDL's events as bevel input events, premultiplied pixels for a
// renderer that blends straight alpha, and the readiness file that window tests wait on.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <bevel/bevel.hpp>
#include <cstdio>
#include <string>

namespace host {

// SDL's key → bevel's key code; 0 for keys the panel does not use.
inline int KeyCodeOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  switch (key) {
    case SDLK_BACKSPACE:
      return bevel::KEY_BACKSPACE;
    case SDLK_TAB:
      return bevel::KEY_TAB;
    case SDLK_RETURN:
      return bevel::KEY_ENTER;
    case SDLK_ESCAPE:
      return bevel::KEY_ESCAPE;
    case SDLK_SPACE:
      return bevel::KEY_SPACE;
    case SDLK_LEFT:
      return bevel::KEY_LEFT;
    case SDLK_RIGHT:
      return bevel::KEY_RIGHT;
    case SDLK_UP:
      return bevel::KEY_UP;
    case SDLK_DOWN:
      return bevel::KEY_DOWN;
    case SDLK_HOME:
      return bevel::KEY_HOME;
    case SDLK_END:
      return bevel::KEY_END;
    case SDLK_DELETE:
      return bevel::KEY_DELETE;
    default:
      return 0;
  }
}

inline int ModifiersOf(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? bevel::MOD_SHIFT : 0) | ((mod & KMOD_CTRL) ? bevel::MOD_CTRL : 0) |
         ((mod & KMOD_ALT) ? bevel::MOD_ALT : 0);
}

// SDL's buttons 1 left, 2 middle, 3 right → bevel's 1 left, 2 right, 3 middle.
inline int ButtonOf(Uint8 button) {
  return button == SDL_BUTTON_LEFT     ? bevel::MOUSE_LEFT
         : button == SDL_BUTTON_RIGHT  ? bevel::MOUSE_RIGHT
         : button == SDL_BUTTON_MIDDLE ? bevel::MOUSE_MIDDLE
                                       : 0;
}

// Pushes one SDL event into bevel's input, in the order SDL delivered it. The canvas has the
// window's size, so window points are canvas pixels.
inline void PushSdlEvent(const SDL_Event& e, bevel::InputState& input) {
  using bevel::InputEvent;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      input.Push(InputEvent::Move(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int button = ButtonOf(e.button.button)) {
        input.Push(InputEvent::Move(e.button.x, e.button.y));
        input.Push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Press(button)
                                                 : InputEvent::Release(button));
      }
      break;
    case SDL_KEYDOWN:
      if (const int code = KeyCodeOf(e.key.keysym.sym))
        input.Push(InputEvent::Key(code, ModifiersOf(e.key.keysym.mod)));
      break;
    case SDL_TEXTINPUT:
      input.Push(InputEvent::Type(e.text.text));
      break;
    case SDL_MOUSEWHEEL:
      input.Push(InputEvent::Wheel(-e.wheel.y));
      break;
    case SDL_QUIT:
      input.Push(InputEvent::Close());
      break;
    default:
      break;
  }
}

// A premultiplied pixel as straight alpha, for renderers that blend that way.
inline uint32_t Unpremultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 0 || a == 255) return argb;
  uint32_t out = argb & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = (argb >> shift) & 0xFF;
    out |= std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
  }
  return out;
}

// With BEVEL_READY_FILE set, each frame rewrites that file as "WINDOW FRAMES" (the X window id
// and the frames presented), written aside and renamed so that a reader never sees half a line.
class ReadyFile {
 public:
  void Open(SDL_Window* window) {
    const char* path = SDL_getenv("BEVEL_READY_FILE");
    path_ = path ? path : "";
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!path_.empty() && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
      window_id_ = info.info.x11.window;
#else
    (void)window;
#endif
  }
  void FramePresented() {
    if (path_.empty()) return;
    ++frames_;
    const std::string aside = path_ + ".new";
    if (std::FILE* f = std::fopen(aside.c_str(), "w")) {
      const bool written = std::fprintf(f, "%lu %lld\n", window_id_, frames_) > 0;
      if (std::fclose(f) == 0 && written) std::rename(aside.c_str(), path_.c_str());
    }
  }

 private:
  std::string path_;
  unsigned long window_id_ = 0;
  long long frames_ = 0;
};

}  // namespace host
