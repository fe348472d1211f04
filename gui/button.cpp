/*
 * Implements two clickable widgets that Create sizes, fills in and registers with a handler. A
 * click ends in Report, which the check box calls only after flipping its state. The button keeps
 * its caption position in ox and oy between frames, while the check box works out its text
 * position at each draw.
 */
#include "gui/button.hpp"

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {

std::shared_ptr<TButton> TButton::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                         const std::string& text, TCallback callback) {
  auto button = std::make_shared<TButton>();
  button->Init(HAS_CLICK);
  button->x = x;
  button->y = y;
  button->w = w;
  button->h = h;
  button->text = text;
  button->callback = std::move(callback);
  button->CentreCaption();
  handler.Register(button);
  return button;
}

void TButton::CentreCaption() {
  // With x 10, w 80 and a caption 30 wide, ox is 10 + 40 - 15 = 35. Draw only reads the result, so
  // a new text needs SetBounds to be centred again.
  ox = x + w / 2 - GuiTextWidth(text) / 2;
  oy = y + h / 2 - GuiTextHeight(text) / 2;
}

void TButton::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  // The bounds must be stored first, because CentreCaption reads them from the fields.
  TWidget::SetBounds(new_x, new_y, new_w, new_h);
  CentreCaption();
}

TSize2 TButton::PreferredSize() const { return {GuiTextWidth(text) + 24, GuiMaxHeight() + 16}; }

TSize2 TButton::MinimumSize() const { return {GuiTextWidth(text) + 8, GuiMaxHeight() + 8}; }

TSize2 TCheckbox::PreferredSize() const {
  return {GuiTextWidth(" ") + GuiTextWidth(text) + 4 + GuiMaxHeight(), GuiMaxHeight() + 2};
}

void TButton::HandleClick() { Report(); }

void TButton::Draw() {
  if (mouse_over) {
    UseRole(ROLE_HOVER);
    DrawBox(x, y, w, h);
  }
  // The bevel stands in when no skin frame is drawn; the inset leaves a one-pixel rim for the
  // hover colour.
  if (!DrawSkinFrame(SKIN_BUTTON, x + 1, y + 1, w - 2, h - 2))
    Draw3DBox(x + 1, y + 1, w - 2, h - 2, 0, 2);
  DrawRoleText(text, ox, oy, ROLE_TEXT);
}

std::shared_ptr<TCheckbox> TCheckbox::Create(TGUIHandler& handler, int x, int y,
                                             const std::string& text, TCallback callback) {
  auto box = std::make_shared<TCheckbox>();
  box->Init(HAS_CLICK);
  box->x = x;
  box->y = y;
  box->text = text;
  box->callback = std::move(callback);
  // For a line height of 16 and text 50 wide this is 70: the box, a gap of 2, the text and 2
  // spare.
  box->w = GuiTextWidth(" " + text) + 4 + GuiMaxHeight();
  box->h = GuiMaxHeight() + 2;
  handler.Register(box);
  return box;
}

void TCheckbox::HandleClick() {
  checked = checked ? 0 : 1;
  Report();
}

void TCheckbox::Draw() {
  const int m = GuiMaxHeight();
  UseRole(mouse_over ? ROLE_HOVER : ROLE_BOX);
  DrawBox(x, y, m, m);
  if (checked) {
    UseRole(ROLE_MARK);
    // The mark is inset by one pixel, so the box's edge stays visible round it.
    DrawRect(static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(m - 2),
             static_cast<float>(m - 2));
  }
  DrawRoleText(" " + text, x + m + 2, y + 1, ROLE_TEXT);
}

}  // namespace bevel
