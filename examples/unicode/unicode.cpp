// unicode: labels, a list and a text field in German, Russian, Greek, Polish and French, set in
// DejaVu Sans Mono at 13 pixels. The font is made from Debian's TrueType file when the example
// is built (bevel-bmfont rasterize, see CMakeLists.txt) and compiled into the program.
//
// Click the field to type into it: it takes any character the font has (TText::UNICODE).
// `unicode --headless [PICTURE.png]` types a few more letters by script, prints the field's
// text and saves the screen as PICTURE.png when asked.
#include <bevel/bevel.hpp>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace bevel {
std::span<const unsigned char> UnicodeFontBytes();  // generated from the rasterized font
}

using namespace bevel;

namespace {

// Rows for the list: file names as a user might have them.
const std::vector<std::string> kFiles = {
    "Ärger mit Übergrößen.txt", "Überblick 2026.pdf", "фото_001.jpg",
    "Отчёт за май.odt",         "Σημειώσεις.md",      "Ελληνικά κείμενα/",
    "Łódź - zdjęcia.png",       "naïve café.doc",     "Straße.csv",
    "Ærø og Ålborg.ods",        "ĞÜŞİÖÇ.txt",         "résumé (final).pdf",
};

}  // namespace

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
  // At rest the window waits for input instead of drawing 60 frames a second;
  // `--no-idle-wait` keeps drawing them.
  SetIdleWait(!(argc > 1 && std::string_view(argv[1]) == "--no-idle-wait"));
  const std::string picture = headless && argc > 2 ? argv[2] : "";
  SetWindowTitle("unicode — Grüße, Привет, Ελλάδα");
  SelectBackend(headless ? BACKEND_HEADLESS : BACKEND_WINDOW, 0);
  if (!OpenScreen(800, 600, 0, 60, 0)) {
    std::fprintf(stderr, "unicode: %s\n", ScreenError().c_str());
    return 1;
  }
  auto font = UnicodeFontBytes();
  EmbedFile("dejavu.bmf", font.data(), font.size());
  // LoadFontFile never throws: a missing, damaged or cut-short font is reported by name.
  std::string font_error;
  gui_font = LoadFontFile("incbin::dejavu.bmf", 0, font_error);
  if (!gui_font) {
    std::fprintf(stderr, "unicode: %s\n", font_error.c_str());
    CloseScreen();
    return 1;
  }
  if (gui_font->extra_code.empty()) {
    std::fprintf(stderr, "unicode: the built-in font did not load with its extra glyphs\n");
    return 1;
  }
  SetBlend(ALPHABLEND);

  const int line = GuiMaxHeight() + 6;
  // Focus follows clicks, as on a desktop: a click elsewhere takes it from a text field.
  SetClickFocusDefault(1);
  auto gui = TGUIHandler::Create();
  TPanel::Create(*gui, 20, 20, 760, 560);
  TLabel::Create(*gui, 40, 40, "Grüße aus Köln! Schöne Grüße an die Straße.");
  TLabel::Create(*gui, 40, 40 + line, "Привет, мир! Съешь же ещё этих мягких французских булок.");
  TLabel::Create(*gui, 40, 40 + 2 * line, "Γειά σου, κόσμε! Ελλάδα, Αθήνα, Θεσσαλονίκη.");
  TLabel::Create(*gui, 40, 40 + 3 * line, "Zażółć gęślą jaźń. Ça va? L'été à Noël, déjà.");
  TLabel::Create(*gui, 40, 40 + 5 * line, "Files:");
  auto list = TTextList::Create(*gui, 40, 40 + 6 * line, 500, 10, nullptr);
  list->SetOptions(kFiles);
  const int field_y = list->y + list->h + 2 * line;
  TLabel::Create(*gui, 40, field_y + 2, "Say hello:");
  auto field = TText::Create(*gui, 40 + GuiTextWidth("Say hello: "), field_y,
                             "Grüße, Привет, Ελλάδα", 30, TText::UNICODE, nullptr);

  if (headless) {
    InputScript script;
    script.Click(list->x + 5, list->y + 2 * GuiMaxHeight() + 2);  // frame 0: the third file
    script.Next().Click(field->x + 2, field->y + 2);              // frame 1: the field
    script.Next().Type("! Ω Ж ß");                                // frames 2..: one a frame
    script.Next(9).Key(KEY_ESCAPE);
    SetInputScript(script);
  }
  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    gui->EventLoop();
    PresentFrame(-1);
  }
  std::string error;
  if (!picture.empty() && !SaveScreenshot(picture, &error)) {
    std::fprintf(stderr, "unicode: %s\n", error.c_str());
    return 1;
  }
  if (headless) {
    std::printf("Selected: %s\n",
                list->GetSelectedItem() ? list->GetSelectedItem()->ToString().c_str() : "");
    std::printf("Field: %s\n", field->text.c_str());
  }
  CloseScreen();
  return 0;
}
