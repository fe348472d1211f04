// bevel's benchmark suite. Every case reports its time and, as x_floor, its ratio to the cost
// of copying one 800×600 ARGB back buffer with memcpy, measured in the same run; a case on a
// larger screen, to the copy of a back buffer of its size.
//
// Times are the thread's CPU time (CLOCK_THREAD_CPUTIME_ID), for the floor as for the cases:
// on a machine shared with other work the wall clock mostly measures the others.
// After the usual output, a Markdown table of the results (medians when repeated) is printed.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/demo_font.hpp"
#include "bench/alloc_counter.hpp"
#include "font/bitmap_font.hpp"
#include "gui/dialogs.hpp"
#include "gui/navigation.hpp"
#include "gui/widgets.hpp"
#include "platform/files.hpp"
#include "platform/headless.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"
#if BEVEL_BENCH_DEMO
#include "app/demo.hpp"
#include "app/gallery.hpp"
#endif

namespace fs = std::filesystem;

namespace bevel::bench {
namespace {

constexpr int kW = 800, kH = 600;
constexpr int kDialogRuns = 10;  // dialogs opened per dialog case (of 100 to 200 frames each)

int64_t ThreadCpuNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// The floor: the median CPU time of one memcpy of a back buffer of w × h, measured once per run
// and size.
double FloorNs(int w = kW, int h = kH) {
  static std::map<std::pair<int, int>, double> floors;
  auto [it, made] = floors.try_emplace({w, h}, 0.0);
  if (made) {
    std::vector<uint32_t> a(size_t(w) * h, 1), b(size_t(w) * h, 2);
    std::vector<int64_t> times;
    for (int i = 0; i < 301; ++i) {
      const int64_t t0 = ThreadCpuNs();
      std::memcpy(b.data(), a.data(), a.size() * 4);
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
      times.push_back(ThreadCpuNs() - t0);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    it->second = static_cast<double>(times[times.size() / 2]);
  }
  return it->second;
}

void ReportRatio(benchmark::State& state, double ns_per_iteration, int w = kW, int h = kH) {
  state.counters["x_floor"] = ns_per_iteration / FloorNs(w, h);
}

// Times the loop body in CPU time per iteration and reports the ratio to the floor.
template <class Fn>
void Timed(benchmark::State& state, Fn fn) {
  const int64_t t0 = ThreadCpuNs();
  for (auto _ : state) fn();
  ReportRatio(state, static_cast<double>(ThreadCpuNs() - t0) /
                         static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}

void OpenHeadless(int w = kW, int h = kH) {
  static const bool embedded = [] {
    auto bytes = DemoFontBytes();
    EmbedFile("font.bmf", bytes.data(), bytes.size());
    return true;
  }();
  (void)embedded;
  SelectBackend(BACKEND_HEADLESS, 0);
  OpenScreen(w, h, 0, 60, 0);
  gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  SetBlend(ALPHABLEND);
}

// ---- the floor and the canvas primitives ----------------------------------------------------

void BM_CopyFloor(benchmark::State& state) {
  std::vector<uint32_t> a(kW * kH, 1), b(kW * kH, 2);
  Timed(state, [&] {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_CopyFloor);

void BM_Cls(benchmark::State& state) {
  OpenHeadless();
  // Cls records the colour; the fill happens when the pixels are next read or drawn into.
  Timed(state, [] {
    Cls();
    benchmark::DoNotOptimize(ScreenCanvas().Pixels());
  });
  CloseScreen();
}
BENCHMARK(BM_Cls);

void BM_DrawRectFullScreenHalfAlpha(benchmark::State& state) {
  OpenHeadless();
  SetAlpha(0.5f);
  SetColor(200, 100, 50);
  Timed(state, [] { DrawRect(0, 0, kW, kH); });
  CloseScreen();
}
BENCHMARK(BM_DrawRectFullScreenHalfAlpha);

// A full-screen image of the screen itself, drawn in white at `alpha`: the message box backdrop.
void DrawImageFullScreen(benchmark::State& state, float alpha) {
  OpenHeadless();
  SetColor(90, 120, 200);
  DrawRect(0, 0, kW, kH);
  TImagePtr image = NewImage(kW, kH, 1, 0);
  CaptureToImage(image, 0, 0);
  SetAlpha(alpha);
  SetColor(255, 255, 255);
  Timed(state, [&] { DrawImageAt(image, 0, 0, 0); });
  CloseScreen();
}
void BM_DrawImageFullScreenHalfAlpha(benchmark::State& state) { DrawImageFullScreen(state, 0.5f); }
void BM_DrawImageFullScreenOpaque(benchmark::State& state) { DrawImageFullScreen(state, 1.0f); }
BENCHMARK(BM_DrawImageFullScreenHalfAlpha);
BENCHMARK(BM_DrawImageFullScreenOpaque);

// 1,000 glyph images of the font, in white or in a colour as text is drawn.
void Draw1000Glyphs(benchmark::State& state, bool coloured) {
  OpenHeadless();
  if (coloured) SetColor(20, 40, 160);
  Timed(state, [] {
    for (int i = 0; i < 1000; ++i)
      DrawImageAt(gui_font->img[33 + i % 58], (i % 90) * 8, (i / 90) * 10, 0);
  });
  CloseScreen();
}
void BM_Draw1000Glyphs(benchmark::State& state) { Draw1000Glyphs(state, false); }
void BM_Draw1000GlyphsColoured(benchmark::State& state) { Draw1000Glyphs(state, true); }
BENCHMARK(BM_Draw1000Glyphs);
BENCHMARK(BM_Draw1000GlyphsColoured);

// The primitives again with the SSE2 row loops, which every x86-64 processor runs: what the
// AVX2 loops (chosen where the processor has them) are worth.
[[maybe_unused]] const bool kSse2Cases = [] {
  const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
      {"BM_Cls", BM_Cls},
      {"BM_DrawRectFullScreenHalfAlpha", BM_DrawRectFullScreenHalfAlpha},
      {"BM_DrawImageFullScreenHalfAlpha", BM_DrawImageFullScreenHalfAlpha},
      {"BM_Draw1000Glyphs", BM_Draw1000Glyphs}};
  for (const auto& [name, fn] : cases)
    benchmark::RegisterBenchmark((std::string(name) + "/sse2").c_str(),
                                 [fn = fn](benchmark::State& state) {
                                   const RowLoops before = CurrentRowLoops();
                                   UseRowLoops(RowLoops::SSE2);
                                   fn(state);
                                   UseRowLoops(before);
                                 });
  return true;
}();

// ---- the font ---------------------------------------------------------------------------------

void BM_FontLoad(benchmark::State& state) {
  OpenHeadless();
  Timed(state, [] { benchmark::DoNotOptimize(TBitmapFont::Load("incbin::font.bmf", 0)); });
  CloseScreen();
}
BENCHMARK(BM_FontLoad);

const std::string kText64 = "The quick brown fox jumps over the lazy dog, 0123456789 + ABCDEF";

void BM_TextWidth64(benchmark::State& state) {
  OpenHeadless();
  Timed(state, [] { benchmark::DoNotOptimize(gui_font->TextWidth(kText64)); });
  CloseScreen();
}
BENCHMARK(BM_TextWidth64);

void BM_TextDraw64(benchmark::State& state) {
  OpenHeadless();
  Timed(state, [] { gui_font->Draw(kText64, 10, 10, 255, 255, 255); });
  CloseScreen();
}
BENCHMARK(BM_TextDraw64);

// ---- text beyond ASCII ----------------------------------------------------------------------

void PutWord(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The demonstration font followed by an extension block of `count` glyphs from code point
// `first` on, each a copy of a base glyph (so that they cost what ASCII glyphs cost to draw).
std::vector<unsigned char> FontWithExtras(int first, int count) {
  auto base = DemoFontBytes();
  std::vector<unsigned char> out(base.begin(), base.end());
  TBitmapFontPtr font = TBitmapFont::Load("incbin::font.bmf", 0);
  out.insert(out.end(), {'B', 'M', 'F', 'X'});
  PutWord(out, 1);
  PutWord(out, static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    const int g = 1 + i % 94;  // the glyphs of '!' to '~'
    PutWord(out, static_cast<uint32_t>(first + i));
    PutWord(out, static_cast<uint32_t>(font->width[g]));
    PutWord(out, static_cast<uint32_t>(font->height[g]));
    TPixmap p = Lock(font->img[g], 0);
    for (int x = 0; x < font->width[g]; ++x)
      for (int y = 0; y < font->height[g]; ++y) PutWord(out, ReadPixel(p, x, y));
  }
  return out;
}

// 20 lines of 50 characters: 1,000 glyphs drawn through the font, as widgets draw text.
std::vector<std::string> Lines(bool cyrillic) {
  std::vector<std::string> lines(20);
  for (int i = 0; i < 1000; ++i) {
    std::string& line = lines[i / 50];
    if (cyrillic)
      line += EncodeUtf8(0x410 + i % 64);  // А..я
    else
      line += static_cast<char>(33 + i % 94);
  }
  return lines;
}

void DrawLines(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    gui_font->Draw(lines[i], 10, 10 + 12 * static_cast<int>(i), 255, 255, 255);
}

// CPU time of drawing `lines` once, the least of a few runs.
double DrawLinesNs(const std::vector<std::string>& lines) {
  double best = 0;
  for (int i = 0; i < 50; ++i) {
    const int64_t t0 = ThreadCpuNs();
    DrawLines(lines);
    const double ns = static_cast<double>(ThreadCpuNs() - t0);
    best = i == 0 ? ns : std::min(best, ns);
  }
  return best;
}

// 1,000 Cyrillic glyphs, with x_ascii the ratio to 1,000 ASCII glyphs drawn the same way in
// this run (the aim: at most 1.2) and the heap allocations of one drawing (the aim: none).
void Draw1000TextGlyphs(benchmark::State& state, bool cyrillic) {
  OpenHeadless();
  static const std::vector<unsigned char> bytes = FontWithExtras(0x400, 256);
  EmbedFile("cyrillic.bmf", bytes.data(), bytes.size());
  gui_font = TBitmapFont::Load("incbin::cyrillic.bmf", 0);
  const std::vector<std::string> lines = Lines(cyrillic);
  const double ascii_ns = DrawLinesNs(Lines(false));
  const uint64_t allocs_before = Allocations();
  DrawLines(lines);
  const uint64_t allocs = Allocations() - allocs_before;
  const int64_t t0 = ThreadCpuNs();
  for (auto _ : state) DrawLines(lines);
  const double ns = static_cast<double>(ThreadCpuNs() - t0) /
                    static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  ReportRatio(state, ns);
  state.counters["x_ascii"] = ns / ascii_ns;
  state.counters["allocs"] = static_cast<double>(allocs);
  CloseScreen();
}
void BM_Text1000Ascii(benchmark::State& state) { Draw1000TextGlyphs(state, false); }
void BM_Text1000Cyrillic(benchmark::State& state) { Draw1000TextGlyphs(state, true); }
BENCHMARK(BM_Text1000Ascii);
BENCHMARK(BM_Text1000Cyrillic);

// Loading a font with 3,000 extra glyphs, with x_read the ratio to reading its bytes through a
// stream in 64 KiB pieces.
void BM_FontLoad3000Extras(benchmark::State& state) {
  OpenHeadless();
  static const std::vector<unsigned char> bytes = FontWithExtras(0x4E00, 3000);
  EmbedFile("extras.bmf", bytes.data(), bytes.size());
  double read_ns = 0;
  std::vector<unsigned char> buffer(1 << 16);
  for (int i = 0; i < 20; ++i) {
    const int64_t t0 = ThreadCpuNs();
    TStream stream = OpenReadStream("incbin::extras.bmf");
    while (stream->Read(buffer.data(), buffer.size()) > 0) benchmark::ClobberMemory();
    Close(stream);
    const double ns = static_cast<double>(ThreadCpuNs() - t0);
    read_ns = i == 0 ? ns : std::min(read_ns, ns);
  }
  const int64_t t0 = ThreadCpuNs();
  for (auto _ : state) {
    TBitmapFontPtr font = TBitmapFont::Load("incbin::extras.bmf", 0);
    if (!font || font->extra_code.size() != 3000) state.SkipWithError("the font did not load");
    benchmark::DoNotOptimize(font);
  }
  const double ns = static_cast<double>(ThreadCpuNs() - t0) /
                    static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  ReportRatio(state, ns);
  state.counters["x_read"] = ns / read_ns;
  CloseScreen();
}
BENCHMARK(BM_FontLoad3000Extras);

// ---- whole frames -----------------------------------------------------------------------------

// Reports the heap allocations of the measured frames.
void ReportAllocations(benchmark::State& state, uint64_t allocations, int64_t frames) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(frames, 1));
}

// Runs a modal dialog for `frames` frames of a script whose last frame answers it, and reports
// the mean CPU time and heap allocations of its frames after the first (the steady state).
// The screen must be open; `open` draws what lies under the dialog and opens it. The iteration
// time given to the library is that of one frame, so its cases fix their iteration counts
// (kDialogRuns) rather than let the library size them.
template <class Open>
void ModalFrames(benchmark::State& state, int frames, const InputScript& answer, Open open) {
  std::vector<int64_t> stamps;
  std::vector<uint64_t> allocs;
  stamps.reserve(frames + 2);
  allocs.reserve(frames + 2);
  double total_ns = 0;
  uint64_t total_allocs = 0;
  int64_t measured = 0;
  for (auto _ : state) {
    stamps.clear();
    allocs.clear();
    SetFrameHook([&](int, const Canvas&) {
      stamps.push_back(ThreadCpuNs());
      allocs.push_back(Allocations());
    });
    InputScript script;
    script.Next(frames - 1);
    for (const auto& e : answer.EventsAt(0)) {
      switch (e.kind) {
        case InputScript::Event::MOVE:
          script.Move(e.a, e.b);
          break;
        case InputScript::Event::PRESS:
          script.Press(e.a, e.b);
          break;
        case InputScript::Event::RELEASE:
          script.Release(e.a, e.b);
          break;
        case InputScript::Event::KEY:
          script.Key(e.a, e.b);
          break;
        case InputScript::Event::TYPE:
          script.Type(e.text);
          break;
        case InputScript::Event::WHEEL:
          script.Wheel(e.a);
          break;
        case InputScript::Event::CLIPBOARD:
          script.Clipboard(e.text);
          break;
        case InputScript::Event::CLOSE:
          script.Close();
          break;
        case InputScript::Event::PAD:
          script.Pad(e.a);
          break;
        case InputScript::Event::CHECK:
          script.Check(e.check);
          break;
      }
    }
    SetInputScript(script, 1);
    open();
    SetFrameHook(nullptr);
    const int n = static_cast<int>(stamps.size());
    if (n >= 3) {
      const double ns = static_cast<double>(stamps[n - 1] - stamps[1]);
      state.SetIterationTime(ns / (n - 2) / 1e9);
      total_ns += ns;
      total_allocs += allocs[n - 1] - allocs[1];
      measured += n - 2;
    }
  }
  if (measured > 0) {
    ReportRatio(state, total_ns / static_cast<double>(measured));
    ReportAllocations(state, total_allocs, measured);
  }
}

// A frame that repeats the one before it is not drawn again. Drawn first in a frame, a pixel
// whose colour changes every frame makes the whole frame be drawn: what a frame costs when
// something on the screen changes.
void ChangeFirstPixel() {
  static bool odd = false;
  odd = !odd;
  SetColor(odd ? 1 : 0, 0, 0);
  DrawRect(0, 0, 1, 1);
  SetColor(255, 255, 255);
}

#if BEVEL_BENCH_DEMO
// One frame of a program's main screen as its shell runs it, without pacing.
void ProgramFrame(demo::ShellProgram& app, bool redrawn) {
  Cls();
  if (redrawn) ChangeFirstPixel();
  app.Pass();
  PresentFrame(0);
}

// A pointer that wanders over the widgets of the main screen, one move per frame.
InputScript PointerTour() {
  InputScript tour;
  for (int f = 0; f < 1000; ++f) tour.Move(20 + (f * 13) % 760, 10 + (f * 7) % 540).Next();
  return tour;
}

// Frames of the program's screen, the pointer still or wandering; `show` sets the screen up
// after Build. On a screen of w × h, compared with the copy of a back buffer of that size.
// `redrawn`: every frame is drawn whole, as when something changes.
template <class Program>
void ProgramScreen(
    benchmark::State& state, bool moving, void (*show)(Program&) = [](Program&) {}, int w = kW,
    int h = kH, bool redrawn = false) {
  OpenHeadless(w, h);
  {
    Program app;
    app.Build();
    show(app);
    const InputScript tour = PointerTour();
    // Starts the tour again when it has run out; its cost is not counted.
    int64_t excluded_ns = 0;
    uint64_t allocations = 0, mark = 0;
    auto restart = [&] {
      const int64_t t0 = ThreadCpuNs();
      allocations += Allocations() - mark;
      SetInputScript(tour);
      mark = Allocations();
      excluded_ns += ThreadCpuNs() - t0;
    };
    if (moving) restart();
    for (int i = 0; i < 30; ++i) ProgramFrame(app, redrawn);  // the steady state
    excluded_ns = 0;
    allocations = 0;
    mark = Allocations();
    const int64_t t0 = ThreadCpuNs();
    for (auto _ : state) {
      if (moving && PresentedFrames() >= tour.Frames() - 1) restart();
      ProgramFrame(app, redrawn);
    }
    allocations += Allocations() - mark;
    ReportRatio(state,
                static_cast<double>(ThreadCpuNs() - t0 - excluded_ns) /
                    static_cast<double>(std::max<int64_t>(state.iterations(), 1)),
                w, h);
    ReportAllocations(state, allocations, state.iterations());
  }
  CloseScreen();
}
void BM_MainScreenFrame(benchmark::State& state, bool moving, int w = kW, int h = kH,
                        bool redrawn = false) {
  ProgramScreen<demo::Demo>(
      state, moving, [](demo::Demo&) {}, w, h, redrawn);
}
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still, false);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving, true);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still_redrawn, false, kW, kH, true);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_redrawn, true, kW, kH, true);
// The same widgets on larger screens.
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still_1920x1080, false, 1920, 1080);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_1920x1080, true, 1920, 1080);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still_3840x2160, false, 3840, 2160);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_3840x2160, true, 3840, 2160);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_redrawn_1920x1080, true, 1920, 1080, true);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_redrawn_3840x2160, true, 3840, 2160, true);
// The same frames with navigation on and the focus ring on the list: what navigation costs.
void BM_MainScreenFrameNavigating(benchmark::State& state, bool moving) {
  ProgramScreen<demo::Demo>(state, moving, [](demo::Demo& app) {
    app.main_gui->SetNavigation(1);
    app.main_gui->SetFocus(app.text_list);
  });
}
BENCHMARK_CAPTURE(BM_MainScreenFrameNavigating, pointer_still, false);
BENCHMARK_CAPTURE(BM_MainScreenFrameNavigating, pointer_moving, true);

// The gallery on its busiest tab, "Inputs", with the indeterminate progress bar of another tab
// not drawn; with the pointer still its tooltip (the menu bar's, under the pointer) shows.
void BM_GalleryFrame(benchmark::State& state, bool moving, bool redrawn = false) {
  ProgramScreen<demo::Gallery>(
      state, moving, [](demo::Gallery& app) { app.tabs->Select(demo::Gallery::INPUTS); }, kW, kH,
      redrawn);
}
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_still, false);
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_moving, true);
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_still_redrawn, false, true);
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_moving_redrawn, true, true);
#endif

// A two-line message box over the main screen (with no demonstration built, over a plain
// coloured screen). Its OK button is at (400, 312).
void BM_MessageBoxFrame(benchmark::State& state) {
  OpenHeadless();
  {
    InputScript ok;
    ok.Click(400, 312);
#if BEVEL_BENCH_DEMO
    demo::Demo app;
    app.Build();
    auto under = [&] {
      Cls();
      app.main_gui->EventLoop();
      app.PerFrame();
    };
#else
    auto under = [] {
      SetColor(90, 120, 200);
      DrawRect(0, 0, kW, kH);
    };
#endif
    ModalFrames(state, 200, ok, [&] {
      under();
      AlertBox("Hello|World", nullptr);
    });
  }
  CloseScreen();
}
BENCHMARK(BM_MessageBoxFrame)->UseManualTime()->Iterations(kDialogRuns);

// ---- the text area ----------------------------------------------------------------------------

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
  const uint64_t mark = Allocations();
  Timed(state, frame);
  ReportAllocations(state, Allocations() - mark, state.iterations());
  CloseScreen();
}
BENCHMARK(BM_TextScreenFull);

// ---- the file requester and directory listing -------------------------------------------------

// A directory of 10,000 empty files, made once per run and removed at exit.
const std::string& BigDirectory() {
  static const std::string dir = [] {
    fs::path p = fs::temp_directory_path() / ("bevel-bench-" + std::to_string(getpid()));
    fs::create_directories(p);
    for (int i = 0; i < 10000; ++i) std::ofstream(p / ("file" + std::to_string(i) + ".txt"));
    return p.string();
  }();
  // Made after `dir`, so destroyed before it.
  static const struct Remover {
    ~Remover() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } remover;
  return dir;
}

void BM_FileRequesterFrame10k(benchmark::State& state) {
  const std::string dir = BigDirectory();
  OpenHeadless();
  InputScript cancel;
  cancel.Click(744, 582);
  ModalFrames(state, 100, cancel, [&] { FileRequester("Load", dir + "/", 0, nullptr); });
  CloseScreen();
}
BENCHMARK(BM_FileRequesterFrame10k)->UseManualTime()->Iterations(kDialogRuns);

// A bare listing: names and one status call per entry.
size_t BareListing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::error_code ec;
    benchmark::DoNotOptimize(fs::status(entry.path(), ec));
    names.push_back(entry.path().filename().string());
  }
  return names.size();
}

void BM_BareListing10k(benchmark::State& state) {
  const std::string dir = BigDirectory();
  Timed(state, [&] { benchmark::DoNotOptimize(BareListing(dir)); });
}
BENCHMARK(BM_BareListing10k)->Unit(benchmark::kMillisecond);

void BM_ListDirectory10k(benchmark::State& state) {
  const std::string dir = BigDirectory();
  OpenHeadless();
  {
    auto gui = TGUIHandler::Create();
    auto list = TTextList::Create(*gui, 20, 16, 760, 65, nullptr);
    auto bar = TScrollbar::Create(*gui, 785, 16, 10, 520, nullptr);
    std::string start = CurrentDirectory();
    ChangeDirectory(dir);
    // The ratio to a bare listing of the same directory, timed in this run.
    double bare_ns = 0;
    for (int i = 0; i < 3; ++i) {
      const int64_t t0 = ThreadCpuNs();
      benchmark::DoNotOptimize(BareListing(dir));
      const double ns = static_cast<double>(ThreadCpuNs() - t0);
      bare_ns = i == 0 ? ns : std::min(bare_ns, ns);
    }
    const int64_t t0 = ThreadCpuNs();
    for (auto _ : state) ListDirectory(*list, *bar, 65);
    const double ns = static_cast<double>(ThreadCpuNs() - t0) /
                      static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    ReportRatio(state, ns);
    state.counters["x_bare"] = ns / bare_ns;
    ChangeDirectory(start);
  }
  CloseScreen();
}
BENCHMARK(BM_ListDirectory10k)->Unit(benchmark::kMillisecond);

// ---- the table --------------------------------------------------------------------------------

// The console output, then one Markdown table row per case: its median over repetitions when
// repeated. Manual-time cases (whole dialogs) show their per-frame time.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  TableReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool repeated = run.repetitions > 1;
      if (run.error_occurred) continue;
      if (repeated ? run.aggregate_name != "median" : run.run_type != Run::RT_Iteration) continue;
      rows_.push_back(Row(run));
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::string table =
        "\n| Case | Time per iteration | × copy floor | Notes |\n|---|--:|--:|---|\n";
    for (const std::string& row : rows_) table += row;
    std::fputs(table.c_str(), stdout);
  }

 private:
  static std::string Row(const Run& run) {
    const bool manual = run.run_name.time_type.find("manual") != std::string::npos;
    const double seconds = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
    char time[32];
    if (seconds >= 1e-3)
      std::snprintf(time, sizeof time, "%.2f ms", seconds * 1e3);
    else
      std::snprintf(time, sizeof time, "%.1f µs", seconds * 1e6);
    auto counter = [&](const char* name) -> const benchmark::Counter* {
      auto it = run.counters.find(name);
      return it == run.counters.end() ? nullptr : &it->second;
    };
    char ratio[32] = "";
    if (const auto* c = counter("x_floor"))
      std::snprintf(ratio, sizeof ratio, c->value >= 0.1 ? "%.2f" : "%.4f", c->value);
    std::string notes;
    char buffer[64];
    if (const auto* c = counter("allocs_per_frame")) {
      std::snprintf(buffer, sizeof buffer, "%.2f heap allocations per frame", c->value);
      notes += buffer;
    }
    if (const auto* c = counter("x_ascii")) {
      std::snprintf(buffer, sizeof buffer, "%.2f × the ASCII glyphs, %.0f heap allocations",
                    c->value, counter("allocs") ? counter("allocs")->value : 0.0);
      notes += buffer;
    }
    if (const auto* c = counter("x_read")) {
      std::snprintf(buffer, sizeof buffer, "%.2f × reading the file's bytes", c->value);
      notes += buffer;
    }
    if (const auto* c = counter("x_bare")) {
      std::snprintf(buffer, sizeof buffer, "%.2f × the bare listing", c->value);
      notes += buffer;
    }
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    return "| " + name + " | " + time + " | " + ratio + " | " + notes + " |\n";
  }

  std::vector<std::string> rows_;
};

}  // namespace
}  // namespace bevel::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bevel::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
