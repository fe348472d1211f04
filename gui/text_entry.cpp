#include "gui/text_entry.hpp"

#include <cmath>
#include <cstdio>

#include "font/bitmap_font.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// Bytes of the character at text[i]: a UTF-8 sequence, or one stray byte. Groups bytes the way
// the font does, so what Backspace removes is what was drawn as one glyph.
size_t CharacterLength(const std::string& text, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  if (lead < 0xC0) return 1;
  const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  size_t length = 1;
  while (length < expected && i + length < text.size() &&
         (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

int CharacterCount(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += CharacterLength(text, i)) ++count;
  return count;
}

size_t LastCharacterStart(const std::string& text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += CharacterLength(text, i)) last = i;
  return last;
}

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

// Whether a printable character may be appended to `text` in `mode`.
bool Accepts(int mode, const std::string& text, int ch) {
  if (mode & TText::NUMERIC) {
    if (ch == '-') return !(mode & TText::POSITIVE) && text.empty();
    if (ch == '.') return !(mode & TText::INTEGER) && text.find('.') == std::string::npos;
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

}  // namespace

std::string FloatText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%#.17lg", value);
  std::string text = buffer;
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
  // Room for maxlen of the widest glyph, one more for the cursor, and a pixel each side.
  field->w = GuiMaxWidth() * (maxlen + 1) + 2;
  field->h = GuiMaxHeight() + 2;
  handler.Register(field);
  return field;
}

void TText::SetFloat(double value) { text = FloatText(value); }

void TText::HandleClick() {
  if (mode & READONLY) return;
  if (auto handler = Owner()) handler->SetFocus(weak_from_this().lock());
}

void TText::HandleKey(int ch) {
  if (mode & READONLY) return;
  switch (ch) {
    case KEY_ESCAPE:
      text.clear();
      return;
    case KEY_BACKSPACE:
      if (!text.empty()) text.erase(LastCharacterStart(text));
      return;
    case KEY_ENTER:
      Submit();
      return;
  }
  if (!IsTypable(mode, ch) || CharacterCount(text) >= maxlen) return;
  if (Accepts(mode, text, ch)) text += EncodeUtf8(ch);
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
  const int grey = focused ? 128 : 64;
  SetColor(grey, grey, grey);
  FillRect(x, y, w, h);
  if (focused)
    GuiDraw(text + "_", x + 1, y + 1, 255, 255, 255);
  else
    GuiDraw(text, x + 1, y + 1, 255, 255, 255);
}

}  // namespace bevel
