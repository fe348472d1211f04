#include "app/gallery.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/dialogs.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel::demo {
namespace {

constexpr int kTabsY = 18;
constexpr double kJobSteps[] = {0.1, 0.25, 1.0};  // percent per frame: slow, normal, fast
constexpr int kJobFiles = 40;

// A row of the list: a name and a size, in two columns.
class FileRow : public TTextListItem {
 public:
  FileRow(std::string name, int kilobytes) : name_(std::move(name)), size_(kilobytes) {}
  int Columns() const override { return 2; }
  int ColumnOffset(int column) const override { return column == 0 ? 2 : 200; }
  std::string ColumnData(int column) const override {
    return column == 0 ? name_ : std::to_string(size_) + " KB";
  }
  std::string ToString() const override { return name_; }

 private:
  std::string name_;
  int size_;
};

}  // namespace

const ShellInfo& GalleryShell() {
  static const ShellInfo gallery{.name = "bevel-gallery",
                                 .keys = "Keys: Escape quits.\n",
                                 .make = [] { return std::make_unique<Gallery>(); },
                                 .idle_wait = true,
                                 .title = "bevel-gallery — every widget and dialog",
                                 .click_focus = true};
  return gallery;
}

TImagePtr GalleryPicture() {
  constexpr int kW = 64, kH = 48;
  TImagePtr image = NewImage(kW, kH, 1, 0);
  TPixmap pixels = Lock(image, 0);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool border = x < 4 || y < 4 || x >= kW - 4 || y >= kH - 4;
      uint32_t argb = 0xFF000000u | (uint32_t(x * 4) << 16) | (uint32_t(y * 5) << 8) | 160u;
      if (border) argb = ((x + y) / 2) % 2 ? 0xFFE6E6E6u : 0xFF404040u;
      WritePixel(pixels, x, y, argb);
    }
  }
  return image;
}

void Gallery::Build() {
  main_gui = TGUIHandler::Create();
  BuildMenu();
  tabs = TTabs::Create(
      *main_gui, 0, kTabsY, 800, 564,
      {"Inputs", "Lists and text", "Dialogs", "Fonts", "Progress", "Data", "Kiosk"},
      [this](TWidget&) { SetStatus("Page \"" + tabs->pages[tabs->selected].title + "\""); });
  BuildInputs();
  BuildLists();
  BuildDialogs();
  BuildFonts();
  BuildProgress();
  BuildMoreInputs();
  BuildData();
  BuildKiosk();
  status = TLabel::Create(*main_gui, 4, 588, "Ready. Rest the pointer on a control for a tip.");
  BuildDialogScreen();
  SetBlend(ALPHABLEND);
}

void Gallery::BuildMenu() {
  menu_bar = TMenuBar::Create(*main_gui, 0, 0, 800,
                              {{"File", {"Open...", "Quit"}},
                               {"Help", {"About"}},
                               {"View", {"Default theme", "Dark theme", "High-contrast theme"}}},
                              [this](TWidget& w) { MenuChosen(w); });
  menu_bar->tooltip = "Menus: click a title";
}

void Gallery::MenuChosen(TWidget&) {
  const std::string& item = menu_bar->menus[menu_bar->chosen_menu].items[menu_bar->chosen_item];
  SetStatus("Menu " + menu_bar->chosen_title + ": " + item);
  if (item == "Open...")
    OpenFile();
  else if (item == "Quit")
    quit_flag = YesNoBox("Quit the gallery?", nullptr);
  else if (item == "About")
    AlertBox("bevel-gallery|Every widget and dialog of bevel", nullptr);
  else if (menu_bar->chosen_title == "View")
    SetTheme(*BuiltInTheme(BuiltInThemeNames()[menu_bar->chosen_item]));
}

// A PNG is shown in the image view of the lists page; any other file is only named.
void Gallery::OpenFile() {
  const std::string path = FileRequester("Open a file", last_path, 0, nullptr);
  if (path.empty()) {
    SetStatus("Open cancelled");
    return;
  }
  last_path = path;
  std::string error;
  if (TImagePtr image = path.ends_with(".png") ? LoadPngImage(path, &error) : nullptr) {
    picture->image = image;
    tabs->Select(LISTS);
    SetStatus("Showing " + path);
  } else {
    SetStatus("Opened " + path);
  }
}

void Gallery::BuildInputs() {
  TGUIHandler& gui = *main_gui;
  const int y = kPageY;
  Put(INPUTS, TLabel::Create(gui, 10, y, "Buttons and check boxes"));
  Put(INPUTS,
      TButton::Create(gui, 10, y + 14, 100, 24, "Press me",
                      [this](TWidget&) { SetStatus("\"Press me\" pressed"); }),
      "A push button: calls back on each click");
  faded_button = Put(INPUTS,
                     TButton::Create(gui, 120, y + 14, 100, 24, "Faded",
                                     [this](TWidget&) { SetStatus("\"Faded\" pressed"); }),
                     "Disabled widgets are drawn at 30% and take no input");
  faded_button->enabled = 0;
  Put(INPUTS,
      TCheckbox::Create(
          gui, 10, y + 46, "Enable \"Faded\"",
          [this](TWidget& w) { faded_button->enabled = static_cast<TCheckbox&>(w).checked; }),
      "A check box: toggles on each click");
  Put(INPUTS, TCheckbox::Create(gui, 10, y + 60, "Sound", nullptr));

  Put(INPUTS, TLabel::Create(gui, 10, y + 84, "Radio groups"));
  Put(INPUTS,
      TRadioGroup::Create(gui, 10, y + 98, {"Small", "Medium", "Large"}, 1, 0,
                          [this](TWidget& w) {
                            auto& group = static_cast<TRadioGroup&>(w);
                            SetStatus("Size: " + group.options[group.selected]);
                          }),
      "A radio group: exactly one option is chosen");
  Put(INPUTS,
      TRadioGroup::Create(gui, 10, y + 140, {"Red", "Green", "Blue"}, 0, 1,
                          [this](TWidget& w) {
                            auto& group = static_cast<TRadioGroup&>(w);
                            SetStatus("Colour: " + group.options[group.selected]);
                          }),
      "The same, as a row");

  Put(INPUTS, TLabel::Create(gui, 10, y + 166, "Text entry"));
  const struct {
    const char* label;
    const char* text;
    int mode;
    const char* tip;
  } fields[] = {
      {"Normal", "Type here, Enter", TText::NORMAL, "Any printable text; Enter reports it"},
      {"Numeric", "-12.5", TText::NUMERIC, "Digits, one minus, one point"},
      {"Integer", "42", TText::NUMERIC | TText::INTEGER, "Digits and one minus"},
      {"File name", "notes_1.txt", TText::FILENAME, "Letters, digits, space, point, underscore"},
      {"Read only", "Cannot be edited", TText::READONLY, "Read-only: no focus, no typing"},
  };
  for (int i = 0; i < 5; ++i) {
    const int fy = y + 180 + 14 * i;
    Put(INPUTS, TLabel::Create(gui, 10, fy, fields[i].label));
    Put(INPUTS,
        TText::Create(gui, 90, fy, fields[i].text, 24, fields[i].mode,
                      [this](TWidget& w) { SetStatus("Entered \"" + w.text + "\""); }),
        fields[i].tip);
  }

  const int x = 330;
  Put(INPUTS, TLabel::Create(gui, x, y, "Spinners"));
  auto whole = Put(INPUTS, TNumberInt::Create(gui, x, y + 14, nullptr),
                   "Click the left half to raise, the right half to lower");
  whole->value = 40;
  auto real = Put(INPUTS, TNumberDouble::Create(gui, x, y + 30, nullptr), "A spinner of doubles");
  real->value = 2.5;
  real->change = 0.5;
  real->maxval = 10;

  Put(INPUTS, TLabel::Create(gui, x, y + 54, "Scroll bars"));
  Put(INPUTS,
      TScrollbar::Create(gui, x, y + 68, 200, 14,
                         [this](TWidget& w) {
                           SetStatus("Bar at " + std::to_string(static_cast<int>(
                                                     static_cast<TScrollbar&>(w).GetValue())));
                         }),
      "Drag the thumb or click the bar");
  Put(INPUTS, TScrollbar::Create(gui, x + 220, y + 14, 14, 150, nullptr), "A vertical bar");

  Put(INPUTS, TLabel::Create(gui, x, y + 94, "Button list"));
  auto directions =
      std::make_shared<const TStringArray>(TStringArray{"North", "East", "South", "West"});
  Put(INPUTS,
      TButtonList::Create(gui, x, y + 108, directions, 0,
                          [this](TWidget& w) { SetStatus("Heading " + w.text); }),
      "Click to pick another option from a popup menu");

  Put(INPUTS, TLabel::Create(gui, x, y + 132, "Panel with labels"));
  auto panel =
      Put(INPUTS, TPanel::Create(gui, x, y + 146, 200, 40), "A panel: a frame to put widgets on");
  panel->AddPart(Put(INPUTS, TLabel::Create(gui, x + 8, y + 154, "Labels take no input")));
  panel->AddPart(
      Put(INPUTS, TLabel::Create(gui, x + 8, y + 168, "but can have tooltips"), "Like this one"));
}

void Gallery::BuildLists() {
  TGUIHandler& gui = *main_gui;
  const int y = kPageY;
  Put(LISTS, TLabel::Create(gui, 10, y, "Text list with two columns and a scroll bar"));
  list = Put(LISTS,
             TTextList::Create(gui, 10, y + 14, 300, 16,
                               [this](TWidget& w) {
                                 auto& l = static_cast<TTextList&>(w);
                                 SetStatus("Row " + std::to_string(l.GetSelectedIndex()) + ": " +
                                           l.GetSelectedItem()->ToString());
                               }),
             "Click a row to select it");
  auto rows = std::make_shared<TObjectArray>();
  const char* names[] = {"readme.txt", "gallery.png", "notes.md",   "budget.csv", "song.ogg",
                         "photo.jpg",  "report.pdf",  "todo.txt",   "map.svg",    "font.bmf",
                         "demo.cpp",   "widgets.hpp", "build.log",  "data.json",  "icon.png",
                         "letter.odt", "movie.mkv",   "backup.tar", "keys.pub",   "style.css"};
  for (int i = 0; i < 20; ++i)
    rows->push_back(std::make_shared<FileRow>(names[i], 3 + i * 37 % 500));
  list->SetOptions(rows);
  list_bar = Put(LISTS, TScrollbar::Create(gui, 311, y + 14, 12, list->h, [this](TWidget& w) {
                   list->SetTopRow(static_cast<int>(static_cast<TScrollbar&>(w).GetValue()));
                 }));
  list->AddBar(list_bar);

  Put(LISTS, TLabel::Create(gui, 360, y, "Image views: fitted and framed, and 2x"));
  picture = Put(LISTS,
                TImageView::Create(gui, 360, y + 14, 200, 150, GalleryPicture(),
                                   [this](TWidget& w) {
                                     auto& v = static_cast<TImageView&>(w);
                                     SetStatus("Picture pixel (" + std::to_string(v.pixel_x) +
                                               ", " + std::to_string(v.pixel_y) + ")");
                                   }),
                "Click: reports the picture's pixel (File > Open... shows a PNG here)");
  picture->framed = 1;
  auto doubled =
      Put(LISTS, TImageView::Create(gui, 580, y + 14, 140, 110, GalleryPicture(), nullptr),
          "Scaled by a whole factor");
  doubled->scale = 2;

  Put(LISTS, TLabel::Create(gui, 10, y + 170, "Editing field: caret, selection, clipboard, undo"));
  Put(LISTS,
      TText::Create(gui, 10, y + 184, "Click, then Shift+arrows, Ctrl+C, Ctrl+V, Ctrl+Z", 60,
                    TText::EDITING | TText::UNICODE,
                    [this](TWidget& w) { SetStatus("Field: " + static_cast<TText&>(w).text); }),
      "Any character the font has may be typed (see --font)");
  Put(LISTS, TLabel::Create(gui, 10, y + 210, "Text area: wrapped lines, its own bar, the wheel"));
  text_area = Put(
      LISTS,
      TTextArea::Create(gui, 10, y + 224, 313, 120,
                        "A multi-line text area wraps its lines at word boundaries to its width. "
                        "Enter breaks a line; Up and Down move by visual line; Page Up, Page "
                        "Down and the wheel scroll.\n\nSelect with Shift or the mouse, copy, "
                        "cut and paste with Ctrl+C, Ctrl+X and Ctrl+V, undo with Ctrl+Z.",
                        TTextArea::UNICODE, nullptr),
      "Edit me");
}

void Gallery::BuildDialogs() {
  TGUIHandler& gui = *main_gui;
  const int y = kPageY;
  Put(DIALOGS, TLabel::Create(gui, 10, y, "Modal dialogs: each runs its own frame loop"));
  auto button = [&](int row, int column, const char* caption, const char* tip, TCallback callback) {
    Put(DIALOGS,
        TButton::Create(gui, 10 + 170 * column, y + 16 + 36 * row, 160, 28, caption,
                        std::move(callback)),
        tip);
  };
  button(0, 0, "Alert box", "A message with OK", [this](TWidget&) {
    AlertBox("An alert box.|Lines split at the bar.", nullptr);
    SetStatus("Alert box closed");
  });
  button(0, 1, "Yes/no box", "A question with Yes and No", [this](TWidget&) {
    SetStatus(YesNoBox("Do you like it?", nullptr) ? "Answered yes" : "Answered no");
  });
  button(1, 0, "Popup menu", "Options at the pointer; the right button dismisses",
         [this](TWidget&) {
           const int choice =
               PopupMenu("Pick one", {"First", "Second", "Third"}, PointerX(), PointerY(), nullptr);
           SetStatus(choice < 0 ? "Menu dismissed" : "Picked option " + std::to_string(choice));
         });
  button(1, 1, "Dialog runner", "Any screen as an OK/Cancel dialog", [this](TWidget&) {
    const int ok = RunDialog(*dialog_gui, dialog_ok, dialog_cancel, nullptr);
    SetStatus(ok ? "Number " + std::to_string(dialog_int->value) : "Dialog cancelled");
  });
  button(2, 0, "Load file...", "Browse for a file to load", [this](TWidget&) {
    const std::string path = FileRequester("Load a file", last_path, 0, nullptr);
    if (!path.empty()) last_path = path;
    SetStatus(path.empty() ? "Load cancelled" : "Load " + path);
  });
  button(2, 1, "Save file...", "Browse, or type a new name", [this](TWidget&) {
    const std::string path = FileRequester("Save a file", last_path, 1, nullptr);
    if (!path.empty()) last_path = path;
    SetStatus(path.empty() ? "Save cancelled" : "Save " + path);
  });
}

void Gallery::BuildDialogScreen() {
  dialog_gui = TGUIHandler::Create();
  TGUIHandler& gui = *dialog_gui;
  auto panel = TPanel::Create(gui, -1, -1, 300, 120);
  TLabel::Create(gui, panel->x + 8, panel->y + 8, "Pick a number:");
  dialog_int = TNumberInt::Create(gui, panel->x + 8, panel->y + 30, nullptr);
  dialog_ok = TButton::Create(gui, panel->x + 8, panel->y + 90, 136, 22, "OK", nullptr);
  dialog_cancel = TButton::Create(gui, panel->x + 156, panel->y + 90, 136, 22, "Cancel", nullptr);
}

void Gallery::BuildFonts() {
  TGUIHandler& gui = *main_gui;
  const int y = kPageY;
  Put(FONTS, TLabel::Create(gui, 10, y, "The demonstration font: 95 glyphs, 8 pixels high"));
  std::string line;
  for (int c = 32, row = 0; c <= 126; ++c) {
    line += static_cast<char>(c);
    if ((c - 31) % 32 == 0 || c == 126) {
      Put(FONTS, TLabel::Create(gui, 10, y + 20 + 12 * row++, line));
      line.clear();
    }
  }
  Put(FONTS, TLabel::Create(gui, 10, y + 70, "The quick brown fox jumps over the lazy dog."));
  Put(FONTS, TLabel::Create(gui, 10, y + 82, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!"));
  Put(FONTS, TLabel::Create(gui, 10, y + 100, "Glyphs are images; shown 4x:"));
  const std::string sample = "bevel";
  for (size_t i = 0; i < sample.size(); ++i) {
    TImagePtr glyph = gui_font ? gui_font->img[sample[i] - 32] : nullptr;
    auto view =
        Put(FONTS,
            TImageView::Create(gui, 10 + 40 * static_cast<int>(i), y + 114, 36, 36, glyph, nullptr),
            "A glyph image of the bitmap font");
    view->scale = 4;
  }
}

void Gallery::BuildProgress() {
  TGUIHandler& gui = *main_gui;
  const int y = kPageY;
  Put(PROGRESS, TLabel::Create(gui, 10, y, "A simulated long job"));
  job_bar = Put(PROGRESS, TProgressBar::Create(gui, 10, y + 14, 400, 20), "The job's progress");
  job_bar->show_percent = 1;
  files_bar = Put(PROGRESS, TProgressBar::Create(gui, 10, y + 40, 400, 14), "Files copied");
  files_bar->maxval = kJobFiles;
  files_bar->text = "Not started";
  Put(PROGRESS,
      TButton::Create(gui, 10, y + 62, 100, 24, "Start job", [this](TWidget&) { StartJob(); }),
      "Starts the job from the beginning");
  Put(PROGRESS,
      TButton::Create(gui, 120, y + 62, 100, 24, "Cancel job", [this](TWidget&) { CancelJob(); }),
      "Stops the job where it is");
  Put(PROGRESS, TLabel::Create(gui, 240, y + 66, "Speed:"));
  job_speed = Put(PROGRESS,
                  TRadioGroup::Create(gui, 290, y + 66, {"Slow", "Normal", "Fast"}, 1, 1, nullptr),
                  "How much each frame does");
  Put(PROGRESS, TLabel::Create(gui, 10, y + 100, "Length unknown: the block moves by itself"));
  busy_bar = Put(PROGRESS, TProgressBar::Create(gui, 10, y + 114, 400, 14), "Indeterminate");
  busy_bar->indeterminate = 1;
  busy_bar->text = "Working";
  job_label = Put(PROGRESS, TLabel::Create(gui, 10, y + 140, "Idle"));
}

void Gallery::StartJob() {
  job_running = 1;
  job_bar->value = 0;
  job_files_done = -1;
  job_stamp = 0;
  job_label->text = "Running";
  SetStatus("Job started");
}

void Gallery::CancelJob() {
  if (!job_running) return;
  job_running = 0;
  job_label->text = "Cancelled";
  SetStatus("Job cancelled");
}

// The percent text is kept by the bar; the files text changes only when the count does.
void Gallery::StepJob() {
  if (!job_running) return;
  const int speed = std::clamp(job_speed->selected, 0, 2);
  // A step a frame, or a frame period when the screen waits while idle.
  const int steps = FramesPassed(job_stamp);
  job_bar->value = std::min(100.0, job_bar->value + kJobSteps[speed] * steps);
  RequestFrameAfter(1);
  const int files = static_cast<int>(job_bar->value * kJobFiles / 100);
  if (files != job_files_done) {
    job_files_done = files;
    files_bar->value = files;
    files_bar->text = std::to_string(files) + " of " + std::to_string(kJobFiles) + " files";
  }
  if (job_bar->value >= 100) {
    job_running = 0;
    job_label->text = "Done";
    SetStatus("Job finished");
  }
}

void Gallery::Pass() {
  main_gui->EventLoop();
  StepJob();
}

}  // namespace bevel::demo
