// The gallery: every widget and dialog of the toolkit on seven tabs under a menu bar, with
// tooltips on its controls and a progress bar driven by a simulated long job. Every screen of it
// is laid out by gui/layout, again whenever the screen's size or the font changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "app/run_demo.hpp"
#include "gui/layout.hpp"
#include "gui/widgets.hpp"

namespace bevel::demo {

class Gallery : public ShellProgram {
 public:
  enum Page { INPUTS, LISTS, DIALOGS, FONTS, PROGRESS, DATA, KIOSK, PAGES };

  Gallery() = default;
  Gallery(const Gallery&) = delete;
  Gallery& operator=(const Gallery&) = delete;

  // main_gui with the menu bar, the tabs and their pages, the dialog runner's screen, laid out
  // for the screen; alpha blending. Needs an open screen and gui_font loaded.
  void Build() override;
  // Lays the screen out again when its size or gui_font changed, then main_gui's EventLoop and
  // one step of the job.
  void Pass() override;
  // Lays every widget out for a canvas of `size`: the groups of a page stand side by side as
  // far as they fit and wrap below otherwise; lists, text and tables take the room left.
  void LayOut(TSize2 size);
  bool QuitRequested() const override { return quit_flag != 0; }

  // The simulated job: Start resets and runs it, each Pass adds the chosen speed, Cancel stops.
  void StartJob();
  void CancelJob();
  void StepJob();
  void SetStatus(const std::string& text) { status->text = text; }

  TGUIHandlerPtr main_gui;
  int quit_flag = 0;
  std::shared_ptr<TMenuBar> menu_bar;
  std::shared_ptr<TTabs> tabs;
  std::shared_ptr<TLabel> status;  // the line under the tabs that says what last happened
  std::shared_ptr<TButton> faded_button;
  std::shared_ptr<TImageView> picture;
  std::shared_ptr<TTextList> list;
  std::shared_ptr<TScrollbar> list_bar;
  std::shared_ptr<TTextArea> text_area;
  std::shared_ptr<TProgressBar> job_bar, files_bar, busy_bar;
  std::shared_ptr<TRadioGroup> job_speed;
  std::shared_ptr<TLabel> job_label;
  int job_running = 0;
  int job_files_done = -1;  // the files count last shown
  int64_t job_stamp = 0;    // for FramesPassed
  TGUIHandlerPtr dialog_gui;
  std::shared_ptr<TNumberInt> dialog_int;
  std::shared_ptr<TButton> dialog_ok, dialog_cancel;
  std::string last_path;
  std::shared_ptr<TTreeView> tree;  // the Data page's
  std::shared_ptr<TTable> table;
  std::shared_ptr<TText> kiosk_name;
  TLayoutPtr layout;              // the whole screen: menu bar, tabs with their pages, status
  std::vector<TLayoutPtr> flows;  // grids whose column count follows the screen's width
  TLayoutPtr dialog_layout;       // the dialog runner's panel, centred
  TSize2 laid_out{-1, -1};        // the size LayOut last ran for
  const void* laid_out_font = nullptr;

 private:
  // Each page's builder returns the page's layout.
  void BuildMenu();
  TLayoutPtr BuildInputs();
  TLayoutPtr BuildLists();
  TLayoutPtr BuildDialogs();
  TLayoutPtr BuildFonts();
  TLayoutPtr BuildProgress();
  TLayoutPtr BuildMoreInputs();  // these three in gallery_data.cpp
  TLayoutPtr BuildData();
  TLayoutPtr BuildKiosk();
  void BuildDialogScreen();
  // A page's outer layout: a column with the page's margins.
  static TLayoutPtr PageColumn();
  // A grid that LayOut gives as many columns as fit; its items are added by the caller.
  TLayoutPtr Flow();
  bool ChooseFlowColumns(int room);
  // A column headed by a label with `title`, on `page`; the caller adds what it heads.
  TLayoutPtr Titled(Page page, const std::string& title);
  void MenuChosen(TWidget& widget);
  void OpenFile();
  // Puts `widget` on `page` with `tip` as its tooltip; returns it.
  template <class W>
  std::shared_ptr<W> Put(Page page, std::shared_ptr<W> widget, const std::string& tip = "") {
    widget->tooltip = tip;
    tabs->Add(page, widget);
    return widget;
  }
};

// bevel-gallery as the shell runs it.
const ShellInfo& GalleryShell();

// Pixels between a page's groups, and at its edges; between the parts of a group; between a
// group's title and what it heads, and its rows.
constexpr int kGroupGap = 20;
constexpr int kPageMargin = 10;
constexpr int kPartGap = 12;
constexpr int kTitleGap = 5;

// The Data page's generated file system of 100,000 files (gallery_data.cpp): the tree's top
// folders, opened on demand; every folder opened; and the table of all the files.
void FillFileTree(TTreeView& tree);
void ExpandAll(TTreeView& tree);
std::shared_ptr<TTable> MakeFileTable(TGUIHandler& gui, int x, int y, int w, int h,
                                      TCallback callback);

// A picture for the image view: colour ramps with a checked border, made without files.
TImagePtr GalleryPicture();

}  // namespace bevel::demo
