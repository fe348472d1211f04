// A small screen that waits while idle, printing what each frame shows when it changes, so that
// a script can see when input, a wake from another thread and a tooltip reach the screen:
//
//   frame N keys K       K presses of A so far, drawn as a bar K × 10 pixels wide
//   frame N job 1        W was pressed: a thread brings news in a moment
//   woke after frame N   the thread set the news and called WakeScreen after frame N
//   frame N news 1       the news drawn (a green square)
//   frame N pointer X Y  where the pointer is
//   frame N tip 1        the button's tooltip shows
//
// N counts the frames presented, as the readiness file does. It takes bevel-demo's options;
// run it with --windowed --idle-wait. Escape ends it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/run_demo.hpp"
#include "gui/widgets.hpp"

namespace {

using namespace bevel;

class IdleProbe : public demo::ShellProgram {
 public:
  ~IdleProbe() override {
    if (job_.joinable()) job_.join();
  }

  void Build() override {
    gui_ = TGUIHandler::Create();
    auto button = TButton::Create(*gui_, 10, 10, 100, 30, "Tip", nullptr);
    button->tooltip = "A tip";
  }

  void Pass() override {
    const int frame = ++frames_;
    keys_ += KeyHits('A');
    if (KeyHits('W') && !job_.joinable()) {
      job_ = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        news_ = 1;
        std::printf("woke after frame %d\n", frames_.load());
        std::fflush(stdout);
        WakeScreen();
      });
      Tell(frame, "job", "1");
    }
    gui_->EventLoop();
    SetColor(255, 255, 255);
    DrawRect(10, 60, static_cast<float>(keys_ * 10), 10);
    if (news_) {
      SetColor(0, 255, 0);
      DrawRect(10, 80, 20, 20);
    }
    Tell(frame, "keys", std::to_string(keys_));
    Tell(frame, "news", std::to_string(news_.load()));
    Tell(frame, "pointer", std::to_string(PointerX()) + " " + std::to_string(PointerY()));
    Tell(frame, "tip", std::to_string(gui_->m_tooltip.shown));
  }

  bool QuitRequested() const override { return false; }

 private:
  // Prints "frame N NAME VALUE" when the value is not the one printed last.
  void Tell(int frame, const std::string& name, const std::string& value) {
    auto [it, added] = told_.try_emplace(name, value);
    if (!added && it->second == value) return;
    it->second = value;
    std::printf("frame %d %s %s\n", frame, name.c_str(), value.c_str());
    std::fflush(stdout);
  }

  TGUIHandlerPtr gui_;
  std::atomic<int> frames_{0};
  std::atomic<int> news_{0};
  int keys_ = 0;
  std::thread job_;
  std::map<std::string, std::string> told_;
};

}  // namespace

int main(int argc, char** argv) {
  static const demo::ShellInfo probe{"bevel-idle-probe", "Escape ends it.\n",
                                     [] { return std::make_unique<IdleProbe>(); }};
  return demo::ShellMain(probe, argc, argv);
}
