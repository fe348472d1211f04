// The text area: frames of a big text and typing into it.
#include <string>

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
    const uint64_t mark = Allocations();
    Timed(state, frame);
    ReportAllocations(state, Allocations() - mark, state.iterations());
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

// Typing a character in the middle of the big text and deleting it again: the edit, the undo
// step and wrapping the changed paragraph again, without drawing.
void BM_TextAreaTypeInTheMiddle10k(benchmark::State& state) {
  OpenHeadless();
  {
    auto handler = TGUIHandler::Create();
    auto area = TTextArea::Create(*handler, 20, 20, 400, 24 * GuiMaxHeight() + 2, BigText(),
                                  TTextArea::NORMAL, nullptr);
    TEditModel& editor = area->Editor();
    editor.SetCaret(BigText().size() / 2, false);
    Timed(state, [&] {
      editor.Type('x');
      editor.Backspace();
    });
  }
  CloseScreen();
}
BENCHMARK(BM_TextAreaTypeInTheMiddle10k);

}  // namespace
}  // namespace bevel::bench
