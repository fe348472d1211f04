// Two editing fields, a text list and a text area that print each change of their state as a
// line, so that a script can drive them in a real window and see what the window system's
// modifiers, wheel and clipboard did; and, run headless on the recording of that session, print
// the same lines again:
//
//   first-text TEXT, first-selection TEXT     the first field, at (10, 10), "hello world"
//   second-text TEXT, second-selection TEXT   the second field, at (10, 30), empty
//   list-top N                                the list's top row: (10, 60), 10 of 50 rows
//   area-top N                                the area's top line: (200, 60), 60 lines
//
// It takes bevel-demo's options (--windowed, --record FILE, --headless --script FILE). The
// Quit button at (10, 200) ends it; so does Escape, which a focused field would also take.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/run_demo.hpp"
#include "gui/widgets.hpp"

namespace {

using namespace bevel;

std::string Numbered(const char* what, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += what + std::to_string(i) + (i + 1 < count ? "\n" : "");
  return text;
}

std::string SelectedText(const TText& field) {
  return field.Editor() ? field.Editor()->SelectedText() : "";
}

class EditingProbe : public demo::ShellProgram {
 public:
  void Build() override {
    gui_ = TGUIHandler::Create();
    first_ = TText::Create(*gui_, 10, 10, "hello world", 30, TText::EDITING, nullptr);
    second_ = TText::Create(*gui_, 10, 30, "", 30, TText::EDITING, nullptr);
    list_ = TTextList::Create(*gui_, 10, 60, 150, 10, nullptr);
    std::vector<std::string> rows;
    for (int i = 0; i < 50; ++i) rows.push_back("row " + std::to_string(i));
    list_->SetOptions(rows);
    area_ = TTextArea::Create(*gui_, 200, 60, 200, 100, Numbered("line ", 60), TTextArea::READONLY,
                              nullptr);
    TButton::Create(*gui_, 10, 200, 60, 20, "Quit", [this](TWidget&) { quit_ = true; });
  }

  void Pass() override {
    gui_->EventLoop();
    Tell("first-text", first_->text);
    Tell("first-selection", SelectedText(*first_));
    Tell("second-text", second_->text);
    Tell("second-selection", SelectedText(*second_));
    Tell("list-top", std::to_string(list_->GetTopRow()));
    Tell("area-top", std::to_string(area_->GetTopLine()));
  }

  bool QuitRequested() const override { return quit_; }

 private:
  // Prints "NAME VALUE" when the value is not the one printed last.
  void Tell(const std::string& name, const std::string& value) {
    auto [it, added] = told_.try_emplace(name, value);
    if (!added && it->second == value) return;
    it->second = value;
    std::printf("%s %s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
  }

  TGUIHandlerPtr gui_;
  std::shared_ptr<TText> first_, second_;
  std::shared_ptr<TTextList> list_;
  std::shared_ptr<TTextArea> area_;
  bool quit_ = false;
  std::map<std::string, std::string> told_;
};

}  // namespace

int main(int argc, char** argv) {
  static const demo::ShellInfo probe{"bevel-editing-probe", "The Quit button ends it.\n",
                                     [] { return std::make_unique<EditingProbe>(); }};
  return demo::ShellMain(probe, argc, argv);
}
