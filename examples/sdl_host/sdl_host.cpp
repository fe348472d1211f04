// sdl_host: a program that owns its SDL window, renderer and frame loop, and shows a bevel panel
// over its own animated scene. bevel draws into a transparent canvas; the program's backend
// uploads only the rectangles that changed into a streaming texture and blends it over the
// scene. A message box opened from the panel keeps the scene moving: every frame of the box's
// own loop presents through the same backend, which draws the scene first.
//
// `--font FILE` sets the text in a BMF1 font of your own. Escape (or closing the window) quits.
// With BEVEL_READY_FILE set, each frame rewrites that file as "WINDOW FRAMES", as bevel's own
// window does, for tests that drive the window.
#include <SDL.h>
#include <SDL_syswm.h>

#include <bevel/bevel.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "host_common/host_font.hpp"
#include "host_common/host_input.hpp"

using namespace bevel;

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The program's own scene: bars sliding across the window, one step a frame.
void DrawScene(SDL_Renderer* renderer, long long frame) {
  SDL_SetRenderDrawColor(renderer, 30, 60, 110, 255);
  SDL_RenderClear(renderer);
  const SDL_Color colours[] = {{230, 80, 60, 255}, {80, 200, 90, 255}, {240, 200, 60, 255}};
  for (int i = 0; i < 3; ++i) {
    const int x = static_cast<int>((frame * (3 + i) + i * 200) % (kWidth + 120)) - 120;
    SDL_SetRenderDrawColor(renderer, colours[i].r, colours[i].g, colours[i].b, 255);
    const SDL_Rect bar{x, 40 + i * 150, 120, 100};
    SDL_RenderFillRect(renderer, &bar);
  }
}

class SdlHostBackend final : public Backend {
 public:
  SdlHostBackend(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer) {}

  bool Open(int w, int h, int, int, int, std::string& error) override {
    overlay_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!overlay_) {
      error = std::string("cannot create the overlay texture: ") + SDL_GetError();
      return false;
    }
    // bevel's pixels are premultiplied: source·1 + destination·(1 − source alpha). A renderer
    // without custom blend modes gets straight alpha instead (see Upload).
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    straight_ = SDL_SetTextureBlendMode(overlay_, premultiplied) != 0;
    if (straight_) SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_BLEND);
    ready_.Open(window_);
    return true;
  }
  void Close() override {
    if (overlay_) SDL_DestroyTexture(overlay_);
    overlay_ = nullptr;
  }
  void Pump(InputState& input) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) host::PushSdlEvent(e, input);
  }
  // One frame of the program: its scene, then bevel's canvas over it.
  void Present(const Canvas& canvas, std::span<const TRect> changed, int sync,
               InputState& input) override {
    for (const TRect& r : changed) Upload(canvas, r);
    DrawScene(renderer_, frame_++);
    SDL_RenderCopy(renderer_, overlay_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);  // the renderer waits for the display when asked to
    if (sync != 0) SDL_Delay(0);
    Pump(input);
    ready_.FramePresented();
  }

 private:
  void Upload(const Canvas& canvas, const TRect& r) {
    const uint32_t* pixels = canvas.Pixels() + static_cast<size_t>(r.y) * canvas.Width() + r.x;
    const SDL_Rect area{r.x, r.y, r.w, r.h};
    if (!straight_) {
      SDL_UpdateTexture(overlay_, &area, pixels, canvas.Width() * 4);
      return;
    }
    // Straight alpha: the colour divided by the alpha again.
    scratch_.resize(static_cast<size_t>(r.w) * r.h);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        scratch_[static_cast<size_t>(y) * r.w + x] =
            host::Unpremultiplied(pixels[static_cast<size_t>(y) * canvas.Width() + x]);
    SDL_UpdateTexture(overlay_, &area, scratch_.data(), r.w * 4);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* overlay_ = nullptr;
  bool straight_ = false;
  long long frame_ = 0;
  std::vector<uint32_t> scratch_;
  host::ReadyFile ready_;
};

}  // namespace

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_host: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("sdl_host", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "sdl_host: %s\n", SDL_GetError());
    return 1;
  }
  SDL_StartTextInput();

  // bevel on the program's own backend, its canvas transparent where no widget is.
  if (!OpenScreen(std::make_unique<SdlHostBackend>(window, renderer), kWidth, kHeight, 60, 0)) {
    std::fprintf(stderr, "sdl_host: %s\n", ScreenError().c_str());
    return 1;
  }
  SetClsColor(0, 0, 0, 0);
  if (!host::LoadFont(argc, argv, "sdl_host")) {
    CloseScreen();
    return 1;
  }
  SetBlend(ALPHABLEND);

  // Focus follows clicks, as on a desktop: a click elsewhere takes it from a text field.
  SetClickFocusDefault(1);
  auto gui = TGUIHandler::Create();
  // Text straight over the scene: its glyph edges blend with whatever is behind them.
  TLabel::Create(*gui, 250, 12, "bevel over the scene");
  TPanel::Create(*gui, 20, 170, 220, 140);
  TLabel::Create(*gui, 30, 180, "A bevel panel");
  auto clicks = TLabel::Create(*gui, 30, 240, "Clicks: 0");
  int count = 0;
  TButton::Create(*gui, 30, 200, 90, 24, "Click me", [&](TWidget&) {
    clicks->text = "Clicks: " + std::to_string(++count);
    std::printf("clicked %d\n", count);
    std::fflush(stdout);
  });
  TButton::Create(*gui, 130, 200, 100, 24, "Message", [](TWidget&) {
    AlertBox("The scene keeps moving|behind this box.", nullptr);
    std::printf("box closed\n");
    std::fflush(stdout);
  });
  TCheckbox::Create(*gui, 30, 270, "Checked", nullptr);

  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    gui->EventLoop();
    PresentFrame(-1);
  }
  CloseScreen();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
