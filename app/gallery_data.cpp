// The gallery's pages of the newer widgets: a slider and a combo box on the inputs page, the
// "Data" page (a tree and a table over a generated file system of 100,000 files) and the
// "Kiosk" page (a form typed on the on-screen keyboard, with large controls).
#include <cstdio>

#include "app/gallery.hpp"

namespace bevel::demo {
namespace {

// The generated file system: kFolders folders of kSubfolders folders of kFiles files each. A
// file's row number says where it is, so nothing is stored per file.
constexpr int kFolders = 100, kSubfolders = 10, kFiles = 100;
// Row numbers run from 0 to 99,999, so the five digits in a file's name hold each of them and the
// names sort as text in row order.
constexpr int kAllFiles = kFolders * kSubfolders * kFiles;  // 100,000
const char* const kExtensions[] = {"png", "wav", "txt", "map", "cpp", "json"};

// The product is unsigned, where overflow wraps by definition, so a row gives the same size each
// time it is asked for. Row 1 leaves 335761 after the remainder, and 335761 / 7 + 12 is 47977.
// Results lie between 12 and 128583.
int FileSize(int row) { return static_cast<int>((row * 2654435761u) % 900000u) / 7 + 12; }

// Writes the cell without allocating once `out` has grown to a cell's size.
void FileCell(int row, int column, std::string& out) {
  char text[32];
  switch (column) {
    case 0:
      std::snprintf(text, sizeof text, "file%05d.%s", row, kExtensions[row % 6]);
      break;
    case 1:
      // A thousand rows share a top folder and a hundred share a subfolder: row 12345 is in folder
      // 12345 / 1000 = 12 and subfolder 123 % 10 = 3, written /d12/s3. SupplyFolder has to number
      // its nodes by the same rule, or the tree and the table would disagree on where a file is.
      std::snprintf(text, sizeof text, "/d%02d/s%d", row / (kSubfolders * kFiles),
                    row / kFiles % kSubfolders);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%d", FileSize(row));
      break;
    default:
      std::snprintf(text, sizeof text, "%s", kExtensions[row % 6]);
  }
  out.assign(text);
}

// Folders are numbered in `data`: a top folder f is f, its subfolder s is 1000 + f * 10 + s.
void SupplyFolder(TTreeNode& node) {
  char text[32];
  // The test holds as long as there are at most 1000 top folders. Folder 12 gets subfolders
  // numbered 1120 to 1129, which take the other branch when their own files are wanted.
  if (node.data < 1000) {
    for (int s = 0; s < kSubfolders; ++s) {
      std::snprintf(text, sizeof text, "s%d", s);
      node.Add(text, 1, 1000 + node.data * kSubfolders + s);
    }
    return;
  }
  // Taking off 1000 leaves the subfolder's running number: 1123 becomes 123, and its files start
  // at row 12300.
  const int first = static_cast<int>(node.data - 1000) * kFiles;
  for (int i = 0; i < kFiles; ++i) {
    std::snprintf(text, sizeof text, "file%05d.%s", first + i, kExtensions[(first + i) % 6]);
    // Files pass 0 where folders pass 1. The numbers of the two overlap, since file 5 and top
    // folder 5 both hold 5, so the data alone does not tell them apart.
    node.Add(text, 0, first + i);
  }
}

}  // namespace

// One tree: kFolders folders of kSubfolders folders of kFiles files.
void FillFileTree(TTreeView& tree) {
  // Only the hundred top folders are made here. The levels below come from SupplyFolder when they
  // are needed, so filling the tree costs the same however many files there are.
  tree.supply = SupplyFolder;
  char text[16];
  for (int f = 0; f < kFolders; ++f) {
    std::snprintf(text, sizeof text, "d%02d", f);
    tree.root.Add(text, 1, f);
  }
  tree.Refresh();
}

void ExpandAll(TTreeView& tree) {
  for (auto& folder : tree.root.children) {
    // A folder has no children until it is opened, so this call must come before the loop that
    // walks them.
    tree.Expand(*folder);
    for (auto& sub : folder->children) tree.Expand(*sub);
  }
}

std::shared_ptr<TTable> MakeFileTable(TGUIHandler& gui, int x, int y, int w, int h,
                                      TCallback callback) {
  auto table =
      TTable::Create(gui, x, y, w, h, {{"Name", 120}, {"Folder", 70}, {"Size", 60}, {"Type", 40}},
                     FileCell, std::move(callback));
  // Sizes compare as numbers; the other columns as text.
  table->compare = [](int a, int b, int column) {
    // Comparing the numbers keeps 977 ahead of 12000, which the text of the cells would put the
    // other way round.
    if (column == 2) return FileSize(a) < FileSize(b) ? -1 : FileSize(a) > FileSize(b) ? 1 : 0;
    // The parameters are file numbers, so both cells are written afresh for each comparison. Files
    // of one folder, or of one type, compare equal in those columns.
    std::string ta, tb;
    FileCell(a, column, ta);
    FileCell(b, column, tb);
    return ta.compare(tb);
  };
  // The count is all the table is given: there are no row objects, and FileCell makes a cell's
  // text from its row number.
  table->SetRowCount(kAllFiles);
  return table;
}

// Widgets are created at 0, 0 because the layout places them later. Put only puts a widget on its
// page, so each one must also be added to a layout. The callbacks hold this, so the gallery must
// outlive its widgets.
TLayoutPtr Gallery::BuildMoreInputs() {
  TGUIHandler& gui = *main_gui;
  auto sliders = Titled(INPUTS, "Sliders");
  auto volume = Put(
      INPUTS,
      TSlider::Create(gui, 0, 0, 120, 12,
                      [this](TWidget& w) {
                        // The cast holds because this callback is given to a slider and to nothing
                        // else.
                        SetStatus("Volume " + std::to_string(static_cast<TSlider&>(w).GetInt()));
                      }),
      "Drag, click the track, the wheel or the arrows");
  volume->integer = volume->show_value = 1;
  volume->ticks = 10;
  volume->value = 70;
  sliders->Add(volume);
  auto level =
      Put(INPUTS, TSlider::Create(gui, 0, 0, 12, 80, nullptr), "A vertical slider of doubles");
  level->show_value = 1;
  level->maxval = 1;
  level->step = 0.05;
  // A page is five steps, 0.25 / 0.05.
  level->page = 0.25;
  auto combos = Titled(INPUTS, "Combo boxes");
  auto fruit = Put(INPUTS,
                   TComboBox::Create(gui, 0, 0, 140,
                                     {"Apple", "Banana", "Cherry", "Date", "Elderberry", "Fig",
                                      "Grape", "Kiwi", "Lemon", "Mango", "Orange", "Pear"},
                                     [this](TWidget& w) { SetStatus("Fruit: " + w.text); }),
                   "Click to choose; the wheel steps through");
  fruit->Select(0);
  combos->Add(fruit);
  auto city = Put(INPUTS,
                  TComboBox::Create(gui, 0, 0, 140,
                                    {"Amsterdam", "Berlin", "Lisbon", "London", "Madrid", "Paris",
                                     "Rome", "Vienna"},
                                    [this](TWidget& w) { SetStatus("City: " + w.text); }),
                  "Editable: type to filter, Enter keeps your text");
  city->editable = 1;
  combos->Add(city);
  auto parts = TLayout::Column(kPartGap);
  parts->Add(sliders);
  parts->Add(combos);
  auto group = TLayout::Row(kGroupGap);
  group->Add(parts);
  // The vertical slider stands beside the column of sliders and combo boxes, as an item of the
  // row, so its height does not push the combo boxes down.
  group->Add(level);
  return group;
}

TLayoutPtr Gallery::BuildData() {
  TGUIHandler& gui = *main_gui;
  auto folders = Titled(DATA, "100,000 files, folders opened on demand");
  tree = Put(DATA,
             TTreeView::Create(gui, 0, 0, 250, 12,
                               [this](TWidget&) {
                                 // The callback reads the member when it runs, by which time Put's
                                 // result has been stored in it. With nothing selected the status
                                 // line keeps its last text.
                                 if (TTreeNode* node = tree->Selected())
                                   SetStatus("Tree: " + node->text);
                               }),
             "Click a box or use Left and Right to open and close");
  FillFileTree(*tree);
  // The tree takes the height that the title and the button below it leave.
  folders->Add(tree).Grow();
  folders
      ->Add(Put(DATA,
                TButton::Create(gui, 0, 0, 0, 0, "Expand all",
                                [this](TWidget&) {
                                  // With everything open the tree has 100 + 1,000 + 100,000 =
                                  // 101,100 nodes. The count is read after the expansion so that
                                  // it includes the new rows.
                                  ExpandAll(*tree);
                                  SetStatus(std::to_string(tree->shown.size()) +
                                            " rows in the tree");
                                }),
                "Opens every folder: the tree stays as quick"))
      .Width(TExtent::Natural(120));
  auto files = Titled(DATA, "The same files as a table: click a header to sort");
  table = Put(
      DATA,
      MakeFileTable(gui, 0, 0, 300, 150,
                    [this](TWidget&) {
                      SetStatus(std::to_string(table->SelectedRows().size()) + " rows selected");
                    }),
      "Shift and Ctrl select many; drag a header edge to resize");
  files->Add(table).Grow();
  auto both = TLayout::Row(kGroupGap);
  // The weights 1 and 2 give the table twice the tree's share of the width, as it has four columns
  // to show.
  both->Add(folders).Width(TExtent::Grow(1)).Height(TExtent::Grow());
  both->Add(files).Width(TExtent::Grow(2)).Height(TExtent::Grow());
  auto page = PageColumn();
  page->Add(both).Grow();
  return page;
}

// Large controls for fingers: the form and its buttons side by side where they fit, the keyboard
// across the page below them.
TLayoutPtr Gallery::BuildKiosk() {
  TGUIHandler& gui = *main_gui;
  constexpr int kKioskButton = 160, kKioskButtonHeight = 40;
  // The grid has two columns, so the order of the calls matters: each label must be followed
  // directly by its field.
  auto form = TLayout::Grid(2, 16, 14);
  form->Add(Put(KIOSK, TLabel::Create(gui, 0, 0, "Name"))).Align(ALIGN_START, ALIGN_CENTER);
  // This field is kept in a member because Submit and Clear reach it later; the PIN field and the
  // slider are not read by any callback here.
  kiosk_name = Put(KIOSK, TText::Create(gui, 0, 0, "", 30, TText::NORMAL, nullptr),
                   "Tap here, then type on the keyboard below");
  form->Add(kiosk_name).Align(ALIGN_START, ALIGN_CENTER);
  form->Add(Put(KIOSK, TLabel::Create(gui, 0, 0, "PIN"))).Align(ALIGN_START, ALIGN_CENTER);
  form->Add(Put(KIOSK, TText::Create(gui, 0, 0, "", 6, TText::NUMERIC | TText::INTEGER, nullptr),
                "Digits only: the keyboard's letters are refused"))
      .Align(ALIGN_START, ALIGN_CENTER);
  form->Add(Put(KIOSK, TLabel::Create(gui, 0, 0, "Brightness"))).Align(ALIGN_START, ALIGN_CENTER);
  auto brightness = Put(KIOSK, TSlider::Create(gui, 0, 0, 300, 24, nullptr));
  brightness->integer = brightness->show_value = 1;
  brightness->value = 80;
  form->Add(brightness);
  auto buttons = TLayout::Row(kGroupGap);
  buttons
      ->Add(Put(KIOSK, TButton::Create(gui, 0, 0, 0, 0, "Submit",
                                       [this](TWidget&) {
                                         SetStatus("Submitted \"" + kiosk_name->text + "\"");
                                       })))
      .Width(TExtent::Natural(kKioskButton))
      .Height(TExtent::Natural(kKioskButtonHeight));
  buttons
      ->Add(Put(KIOSK, TButton::Create(gui, 0, 0, 0, 0, "Clear",
                                       [this](TWidget&) {
                                         kiosk_name->text.clear();
                                         SetStatus("Cleared");
                                       })))
      .Width(TExtent::Natural(kKioskButton))
      .Height(TExtent::Natural(kKioskButtonHeight));
  // The form and the buttons are two items of the flow, so on a narrow screen the buttons move
  // below the form as one block.
  auto flow = Flow();
  flow->Add(form).Align(ALIGN_START, ALIGN_START);
  flow->Add(buttons).Align(ALIGN_START, ALIGN_START);
  auto page = PageColumn();
  page->Add(flow);
  page->Add(Put(KIOSK, TKeyboard::Create(gui, 0, 0, 600, 220, nullptr),
                "Types into the focused field"))
      .Width(TExtent::Grow());
  return page;
}

}  // namespace bevel::demo
