// bevel-gallery laid out on canvases from 640×480 to 1920×1080, in the demonstration font and in
// one twice its size: on every page, the shown widgets are walked and their rectangles checked
// against each other, the screen, their containers and the texts they show.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/gallery.hpp"
#include "font/bitmap_font.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

using demo::Gallery;

// The demonstration font with every glyph drawn twice as wide and twice as high.
TBitmapFontPtr DoubledFont() {
  TBitmapFontPtr font = std::make_shared<TBitmapFont>(*gui_font);
  for (int i = 0; i < TBitmapFont::NOCHR; ++i) {
    const TImagePtr& glyph = gui_font->img[i];
    if (!glyph) continue;
    const int w = glyph->Width(), h = glyph->Height();
    TImagePtr big = NewImage(2 * w, 2 * h, 1, 0);
    TPixmap from = Lock(glyph, 0), to = Lock(big, 0);
    for (int y = 0; y < 2 * h; ++y)
      for (int x = 0; x < 2 * w; ++x) WritePixel(to, x, y, ReadPixel(from, x / 2, y / 2));
    font->img[i] = big;
    font->width[i] = 2 * gui_font->width[i];
    font->height[i] = 2 * gui_font->height[i];
  }
  font->max_width = 2 * gui_font->max_width;
  font->max_height = 2 * gui_font->max_height;
  return font;
}

std::string Describe(const TWidget& w) {
  const TRect b = w.Bounds();
  std::ostringstream out;
  out << typeid(w).name() << " \"" << w.text.substr(0, 24) << "\" at (" << b.x << ", " << b.y
      << ") " << b.w << "x" << b.h;
  return out.str();
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// `part` is `container` or lies in it through its containers.
bool Within(const TWidget& part, const TWidget& container) {
  for (auto c = part.shared_from_this(); c; c = c->Container())
    if (c.get() == &container) return true;
  return false;
}

// Where `w` writes its text, when it has a text to write on one line: the left edge of the
// text's room and its right edge (screen pixels); false for widgets that draw no such text.
bool TextRoom(const TWidget& w, int& left, int& right) {
  if (dynamic_cast<const TLabel*>(&w)) {
    left = w.x + 1;
    right = w.x + w.w;
  } else if (auto* button = dynamic_cast<const TButton*>(&w);
             button && !dynamic_cast<const TCheckbox*>(&w)) {
    left = button->ox;
    right = w.x + w.w - 1;
  } else if (dynamic_cast<const TCheckbox*>(&w)) {
    left = w.x + GuiMaxHeight() + 2 + GuiTextWidth(" ");
    right = w.x + w.w;
  } else if (dynamic_cast<const TText*>(&w)) {
    left = w.x + 1;
    right = w.x + w.w - 1;
  } else if (dynamic_cast<const TComboBox*>(&w)) {
    left = w.x + 3;
    right = w.x + w.w - w.h;
  } else if (auto* bar = dynamic_cast<const TProgressBar*>(&w); bar && !bar->text.empty()) {
    left = w.x + 1 + (w.w - 2 - GuiTextWidth(w.text)) / 2;
    right = w.x + w.w - 1;
  } else {
    return false;
  }
  return true;
}

// Widgets whose preferred size is what their texts need (titles, options, values): they show
// them whole only at that size or more.
bool SizedByText(const TWidget& w) {
  return dynamic_cast<const TRadioGroup*>(&w) || dynamic_cast<const TButtonList*>(&w) ||
         dynamic_cast<const TTabs*>(&w) || dynamic_cast<const TMenuBar*>(&w) ||
         dynamic_cast<const TSlider*>(&w) || dynamic_cast<const TNumberInt*>(&w) ||
         dynamic_cast<const TNumberDouble*>(&w);
}

struct Canvas2 {
  int w, h;
  bool doubled;  // the font twice the size
};

class GalleryLayoutTest : public HeadlessTest, public ::testing::WithParamInterface<Canvas2> {};

// What a page shows: the gallery's shown widgets, the page's and the menu bar, tabs and status.
std::vector<TWidgetPtr> Shown(const Gallery& app) {
  std::vector<TWidgetPtr> shown;
  for (const TWidgetPtr& w : app.main_gui->m_widgets)
    if (w->IsShown()) shown.push_back(w);
  return shown;
}

void CheckPage(const Gallery& app, int W, int H) {
  const std::vector<TWidgetPtr> shown = Shown(app);
  for (const TWidgetPtr& w : shown) {
    SCOPED_TRACE(Describe(*w));
    const TRect b = w->Bounds();
    EXPECT_GT(b.w, 0);
    EXPECT_GT(b.h, 0);
    EXPECT_TRUE(Inside(b, {0, 0, W, H})) << "off the screen";
    if (auto c = w->Container()) {
      EXPECT_TRUE(Inside(b, c->PartsClip())) << "cut by " << Describe(*c);
    }
    int left = 0, right = 0;
    if (TextRoom(*w, left, right)) {
      EXPECT_LE(left + GuiTextWidth(w->text), right) << "the text runs out";
      EXPECT_LE(GuiMaxHeight(), w->h) << "the text is taller";
    }
    if (SizedByText(*w)) {
      const TSize2 need = w->PreferredSize();
      EXPECT_GE(b.w, need.w) << "its texts run out";
      EXPECT_GE(b.h, need.h) << "its texts run out";
    }
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const TWidget &a = *shown[i], &b = *shown[j];
      if (Overlap(a.Bounds(), b.Bounds()) && !Within(a, b) && !Within(b, a))
        ADD_FAILURE() << Describe(a) << " overlaps " << Describe(b);
    }
}

TEST_P(GalleryLayoutTest, EveryPageFitsTheScreenWithoutOverlapsOrCutTexts) {
  const Canvas2 canvas = GetParam();
  if (canvas.doubled) gui_font = DoubledFont();
  InputScript idle;
  idle.Next(2);
  SetInputScript(idle);
  ASSERT_TRUE(RequestScreenSize(canvas.w, canvas.h));
  PresentFrame(0);
  ASSERT_EQ(ScreenWidth(), canvas.w);
  Gallery app;
  app.Build();
  for (int page = 0; page < Gallery::PAGES; ++page) {
    SCOPED_TRACE("page " + app.tabs->pages[page].title);
    app.tabs->Select(page);
    CheckPage(app, canvas.w, canvas.h);
  }
}

INSTANTIATE_TEST_SUITE_P(Canvases, GalleryLayoutTest,
                         ::testing::Values(Canvas2{640, 480, false}, Canvas2{800, 600, false},
                                           Canvas2{1280, 720, false}, Canvas2{1920, 1080, false},
                                           Canvas2{3840, 2160, false}, Canvas2{1280, 720, true},
                                           Canvas2{1920, 1080, true}),
                         [](const ::testing::TestParamInfo<Canvas2>& info) {
                           return std::to_string(info.param.w) + "x" +
                                  std::to_string(info.param.h) +
                                  (info.param.doubled ? "_doubled_font" : "");
                         });

}  // namespace
}  // namespace bevel::test
