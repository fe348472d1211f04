/*
 * Builds a tabbed screen of widgets and dialogs and keeps it fitted to the canvas. Build creates
 * the widgets page by page and hangs them in a tree of TLayout nodes; LayOut turns that tree into
 * positions and picks the column count of the grids in flows. Callbacks report through SetStatus,
 * and some change shared state such as last_path, picture or quit_flag. Pass runs once a frame: it
 * lays out again if the canvas size or the font changed, runs main_gui's event loop, then advances
 * the simulated job.
 */
#include "app/gallery.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/dialogs.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel::demo {
namespace {

constexpr int kTabsGap = 4;        // between the menu bar and the tabs
constexpr int kPageTop = 6;        // above and below a page's groups
constexpr int kStatusMargin = 4;   // around the status line
constexpr int kButtonWidth = 100;  // the least width of a push button
// The least width and height of the buttons on the dialogs page.
constexpr int kDialogButton = 160, kDialogButtonHeight = 28;
// Indexed by the selected option of job_speed, so the order has to match its "Slow", "Normal",
// "Fast". At one step a frame a job takes about 1000, 400 or 100 frames.
constexpr double kJobSteps[] = {0.1, 0.25, 1.0};  // percent per frame: slow, normal, fast
// Serves both as the top of files_bar's range and as the factor that turns the job's percentage
// into a count of files.
constexpr int kJobFiles = 40;

// A row of the list: a name and a size, in two columns.
class FileRow : public TTextListItem {
 public:
  FileRow(std::string name, int kilobytes) : name_(std::move(name)), size_(kilobytes) {}
  int Columns() const override { return 2; }
  // Offsets in pixels from the row's left edge; the size column at 200 has to stay inside the
  // list, which BuildLists makes 300 wide.
  int ColumnOffset(int column) const override { return column == 0 ? 2 : 200; }
  std::string ColumnData(int column) const override {
    return column == 0 ? name_ : std::to_string(size_) + " KB";
  }
  // The name alone, without the size. The list's callback shows this text in the status line, for
  // example "Row 4: song.ogg".
  std::string ToString() const override { return name_; }

 private:
  std::string name_;
  int size_;
};

}  // namespace

// The static local is built on the first call and lives until the program ends, so the returned
// reference stays valid. Since idle_wait is set, anything that moves by itself has to ask for its
// next frame, as StepJob does.
const ShellInfo& GalleryShell() {
  static const ShellInfo gallery{
      .name = "bevel-gallery",
      .keys = "Keys: Escape quits.\n",
      .make = [] { return std::make_unique<Gallery>(); },
      .idle_wait = true,
      .title = "bevel-gallery — every widget and dialog",
      .click_focus = true,
      .resizable = true,
      .options =
          "  --resizable     the canvas follows the window's size (or a script's resize lines),\n"
          "                  and the pages are laid out again to fit it\n"};
  return gallery;
}

// Draws a 64 by 48 gradient in a striped frame four pixels wide. Each call makes a new image, so
// the two views that show it do not share one.
TImagePtr GalleryPicture() {
  constexpr int kW = 64, kH = 48;
  TImagePtr image = NewImage(kW, kH, 1, 0);
  TPixmap pixels = Lock(image, 0);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool border = x < 4 || y < 4 || x >= kW - 4 || y >= kH - 4;
      // Red grows with x and green with y over a fixed blue: x 10, y 20 gives red 40, green 100,
      // blue 160. The largest values, 63 * 4 = 252 and 47 * 5 = 235, still fit in a byte; a wider
      // or taller picture needs smaller factors, or a channel would spill into the next one.
      uint32_t argb = 0xFF000000u | (uint32_t(x * 4) << 16) | (uint32_t(y * 5) << 8) | 160u;
      // Halving x + y before the parity test makes diagonal stripes two pixels wide: sums 0 and 1
      // are dark, 2 and 3 light, 4 and 5 dark again.
      if (border) argb = ((x + y) / 2) % 2 ? 0xFFE6E6E6u : 0xFF404040u;
      WritePixel(pixels, x, y, argb);
    }
  }
  return image;
}

void Gallery::Build() {
  main_gui = TGUIHandler::Create();
  BuildMenu();
  // Position and size are left at zero because the layout sets them. The titles have to keep the
  // order of the Page values, since OpenFile selects a tab by LISTS.
  tabs = TTabs::Create(
      *main_gui, 0, 0, 0, 0,
      {"Inputs", "Lists and text", "Dialogs", "Fonts", "Progress", "Data", "Kiosk"},
      [this](TWidget&) { SetStatus("Page \"" + tabs->pages[tabs->selected].title + "\""); });
  auto pages = TLayout::Anchored();
  TLayoutPtr inputs = BuildInputs();
  // BuildInputs has just added its flow to the end of flows. It is remembered now because the
  // builders of later pages add flows of their own, and back() would then return another one.
  const TLayoutPtr inputs_flow = flows.back();
  pages->Add(inputs);
  pages->Add(BuildLists());
  pages->Add(BuildDialogs());
  pages->Add(BuildFonts());
  pages->Add(BuildProgress());
  // The additional group joins the flow of the first page, although its widgets are created after
  // those of the progress page.
  inputs_flow->Add(BuildMoreInputs()).Align(ALIGN_START, ALIGN_START);
  pages->Add(BuildData());
  pages->Add(BuildKiosk());
  status = TLabel::Create(*main_gui, 0, 0, "Ready. Rest the pointer on a control for a tip.");
  // Has to precede LayOut below, which also applies dialog_layout.
  BuildDialogScreen();

  layout = TLayout::Column(kTabsGap);
  layout->Add(menu_bar).Width(TExtent::Grow());
  // Growing gives the tabs and their pages the height that the menu bar and the status line leave
  // over.
  layout->Add(tabs, pages).Grow();
  auto bottom = TLayout::Row();
  bottom->Padding({kStatusMargin, 0, kStatusMargin, kStatusMargin - 1});
  bottom->Add(status).Width(TExtent::Grow());  // its text changes: it takes the whole line
  layout->Add(bottom);
  LayOut({ScreenWidth(), ScreenHeight()});
  SetBlend(ALPHABLEND);
}

// The column counts are chosen from the sizes the layout measured the time before, so that a
// relayout measures every widget once; when the sizes this run measured choose other counts (the
// first run, another font, longer texts), it runs again with them.
void Gallery::LayOut(TSize2 size) {
  const TRect area{0, 0, size.w, size.h};
  // The flows sit inside a PageColumn, so its left and right margins are not available to them.
  const int room = size.w - 2 * kPageMargin;
  ChooseFlowColumns(room);
  layout->Apply(area);
  if (ChooseFlowColumns(room)) layout->Apply(area);
  // The dialog screen is laid out over the whole canvas as well, which keeps its panel centred
  // after a resize.
  dialog_layout->Apply(area);
  // Pass compares these two with the current canvas and font, so recording them is what stops it
  // from laying out again every frame. The font pointer is kept for that comparison.
  laid_out = size;
  laid_out_font = gui_font.get();
}

// Each flow takes the most columns whose widths, as last measured, fit in `room`; one when none
// do. True when a count changed.
bool Gallery::ChooseFlowColumns(int room) {
  bool changed = false;
  for (const TLayoutPtr& flow : flows) {
    const int n = static_cast<int>(flow->items.size());
    // Tries the largest count first and goes down. With items 300, 250 and 200 wide, a gap of 20,
    // no padding and a room of 600, three columns need 790; two need 300 + 250 + 20 = 570, so two
    // are taken.
    int columns = n;
    for (; columns > 1; --columns) {
      int width = flow->padding.left + flow->padding.right + (columns - 1) * flow->column_gap;
      for (int c = 0; c < columns; ++c) {
        int widest = 0;
        // Items fill the grid row by row, so column c holds items c, c + columns, c + 2 * columns
        // and so on, and is as wide as its widest item.
        for (int i = c; i < n; i += columns) widest = std::max(widest, flow->items[i].preferred.w);
        width += widest;
      }
      if (width <= room) break;
    }
    changed = changed || columns != flow->columns;
    flow->columns = std::max(1, columns);
  }
  return changed;
}

// The common frame of a page: its groups one below another, inside the margins that LayOut
// subtracts when it works out the room for flows.
TLayoutPtr Gallery::PageColumn() {
  auto page = TLayout::Column(kGroupGap);
  page->Padding({kPageMargin, kPageTop, kPageMargin, kPageTop});
  return page;
}

// A grid made here is also entered in flows, so ChooseFlowColumns sets its column count and the 1
// is just a start. A grid that must keep its count, such as the two-column form of BuildInputs, is
// made with TLayout::Grid directly.
TLayoutPtr Gallery::Flow() {
  flows.push_back(TLayout::Grid(1, kGroupGap, kGroupGap));
  return flows.back();
}

// Returns the column with the title already in it, so callers add the content of the group below.
TLayoutPtr Gallery::Titled(Page page, const std::string& title) {
  auto column = TLayout::Column(kTitleGap);
  column->Add(Put(page, TLabel::Create(*main_gui, 0, 0, title)));
  return column;
}

void Gallery::BuildMenu() {
  // The View entries have to stand in the same order as BuiltInThemeNames, because MenuChosen uses
  // the position of the chosen entry as an index into those names.
  menu_bar = TMenuBar::Create(*main_gui, 0, 0, 0,
                              {{"File", {"Open...", "Quit"}},
                               {"Help", {"About"}},
                               {"View", {"Default theme", "Dark theme", "High-contrast theme"}}},
                              [this](TWidget& w) { MenuChosen(w); });
  menu_bar->tooltip = "Menus: click a title";
}

void Gallery::MenuChosen(TWidget&) {
  const std::string& item = menu_bar->menus[menu_bar->chosen_menu].items[menu_bar->chosen_item];
  SetStatus("Menu " + menu_bar->chosen_title + ": " + item);
  // File and Help entries are matched by their text, so a caption changed in BuildMenu has to be
  // changed here too. View entries are recognised by their menu's title and told apart by
  // position.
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
  // Stored before the file is looked at, so the next requester is given this path whatever kind of
  // file it is.
  last_path = path;
  std::string error;
  // The suffix test is case-sensitive: "a.png" is loaded as a picture, while "a.PNG" is just named
  // in the status line.
  if (TImagePtr image = path.ends_with(".png") ? LoadPngImage(path, &error) : nullptr) {
    picture->image = image;
    // Brings the lists page to the front, since the picture that was just replaced is on it.
    tabs->Select(LISTS);
    SetStatus("Showing " + path);
  } else {
    SetStatus("Opened " + path);
  }
}

// Widgets are created at 0, 0 and many with no size, because the layout places them later. What
// counts here is which group a widget is added to, and in what order.
TLayoutPtr Gallery::BuildInputs() {
  TGUIHandler& gui = *main_gui;
  auto buttons = Titled(INPUTS, "Buttons and check boxes");
  auto pair = TLayout::Row(10);
  pair->Add(Put(INPUTS,
                TButton::Create(gui, 0, 0, 0, 0, "Press me",
                                [this](TWidget&) { SetStatus("\"Press me\" pressed"); }),
                "A push button: calls back on each click"))
      .Width(TExtent::Natural(kButtonWidth));
  faded_button = Put(INPUTS,
                     TButton::Create(gui, 0, 0, 0, 0, "Faded",
                                     [this](TWidget&) { SetStatus("\"Faded\" pressed"); }),
                     "Disabled widgets are drawn at 30% and take no input");
  // Starts disabled to agree with the unticked "Enable" box below, which from then on copies its
  // own state to this button.
  faded_button->enabled = 0;
  pair->Add(faded_button).Width(TExtent::Natural(kButtonWidth));
  buttons->Add(pair);
  buttons->Add(Put(INPUTS,
                   TCheckbox::Create(gui, 0, 0, "Enable \"Faded\"",
                                     [this](TWidget& w) {
                                       // The cast is valid because this callback is given to a
                                       // TCheckbox alone; the same holds for the other static
                                       // casts in these callbacks.
                                       faded_button->enabled = static_cast<TCheckbox&>(w).checked;
                                     }),
                   "A check box: toggles on each click"));
  buttons->Add(Put(INPUTS, TCheckbox::Create(gui, 0, 0, "Sound", nullptr)));

  auto radios = Titled(INPUTS, "Radio groups");
  // Makes a callback for one radio group. The inner lambda keeps its own copy of `what`, which it
  // needs because the callback runs long after this function has returned.
  auto says = [this](std::string what) {
    return [this, what](TWidget& w) {
      auto& group = static_cast<TRadioGroup&>(w);
      SetStatus(what + ": " + group.options[group.selected]);
    };
  };
  radios->Add(Put(INPUTS,
                  TRadioGroup::Create(gui, 0, 0, {"Small", "Medium", "Large"}, 1, 0, says("Size")),
                  "A radio group: exactly one option is chosen"));
  radios->Add(Put(INPUTS,
                  TRadioGroup::Create(gui, 0, 0, {"Red", "Green", "Blue"}, 0, 1, says("Colour")),
                  "The same, as a row"));
  auto choices = TLayout::Column(kPartGap);
  choices->Add(buttons);
  choices->Add(radios);

  auto entries = Titled(INPUTS, "Text entry");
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
  // The two columns are filled in turn, so each label has to be added just before its entry; one
  // item too few would shift the rows after it.
  auto form = TLayout::Grid(2, 10, 4);
  for (const auto& field : fields) {
    form->Add(Put(INPUTS, TLabel::Create(gui, 0, 0, field.label)));
    form->Add(Put(INPUTS,
                  TText::Create(gui, 0, 0, field.text, 24, field.mode,
                                [this](TWidget& w) { SetStatus("Entered \"" + w.text + "\""); }),
                  field.tip));
  }
  entries->Add(form);

  auto spinners = Titled(INPUTS, "Spinners");
  auto whole = Put(INPUTS, TNumberInt::Create(gui, 0, 0, nullptr),
                   "Click the left half to raise, the right half to lower");
  whole->value = 40;
  spinners->Add(whole);
  auto real = Put(INPUTS, TNumberDouble::Create(gui, 0, 0, nullptr), "A spinner of doubles");
  real->value = 2.5;
  // Each step changes the value by a half, so raising 2.5 once gives 3.0.
  real->change = 0.5;
  real->maxval = 10;
  spinners->Add(real);

  auto bars = Titled(INPUTS, "Scroll bars");
  bars->Add(Put(INPUTS,
                TScrollbar::Create(gui, 0, 0, 200, 14,
                                   [this](TWidget& w) {
                                     SetStatus("Bar at " +
                                               std::to_string(static_cast<int>(
                                                   static_cast<TScrollbar&>(w).GetValue())));
                                   }),
                "Drag the thumb or click the bar"));
  // Not added to the "Scroll bars" group: it goes into bar_beside further down, where it stands
  // next to the controls and takes the height of that row.
  auto upright = Put(INPUTS, TScrollbar::Create(gui, 0, 0, 14, 150, nullptr), "A vertical bar");

  auto picker = Titled(INPUTS, "Button list");
  auto directions =
      std::make_shared<const TStringArray>(TStringArray{"North", "East", "South", "West"});
  picker->Add(Put(INPUTS,
                  TButtonList::Create(gui, 0, 0, directions, 0,
                                      [this](TWidget& w) { SetStatus("Heading " + w.text); }),
                  "Click to pick another option from a popup menu"));

  auto framed = Titled(INPUTS, "Panel with labels");
  auto panel =
      Put(INPUTS, TPanel::Create(gui, 0, 0, 200, 40), "A panel: a frame to put widgets on");
  auto inside = TLayout::Column(kTitleGap);
  inside->Padding(4);
  for (const auto& [caption, tip] :
       {std::pair<const char*, const char*>{"Labels take no input", ""},
        {"but can have tooltips", "Like this one"}}) {
    auto label = Put(INPUTS, TLabel::Create(gui, 0, 0, caption), tip);
    // Each label is given to the panel as a part and to the inner column as an item; the column
    // decides where in the panel it stands.
    panel->AddPart(label);
    inside->Add(label);
  }
  framed->Add(panel, inside);

  auto controls = TLayout::Column(kPartGap);
  for (const TLayoutPtr& part : {spinners, bars, picker, framed}) controls->Add(part);
  auto bar_beside = TLayout::Row(kGroupGap);
  bar_beside->Add(controls);
  bar_beside->Add(upright).Height(TExtent::Grow());

  auto page = PageColumn();
  auto flow = Flow();
  // Three groups go in here and Build adds a fourth, so this flow can have one to four columns.
  for (const TLayoutPtr& group : {choices, entries, bar_beside})
    flow->Add(group).Align(ALIGN_START, ALIGN_START);
  page->Add(flow);
  return page;
}

TLayoutPtr Gallery::BuildLists() {
  TGUIHandler& gui = *main_gui;
  auto listed = Titled(LISTS, "Text list with two columns and a scroll bar");
  list = Put(LISTS,
             TTextList::Create(gui, 0, 0, 300, 16,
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
  // The remainder is taken before the 3 is added, so sizes run from 3 to at most 502 KB: row 1
  // gets 40 and row 14, where 518 wraps to 18, gets 21. The bound has to match the number of
  // names.
  for (int i = 0; i < 20; ++i)
    rows->push_back(std::make_shared<FileRow>(names[i], 3 + i * 37 % 500));
  list->SetOptions(rows);
  // One pixel apart, the bar is the list's own: it goes where the list goes.
  list_bar = Put(LISTS, TScrollbar::Create(gui, list->w + 1, 0, 12, list->h, [this](TWidget& w) {
                   list->SetTopRow(static_cast<int>(static_cast<TScrollbar&>(w).GetValue()));
                 }));
  list->AddBar(list_bar);
  // The bar itself is not added to the layout, because it follows the list.
  listed->Add(list).Grow();

  auto pictures = Titled(LISTS, "Image views: fitted and framed, and 2x");
  // Kept as a member because OpenFile replaces its image.
  picture = Put(LISTS,
                TImageView::Create(gui, 0, 0, 200, 150, GalleryPicture(),
                                   [this](TWidget& w) {
                                     auto& v = static_cast<TImageView&>(w);
                                     SetStatus("Picture pixel (" + std::to_string(v.pixel_x) +
                                               ", " + std::to_string(v.pixel_y) + ")");
                                   }),
                "Click: reports the picture's pixel (File > Open... shows a PNG here)");
  picture->framed = 1;
  auto doubled = Put(LISTS, TImageView::Create(gui, 0, 0, 140, 110, GalleryPicture(), nullptr),
                     "Scaled by a whole factor");
  // At twice its size the 64 by 48 picture takes 128 by 96 pixels, which fits in the view of 140
  // by 110.
  doubled->scale = 2;
  auto both = TLayout::Row(kGroupGap);
  both->Add(picture);
  both->Add(doubled);
  pictures->Add(both);

  auto editing = Titled(LISTS, "Editing field: caret, selection, clipboard, undo");
  editing->Add(
      Put(LISTS,
          TText::Create(gui, 0, 0, "Click, then Shift+arrows, Ctrl+C, Ctrl+V, Ctrl+Z", 60,
                        TText::EDITING | TText::UNICODE,
                        [this](TWidget& w) { SetStatus("Field: " + static_cast<TText&>(w).text); }),
          "Any character the font has may be typed (see --font)"));
  auto area = Titled(LISTS, "Text area: wrapped lines, its own bar, the wheel");
  // The width of 313 is that of the list above with its bar: 300, a gap of 1 and 12.
  text_area = Put(
      LISTS,
      TTextArea::Create(gui, 0, 0, 313, 120,
                        "A multi-line text area wraps its lines at word boundaries to its width. "
                        "Enter breaks a line; Up and Down move by visual line; Page Up, Page "
                        "Down and the wheel scroll.\n\nSelect with Shift or the mouse, copy, "
                        "cut and paste with Ctrl+C, Ctrl+X and Ctrl+V, undo with Ctrl+Z.",
                        TTextArea::UNICODE, nullptr),
      "Edit me");
  area->Add(text_area).Grow();

  auto texts = TLayout::Column(kPartGap);
  // This group and the text area both grow and so share the spare height of the page, while the
  // editing field between them keeps its own.
  texts->Add(listed).Grow();
  texts->Add(editing);
  texts->Add(area).Grow();
  auto page = PageColumn();
  auto flow = Flow();
  flow->Add(texts).Grow();
  flow->Add(pictures).Align(ALIGN_START, ALIGN_START);
  page->Add(flow).Grow();
  return page;
}

TLayoutPtr Gallery::BuildDialogs() {
  TGUIHandler& gui = *main_gui;
  auto group = Titled(DIALOGS, "Modal dialogs: each runs its own frame loop");
  auto grid = TLayout::Grid(2, 10, 8);
  // Adds one button to the grid. The helper takes grid and gui by reference and is used only
  // inside this function; the callbacks handed to it outlive the function and so capture just
  // `this`.
  auto button = [&](const char* caption, const char* tip, TCallback callback) {
    grid->Add(Put(DIALOGS, TButton::Create(gui, 0, 0, 0, 0, caption, std::move(callback)), tip))
        .Width(TExtent::Natural(kDialogButton))
        .Height(TExtent::Natural(kDialogButtonHeight));
  };
  button("Alert box", "A message with OK", [this](TWidget&) {
    AlertBox("An alert box.|Lines split at the bar.", nullptr);
    SetStatus("Alert box closed");
  });
  button("Yes/no box", "A question with Yes and No", [this](TWidget&) {
    SetStatus(YesNoBox("Do you like it?", nullptr) ? "Answered yes" : "Answered no");
  });
  // Options count from 0, so "First" is reported as option 0; a negative result means that nothing
  // was picked.
  button("Popup menu", "Options at the pointer; the right button dismisses", [this](TWidget&) {
    const int choice =
        PopupMenu("Pick one", {"First", "Second", "Third"}, PointerX(), PointerY(), nullptr);
    SetStatus(choice < 0 ? "Menu dismissed" : "Picked option " + std::to_string(choice));
  });
  button("Dialog runner", "Any screen as an OK/Cancel dialog", [this](TWidget&) {
    const int ok = RunDialog(*dialog_gui, dialog_ok, dialog_cancel, nullptr);
    SetStatus(ok ? "Number " + std::to_string(dialog_int->value) : "Dialog cancelled");
  });
  button("Load file...", "Browse for a file to load", [this](TWidget&) {
    const std::string path = FileRequester("Load a file", last_path, 0, nullptr);
    // A cancelled requester returns an empty path, which must not wipe the remembered one. Load,
    // Save and the File menu's Open share last_path.
    if (!path.empty()) last_path = path;
    SetStatus(path.empty() ? "Load cancelled" : "Load " + path);
  });
  button("Save file...", "Browse, or type a new name", [this](TWidget&) {
    const std::string path = FileRequester("Save a file", last_path, 1, nullptr);
    if (!path.empty()) last_path = path;
    SetStatus(path.empty() ? "Save cancelled" : "Save " + path);
  });
  group->Add(grid);
  auto page = PageColumn();
  page->Add(group);
  return page;
}

// A panel in the middle of the screen: a spinner over OK and Cancel.
void Gallery::BuildDialogScreen() {
  // A screen of its own, so that RunDialog can run it apart from main_gui. It is built once and
  // used again each time the dialog opens.
  dialog_gui = TGUIHandler::Create();
  TGUIHandler& gui = *dialog_gui;
  auto panel = TPanel::Create(gui, 0, 0, 300, 120);
  auto inside = TLayout::Column(13);
  inside->Padding(4);
  inside->Add(TLabel::Create(gui, 0, 0, "Pick a number:"));
  dialog_int = TNumberInt::Create(gui, 0, 0, nullptr);
  inside->Add(dialog_int);
  // The growing space takes up the height left in the panel and so pushes the buttons to its lower
  // edge.
  inside->AddSpace(TExtent::Natural(), TExtent::Grow());
  dialog_ok = TButton::Create(gui, 0, 0, 0, 0, "OK", nullptr);
  dialog_cancel = TButton::Create(gui, 0, 0, 0, 0, "Cancel", nullptr);
  auto answers = TLayout::Row(12);
  // The two buttons share the width. Their height comes from the font as it is when Build runs, so
  // the font has to be loaded by then; a greatest glyph height of 8 gives 22.
  answers->Add(dialog_ok).Width(TExtent::Grow()).Height(TExtent::Fixed(GuiMaxHeight() + 14));
  answers->Add(dialog_cancel).Width(TExtent::Grow()).Height(TExtent::Fixed(GuiMaxHeight() + 14));
  inside->Add(answers);
  dialog_layout = TLayout::Anchored();
  dialog_layout->Add(panel, inside).Align(ALIGN_CENTER, ALIGN_CENTER);
}

TLayoutPtr Gallery::BuildFonts() {
  TGUIHandler& gui = *main_gui;
  auto glyphs = Titled(FONTS, "The demonstration font: 95 glyphs, 8 pixels high");
  auto lines = TLayout::Column(3);
  std::string line;
  for (int c = 32; c <= 126; ++c) {
    line += static_cast<char>(c);
    // Closes a line after 32 characters, at codes 63 and 95. The test for 126 closes the last
    // line, which has 31 characters and would otherwise be lost.
    if ((c - 31) % 32 == 0 || c == 126) {
      lines->Add(Put(FONTS, TLabel::Create(gui, 0, 0, line)));
      line.clear();
    }
  }
  glyphs->Add(lines);
  auto sentences = TLayout::Column(3);
  sentences->Add(
      Put(FONTS, TLabel::Create(gui, 0, 0, "The quick brown fox jumps over the lazy dog.")));
  sentences->Add(
      Put(FONTS, TLabel::Create(gui, 0, 0, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!")));
  auto enlarged = Titled(FONTS, "Glyphs are images; shown 4x:");
  auto views = TLayout::Row(4);
  const std::string sample = "bevel";
  for (const char c : sample) {
    // Glyph images are counted from the space, code 32, so "b", code 98, is image 66. Without a
    // font the view is created with a null image.
    TImagePtr glyph = gui_font ? gui_font->img[c - 32] : nullptr;
    // Room for the largest glyph of the font at four times its size, plus 4 pixels each way.
    auto view = Put(FONTS,
                    TImageView::Create(gui, 0, 0, 4 * GuiMaxWidth() + 4, 4 * GuiMaxHeight() + 4,
                                       glyph, nullptr),
                    "A glyph image of the bitmap font");
    view->scale = 4;
    views->Add(view);
  }
  enlarged->Add(views);
  auto page = PageColumn();
  page->Add(glyphs);
  page->Add(sentences);
  page->Add(enlarged);
  return page;
}

TLayoutPtr Gallery::BuildProgress() {
  TGUIHandler& gui = *main_gui;
  auto job = Titled(PROGRESS, "A simulated long job");
  job_bar = Put(PROGRESS, TProgressBar::Create(gui, 0, 0, 400, 20), "The job's progress");
  job_bar->show_percent = 1;
  job->Add(job_bar);
  files_bar = Put(PROGRESS, TProgressBar::Create(gui, 0, 0, 400, 14), "Files copied");
  // The bar then counts files, not percent, and is full at 40.
  files_bar->maxval = kJobFiles;
  files_bar->text = "Not started";
  job->Add(files_bar);
  auto commands = TLayout::Row(10);
  commands
      ->Add(Put(PROGRESS,
                TButton::Create(gui, 0, 0, 0, 0, "Start job", [this](TWidget&) { StartJob(); }),
                "Starts the job from the beginning"))
      .Width(TExtent::Natural(kButtonWidth));
  commands
      ->Add(Put(PROGRESS,
                TButton::Create(gui, 0, 0, 0, 0, "Cancel job", [this](TWidget&) { CancelJob(); }),
                "Stops the job where it is"))
      .Width(TExtent::Natural(kButtonWidth));
  commands->AddSpace(TExtent::Fixed(10), TExtent::Natural());
  commands->Add(Put(PROGRESS, TLabel::Create(gui, 0, 0, "Speed:")))
      .Align(ALIGN_START, ALIGN_CENTER);
  // Kept as a member because StepJob reads the selection in every frame of a job, so the speed can
  // be changed while it runs. "Normal" is selected at the start.
  job_speed =
      Put(PROGRESS, TRadioGroup::Create(gui, 0, 0, {"Slow", "Normal", "Fast"}, 1, 1, nullptr),
          "How much each frame does");
  commands->Add(job_speed).Align(ALIGN_START, ALIGN_CENTER);
  job->Add(commands);

  auto unknown = Titled(PROGRESS, "Length unknown: the block moves by itself");
  // Independent of the job: it has no value to keep up to date, and neither StartJob nor CancelJob
  // touches it.
  busy_bar = Put(PROGRESS, TProgressBar::Create(gui, 0, 0, 400, 14), "Indeterminate");
  busy_bar->indeterminate = 1;
  busy_bar->text = "Working";
  unknown->Add(busy_bar);
  job_label = Put(PROGRESS, TLabel::Create(gui, 0, 0, "Idle"));
  unknown->Add(job_label).Width(TExtent::Grow());  // its text changes

  auto page = PageColumn();
  page->Add(job);
  page->Add(unknown);
  return page;
}

// Also works while a job is running, which then begins again from zero.
void Gallery::StartJob() {
  job_running = 1;
  job_bar->value = 0;
  // No real count is -1, so the first StepJob always finds a change and replaces the old text,
  // even if the count is still 0.
  job_files_done = -1;
  job_stamp = 0;
  job_label->text = "Running";
  SetStatus("Job started");
}

void Gallery::CancelJob() {
  // Without this test a click when no job is running would overwrite "Idle" or "Done" with
  // "Cancelled". The bars keep their values, so they show where the job stopped.
  if (!job_running) return;
  job_running = 0;
  job_label->text = "Cancelled";
  SetStatus("Job cancelled");
}

// The percent text is kept by the bar; the files text changes only when the count does.
void Gallery::StepJob() {
  if (!job_running) return;
  // Keeps the index inside kJobSteps whatever the radio group holds.
  const int speed = std::clamp(job_speed->selected, 0, 2);
  // A step a frame, or a frame period when the screen waits while idle.
  const int steps = FramesPassed(job_stamp);
  // The cap matters when a step overshoots: 99.9 at the fast speed with two steps would give
  // 101.9. Stopping at exactly 100 also keeps the count below from passing kJobFiles.
  job_bar->value = std::min(100.0, job_bar->value + kJobSteps[speed] * steps);
  // The gallery waits while idle, so without this request a running job would stand still until
  // some input arrived.
  RequestFrameAfter(1);
  // Rounded down, so a file counts once it is complete: 31 percent of 40 is 12.4 and shows as 12.
  const int files = static_cast<int>(job_bar->value * kJobFiles / 100);
  if (files != job_files_done) {
    job_files_done = files;
    files_bar->value = files;
    files_bar->text = std::to_string(files) + " of " + std::to_string(kJobFiles) + " files";
  }
  // Tested after the files text is updated, so a finished job reads "40 of 40 files" along with
  // "Done".
  if (job_bar->value >= 100) {
    job_running = 0;
    job_label->text = "Done";
    SetStatus("Job finished");
  }
}

void Gallery::Pass() {
  // Comes before the event loop, so that input in this frame meets widgets already at their new
  // places.
  if (TSize2 screen{ScreenWidth(), ScreenHeight()};
      screen != laid_out || gui_font.get() != laid_out_font)
    LayOut(screen);
  main_gui->EventLoop();
  // After the event loop, so a job started by a click takes its first step in the same frame, and
  // one cancelled by a click takes no further step.
  StepJob();
}

}  // namespace bevel::demo
