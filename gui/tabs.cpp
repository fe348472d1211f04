#include "gui/tabs.hpp"

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr int kTitlePad = 8;  // pixels each side of a tab's title

int RowHeight() { return GuiMaxHeight() + 8; }

}  // namespace

std::shared_ptr<TTabs> TTabs::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                     const std::vector<std::string>& titles, TCallback callback) {
  auto tabs = std::make_shared<TTabs>();
  tabs->Init(HAS_CLICK);
  tabs->x = x;
  tabs->y = y;
  tabs->w = w;
  tabs->h = RowHeight();
  tabs->page_h = h - tabs->h;
  for (const std::string& title : titles) tabs->pages.push_back({title, {}, {}});
  tabs->selected = titles.empty() ? -1 : 0;
  tabs->shown_ = tabs->selected;
  tabs->callback = std::move(callback);
  handler.Register(tabs);
  return tabs;
}

int TTabs::TabWidth(int index) const { return GuiTextWidth(pages[index].title) + 2 * kTitlePad; }

int TTabs::TabAt(int px, int py) const {
  if (py < y || py >= y + h) return -1;
  int tx = x;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    const int tw = TabWidth(i);
    if (px >= tx && px < tx + tw) return i;
    tx += tw;
  }
  return -1;
}

void TTabs::Add(int page, const TWidgetPtr& widget) {
  if (page < 0 || page >= static_cast<int>(pages.size()) || !widget) return;
  TTabPage& target = pages[page];
  target.widgets.push_back(widget);
  if (!widget->Container()) AddPart(widget);
  target.saved.push_back({widget->displayed, widget->enabled, widget->consumes});
  if (page != shown_) {
    widget->displayed = 0;
    widget->enabled = 0;
    widget->consumes = 0;
  }
}

void TTabs::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  const int dx = new_x - x, dy = new_y - y;
  x = new_x;
  y = new_y;
  w = new_w;
  h = RowHeight();
  page_h = new_h - h;
  MoveParts(dx, dy);
}

// The titles side by side, and room for a page below them.
TSize2 TTabs::PreferredSize() const {
  int titles = 0;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) titles += TabWidth(i);
  return {titles, RowHeight() + 2};
}

void TTabs::Select(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  selected = index;
  if (index == shown_) return;
  // Hidden first, so that a widget on both pages ends up shown.
  if (shown_ >= 0 && shown_ < static_cast<int>(pages.size())) Hide(pages[shown_]);
  shown_ = index;
  Show(pages[shown_]);
}

void TTabs::Hide(TTabPage& page) {
  for (size_t i = 0; i < page.widgets.size(); ++i) {
    TWidget& widget = *page.widgets[i];
    page.saved[i] = {widget.displayed, widget.enabled, widget.consumes};
    widget.displayed = 0;
    widget.enabled = 0;
    widget.consumes = 0;
  }
}

void TTabs::Show(TTabPage& page) {
  for (size_t i = 0; i < page.widgets.size(); ++i) {
    TWidget& widget = *page.widgets[i];
    widget.displayed = page.saved[i].displayed;
    widget.enabled = page.saved[i].enabled;
    widget.consumes = page.saved[i].consumes;
  }
}

void TTabs::HandleClick() {
  const int before = selected;
  Select(TabAt(PointerX(), PointerY()));
  if (selected != before) Report();
}

int TTabs::HandleNavKey(int code) {
  const int n = static_cast<int>(pages.size());
  const bool chosen = selected >= 0 && selected < n;
  int next = -1;
  if (code == KEY_LEFT)
    next = chosen ? selected - 1 : n - 1;
  else if (code == KEY_RIGHT)
    next = chosen ? selected + 1 : 0;
  if (next < 0 || next >= n) return NAV_UNUSED;  // at an end the arrow moves the focus on
  Select(next);
  Report();
  return NAV_USED;
}

// The page area framed in the dark edge colour, then the tabs left to right: raised boxes, the
// selected one a little higher with a lighter face and joined to the page, the hovered one
// ringed in white.
void TTabs::Draw() {
  if (pages.empty() || w <= 0) return;
  TClip clip(x, y, w, h + page_h);  // tabs past the right edge are cut
  UseRole(ROLE_DARK_EDGE);
  DrawBox(x, y + h, w, page_h);
  const int hovered = mouse_over ? TabAt(PointerX(), PointerY()) : -1;
  for (int i = 0, tx = x; i < static_cast<int>(pages.size()); ++i) {
    const int tw = TabWidth(i);
    DrawTab(i, tx, tw);
    if (i == hovered) {
      UseRole(ROLE_HOVER);
      DrawBox(tx, y, tw, h);
    }
    tx += tw;
  }
}

void TTabs::DrawTab(int index, int tx, int tw) {
  const int m = GuiMaxHeight();
  if (index == selected) {
    if (!DrawSkinFrame(SKIN_TAB, tx, y, tw, h + 1)) {
      Draw3DBox(tx, y, tw, h + 1, 0, 1);
      UseRole(ROLE_FACE);
      FillRect(tx + 1, y + h, tw - 2, 1);  // no frame line under the selected tab
    }
    DrawRoleText(pages[index].title, tx + kTitlePad, y + (h - m) / 2, ROLE_FACE_TEXT);
  } else {
    if (!DrawSkinFrame(SKIN_TAB, tx, y + 2, tw, h - 2)) {
      Draw3DBox(tx, y + 2, tw, h - 2, 0, 1);
      UseRole(ROLE_BACK_TAB);
      FillRect(tx + 1, y + 3, tw - 2, h - 4);
    }
    DrawRoleText(pages[index].title, tx + kTitlePad, y + 2 + (h - 2 - m) / 2, ROLE_FACE_TEXT);
  }
}

}  // namespace bevel
