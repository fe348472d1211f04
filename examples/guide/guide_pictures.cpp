// bevel-guide-pictures OUTPUT_DIR: draws every widget and dialog on the headless screen and
// saves the pictures of docs/widgets.md into OUTPUT_DIR, cut to size. Pixels are doubled so that
// the 8-pixel font can be read, except in the full-screen file requester.
// scripts/guide-pictures runs it into docs/images.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <bevel/bevel.hpp>
#include <bevel/demo_font.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace bevel;
namespace fs = std::filesystem;

namespace {

fs::path output_dir;

// Saves the rectangle of `canvas` as name.png, every pixel made `scale` by `scale`.
void SaveCrop(const std::string& name, const Canvas& canvas, TRect crop, int scale = 2) {
  const int w = crop.w * scale, h = crop.h * scale;
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[size_t(y) * w + x] = canvas.Pixel(crop.x + x / scale, crop.y + y / scale);
  const std::string path = (output_dir / (name + ".png")).string();
  std::string error;
  if (!WritePng(path, pixels.data(), w, h, w, &error)) {
    std::fprintf(stderr, "bevel-guide-pictures: %s\n", error.c_str());
    std::exit(1);
  }
  std::printf("%s\n", path.c_str());
}

// Plays `script` on the handler's frame loop and saves the crop of the last frame. Scripts
// start by placing the pointer, which stays where the last one left it, and end with Next():
// a widget shows its hover look from the frame after the one that saw the pointer arrive.
void ShootWidgets(const std::string& name, TGUIHandler& gui, InputScript script, TRect crop) {
  SetInputScript(std::move(script));
  while (!ScriptFinished()) {
    Cls();
    gui.EventLoop();
    PresentFrame(0);
  }
  SaveCrop(name, ScreenCanvas(), crop);
}

// Draws `caller` as the screen behind, runs `dialog` with `script` as its input, and saves the
// crop of the dialog's frame number `shot`. The script must close the dialog after that frame.
void ShootDialog(const std::string& name, TGUIHandler& caller, InputScript script, int shot,
                 TRect crop, const std::function<void()>& dialog, int scale = 2) {
  SetInputScript(std::move(script));
  SetFrameHook([&](int frame, const Canvas& canvas) {
    if (frame == shot) SaveCrop(name, canvas, crop, scale);
  });
  Cls();
  caller.EventLoop();
  dialog();
  SetFrameHook(nullptr);
}

// Every crop has this much black around its widgets.
TRect Around(int x, int y, int w, int h) { return {x - 8, y - 8, w + 16, h + 16}; }

void PanelAndLabel() {
  auto gui = TGUIHandler::Create();
  TPanel::Create(*gui, 20, 20, 200, 50);
  TLabel::Create(*gui, 30, 30, "A label on a panel");
  TLabel::Create(*gui, 30, 50, "Labels take no input");
  ShootWidgets("panel_label", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, 200, 50));
}

void Buttons() {
  auto gui = TGUIHandler::Create();
  TButton::Create(*gui, 20, 20, 100, 30, "OK", nullptr);
  TButton::Create(*gui, 130, 20, 100, 30, "Cancel", nullptr);  // under the pointer
  ShootWidgets("button", *gui, InputScript().Move(180, 35).Next(), Around(20, 20, 210, 30));
}

void Checkboxes() {
  auto gui = TGUIHandler::Create();
  TCheckbox::Create(*gui, 20, 20, "Sound", nullptr)->checked = 1;
  TCheckbox::Create(*gui, 20, 35, "Music", nullptr);
  TCheckbox::Create(*gui, 100, 20, "Subtitles", nullptr)->checked = 1;  // under the pointer
  TCheckbox::Create(*gui, 100, 35, "Hints", nullptr);
  ShootWidgets("checkbox", *gui, InputScript().Move(103, 24).Next(), Around(20, 20, 160, 25));
}

void TextEntries() {
  auto gui = TGUIHandler::Create();
  auto name = TText::Create(*gui, 20, 20, "Ada Lovelace", 20, TText::NORMAL, nullptr);
  TText::Create(*gui, 20, 35, "-12.5", 20, TText::NUMERIC, nullptr);
  TText::Create(*gui, 20, 50, "notes_1.txt", 20, TText::READONLY, nullptr);
  gui->SetFocus(name);
  ShootWidgets("text_entry", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, name->w, 40));
}

void EditingFields() {
  auto gui = TGUIHandler::Create();
  auto name = TText::Create(*gui, 20, 20, "Ada Lovelace", 20, TText::EDITING, nullptr);
  auto path = TText::Create(*gui, 20, 35, "/home/ada/notes/engine/drafts/table_of_bernoulli.txt",
                            20, TText::EDITING, nullptr);
  gui->SetFocus(name);
  // "Lovelace" selected from its end by Shift+Ctrl+Left.
  ShootWidgets("text_editing", *gui,
               InputScript().Move(0, 0).Key(KEY_LEFT, MOD_SHIFT | MOD_CTRL).Next().Next(),
               Around(20, 20, name->w, 25));
  (void)path;
}

void TextArea() {
  auto gui = TGUIHandler::Create();
  auto area = TTextArea::Create(
      *gui, 20, 20, 200, 66,
      "A text area wraps its lines at blanks to its width.\nLine breaks stay where they are, and "
      "a bar of its own scrolls the rest.\n\nThe wheel, Page Up and Page Down scroll it too.",
      TTextArea::NORMAL, nullptr);
  gui->SetFocus(area);
  // The third line selected word by word with Shift+Ctrl+Right.
  InputScript script;
  script.Move(0, 0).Key(KEY_HOME, MOD_CTRL).Next().Key(KEY_DOWN).Next().Key(KEY_DOWN).Next();
  script.Key(KEY_HOME).Next();
  for (int i = 0; i < 6; ++i) script.Key(KEY_RIGHT, MOD_CTRL | MOD_SHIFT).Next();
  ShootWidgets("text_area", *gui, std::move(script.Next()), Around(20, 20, 200, 66));
}

void Spinners() {
  auto gui = TGUIHandler::Create();
  auto whole = TNumberInt::Create(*gui, 20, 20, nullptr);
  whole->value = 40;
  auto real = TNumberDouble::Create(*gui, 20, 35, nullptr);
  real->value = 2.5;
  real->change = 0.5;
  // The pointer over the left half, which raises the value.
  ShootWidgets("spinner", *gui, InputScript().Move(24, 24).Next(), Around(20, 20, 170, 25));
}

void Sliders() {
  auto gui = TGUIHandler::Create();
  auto volume = TSlider::Create(*gui, 20, 20, 150, 12, nullptr);
  volume->integer = 1;
  volume->show_value = 1;
  volume->ticks = 10;
  volume->value = 70;
  auto level = TSlider::Create(*gui, 220, 20, 12, 60, nullptr);
  level->value = 25;
  ShootWidgets("slider", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, 212, 70));
}

void ComboBox() {
  auto gui = TGUIHandler::Create();
  auto box = TComboBox::Create(*gui, 20, 20, 120, {"Small", "Medium", "Large", "Huge"}, nullptr);
  box->Select(1);
  // Open, the pointer over Large.
  ShootDialog("combo_box", *gui, InputScript().Move(60, 54).Next().Next().Key(KEY_ESCAPE), 2,
              Around(20, 20, 120, 55), [&] { box->Open(); });
}

void TreeView() {
  auto gui = TGUIHandler::Create();
  auto tree = TTreeView::Create(*gui, 20, 20, 160, 7, nullptr);
  tree->supply = [](TTreeNode& node) {
    for (const char* name : {"maps", "music", "readme.txt"}) node.Add(name, name[0] == 'm' ? 1 : 0);
  };
  tree->root.Add("assets", 1);
  tree->root.Add("source", 1);
  tree->Refresh();
  tree->Expand(*tree->root.children[0]);
  tree->Expand(*tree->root.children[0]->children[0]);
  tree->SelectRow(2);
  ShootWidgets("tree_view", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, 160, 70));
}

void Table() {
  auto gui = TGUIHandler::Create();
  const char* names[] = {"alpha.png", "beta.wav", "gamma.txt", "delta.map", "epsilon.png"};
  auto table = TTable::Create(
      *gui, 20, 20, 200, 60, {{"Name", 100}, {"Size", 60}},
      [&names](int row, int column, std::string& out) {
        out = column == 0 ? names[row] : std::to_string(row * 1234 + 99);
      },
      nullptr);
  table->SetRowCount(5);
  table->SortBy(0, 0);
  table->SelectOnly(1);
  ShootWidgets("table", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, 200, 60));
}

void Keyboard() {
  auto gui = TGUIHandler::Create();
  TKeyboard::Create(*gui, 20, 20, 300, 100, nullptr);
  ShootWidgets("keyboard", *gui, InputScript().Move(95, 45).Next(), Around(20, 20, 300, 100));
}

void Scrollbars() {
  auto gui = TGUIHandler::Create();
  auto wide = TScrollbar::Create(*gui, 20, 20, 200, 12, nullptr);
  wide->SetValue(30);
  auto tall = TScrollbar::Create(*gui, 230, 20, 12, 80, nullptr);
  tall->SetBar(0, 10, 4);
  tall->SetValue(5);
  ShootWidgets("scrollbar", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, 222, 80));
}

// A row of two columns, as a list of scores might show it.
class ScoreRow : public TTextListItem {
 public:
  ScoreRow(std::string name, int score) : name_(std::move(name)), score_(score) {}
  int Columns() const override { return 2; }
  int ColumnOffset(int column) const override { return column == 0 ? 0 : 100; }
  std::string ColumnData(int column) const override {
    return column == 0 ? name_ : std::to_string(score_);
  }

 private:
  std::string name_;
  int score_;
};

void TextList() {
  auto gui = TGUIHandler::Create();
  auto list = TTextList::Create(*gui, 20, 20, 150, 6, nullptr);
  auto rows = std::make_shared<TObjectArray>();
  const std::pair<const char*, int> scores[] = {
      {"Ada", 9120},     {"Grace", 8740},  {"Alan", 8015},    {"Edsger", 7300},
      {"Barbara", 6990}, {"Donald", 6210}, {"Frances", 5800}, {"John", 5100}};
  for (const auto& [who, score] : scores) rows->push_back(std::make_shared<ScoreRow>(who, score));
  list->SetOptions(rows);
  list->selected = 2;
  auto bar = TScrollbar::Create(*gui, 171, 20, 10, list->h, nullptr);
  bar->SetBar(0, 8, 6);
  // The pointer over the fourth row.
  ShootWidgets("text_list", *gui, InputScript().Move(60, 20 + 3 * 8 + 4).Next(),
               Around(20, 20, 161, list->h));
}

void ButtonList() {
  auto gui = TGUIHandler::Create();
  auto options =
      std::make_shared<const TStringArray>(TStringArray{"Hidden", "Globally", "Widgets"});
  auto shown = TButtonList::Create(*gui, 20, 20, options, 1, nullptr);
  ShootWidgets("button_list", *gui, InputScript().Move(0, 0).Next(),
               Around(20, 20, shown->w, shown->h));
}

void ProgressBars() {
  auto gui = TGUIHandler::Create();
  auto job = TProgressBar::Create(*gui, 20, 20, 200, 16);
  job->value = 42;
  job->show_percent = 1;
  auto files = TProgressBar::Create(*gui, 20, 42, 200, 12);
  files->maxval = 40;
  files->value = 30;
  files->text = "30 of 40 files";
  auto busy = TProgressBar::Create(*gui, 20, 60, 200, 12);
  busy->indeterminate = 1;
  busy->phase = 60;
  ShootWidgets("progress_bar", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, 200, 52));
}

void RadioGroups() {
  auto gui = TGUIHandler::Create();
  TRadioGroup::Create(*gui, 20, 20, {"Easy", "Normal", "Hard"}, 1, 0, nullptr);
  TRadioGroup::Create(*gui, 100, 20, {"Red", "Green", "Blue"}, 0, 1, nullptr);
  // The pointer over "Hard".
  ShootWidgets("radio_group", *gui, InputScript().Move(25, 20 + 24 + 4).Next(),
               Around(20, 20, 222, 34));
}

void Tabs() {
  auto gui = TGUIHandler::Create();
  auto tabs = TTabs::Create(*gui, 20, 20, 260, 80, {"Video", "Sound", "Controls"}, nullptr);
  tabs->Add(0, TCheckbox::Create(*gui, 30, 46, "Full screen", nullptr));
  tabs->Add(0, TCheckbox::Create(*gui, 30, 60, "Vertical sync", nullptr));
  tabs->Add(1, TCheckbox::Create(*gui, 30, 46, "Music", nullptr));
  // The pointer over "Sound".
  ShootWidgets("tabs", *gui, InputScript().Move(20 + 52 + 10, 26).Next(), Around(20, 20, 260, 80));
}

void Tooltip() {
  auto gui = TGUIHandler::Create();
  auto save = TButton::Create(*gui, 20, 20, 100, 24, "Save", nullptr);
  save->tooltip = "Writes the level to disk";
  gui->m_tooltip.delay = 2;
  ShootWidgets("tooltip", *gui, InputScript().Move(60, 30).Next(4), Around(20, 20, 200, 40));
}

// A 16 × 12 picture of colour ramps, made in code.
TImagePtr RampPicture() {
  TImagePtr image = NewImage(16, 12, 1, 0);
  TPixmap pixels = Lock(image, 0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      WritePixel(pixels, x, y, 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 20) << 8 | 160);
  return image;
}

void ImageViews() {
  auto gui = TGUIHandler::Create();
  auto fitted = TImageView::Create(*gui, 20, 20, 100, 60, RampPicture(), nullptr);
  fitted->framed = 1;
  auto doubled = TImageView::Create(*gui, 130, 20, 40, 30, RampPicture(), nullptr);
  doubled->scale = 2;
  ShootWidgets("image_view", *gui, InputScript().Move(0, 0).Next(), Around(20, 20, 150, 60));
}

void MenuBar() {
  auto caller = TGUIHandler::Create();
  auto bar = TMenuBar::Create(*caller, 0, 0, 300,
                              {{"File", {"New", "Open...", "Save", "Quit"}}, {"Help", {"About"}}},
                              nullptr);
  // The "File" drop-down with the pointer over "Save"; Escape closes it.
  ShootDialog("menu_bar", *caller,
              InputScript().Click(10, 6).Next().Move(20, 14 + 3 + 32 + 4).Next(2).Key(27), 3,
              {0, 0, 200, 100}, [&] {});
}

// The screen the dialogs open over: a panel with a few widgets around the middle.
TGUIHandlerPtr CallerScreen() {
  auto gui = TGUIHandler::Create();
  TPanel::Create(*gui, 220, 180, 360, 240);
  TLabel::Create(*gui, 230, 190, "The program's own screen");
  for (int i = 0; i < 5; ++i) TButton::Create(*gui, 240, 220 + 40 * i, 100, 30, "Button", nullptr);
  auto check = TCheckbox::Create(*gui, 460, 220, "Check", nullptr);
  check->checked = 1;
  return gui;
}

// Each dialog rests with the pointer over a button for two frames, so that frame 2 shows its
// hover look, and is closed in frame 3 by a click on that button (or by Escape).
void MessageBoxes() {
  auto caller = CallerScreen();
  const TRect crop = {240, 220, 320, 160};
  // "OK" of a two-line box: (305, 304), 190 by 16.
  ShootDialog("alert_box", *caller, InputScript().Move(400, 312).Next(2).Click(400, 312), 2, crop,
              [] { AlertBox("The level was saved.|It can be loaded from the menu.", nullptr); });
  // "Yes" at (305, 304) and "No" at (405, 304), each 90 by 16.
  ShootDialog("yes_no_box", *caller, InputScript().Move(350, 312).Next(2).Click(350, 312), 2, crop,
              [] { YesNoBox("Quit the game?|Unsaved progress is lost.", nullptr); });
}

void Popup() {
  auto caller = CallerScreen();
  // Opened at (340, 240): 3 options of the widest "Select value" + 30, buttons 14 high from
  // y 256 every 16 pixels, the second under the pointer.
  const std::vector<std::string> options = {"Hidden", "Globally", "Widgets"};
  ShootDialog("popup_menu", *caller, InputScript().Move(370, 279).Next(2).Click(370, 279), 2,
              {300, 210, 200, 130}, [&] { PopupMenu("Select value", options, 340, 240, nullptr); });
}

void DialogRunner() {
  auto caller = CallerScreen();
  auto dialog = TGUIHandler::Create();
  TPanel::Create(*dialog, 250, 230, 300, 120);
  TLabel::Create(*dialog, 260, 240, "New player");
  TLabel::Create(*dialog, 260, 260, "Name:");
  auto name = TText::Create(*dialog, 310, 260, "Ada", 20, TText::NORMAL, nullptr);
  TCheckbox::Create(*dialog, 260, 280, "Show hints", nullptr)->checked = 1;
  auto ok = TButton::Create(*dialog, 260, 315, 135, 25, "OK", nullptr);
  auto cancel = TButton::Create(*dialog, 405, 315, 135, 25, "Cancel", nullptr);
  dialog->SetFocus(name);
  ShootDialog("run_dialog", *caller, InputScript().Move(320, 325).Next(2).Click(320, 325), 2,
              {230, 210, 340, 160}, [&] { RunDialog(*dialog, ok, cancel, nullptr); });
}

// Held while the game folder exists: another run at the same time (two builds testing at once)
// waits instead of removing the folder under this one. The folder's name is in the picture, so
// it cannot be made unique.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0666)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// A small folder of known files, so that the picture is the same on every machine (with TMPDIR
// unset, or /tmp).
std::string MakeGameFolder() {
  const fs::path folder = fs::temp_directory_path() / "bevel-guide" / "my-game";
  fs::remove_all(folder.parent_path());
  fs::create_directories(folder / "levels");
  fs::create_directories(folder / "saves");
  const std::pair<const char*, int> files[] = {
      {"README.txt", 1841}, {"config.ini", 312}, {"level1.map", 20480}, {"level2.map", 24576}};
  for (const auto& [file, size] : files) std::ofstream(folder / file) << std::string(size, 'x');
  return folder.generic_string();
}

void Requester() {
  const FolderLock lock(fs::temp_directory_path() / "bevel-guide.lock");
  const std::string folder = MakeGameFolder();
  auto caller = TGUIHandler::Create();
  // The pointer over the row of "config.ini", below ".", "..", "levels", "saves", "README.txt";
  // Escape cancels.
  ShootDialog(
      "file_requester", *caller, InputScript().Move(100, 16 + 5 * 8 + 4).Next(2).Key(27), 2,
      {0, 0, ScreenWidth(), ScreenHeight()},
      [&] { FileRequester("Load a level", folder + "/level1.map", 0, nullptr); }, 1);
  fs::remove_all(fs::path(folder).parent_path());
}

// A screen with navigation on: Tab has moved the focus to the second button, which shows the ring.
void FocusRing() {
  auto gui = TGUIHandler::Create();
  gui->SetNavigation(1);
  TText::Create(*gui, 20, 20, "Ada", 10, TText::NORMAL, nullptr);
  TButton::Create(*gui, 20, 40, 80, 24, "OK", nullptr);
  TButton::Create(*gui, 110, 40, 80, 24, "Cancel", nullptr);
  ShootWidgets("focus_ring", *gui,
               InputScript().Move(0, 0).Key(KEY_TAB).Next().Key(KEY_TAB).Next().Key(KEY_TAB).Next(),
               Around(20, 20, 170, 44));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bevel-guide-pictures OUTPUT_DIR\n");
    return 2;
  }
  // Absolute: the file requester changes the working directory while it runs.
  output_dir = fs::absolute(argv[1]);
  std::error_code ec;
  fs::create_directories(output_dir, ec);
  if (ec) {
    std::fprintf(stderr, "bevel-guide-pictures: %s: cannot create the folder (%s)\n",
                 output_dir.c_str(), ec.message().c_str());
    return 1;
  }

  SelectBackend(BACKEND_HEADLESS, 0);
  if (!OpenScreen(800, 600, 0, 60, 0)) {
    std::fprintf(stderr, "bevel-guide-pictures: %s\n", ScreenError().c_str());
    return 1;
  }
  auto font = DemoFontBytes();
  EmbedFile("font.bmf", font.data(), font.size());
  // LoadFontFile never throws: a missing, damaged or cut-short font is reported by name.
  std::string font_error;
  gui_font = LoadFontFile("incbin::font.bmf", 0, font_error);
  if (!gui_font) {
    std::fprintf(stderr, "bevel-guide-pictures: %s\n", font_error.c_str());
    CloseScreen();
    return 1;
  }
  SetBlend(ALPHABLEND);

  PanelAndLabel();
  Buttons();
  Checkboxes();
  TextEntries();
  EditingFields();
  TextArea();
  Spinners();
  Scrollbars();
  Sliders();
  ComboBox();
  TreeView();
  Table();
  Keyboard();
  TextList();
  ButtonList();
  ProgressBars();
  RadioGroups();
  Tabs();
  Tooltip();
  ImageViews();
  MessageBoxes();
  Popup();
  DialogRunner();
  MenuBar();
  Requester();
  FocusRing();
  CloseScreen();
  return 0;
}
