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
constexpr int kAllFiles = kFolders * kSubfolders * kFiles;  // 100,000
const char* const kExtensions[] = {"png", "wav", "txt", "map", "cpp", "json"};

int FileSize(int row) { return static_cast<int>((row * 2654435761u) % 900000u) / 7 + 12; }

// Writes the cell without allocating once `out` has grown to a cell's size.
void FileCell(int row, int column, std::string& out) {
  char text[32];
  switch (column) {
    case 0:
      std::snprintf(text, sizeof text, "file%05d.%s", row, kExtensions[row % 6]);
      break;
    case 1:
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
  if (node.data < 1000) {
    for (int s = 0; s < kSubfolders; ++s) {
      std::snprintf(text, sizeof text, "s%d", s);
      node.Add(text, 1, 1000 + node.data * kSubfolders + s);
    }
    return;
  }
  const int first = static_cast<int>(node.data - 1000) * kFiles;
  for (int i = 0; i < kFiles; ++i) {
    std::snprintf(text, sizeof text, "file%05d.%s", first + i, kExtensions[(first + i) % 6]);
    node.Add(text, 0, first + i);
  }
}

}  // namespace

// One tree: kFolders folders of kSubfolders folders of kFiles files.
void FillFileTree(TTreeView& tree) {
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
    if (column == 2) return FileSize(a) < FileSize(b) ? -1 : FileSize(a) > FileSize(b) ? 1 : 0;
    std::string ta, tb;
    FileCell(a, column, ta);
    FileCell(b, column, tb);
    return ta.compare(tb);
  };
  table->SetRowCount(kAllFiles);
  return table;
}

void Gallery::BuildMoreInputs() {
  TGUIHandler& gui = *main_gui;
  const int x = 600, y = kPageY;
  Put(INPUTS, TLabel::Create(gui, x, y, "Sliders"));
  auto volume = Put(
      INPUTS,
      TSlider::Create(gui, x, y + 14, 120, 12,
                      [this](TWidget& w) {
                        SetStatus("Volume " + std::to_string(static_cast<TSlider&>(w).GetInt()));
                      }),
      "Drag, click the track, the wheel or the arrows");
  volume->integer = volume->show_value = 1;
  volume->ticks = 10;
  volume->value = 70;
  auto level = Put(INPUTS, TSlider::Create(gui, x + 170, y + 14, 12, 80, nullptr),
                   "A vertical slider of doubles");
  level->show_value = 1;
  level->maxval = 1;
  level->step = 0.05;
  level->page = 0.25;
  Put(INPUTS, TLabel::Create(gui, x, y + 40, "Combo boxes"));
  auto fruit = Put(INPUTS,
                   TComboBox::Create(gui, x, y + 54, 140,
                                     {"Apple", "Banana", "Cherry", "Date", "Elderberry", "Fig",
                                      "Grape", "Kiwi", "Lemon", "Mango", "Orange", "Pear"},
                                     [this](TWidget& w) { SetStatus("Fruit: " + w.text); }),
                   "Click to choose; the wheel steps through");
  fruit->Select(0);
  auto city = Put(INPUTS,
                  TComboBox::Create(gui, x, y + 72, 140,
                                    {"Amsterdam", "Berlin", "Lisbon", "London", "Madrid", "Paris",
                                     "Rome", "Vienna"},
                                    [this](TWidget& w) { SetStatus("City: " + w.text); }),
                  "Editable: type to filter, Enter keeps your text");
  city->editable = 1;
}

void Gallery::BuildData() {
  TGUIHandler& gui = *main_gui;
  const int y = kPageY;
  Put(DATA, TLabel::Create(gui, 10, y, "100,000 files, folders opened on demand"));
  tree = Put(DATA,
             TTreeView::Create(gui, 10, y + 14, 250, 50,
                               [this](TWidget&) {
                                 if (TTreeNode* node = tree->Selected())
                                   SetStatus("Tree: " + node->text);
                               }),
             "Click a box or use Left and Right to open and close");
  FillFileTree(*tree);
  Put(DATA,
      TButton::Create(gui, 10, y + 520, 120, 20, "Expand all",
                      [this](TWidget&) {
                        ExpandAll(*tree);
                        SetStatus(std::to_string(tree->shown.size()) + " rows in the tree");
                      }),
      "Opens every folder: the tree stays as quick");
  Put(DATA, TLabel::Create(gui, 280, y, "The same files as a table: click a header to sort"));
  table = Put(
      DATA,
      MakeFileTable(gui, 280, y + 14, 510, 500,
                    [this](TWidget&) {
                      SetStatus(std::to_string(table->SelectedRows().size()) + " rows selected");
                    }),
      "Shift and Ctrl select many; drag a header edge to resize");
}

void Gallery::BuildKiosk() {
  TGUIHandler& gui = *main_gui;
  const int y = kPageY;
  Put(KIOSK, TLabel::Create(gui, 20, y + 10, "Name"));
  kiosk_name = Put(KIOSK, TText::Create(gui, 100, y + 10, "", 30, TText::NORMAL, nullptr),
                   "Tap here, then type on the keyboard below");
  Put(KIOSK, TLabel::Create(gui, 20, y + 34, "PIN"));
  Put(KIOSK, TText::Create(gui, 100, y + 34, "", 6, TText::NUMERIC | TText::INTEGER, nullptr),
      "Digits only: the keyboard's letters are refused");
  Put(KIOSK, TLabel::Create(gui, 20, y + 64, "Brightness"));
  auto brightness = Put(KIOSK, TSlider::Create(gui, 100, y + 58, 300, 24, nullptr));
  brightness->integer = brightness->show_value = 1;
  brightness->value = 80;
  Put(KIOSK, TButton::Create(gui, 440, y + 10, 160, 40, "Submit", [this](TWidget&) {
        SetStatus("Submitted \"" + kiosk_name->text + "\"");
      }));
  Put(KIOSK, TButton::Create(gui, 620, y + 10, 160, 40, "Clear", [this](TWidget&) {
        kiosk_name->text.clear();
        SetStatus("Cleared");
      }));
  Put(KIOSK, TKeyboard::Create(gui, 20, y + 300, 760, 220, nullptr),
      "Types into the focused field");
}

}  // namespace bevel::demo
