// The text area: frames of a big text and typing into it.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_common.hpp"
#include "font/bitmap_font.hpp"
#include "gui/widgets.hpp"

namespace bevel::bench {
namespace {

// 10,000 lines of about 60 characters, about 600 KB, made once.
const std::string& BigText() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < 10000; ++i)
      t += "Line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog.\n";
    return t;
  }();
  return text;
}

// A focused area `width` pixels wide and `rows` rows high showing the big text; `where` puts the
// view from 0 (top) to 1 (end). Reports the frame (Cls, the handler, an unpaced present) and its
// heap allocations.
void BM_TextAreaFrame10k(benchmark::State& state, double where, int width, int rows,
                         bool redrawn = false) {
  OpenHeadless();
  {
    auto handler = TGUIHandler::Create();
    auto area = TTextArea::Create(*handler, 20, 20, width, rows * GuiMaxHeight() + 2, BigText(),
                                  TTextArea::NORMAL, nullptr);
    handler->SetFocus(area);
    area->Editor().SetCaret(static_cast<size_t>(where * static_cast<double>(BigText().size())),
                            false);
    area->SetTopLine(static_cast<int>(where * area->LineCount()));
    auto frame = [&] {
      Cls();
      if (redrawn) ChangeFirstPixel();
      handler->EventLoop();
      PresentFrame(0);
    };
    for (int i = 0; i < 30; ++i) frame();  // the steady state
    uint64_t allocations = 0;
    Timed(state, frame, &allocations);
    ReportAllocations(state, allocations, state.iterations());
  }
  CloseScreen();
}
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, top, 0.0, 400, 24);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, middle, 0.5, 400, 24);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, end, 1.0, 400, 24);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, top_500x30, 0.0, 500, 30);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, middle_500x30, 0.5, 500, 30);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, end_500x30, 1.0, 500, 30);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, top_redrawn, 0.0, 400, 24, true);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, middle_redrawn, 0.5, 400, 24, true);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, end_redrawn, 1.0, 400, 24, true);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, top_500x30_redrawn, 0.0, 500, 30, true);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, middle_500x30_redrawn, 0.5, 500, 30, true);
BENCHMARK_CAPTURE(BM_TextAreaFrame10k, end_500x30_redrawn, 1.0, 500, 30, true);

// A screen full of text drawn whole every frame: 75 lines of 100 characters of the font, 8
// pixels apart, in white and in a colour on alternate lines.
void BM_TextScreenFull(benchmark::State& state) {
  OpenHeadless();
  std::vector<std::string> lines(75);
  for (int row = 0; row < 75; ++row)
    for (int column = 0; column < 100; ++column)
      lines[row] += static_cast<char>(33 + (row * 100 + column) % 94);
  auto frame = [&] {
    Cls();
    ChangeFirstPixel();
    for (int row = 0; row < 75; ++row)
      gui_font->Draw(lines[row], 0, row * 8, row % 2 ? 255 : 250, 255, row % 2 ? 255 : 120);
    PresentFrame(0);
  };
  for (int i = 0; i < 30; ++i) frame();  // the steady state
  uint64_t allocations = 0;
  Timed(state, frame, &allocations);
  ReportAllocations(state, allocations, state.iterations());
  CloseScreen();
}
BENCHMARK(BM_TextScreenFull);

// What the stores of a screen full of text cost alone: the buffer written in the order the
// glyphs write it, 8 rows of 8 pixels for each glyph, glyph after glyph.
void BM_TextScreenStores(benchmark::State& state) {
  std::vector<uint32_t> buffer(kW * kH);
  uint32_t value = 0;
  Timed(state, [&] {
    ++value;
    for (int row = 0; row < kH; row += 8)
      for (int column = 0; column < kW; column += 8)
        for (int y = 0; y < 8; ++y)
          std::fill_n(buffer.data() + static_cast<size_t>(row + y) * kW + column, 8, value);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_TextScreenStores);

// Edits of the text a field or a text area holds, repeated: what one round costs and the heap
// allocations it makes once the undo history is full (the steady state of a long session).
enum class Edit { TYPE_BACKSPACE, TYPE_DELETE, PASTE_UNDO_REDO };

void EditRound(TEditModel& editor, Edit edit) {
  switch (edit) {
    case Edit::TYPE_BACKSPACE:
      editor.Type('x');
      editor.Backspace();
      break;
    case Edit::TYPE_DELETE:
      editor.Type('x');
      editor.Left(false);
      editor.Delete();
      break;
    case Edit::PASTE_UNDO_REDO:
      editor.Paste("a short text");
      editor.Undo();
      editor.Redo();
      editor.Undo();
      break;
  }
}

void TimedEdits(benchmark::State& state, TEditModel& editor, Edit edit) {
  for (size_t i = 0; i < 2 * TEditModel::kMaxUndo; ++i) EditRound(editor, edit);
  uint64_t allocations = 0;
  auto round = [&] { EditRound(editor, edit); };
  Timed(state, round, &allocations);
  state.counters["allocs_per_edit"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// In the middle of a field's line of 60 characters.
void BM_FieldEdit(benchmark::State& state, Edit edit) {
  std::string text(60, 'a');
  TEditModel editor(text);
  editor.SetCaret(30, false);
  TimedEdits(state, editor, edit);
}
BENCHMARK_CAPTURE(BM_FieldEdit, type_backspace, Edit::TYPE_BACKSPACE);
BENCHMARK_CAPTURE(BM_FieldEdit, type_delete, Edit::TYPE_DELETE);
BENCHMARK_CAPTURE(BM_FieldEdit, paste_undo_redo, Edit::PASTE_UNDO_REDO);

// In the middle of the big text of a text area, which wraps the changed paragraph again: the
// edit and the undo step without drawing.
void BM_TextAreaEdit10k(benchmark::State& state, Edit edit) {
  OpenHeadless();
  {
    auto handler = TGUIHandler::Create();
    auto area = TTextArea::Create(*handler, 20, 20, 400, 24 * GuiMaxHeight() + 2, BigText(),
                                  TTextArea::NORMAL, nullptr);
    TEditModel& editor = area->Editor();
    editor.SetCaret(BigText().size() / 2, false);
    TimedEdits(state, editor, edit);
  }
  CloseScreen();
}
BENCHMARK_CAPTURE(BM_TextAreaEdit10k, type_backspace, Edit::TYPE_BACKSPACE);
BENCHMARK_CAPTURE(BM_TextAreaEdit10k, type_delete, Edit::TYPE_DELETE);
BENCHMARK_CAPTURE(BM_TextAreaEdit10k, paste_undo_redo, Edit::PASTE_UNDO_REDO);

}  // namespace
}  // namespace bevel::bench
