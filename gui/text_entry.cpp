#include "gui/text_entry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "font/bitmap_font.hpp"
#include "gui/edit_input.hpp"
#include "gui/edit_view.hpp"
#include "gui/theme.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/utf8.hpp"

namespace bevel {
namespace {

bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

bool IsFileNameChar(int ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || IsDigit(ch) || ch == ' ' ||
         ch == '.' || ch == '_';
}

// Whether a typed code point is a character at all for a field in `mode`: 32..126 always; with
// UNICODE, also any other code point that is no control character and that the font can show.
bool IsTypable(int mode, int ch) {
  if (ch >= 32 && ch <= 126) return true;
  if (!(mode & TText::UNICODE) || ch < 160 || !gui_font) return false;
  return gui_font->HasGlyph(ch);
}

// Whether `ch` may stand between before + pending and after, wherever the caret is: typable in
// `mode`, and in a number a sign only first, nothing before the sign, one point. A field that
// only appends asks with nothing after.
bool Accepts(int mode, std::string_view before, std::string_view pending, std::string_view after,
             int ch) {
  if (!IsTypable(mode, ch)) return false;
  if (mode & TText::NUMERIC) {
    const bool first = before.empty() && pending.empty();
    const bool sign_follows = !after.empty() && after.front() == '-';
    if (ch == '-') return !(mode & TText::POSITIVE) && first && !sign_follows;
    if (first && sign_follows) return false;
    const auto has_point = [](std::string_view part) {
      return part.find('.') != std::string_view::npos;
    };
    if (ch == '.')
      return !(mode & TText::INTEGER) && !has_point(before) && !has_point(pending) &&
             !has_point(after);
    return IsDigit(ch);
  }
  if (mode & TText::FILENAME) return IsFileNameChar(ch);
  return true;
}

// Removes the fraction's trailing zeros, then a point left bare.
void TrimFraction(std::string& number) {
  if (number.find('.') == std::string::npos) return;
  while (number.size() > 1 && number.back() == '0') number.pop_back();
  while (number.size() > 1 && number.back() == '.') number.pop_back();
}

// The widest glyph a field in `mode` can hold: with UNICODE, extra glyphs included.
int WidestTypable(int mode) {
  if ((mode & TText::UNICODE) && gui_font)
    return std::max(GuiMaxWidth(), gui_font->MaxWidthWithExtras());
  return GuiMaxWidth();
}

}  // namespace

std::string FloatText(double value) {
  std::string text = FormatFloat(value, {});
  if (!std::isfinite(value)) return text;
  // In exponent form only the mantissa is trimmed: 1e20 shows as 1e+20.
  const size_t exponent = text.find_first_of("eE");
  if (exponent == std::string::npos) {
    TrimFraction(text);
    return text;
  }
  std::string mantissa = text.substr(0, exponent);
  TrimFraction(mantissa);
  return mantissa + text.substr(exponent);
}

TSize2 TText::PreferredSize() const {
  return {GuiMaxWidth() * (maxlen + 1) + 2, GuiMaxHeight() + 2};
}

TSize2 TText::MinimumSize() const {
  return {GuiMaxWidth() * (std::min(maxlen, 8) + 1) + 2, GuiMaxHeight() + 2};
}

std::shared_ptr<TText> TText::Create(TGUIHandler& handler, int x, int y, const std::string& text,
                                     int maxlen, int mode, TCallback callback) {
  auto field = std::make_shared<TText>();
  field->Init(HAS_CLICK | HAS_KEY);
  field->x = x;
  field->y = y;
  field->maxlen = maxlen;
  field->text = text;
  field->callback = std::move(callback);
  field->mode = mode;
  if (mode & EDITING) field->consumes |= HAS_DRAG;
  // Room for maxlen of the widest glyph the field can hold, one more for the cursor, and a
  // pixel each side.
  field->w = WidestTypable(mode) * (maxlen + 1) + 2;
  field->h = GuiMaxHeight() + 2;
  handler.Register(field);
  return field;
}

void TText::SetFloat(double value) {
  const int style = float_format.style;
  const bool chosen = style == TFloatFormat::FIXED || style == TFloatFormat::SIGNIFICANT ||
                      style == TFloatFormat::SHORTEST;
  text = chosen ? FormatFloat(value, float_format) : FloatText(value);
}

void TText::HandleClick() {
  if (mode & READONLY) return;
  if (auto handler = Owner()) handler->SetFocus(weak_from_this().lock());
  if (!(mode & EDITING)) return;
  // A double click selects the word under the pointer. The field is one line high, so only
  // the pointer's sideways movement counts.
  if (double_click_.Click(PointerX(), 0))
    Model().SelectWord(CharacterAt(text, 0, text.size(), PointerX() - (x + 1) + scroll_));
  else
    PlaceCaret((Modifiers() & MOD_SHIFT) != 0);
}

// A drag from a press in the field selects up to the pointer.
void TText::HandleDrag(int dx, int dy) {
  if ((mode & EDITING) && !(mode & READONLY) && (dx != 0 || dy != 0)) PlaceCaret(true);
}

void TText::PlaceCaret(bool extend) {
  Model().SetCaret(NearestBoundary(text, 0, text.size(), PointerX() - (x + 1) + scroll_), extend);
}

TEditModel& TText::Model() {
  if (!editor_) {
    editor_ = std::make_unique<TEditModel>(text);
    editor_->accepts = [this](std::string_view before, std::string_view pending,
                              std::string_view after,
                              int ch) { return Accepts(mode, before, pending, after, ch); };
    seen_ = text;
  } else if (text != seen_) {
    editor_->Reset();
    seen_ = text;
  }
  editor_->maxlen = std::max(maxlen, 0);
  return *editor_;
}

void TText::Edited() {
  if (text != seen_) seen_ = text;
}

void TText::HandleEditingKey(int ch) {
  TEditModel& editor = Model();
  switch (ch) {
    case KEY_ESCAPE:
      editor.Clear();
      break;
    case KEY_BACKSPACE:
      editor.Backspace();
      break;
    case KEY_ENTER:
      Submit();
      return;
    default:
      editor.Type(ch);
  }
  Edited();
}

// The keys that are no typed characters, read once a frame while the field has the focus.
void TText::ReadEditingKeys() {
  TEditModel& editor = Model();
  const bool shift = (Modifiers() & MOD_SHIFT) != 0;
  ReadSharedEditingKeys(editor, false);
  if (KeyHits(KEY_HOME)) editor.SetCaret(0, shift);
  if (KeyHits(KEY_END)) editor.SetCaret(text.size(), shift);
  Edited();
}

void TText::HandleKey(int ch) {
  if (mode & READONLY) return;
  if (mode & EDITING) return HandleEditingKey(ch);
  switch (ch) {
    case KEY_ESCAPE:
      text.clear();
      return;
    case KEY_BACKSPACE:
      if (!text.empty()) text.erase(Utf8LastCharStart(text));
      return;
    case KEY_ENTER:
      Submit();
      return;
  }
  if (Utf8CharCount(text) < maxlen && Accepts(mode, text, {}, {}, ch)) AppendUtf8(text, ch);
}

// Enter reports the text and gives the focus up; without a callback it does nothing at all.
void TText::Submit() {
  if (!callback) return;
  auto handler = Owner();
  Report();  // the field still has the focus while its callback runs
  if (handler) handler->SetFocus(nullptr);
}

void TText::Draw() {
  auto handler = Owner();
  const bool focused = !(mode & READONLY) && handler && handler->GetFocus().get() == this;
  if (mode & EDITING) {
    double_click_.Tick();
    consumes |= HAS_DRAG;
    if (focused && enabled) ReadEditingKeys();
    return DrawEditing(focused);
  }
  if (!DrawSkinFrame(SKIN_FIELD, x, y, w, h)) {
    UseRole(focused ? ROLE_FOCUSED_FIELD : ROLE_FIELD);
    FillRect(x, y, w, h);
  }
  // A field of other scripts may be given more text than its box was made for: it stays inside.
  std::optional<TClip> clip;
  if (mode & UNICODE) clip.emplace(x, y, w, h);
  if (focused) {
    scratch_.assign(text).push_back('_');
    DrawRoleText(scratch_, x + 1, y + 1, ROLE_TEXT);
  } else {
    DrawRoleText(text, x + 1, y + 1, ROLE_TEXT);
  }
}

// The text scrolls sideways so that the caret stays inside the box, and is clipped to it.
void TText::DrawEditing(bool focused) {
  if (!DrawSkinFrame(SKIN_FIELD, x, y, w, h)) {
    UseRole(focused ? ROLE_FOCUSED_FIELD : ROLE_FIELD);
    FillRect(x, y, w, h);
  }
  TEditModel& editor = Model();
  const int inner = w - 2, line = GuiMaxHeight();
  const int caret = SpanWidth(text, 0, editor.Caret());
  const int total = SpanWidth(text, 0, text.size());
  if (focused) scroll_ = std::min(std::max(scroll_, caret + 1 - inner), caret);
  scroll_ = std::max(0, std::min(scroll_, total + 1 - inner));
  const int left = x + 1 - scroll_;

  TClip clip(x + 1, y, inner, h);
  if (focused && editor.HasSelection()) {
    const int from = SpanWidth(text, 0, editor.SelectionStart());
    const int to = SpanWidth(text, 0, editor.SelectionEnd());
    UseRole(ROLE_SELECTION);
    FillRect(left + from, y + 1, to - from, line);
  }
  DrawRoleText(text, left, y + 1, ROLE_TEXT);
  if (focused) {
    UseRole(ROLE_TEXT);
    FillRect(left + caret, y + 1, 1, line);
  }
}

}  // namespace bevel
