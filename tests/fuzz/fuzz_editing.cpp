// An EDITING text field and a text area driven by arbitrary keys (with modifiers), typed text,
// clicks, drags, wheel steps and clipboard contents, one frame at a time through the handler.
//
// After every frame:
//   - both texts are valid UTF-8, and carets and selections lie on character boundaries within
//     them;
//   - the field's text obeys its mode (printable ASCII; NUMERIC: digits, a minus sign only
//     first and only without POSITIVE, one full stop and none with INTEGER; FILENAME: letters,
//     digits, space, full stop, underscore) and holds at most maxlen characters;
//   - the area's lines are those a fresh wrap of its text gives (edits rewrap only part of it);
//   - a READONLY area's text never changes.
// At the end, undoing everything gives both first texts back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "gui/text_area.hpp"
#include "gui/text_entry.hpp"
#include "platform/headless.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace {

using bevel::TText;
using bevel::TTextArea;

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "fuzz_editing: %s (text \"%s\")\n", what.c_str(), text.c_str());
  std::abort();
}

bool ValidUtf8(const std::string& t) {
  for (size_t i = 0; i < t.size();) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > t.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

bool OnBoundary(const std::string& t, size_t at) {
  return at <= t.size() && (at == t.size() || (static_cast<unsigned char>(t[at]) & 0xC0) != 0x80);
}

void CheckModel(const bevel::TEditModel& m, const std::string& t, const char* who) {
  if (!ValidUtf8(t)) Fail(std::string(who) + ": not UTF-8", t);
  if (!OnBoundary(t, m.Caret()) || !OnBoundary(t, m.Anchor()))
    Fail(std::string(who) + ": caret or anchor off a boundary", t);
  if (m.Characters() != bevel::Utf8CharCount(t)) Fail(std::string(who) + ": character count", t);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CheckField(const TText& field) {
  const std::string& t = field.text;
  if (bevel::Utf8CharCount(t) > field.maxlen) Fail("field longer than maxlen", t);
  for (char c : t)
    if (c < 32 || c > 126) Fail("field: a character outside 32..126", t);
  if (field.mode & TText::NUMERIC) {
    int stops = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '-' && (i != 0 || (field.mode & TText::POSITIVE))) Fail("misplaced minus", t);
      if (t[i] == '.') ++stops;
      if (t[i] != '-' && t[i] != '.' && !IsDigit(t[i])) Fail("a non-digit in a number", t);
    }
    if (stops > 1 || (stops == 1 && (field.mode & TText::INTEGER))) Fail("a stop too many", t);
  } else if (field.mode & TText::FILENAME) {
    for (char c : t)
      if (!(IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' ||
            c == '.' || c == '_'))
        Fail("not a file name character", t);
  }
  if (field.Editor()) CheckModel(*field.Editor(), t, "field");
}

void CheckArea(const TTextArea& area, bevel::TGUIHandler& spare) {
  CheckModel(area.Editor(), area.text, "area");
  auto fresh =
      TTextArea::Create(spare, 0, 0, area.w + TTextArea::kBarWidth, area.h, area.text, 0, nullptr);
  if (fresh->LineCount() != area.LineCount())
    Fail("area: line count differs from a fresh wrap", area.text);
  for (int i = 0; i < area.LineCount(); ++i)
    if (fresh->LineStart(i) != area.LineStart(i))
      Fail("area: lines differ from a fresh wrap", area.text);
  spare.Clear();
}

constexpr int kKeys[] = {bevel::KEY_LEFT,
                         bevel::KEY_RIGHT,
                         bevel::KEY_UP,
                         bevel::KEY_DOWN,
                         bevel::KEY_HOME,
                         bevel::KEY_END,
                         bevel::KEY_DELETE,
                         bevel::KEY_PAGE_UP,
                         bevel::KEY_PAGE_DOWN,
                         bevel::KEY_BACKSPACE,
                         bevel::KEY_ENTER,
                         bevel::KEY_ESCAPE,
                         'A',
                         'C',
                         'X',
                         'V',
                         'Z',
                         'Y',
                         'Q'};
constexpr int kFieldModes[] = {0, TText::NUMERIC, TText::NUMERIC | TText::INTEGER,
                               TText::NUMERIC | TText::POSITIVE, TText::FILENAME};
constexpr int kSteps = 200;  // each frame makes at most a few undo steps: all stay undoable

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bevel::SelectBackend(bevel::BACKEND_HEADLESS, 0);
  if (!bevel::OpenScreen(400, 200, 0, 60, 0)) Fail("no headless screen", "");
  auto bytes = bevel::DemoFontBytes();
  bevel::EmbedFile("font.bmf", bytes.data(), bytes.size());
  bevel::gui_font = bevel::TBitmapFont::Load("incbin::font.bmf", 0);
  if (!bevel::gui_font) Fail("the demonstration font did not load", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  auto handler = bevel::TGUIHandler::Create();
  auto spare = bevel::TGUIHandler::Create();
  const int field_mode = in.PickValueInArray(kFieldModes) | TText::EDITING;
  const int maxlen = in.ConsumeIntegralInRange(0, 40);
  auto field = TText::Create(*handler, 10, 10, "", maxlen, field_mode, nullptr);
  const bool read_only = in.ConsumeBool();
  const std::string first_area = "first line\nsecond, longer line of the area\n\nlast";
  auto area = TTextArea::Create(*handler, 10, 40, 300, 120, first_area,
                                read_only ? TTextArea::READONLY : 0, nullptr);
  bevel::SetClipboardText("");

  for (int step = 0; step < kSteps && in.remaining_bytes() > 0; ++step) {
    bevel::InputScript s;
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1:
        s.Key(in.PickValueInArray(kKeys), in.ConsumeIntegralInRange(0, 7));
        break;
      case 2:
        s.Type(in.ConsumeRandomLengthString(8));
        break;
      case 3:
        s.Click(in.ConsumeIntegralInRange(0, 399), in.ConsumeIntegralInRange(0, 199));
        break;
      case 4:
        s.Move(in.ConsumeIntegralInRange(0, 399), in.ConsumeIntegralInRange(0, 199)).Press();
        s.Next().Move(in.ConsumeIntegralInRange(-50, 450), in.ConsumeIntegralInRange(-50, 250));
        s.Next().Release();
        break;
      case 5:
        s.Move(in.ConsumeIntegralInRange(0, 399), in.ConsumeIntegralInRange(0, 199));
        s.Wheel(in.ConsumeIntegralInRange(-5, 5));
        break;
      case 6:
        s.Clipboard(in.ConsumeRandomLengthString(64)).Key('V', bevel::MOD_CTRL);
        break;
      default:
        handler->SetFocus(in.ConsumeBool() ? bevel::TWidgetPtr(field) : bevel::TWidgetPtr(area));
    }
    const int frames = s.Frames();
    bevel::SetInputScript(std::move(s), 2);
    for (int f = 0; f < frames + 1; ++f) {
      bevel::Cls();
      handler->EventLoop();
      bevel::PresentFrame(0);
      CheckField(*field);
      CheckArea(*area, *spare);
      if (read_only && area->text != first_area) Fail("a read-only area changed", area->text);
    }
  }

  // Undo to the start through the models the widgets edit.
  if (auto* editor = const_cast<bevel::TEditModel*>(field->Editor()))
    while (editor->Undo()) {
    }
  while (area->Editor().Undo()) {
  }
  if (!field->text.empty()) Fail("undoing everything left the field", field->text);
  if (area->text != first_area) Fail("undoing everything left the area", area->text);
  return 0;
}
