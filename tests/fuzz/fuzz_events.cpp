// Arbitrary input event streams, as a host program's backend might push them, into a screen
// holding one of every widget, with modal dialogs opened from buttons and the menu bar.
//
// The input takes bytes in groups: a kind, then its arguments. Each pump of the backend pushes
// the events up to the next "frame" byte; once the bytes run out, presenting a frame throws,
// which ends the run wherever it is (inside a dialog's own loop, say). Nothing may crash, and
// every event the input state keeps back for later frames must stay within its bound.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "gui/dialogs.hpp"
#include "gui/widgets.hpp"
#include "platform/backend.hpp"
#include "platform/screen.hpp"
#include "platform/screen_internal.hpp"
#include "platform/stream.hpp"

namespace {

using namespace bevel;

struct OutOfInput {};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_events: %s\n", what);
  std::abort();
}

// Somewhere on the screen mostly, anywhere now and then.
int Coordinate(FuzzedDataProvider& in, int size) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, size + 2)
                          : in.ConsumeIntegral<int>();
}

InputEvent TakeEvent(FuzzedDataProvider& in) {
  const int kind = in.ConsumeIntegralInRange<int>(0, InputEvent::TOUCH_UP);
  switch (kind) {
    case InputEvent::MOVE: {
      const int x = Coordinate(in, 320);
      return InputEvent::Move(x, Coordinate(in, 240));
    }
    case InputEvent::PRESS:
    case InputEvent::RELEASE:
      return {static_cast<InputEvent::Kind>(kind),
              in.ConsumeIntegralInRange<int>(-1, 4),
              in.ConsumeIntegralInRange<int>(-1, 8),
              {}};
    case InputEvent::KEY:
      return InputEvent::Key(
          in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 130) : in.ConsumeIntegral<int>(),
          in.ConsumeIntegralInRange<int>(0, 7));
    case InputEvent::TYPE:
      return InputEvent::Type(in.ConsumeRandomLengthString(64));
    case InputEvent::WHEEL:
      return InputEvent::Wheel(in.ConsumeIntegral<int>());
    case InputEvent::CLIPBOARD:
      return InputEvent::ClipboardOffer(in.ConsumeRandomLengthString(64));
    case InputEvent::CLOSE:
      return InputEvent::Close();
    case InputEvent::PAD:
      return InputEvent::Pad(in.ConsumeIntegralInRange<int>(-1, kPadButtons));
    case InputEvent::TOUCH_DOWN:
    case InputEvent::TOUCH_MOVE:
    case InputEvent::TOUCH_UP: {
      const int x = Coordinate(in, 320);
      return InputEvent::Touch(static_cast<InputEvent::Kind>(kind), x, Coordinate(in, 240));
    }
    default:
      return {InputEvent::FRAME, 0, 0, {}};
  }
}

class FuzzBackend final : public Backend {
 public:
  explicit FuzzBackend(FuzzedDataProvider& in) : in_(in) {}
  bool Open(int, int, int, int, int, std::string&) override { return true; }
  void Close() override {}
  void Pump(InputState& input) override {
    if (pumped_) return;
    pumped_ = true;
    while (in_.remaining_bytes() > 0) {
      const InputEvent e = TakeEvent(in_);
      if (e.kind == InputEvent::FRAME) break;
      input.Push(e);
      if (input.Pending() > InputState::kMaxPending) Fail("events kept without bound");
    }
  }
  void Present(const Canvas&, std::span<const TRect>, int, InputState&) override {
    if (in_.remaining_bytes() == 0 && ++idle_ > 256) throw OutOfInput{};
    pumped_ = false;
  }

 private:
  FuzzedDataProvider& in_;
  bool pumped_ = false;
  int idle_ = 0;  // frames presented after the input ran out, to let kept events arrive
};

// One of every widget; buttons open each kind of dialog.
TGUIHandlerPtr EveryWidget() {
  auto gui = TGUIHandler::Create();
  gui->SetNavigation(1);
  TMenuBar::Create(*gui, 0, 0, 320, {{"File", {"Open", "Quit"}}, {"Edit", {"Copy"}}}, nullptr);
  TButton::Create(*gui, 4, 20, 50, 16, "Alert", [](TWidget&) { AlertBox("Hello|there", nullptr); });
  TButton::Create(*gui, 60, 20, 50, 16, "YesNo", [](TWidget&) { YesNoBox("Sure?", nullptr); });
  TButton::Create(*gui, 116, 20, 50, 16, "Popup", [](TWidget&) {
    PopupMenu("Pick", {"a", "b"}, PointerX(), PointerY(), nullptr);
  });
  TCheckbox::Create(*gui, 180, 20, "Check", nullptr);
  TPanel::Create(*gui, 4, 40, 100, 40);
  TLabel::Create(*gui, 8, 44, "Label");
  TProgressBar::Create(*gui, 110, 40, 100, 10);
  TRadioGroup::Create(*gui, 220, 40, {"one", "two"}, 0, 0, nullptr);
  TScrollbar::Create(*gui, 300, 40, 10, 100, nullptr)->SetBar(0, 100, 10);
  TNumberInt::Create(*gui, 110, 60, nullptr);
  TTabs::Create(*gui, 4, 90, 200, 20, {"A", "B", "C"}, nullptr);
  TText::Create(*gui, 4, 120, "edit me", 40, TText::EDITING | TText::UNICODE, nullptr);
  TText::Create(*gui, 4, 135, "plain", 20, TText::NORMAL, nullptr);
  TTextArea::Create(*gui, 4, 150, 150, 60, "two\nlines", TTextArea::UNICODE, nullptr);
  TTextList::Create(*gui, 170, 150, 100, 4, nullptr);
  auto options = std::make_shared<const TStringArray>(TStringArray{"x", "y"});
  TButtonList::Create(*gui, 220, 90, options, 0, nullptr);
  TImageView::Create(*gui, 280, 200, 30, 30, NewImage(8, 8, 1, 0), nullptr);
  auto table = TTable::Create(
      *gui, 160, 200, 110, 40, {{"N", 60}}, [](int, int, std::string& out) { out = "r"; }, nullptr);
  table->SetRowCount(1000);
  auto tree = TTreeView::Create(*gui, 4, 212, 150, 3, nullptr);
  for (const char* name : {"a", "b", "c", "d", "e"}) tree->root.Add(name);
  tree->Refresh();
  return gui;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto bytes = DemoFontBytes();
  EmbedFile("font.bmf", bytes.data(), bytes.size());
  gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  if (!gui_font) Fail("the demonstration font did not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Events before the screen is open are refused.
  ScreenInput().Push(InputEvent::Key(KEY_ESCAPE));
  if (!OpenScreen(std::make_unique<FuzzBackend>(in), 320, 240, 60, 0)) Fail("no screen");
  if (in.ConsumeBool()) SetClsColor(0, 0, 0, 0);
  SetMouseAsTouch(in.ConsumeBool());
  TGUIHandlerPtr gui = EveryWidget();
  try {
    for (int frame = 0; frame < 100000 && !CloseRequested(); ++frame) {
      Cls();
      gui->EventLoop();
      PresentFrame(0);
    }
  } catch (const OutOfInput&) {
  }
  CloseScreen();
  SetClsColor(0, 0, 0, 255);
  SetMouseAsTouch(false);
  return 0;
}
