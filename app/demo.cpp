/*
 * Runs a screen of widgets and test dialogs, from loading the font to the frame loop. EmbedFiles
 * has to come before LoadFont, which reads the font under the name registered there, and LoadFont
 * before Build, which places text entries by the measured width of their labels. Build fills
 * main_gui and a separate dialog_gui; from then on the widgets' callbacks act on the widgets kept
 * as members of Demo. RunFrameLoop clears the canvas, calls Pass and presents the frame until an
 * end condition holds, and quit_flag is the one that a button can set.
 */
#include "app/demo.hpp"

#include <exception>

#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "gui/dialogs.hpp"
#include "platform/headless.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace bevel::demo {

void EmbedFiles() {
  auto bytes = DemoFontBytes();
  EmbedFile("font.bmf", bytes.data(), bytes.size());
}

// Loading can fail by an exception or by a null result. Both ways end with gui_font null and
// `error` filled; on success `error` is left as it was.
bool LoadFont(std::string& error) {
  try {
    gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  } catch (const std::exception& e) {
    gui_font = nullptr;
    error = std::string("cannot load the built-in font \"font.bmf\": ") + e.what();
    return false;
  }
  if (!gui_font) error = "cannot load the built-in font \"font.bmf\": it is missing or malformed";
  return gui_font != nullptr;
}

// Binds the method to this demo and passes on the widget that fired, so one method can serve
// several widgets, as ScrollbarMoved does for three bars.
TCallback Demo::Call(void (Demo::*method)(TWidget&)) {
  return [this, method](TWidget& widget) { (this->*method)(widget); };
}

void Demo::Build() {
  main_gui = TGUIHandler::Create();
  SetUp();
  SetBlend(ALPHABLEND);
}

// The order counts: float_spinner exists only after CreateTopRows, and text_list and list_bar only
// after CreateFieldRows, so their settings follow those calls.
void Demo::SetUp() {
  CreateTopRows();
  float_spinner->minval = 0;
  float_spinner->maxval = 100;
  float_spinner->change = 1;
  CreateFieldRows();
  text_list->SetOptions(std::vector<std::string>{"A long, long long index 0", "1", "2", "3", "4",
                                                 "5", "6", "7", "8", "9", "10", "11", "12"});
  list_bar->SetBar(0, 9, 1);
  BuildDialog();
  TButton::Create(*main_gui, 300, 501, 100, 30, "Load", Call(&Demo::LoadFile));
  TButton::Create(*main_gui, 410, 501, 100, 30, "Save", Call(&Demo::SaveFile));
}

// Rows 1 to 16 of main_gui, and the ranges of the three value bars among them.
void Demo::CreateTopRows() {
  TGUIHandler& gui = *main_gui;
  auto text1 = TLabel::Create(gui, 0, 0, "Text 1:");
  auto text2 = TLabel::Create(gui, 0, 20, "Text 2:");
  // The entry begins at the right edge of its label, so the label is created first and its width
  // read back.
  entry1 = TText::Create(gui, text1->w, 0, "Text entry 1", 20, TText::NORMAL,
                         Call(&Demo::ShowEntryText));
  entry2 = TText::Create(gui, text2->w, 20, "Text entry 2", 30, TText::NORMAL, nullptr);
  check1 = TCheckbox::Create(gui, 400, 0, "Check 1", Call(&Demo::Check1Changed));
  check2 = TCheckbox::Create(gui, 400, 20, "Check 2", nullptr);
  TButton::Create(gui, 0, 360, 100, 30, "Test Alerts", Call(&Demo::ButtonPressed));
  quit_button = TButton::Create(gui, 110, 360, 100, 30, "Quit", Call(&Demo::ButtonPressed));
  auto options =
      std::make_shared<const TStringArray>(TStringArray{"Hidden", "Globally", "Widgets"});
  TButtonList::Create(gui, 500, 0, options, 0, nullptr);
  auto tall_bar = TScrollbar::Create(gui, 780, 20, 20, 200, Call(&Demo::ScrollbarMoved));
  auto wide_bar = TScrollbar::Create(gui, 600, 220, 200, 20, Call(&Demo::ScrollbarMoved));
  auto full_bar = TScrollbar::Create(gui, 600, 250, 200, 20, Call(&Demo::ScrollbarMoved));
  TLabel::Create(gui, 0, 60, "Float:");
  float_spinner = TNumberDouble::Create(gui, 80, 60, nullptr);
  TLabel::Create(gui, 0, 80, "Int:");
  int_spinner = TNumberInt::Create(gui, 80, 80, nullptr);

  tall_bar->SetBar(0, 20, 1);
  wide_bar->SetBar(0, 10, 1);
  full_bar->SetBar(0, 1, 1);
}

// Rows 17 to 28: the numeric fields, the list with its bar and the two list buttons.
void Demo::CreateFieldRows() {
  TGUIHandler& gui = *main_gui;
  TLabel::Create(gui, 0, 100, "Float");
  TText::Create(gui, 100, 100, "", 20, TText::NUMERIC, nullptr);
  TLabel::Create(gui, 0, 110, "Float pos");
  TText::Create(gui, 100, 110, "", 20, TText::NUMERIC | TText::POSITIVE, nullptr);
  TLabel::Create(gui, 0, 120, "Int");
  TText::Create(gui, 100, 120, "", 20, TText::NUMERIC | TText::INTEGER, nullptr);
  TLabel::Create(gui, 0, 130, "Int pos");
  TText::Create(gui, 100, 130, "", 20, TText::NUMERIC | TText::INTEGER | TText::POSITIVE, nullptr);
  text_list = TTextList::Create(gui, 0, 400, 100, 5, Call(&Demo::ListItemChosen));
  // The bar stands one pixel right of the 100-pixel list and copies its height, so the list must
  // be created before it.
  list_bar = TScrollbar::Create(gui, 101, 400, 10, text_list->h, Call(&Demo::ListBarMoved));
  text_list->bar = list_bar;  // the wheel over the list moves its bar too
  TButton::Create(gui, 0, 501, 100, 30, "Top Row to 3", Call(&Demo::TopRowTo3));
  TButton::Create(gui, 110, 501, 100, 30, "Ens. Vis. to 6", Call(&Demo::EnsureVisible6));
}

// The number-entry dialog; its widgets follow the centred panel's position as read back.
void Demo::BuildDialog() {
  dialog_gui = TGUIHandler::Create();
  TGUIHandler& gui = *dialog_gui;
  auto panel = TPanel::Create(gui, -1, -1, 400, 300);
  const int px = panel->x, py = panel->y, pw = panel->w, ph = panel->h;
  TLabel::Create(gui, px + 5, py + 5, "Enter a number:");
  dialog_int = TNumberInt::Create(gui, px + 25, py + 25, nullptr);
  // With a panel 400 wide, OK spans px + 5 to px + 195 and Cancel px + 205 to px + 395: a margin
  // of 5 at either side and 10 between them. Both end 5 above the panel's lower edge.
  dialog_ok = TButton::Create(gui, px + 5, py + ph - 25, pw / 2 - 10, 20, "OK", nullptr);
  dialog_cancel =
      TButton::Create(gui, px + pw / 2 + 5, py + ph - 25, pw / 2 - 10, 20, "Cancel", nullptr);
}

void Demo::PerFrame() {
  if (KeyHits(kTestDialogKey) != 0) TestDialog();
  SetColor(255, 0, 0);
  // A spinner's value is used directly as the length of its bar. The red bar at x 390 is 10 wide,
  // so it ends where the green one at 400 begins.
  DrawRect(390, 300, 10, static_cast<float>(float_spinner->value));
  SetColor(0, 255, 0);
  DrawRect(400, 300, 10, static_cast<float>(int_spinner->value));
}

// A negative choice means the menu was dismissed. Choice 0 opens the number dialog; 1 to 3 are
// just reported.
void Demo::TestDialog() {
  const std::vector<std::string> options = {"Test Dialog", "Option 1", "Option 2", "Option 3"};
  const int choice = PopupMenu("A long long Menu", options, PointerX(), PointerY(), nullptr);
  if (choice < 0) return;
  if (choice == 0) {
    // The dialog works on its own spinner. The value is copied in before it runs and copied back
    // only when RunDialog returns nonzero, so cancelling leaves int_spinner as it was.
    dialog_int->value = int_spinner->value;
    if (RunDialog(*dialog_gui, dialog_ok, dialog_cancel, nullptr) != 0)
      int_spinner->value = dialog_int->value;
    return;
  }
  AlertBox("Selected " + std::to_string(choice), nullptr);
}

void Demo::ShowEntryText(TWidget& widget) { AlertBox(widget.text, nullptr); }

// One box switches three widgets. They keep the state they were created with until the box is
// first toggled. While the Quit button is disabled, Escape and the window's close button still end
// RunFrameLoop.
void Demo::Check1Changed(TWidget& widget) {
  auto* box = dynamic_cast<TCheckbox*>(&widget);
  if (!box) return;
  check2->enabled = box->checked;
  entry2->enabled = box->checked;
  quit_button->enabled = box->checked;
}

void Demo::ButtonPressed(TWidget& widget) {
  // Two buttons share this callback and are told apart by caption, so renaming "Quit" where it is
  // created means changing this test too. A "no" answer stores 0, and the loop goes on.
  if (widget.text == "Quit") {
    quit_flag = YesNoBox("Really quit this really rather impressive (cough) demo?", nullptr);
    return;
  }
  AlertBox(widget.text + " pressed", nullptr);
  AlertBox("Hello|World", nullptr);
  const int first = YesNoBox("Test yes/no?", nullptr);
  AlertBox(first ? "yes" : "no", nullptr);
  const int second = YesNoBox("Test yes/no|with some very very very long|multiple lines?", nullptr);
  AlertBox(second ? "yes" : "no", nullptr);
}

// The three bars of the top rows write to the same spinner, so it shows the value of the bar moved
// last.
void Demo::ScrollbarMoved(TWidget& widget) {
  if (auto* bar = dynamic_cast<TScrollbar*>(&widget)) float_spinner->value = bar->GetValue();
}

void Demo::ListItemChosen(TWidget& widget) {
  auto* list = dynamic_cast<TTextList*>(&widget);
  if (!list) return;
  TObjectPtr item = list->GetSelectedItem();
  // With no selected item the text is empty, but the index is still reported.
  const std::string text = item ? item->ToString() : "";
  AlertBox("Item=" + text + "|index=" + std::to_string(list->GetSelectedIndex()), nullptr);
}

// The bar's value is a double and the cast cuts off the fraction, so 3.7 makes row 3 the top row.
void Demo::ListBarMoved(TWidget& widget) {
  if (auto* bar = dynamic_cast<TScrollbar*>(&widget))
    text_list->SetTopRow(static_cast<int>(bar->GetValue()));
}

void Demo::TopRowTo3(TWidget&) {
  text_list->SetTopRow(3);
  list_bar->SetValue(3.0);
}

void Demo::EnsureVisible6(TWidget&) {
  text_list->EnsureVisible(6);
  // Which row ends up on top depends on where the list stood before, so it is read back from the
  // list to set the bar, not assumed to be 6.
  list_bar->SetValue(static_cast<double>(text_list->GetTopRow()));
}

void Demo::LoadFile(TWidget&) { ChooseFile("Load a file", 0); }
void Demo::SaveFile(TWidget&) { ChooseFile("Save a file", 1); }

// A cancelled requester ("") changes nothing.
void Demo::ChooseFile(const std::string& title, int save) {
  const std::string path = FileRequester(title, last_path, save, nullptr);
  if (path.empty()) return;
  AlertBox("path=" + path, nullptr);
  // The Load and Save buttons share this path, so the next requester, whichever it is, is given
  // the path chosen last.
  last_path = path;
}

// Callbacks run inside EventLoop, so the bars PerFrame draws afterwards already show values
// changed in this frame, and they lie over the widgets.
void Demo::Pass() {
  main_gui->EventLoop();
  PerFrame();
}

// The tests run in a fixed order, so Escape wins when several conditions hold at once. A quit
// request made during Pass takes effect after that frame has been presented.
LoopEnd RunFrameLoop(ShellProgram& program, bool until_script_end) {
  while (true) {
    if (KeyHits(KEY_ESCAPE) != 0) return LoopEnd::ESCAPE;
    if (program.QuitRequested()) return LoopEnd::QUIT;
    if (CloseRequested()) return LoopEnd::WINDOW_CLOSED;
    if (until_script_end && ScriptFinished()) return LoopEnd::SCRIPT_END;
    Cls();
    program.Pass();
    PresentFrame(-1);
  }
}

}  // namespace bevel::demo
