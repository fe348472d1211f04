// A text entry field, empty at first, fed arbitrary keys in an arbitrary mode and maxlen.
//
// Keys arrive either as raw codes straight to HandleKey (any int) or as arbitrary bytes typed
// through the input queue and delivered by the handler's EventLoop, as a user's typing is.
// After every key the text must obey the field's rules:
//   - only codes 32..126, at most maxlen of them;
//   - READONLY: nothing at all;
//   - NUMERIC: digits, a minus sign only first and only without POSITIVE, at most one full
//     stop and none with INTEGER;
//   - FILENAME (without NUMERIC): letters, digits, space, full stop and underscore;
// and equal the text that a plain model of the typing rules gives. Enter calls the callback
// once, with the field focused, and leaves no widget focused.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "gui/text_entry.hpp"
#include "platform/headless.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace {

using bevel::TText;

[[noreturn]] void Fail(const char* what, int mode, int maxlen, const std::string& text) {
  std::fprintf(stderr, "fuzz_text_entry: %s (mode %d, maxlen %d, text \"%s\")\n", what, mode,
               maxlen, text.c_str());
  std::abort();
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsFileNameChar(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == ' ' || c == '.' ||
         c == '_';
}

void CheckRules(const TText& field) {
  const std::string& t = field.text;
  const int mode = field.mode;
  auto fail = [&](const char* what) { Fail(what, mode, field.maxlen, t); };
  if (static_cast<int64_t>(t.size()) > std::max(field.maxlen, 0)) fail("longer than maxlen");
  for (char c : t)
    if (c < 32 || c > 126) fail("a character outside 32..126");
  if (mode & TText::READONLY) {
    if (!t.empty()) fail("a read-only field took a character");
    return;
  }
  if (mode & TText::NUMERIC) {
    int stops = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '-' && (i != 0 || (mode & TText::POSITIVE))) fail("a misplaced minus sign");
      if (t[i] == '.') ++stops;
      if (t[i] != '-' && t[i] != '.' && !IsDigit(t[i])) fail("a non-digit in a number");
    }
    if (stops > 1 || (stops == 1 && (mode & TText::INTEGER))) fail("a full stop too many");
    return;
  }
  if (mode & TText::FILENAME)
    for (char c : t)
      if (!IsFileNameChar(c)) fail("a character not allowed in a file name");
}

// The typing rules, written out plainly. Returns whether the field should keep the focus.
bool Model(std::string& text, int mode, int maxlen, bool has_callback, int ch) {
  if (mode & TText::READONLY) return true;
  if (ch == 27) text.clear();
  if (ch == 8 && !text.empty()) text.pop_back();  // only ASCII is ever typed in
  if (ch == 13) return !has_callback;
  if (ch < 32 || ch > 126 || static_cast<int>(text.size()) >= maxlen) return true;
  bool take = true;
  if (mode & TText::NUMERIC) {
    if (ch == '-')
      take = !(mode & TText::POSITIVE) && text.empty();
    else if (ch == '.')
      take = !(mode & TText::INTEGER) && text.find('.') == std::string::npos;
    else
      take = IsDigit(ch);
  } else if (mode & TText::FILENAME) {
    take = IsFileNameChar(ch);
  }
  if (take) text += static_cast<char>(ch);
  return true;
}

// The modes in use and their neighbours; any other int now and then.
int TakeMode(FuzzedDataProvider& in) {
  static const int kModes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 256, 257, 264, 263};
  if (in.ConsumeBool()) return in.ConsumeIntegral<int>();
  return in.PickValueInArray(kModes);
}

struct Field {
  bevel::TGUIHandlerPtr handler = bevel::TGUIHandler::Create();
  std::shared_ptr<TText> field;
  int calls = 0;
  bool focused_in_callback = true;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bevel::SelectBackend(bevel::BACKEND_HEADLESS, 0);
  if (!bevel::OpenScreen(320, 40, 0, 60, 0)) Fail("no headless screen", 0, 0, "");
  auto bytes = bevel::DemoFontBytes();
  bevel::EmbedFile("font.bmf", bytes.data(), bytes.size());
  bevel::gui_font = bevel::TBitmapFont::Load("incbin::font.bmf", 0);
  if (!bevel::gui_font) Fail("the demonstration font did not load", 0, 0, "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int mode = TakeMode(in);
  const int maxlen = in.ConsumeIntegralInRange<int>(-2, 40);
  const bool has_callback = in.ConsumeBool();
  const bool typed = in.ConsumeBool();

  Field f;
  bevel::TCallback callback;
  if (has_callback)
    callback = [&f](bevel::TWidget& w) {
      ++f.calls;
      if (f.handler->GetFocus().get() != &w) f.focused_in_callback = false;
    };
  f.field = TText::Create(*f.handler, 0, 0, "", maxlen, mode, callback);
  f.handler->SetFocus(f.field);

  std::vector<int> keys;
  if (typed) {
    // Through the input queue: the bytes as UTF-8, one character per frame.
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    std::deque<int> points;
    bevel::DecodeUtf8(bytes, points);
    keys.assign(points.begin(), points.end());
    bevel::ClearKeyboard();
    bevel::SetInputScript(bevel::InputScript().Type(bytes));
  } else {
    while (in.remaining_bytes() > 0)
      keys.push_back(in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 140)
                                      : in.ConsumeIntegral<int>());
  }

  std::string expected;
  bool focused = true;
  int enters = 0;
  for (int ch : keys) {
    // A field that gave its focus up gets no more typed characters from its handler; raw keys
    // go to a field that the program focuses again, so the callback always runs focused.
    if (!typed && !focused) {
      f.handler->SetFocus(f.field);
      focused = true;
    }
    const bool delivered = !typed || focused;
    if (delivered) {
      if (!(mode & TText::READONLY) && ch == 13 && has_callback) ++enters;
      focused = Model(expected, mode, maxlen, has_callback, ch) && focused;
    }
    if (typed) {
      bevel::Cls();
      f.handler->EventLoop();
    } else {
      f.field->HandleKey(ch);
    }
    CheckRules(*f.field);
    if (f.field->text != expected) Fail("text differs from the model", mode, maxlen, expected);
    const bool has_focus = f.handler->GetFocus() == f.field;
    if (has_focus != focused) Fail("focus differs from the model", mode, maxlen, expected);
  }
  if (f.calls != enters) Fail("callback calls differ from the Enters", mode, maxlen, expected);
  if (!f.focused_in_callback) Fail("callback ran without the focus", mode, maxlen, expected);
  return 0;
}
