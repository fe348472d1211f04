// What the shell of app/run_demo.hpp runs: the demonstration or the gallery.
#pragma once

namespace bevel::demo {

class ShellProgram {
 public:
  virtual ~ShellProgram() = default;
  // Builds the program's screens; the screen is open and gui_font loaded.
  virtual void Build() = 0;
  // One pass of the frame loop between Cls and PresentFrame: the main handler's EventLoop and
  // whatever the program draws over it.
  virtual void Pass() = 0;
  virtual bool QuitRequested() const = 0;
};

}  // namespace bevel::demo
