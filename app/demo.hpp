// The demonstration: its screen of widgets, the callbacks that tie them to the dialogs, the
// number-entry test dialog, the quit request and the two value bars drawn over the widgets.
#pragma once

#include <memory>
#include <string>

#include "app/program.hpp"
#include "gui/widgets.hpp"
#include "platform/input.hpp"

namespace bevel::demo {

// The key that opens the Test Dialog routine.
constexpr int kTestDialogKey = KEY_F1;

// Registers the built-in font file as "incbin::font.bmf"; start-up step 1.
void EmbedFiles();
// Loads gui_font from the built-in file; false, with `error` filled, when it cannot be loaded.
bool LoadFont(std::string& error);

// The state of one run of the demonstration. Callbacks hold a pointer to it, so it stays where
// it was made.
class Demo : public ShellProgram {
 public:
  Demo() = default;
  Demo(const Demo&) = delete;
  Demo& operator=(const Demo&) = delete;

  // Start-up steps 6 to 8: main_gui, both screens, alpha blending. Needs an open screen and
  // gui_font loaded.
  void Build() override;
  bool QuitRequested() const override { return quit_flag != 0; }
  // main_gui's EventLoop, then PerFrame.
  void Pass() override;
  // Drawn after main_gui's EventLoop: the test-dialog key, then the red and green bars.
  void PerFrame();
  void TestDialog();

  void ShowEntryText(TWidget& widget);
  void Check1Changed(TWidget& widget);
  void ButtonPressed(TWidget& widget);
  void ScrollbarMoved(TWidget& widget);
  void ListItemChosen(TWidget& widget);
  void ListBarMoved(TWidget& widget);
  void TopRowTo3(TWidget& widget);
  void EnsureVisible6(TWidget& widget);
  void LoadFile(TWidget& widget);
  void SaveFile(TWidget& widget);

  TGUIHandlerPtr main_gui;
  int quit_flag = 0;
  std::shared_ptr<TNumberDouble> float_spinner;
  std::shared_ptr<TNumberInt> int_spinner;
  std::shared_ptr<TText> entry1, entry2;
  std::shared_ptr<TCheckbox> check1, check2;
  std::shared_ptr<TButton> quit_button;
  std::shared_ptr<TTextList> text_list;
  std::shared_ptr<TScrollbar> list_bar;
  TGUIHandlerPtr dialog_gui;
  std::shared_ptr<TNumberInt> dialog_int;
  std::shared_ptr<TButton> dialog_ok, dialog_cancel;
  std::string last_path;

 private:
  void SetUp();
  void CreateTopRows();
  void CreateFieldRows();
  void BuildDialog();
  void ChooseFile(const std::string& title, int save);
  // A callback that calls `method` of this demo.
  TCallback Call(void (Demo::*method)(TWidget&));
};

// Why a frame loop ended.
enum class LoopEnd { ESCAPE, QUIT, WINDOW_CLOSED, SCRIPT_END };

// The main frame loop. Tests before each pass: Escape, the quit request, the window's close
// button and, when `until_script_end`, the end of the headless input script.
LoopEnd RunFrameLoop(ShellProgram& program, bool until_script_end);

}  // namespace bevel::demo
