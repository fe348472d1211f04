// bevel-gallery walked through by the scripts of tests/e2e, checked on the status line and the
// screenshots; its usage; and its steady frames.
#include <gtest/gtest.h>

#include <map>

#include "app/gallery.hpp"
#include "tests/app/demo_test_support.hpp"

namespace bevel::test {
namespace {

using demo::Gallery;
using demo::LoopEnd;

class GalleryTest : public ScriptedProgramTest<Gallery> {
 protected:
  void OnShot(const std::string& name) override { status[name] = app->status->text; }

  std::map<std::string, std::string> status;  // the status line at each screenshot
};

TEST_F(GalleryTest, TourOfTheTabs) {
  EXPECT_EQ(RunScriptFile("gallery_tour"), LoopEnd::SCRIPT_END);
  // The tooltip of "Press me": pointer at (60, 56), the tip's box from (72, 72).
  EXPECT_EQ(RgbOf(Shot("gallery-tip.png"), 73, 72), Gray(230));
  EXPECT_EQ(RgbOf(Shot("gallery-tip.png"), 74, 74), Gray(200));
  EXPECT_NE(RgbOf(Shot("gallery-pressed.png"), 73, 72), Gray(230)) << "a click hides it";
  const std::map<std::string, std::string> expected = {
      {"gallery-tip.png", "Ready. Rest the pointer on a control for a tip."},
      {"gallery-pressed.png", "\"Press me\" pressed"},
      {"gallery-inputs.png", "Size: Large"},
      {"gallery-list.png", "Row 3: budget.csv"},
      {"gallery-picture.png", "Picture pixel (32, 24)"},
      {"gallery-fonts.png", "Page \"Fonts\""},
      {"gallery-progress.png", "Job started"},
      {"gallery-cancelled.png", "Job cancelled"},
  };
  for (const auto& [shot, text] : expected) EXPECT_EQ(status[shot], text) << shot;
  EXPECT_EQ(app->tabs->selected, Gallery::PROGRESS);
  EXPECT_NEAR(app->job_bar->value, 25, 1);
  EXPECT_EQ(app->job_running, 0);
  // The progress bar at 25%: filled a quarter of its 398 inner pixels from x 11.
  const Canvas& progress = Shot("gallery-progress.png");
  EXPECT_EQ(RgbOf(progress, 12, 60), Gray(128));
  EXPECT_EQ(RgbOf(progress, 150, 60), Gray(200));
}

TEST_F(GalleryTest, MenuBarAboutOpenAndQuit) {
  EXPECT_EQ(RunScriptFile("gallery_menu"), LoopEnd::QUIT);
  EXPECT_EQ(status["gallery-about.png"], "Menu Help: About");
  EXPECT_EQ(status["gallery-open-cancelled.png"], "Open cancelled");
  EXPECT_EQ(status["gallery-menu-closed.png"], "Open cancelled")
      << "Escape in the drop-down closes it and does not end the gallery";
  EXPECT_EQ(status["gallery-quit.png"], "Menu File: Quit");
  // The Help drop-down lies below its title, a raised box.
  const int help_x = 2 + GuiTextWidth("File") + 16;
  EXPECT_EQ(RgbOf(Shot("gallery-help.png"), help_x, 14), Gray(170));
  EXPECT_EQ(RgbOf(Shot("gallery-help.png"), help_x + 1, 14), Gray(230));
}

TEST_F(GalleryTest, EveryDialogOpensAndAnswers) {
  EXPECT_EQ(RunScriptFile("gallery_dialogs"), LoopEnd::SCRIPT_END);
  EXPECT_EQ(status["gallery-yes.png"], "Answered yes");
  EXPECT_EQ(status["gallery-picked.png"], "Picked option 1");
  EXPECT_EQ(status["gallery-runner-cancelled.png"], "Dialog cancelled");
  EXPECT_TRUE(TextAt(Shot("gallery-popup.png"), "Pick one", 86, 109)) << "the menu at the pointer";
  EXPECT_TRUE(TextAt(Shot("gallery-runner.png"), "Pick a number:", 259, 249));
}

TEST_F(GalleryTest, DataTreeAndTableThenTheKioskKeyboard) {
  EXPECT_EQ(RunScriptFile("gallery_data"), LoopEnd::SCRIPT_END);
  EXPECT_EQ(status["gallery-data-tree.png"], "Tree: s0");
  EXPECT_EQ(app->tree->shown.size(), 110u);
  EXPECT_EQ(status["gallery-data.png"], "5 rows selected");
  EXPECT_EQ(app->table->sort_column, 2);
  EXPECT_EQ(status["gallery-kiosk.png"], "Submitted \"hi\"");
  EXPECT_EQ(app->kiosk_name->text, "hi");
}

TEST_F(GalleryTest, EveryPageShowsOnlyItsOwnWidgets) {
  for (int page = 0; page < Gallery::PAGES; ++page) {
    app->tabs->Select(page);
    for (int other = 0; other < Gallery::PAGES; ++other)
      for (const TWidgetPtr& w : app->tabs->pages[other].widgets)
        if (other != page) {
          EXPECT_EQ(w->displayed, 0) << page << " " << other;
          EXPECT_EQ(w->consumes, 0);
        }
  }
}

// The text area's bar is a part of the area: it goes with its page. The point is the middle of
// the bar as the layout placed it.
TEST_F(GalleryTest, TheTextAreaBarShowsAndTakesClicksOnlyOnItsPage) {
  const TWidget& bar = *app->text_area->bar;
  const int px = bar.x + bar.w / 2, py = bar.y + bar.h / 2;
  ASSERT_GT(bar.w, 0);
  InputScript idle;
  idle.Next(Gallery::PAGES + 1);
  SetInputScript(idle);
  for (int page = 0; page < Gallery::PAGES; ++page) {
    app->tabs->Select(page);
    Cls();
    app->Pass();
    PresentFrame(0);
    const bool own = page == Gallery::LISTS;
    EXPECT_EQ(app->text_area->bar->IsShown(), own ? 1 : 0) << page;
    EXPECT_EQ(app->main_gui->LocateWidget(px, py) == app->text_area->bar, own) << page;
    // Where the page's own widgets cover the point, what lies there is theirs.
    bool covered = false;
    for (const TWidgetPtr& w : app->tabs->pages[page].widgets)
      covered = covered ||
                (w->IsShown() && w->x <= px && px < w->x + w->w && w->y <= py && py < w->y + w->h);
    if (!own && covered) continue;
    EXPECT_EQ(RgbOf(ScreenCanvas(), px, py) == Gray(0), !own) << page;
  }
}

// A new screen size is laid out in the next pass, once: the spinner moves, a click on it where it
// now lies reaches it, and passes at the same size leave the widgets where they are.
TEST_F(GalleryTest, ANewScreenSizeIsLaidOutOnce) {
  std::shared_ptr<TNumberInt> spinner;
  for (const TWidgetPtr& w : app->tabs->pages[Gallery::INPUTS].widgets)
    if (!spinner) spinner = std::dynamic_pointer_cast<TNumberInt>(w);
  ASSERT_TRUE(spinner);
  const TRect before = spinner->Bounds();
  InputScript frames;
  frames.Next(4);
  SetInputScript(frames);
  ASSERT_TRUE(RequestScreenSize(640, 480));
  PresentFrame(0);
  app->Pass();
  PresentFrame(0);
  EXPECT_EQ(app->laid_out, (TSize2{640, 480}));
  const TRect after = spinner->Bounds();
  EXPECT_NE(after, before) << "the groups wrapped to the narrower screen";
  spinner->x += 1000;  // moved by hand: a pass at the same size does not lay it out again
  app->Pass();
  PresentFrame(0);
  EXPECT_EQ(spinner->x, after.x + 1000);
  spinner->x -= 1000;

  InputScript click;
  click.Click(spinner->x + 2, spinner->y + 2).Next(2);
  SetInputScript(click);
  for (int i = 0; i < 3; ++i) {
    Cls();
    app->Pass();
    PresentFrame(0);
  }
  EXPECT_EQ(spinner->value, 50) << "the click reached the spinner where it now lies";
}

TEST_F(GalleryTest, JobRunsToTheEndAtTheChosenSpeed) {
  app->job_speed->Select(2);  // fast: 1% a frame
  app->StartJob();
  InputScript idle;
  idle.Next(120);
  SetInputScript(idle);
  for (int i = 0; i < 100; ++i) {
    Cls();
    app->Pass();
    PresentFrame(0);
  }
  EXPECT_EQ(app->job_running, 0);
  EXPECT_EQ(app->job_bar->value, 100);
  EXPECT_EQ(app->files_bar->text, "40 of 40 files");
  EXPECT_EQ(app->status->text, "Job finished");
}

TEST(GalleryUsage, NamesTheGalleryAndItsKeys) {
  const std::string usage = demo::UsageOf(demo::GalleryShell());
  EXPECT_NE(usage.find("usage: bevel-gallery [--windowed]"), std::string::npos) << usage;
  EXPECT_NE(usage.find("--headless"), std::string::npos);
  EXPECT_NE(usage.find("Keys: Escape quits.\n"), std::string::npos);
  EXPECT_NE(usage.find("--resizable     the canvas follows"), std::string::npos);
  EXPECT_EQ(usage.find("bevel-demo"), std::string::npos);
  EXPECT_EQ(usage.find("F1"), std::string::npos);
  EXPECT_EQ(demo::UsageOf(demo::DemoShell()), demo::Usage());
}

TEST(GalleryUsage, ARecordingNamesTheProgramThatReplaysIt) {
  const std::string text = ScriptRecorder("bevel-gallery").Text();
  EXPECT_EQ(text.rfind("# Recorded by bevel-gallery --record; replay it with\n"
                       "# bevel-gallery --headless --script FILE\n",
                       0),
            0u)
      << text;
  EXPECT_EQ(ScriptRecorder().Text(), "") << "a recorder given no program writes no header";
}

}  // namespace
}  // namespace bevel::test
