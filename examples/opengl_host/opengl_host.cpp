// opengl_host: a program with its own OpenGL context (made through SDL) draws a spinning shape
// every frame and shows bevel's canvas over it as a blended texture. Only the rectangles bevel
// reports as changed are sent, with glTexSubImage2D; bevel's pixels are premultiplied, so the
// texture is blended with (1, 1 − source alpha). Escape quits; `--font FILE` sets the text in a
// BMF1 font of your own. BEVEL_READY_FILE as in sdl_host.
#include <SDL.h>
#include <SDL_opengl.h>

#include <bevel/bevel.hpp>
#include <cmath>
#include <cstdio>
#include <string>

#include "host_common/host_font.hpp"
#include "host_common/host_input.hpp"

using namespace bevel;

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The program's scene: a background and a square turning a little every frame.
void DrawScene(long long frame) {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glClearColor(0.12f, 0.24f, 0.43f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glPushMatrix();
  glTranslatef(kWidth * 0.6f, kHeight * 0.5f, 0);
  glRotatef(static_cast<float>(frame % 360) * 2, 0, 0, 1);
  glBegin(GL_QUADS);
  glColor3ub(230, 80, 60);
  glVertex2f(-120, -120);
  glColor3ub(80, 200, 90);
  glVertex2f(120, -120);
  glColor3ub(240, 200, 60);
  glVertex2f(120, 120);
  glColor3ub(60, 160, 230);
  glVertex2f(-120, 120);
  glEnd();
  glPopMatrix();
}

class GlHostBackend final : public Backend {
 public:
  explicit GlHostBackend(SDL_Window* window) : window_(window) {}

  bool Open(int w, int h, int, int, int, std::string& error) override {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The canvas's 0xAARRGGBB words are the bytes B, G, R, A in memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
      error = "cannot create the overlay texture";
      return false;
    }
    width_ = w;
    height_ = h;
    ready_.Open(window_);
    return true;
  }
  void Close() override {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
  }
  void Pump(InputState& input) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) host::PushSdlEvent(e, input);
  }
  void Present(const Canvas& canvas, std::span<const TRect> changed, int,
               InputState& input) override {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, canvas.Width());
    for (const TRect& r : changed) {
      const uint32_t* at = canvas.Pixels() + static_cast<size_t>(r.y) * canvas.Width() + r.x;
      glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_BGRA, GL_UNSIGNED_BYTE, at);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    DrawScene(frame_++);
    DrawOverlay();
    SDL_GL_SwapWindow(window_);
    Pump(input);
    ready_.FramePresented();
  }

 private:
  void DrawOverlay() const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4ub(255, 255, 255, 255);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(w, 0);
    glTexCoord2f(1, 1);
    glVertex2f(w, h);
    glTexCoord2f(0, 1);
    glVertex2f(0, h);
    glEnd();
  }

  SDL_Window* window_;
  GLuint texture_ = 0;
  int width_ = 0, height_ = 0;
  long long frame_ = 0;
  host::ReadyFile ready_;
};

}  // namespace

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "opengl_host: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_Window* window = SDL_CreateWindow("opengl_host", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "opengl_host: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(1);
  // Pixel coordinates, y down, as the canvas has them.
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, kHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SDL_StartTextInput();

  if (!OpenScreen(std::make_unique<GlHostBackend>(window), kWidth, kHeight, 60, 0)) {
    std::fprintf(stderr, "opengl_host: %s\n", ScreenError().c_str());
    return 1;
  }
  SetClsColor(0, 0, 0, 0);
  if (!host::LoadFont(argc, argv, "opengl_host")) {
    CloseScreen();
    return 1;
  }
  SetBlend(ALPHABLEND);

  // Focus follows clicks, as on a desktop: a click elsewhere takes it from a text field.
  SetClickFocusDefault(1);
  auto gui = TGUIHandler::Create();
  // Text straight over the scene: its glyph edges blend with whatever is behind them.
  TLabel::Create(*gui, 250, 12, "bevel over OpenGL");
  TPanel::Create(*gui, 20, 170, 220, 140);
  TLabel::Create(*gui, 30, 180, "Over OpenGL");
  auto clicks = TLabel::Create(*gui, 30, 240, "Clicks: 0");
  int count = 0;
  TButton::Create(*gui, 30, 200, 90, 24, "Click me", [&](TWidget&) {
    clicks->text = "Clicks: " + std::to_string(++count);
    std::printf("clicked %d\n", count);
    std::fflush(stdout);
  });
  TButton::Create(*gui, 130, 200, 100, 24, "Message", [](TWidget&) {
    AlertBox("The shape keeps turning|behind this box.", nullptr);
    std::printf("box closed\n");
    std::fflush(stdout);
  });

  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    gui->EventLoop();
    PresentFrame(-1);
  }
  CloseScreen();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
