// The demonstration's two screens as set-up leaves them, its value bars and its loop tests.
#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/app/demo_test_support.hpp"

namespace bevel::test {
namespace {

using DemoScreenTest = DemoTest;

// What a test expects of one widget. The type is kept as a reference because std::type_info cannot
// be copied; the objects typeid yields last until the program ends, so a Row may outlive the
// helper that built it.
struct Row {
  const std::type_info& type;
  int x, y, w, h;
  std::string text;
  bool callback;
};

// A label is as wide as its text plus 2 and one pixel higher than the font.
Row Label(int x, int y, const std::string& text) {
  return {typeid(TLabel), x, y, GuiTextWidth(text) + 2, 9, text, false};
}
// An entry field has room for maxlen + 1 glyphs of 8 pixels and a pixel each side.
Row Entry(int x, int y, const std::string& text, int maxlen, bool callback) {
  // With maxlen 20 that is 8 * 21 + 2 = 170 pixels, with maxlen 30 it is 250.
  return {typeid(TText), x, y, 8 * (maxlen + 1) + 2, 10, text, callback};
}
// A check box is its caption after a blank, the box and 4 pixels wide.
Row Checkbox(int x, int y, const std::string& text, bool callback) {
  return {typeid(TCheckbox), x, y, GuiTextWidth(" " + text) + 4 + 8, 10, text, callback};
}
// Fits the main screen's buttons only: the dialog's are 190 × 20 and have no callback, so that
// test spells them out.
Row Button(int x, int y, const std::string& text) {
  return {typeid(TButton), x, y, 100, 30, text, true};
}
Row Bar(int x, int y, int w, int h) { return {typeid(TScrollbar), x, y, w, h, "", true}; }

// Compares the handler's widgets with the rows position by position, so order counts as much as
// content. A different count ends the function before the loop, which therefore indexes both lists
// within bounds.
void ExpectRows(const TGUIHandler& handler, const std::vector<Row>& rows) {
  ASSERT_EQ(handler.m_widgets.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows are numbered from 1 in messages, while the tests below index m_widgets from 0: "row 3"
    // is m_widgets[2].
    SCOPED_TRACE("row " + std::to_string(i + 1) + " \"" + rows[i].text + "\"");
    const TWidget& w = *handler.m_widgets[i];
    // Through a reference to a polymorphic class typeid gives the object's own type, so a class
    // derived from the expected one fails too.
    EXPECT_EQ(typeid(w), rows[i].type);
    EXPECT_EQ(w.x, rows[i].x);
    EXPECT_EQ(w.y, rows[i].y);
    EXPECT_EQ(w.w, rows[i].w);
    EXPECT_EQ(w.h, rows[i].h);
    EXPECT_EQ(w.text, rows[i].text);
    // Only whether a callback is set is compared, not which one.
    EXPECT_EQ(static_cast<bool>(w.callback), rows[i].callback);
    // Holds for every row passed in, the button list with the text "Hidden" included.
    EXPECT_EQ(w.displayed, 1);
    EXPECT_EQ(w.enabled, 1);
  }
}

// The tests after this one pick widgets by their position in this list. A widget added or moved
// here shifts the indices they use, so those must change with it.
TEST_F(DemoScreenTest, MainScreenHasItsWidgetsInRegistrationOrder) {
  ExpectRows(*app->main_gui, {
                                 Label(0, 0, "Text 1:"),
                                 Label(0, 20, "Text 2:"),
                                 Entry(40, 0, "Text entry 1", 20, true),
                                 Entry(44, 20, "Text entry 2", 30, false),
                                 Checkbox(400, 0, "Check 1", true),
                                 Checkbox(400, 20, "Check 2", false),
                                 Button(0, 360, "Test Alerts"),
                                 Button(110, 360, "Quit"),
                                 {typeid(TButtonList), 500, 0, 62, 10, "Hidden", false},
                                 Bar(780, 20, 20, 200),
                                 Bar(600, 220, 200, 20),
                                 Bar(600, 250, 200, 20),
                                 Label(0, 60, "Float:"),
                                 {typeid(TNumberDouble), 80, 60, 24, 10, "", false},
                                 Label(0, 80, "Int:"),
                                 {typeid(TNumberInt), 80, 80, 24, 10, "", false},
                                 Label(0, 100, "Float"),
                                 Entry(100, 100, "", 20, false),
                                 Label(0, 110, "Float pos"),
                                 Entry(100, 110, "", 20, false),
                                 Label(0, 120, "Int"),
                                 Entry(100, 120, "", 20, false),
                                 Label(0, 130, "Int pos"),
                                 Entry(100, 130, "", 20, false),
                                 {typeid(TTextList), 0, 400, 100, 40, "", true},
                                 Bar(101, 400, 10, 40),
                                 Button(0, 501, "Top Row to 3"),
                                 Button(110, 501, "Ens. Vis. to 6"),
                                 Button(300, 501, "Load"),
                                 Button(410, 501, "Save"),
                             });
}

TEST_F(DemoScreenTest, NamedWidgetsAreTheRowsTheyName) {
  const auto& rows = app->main_gui->m_widgets;
  // These compare pointers: the named member must be the very widget registered at that position,
  // not one that merely looks the same.
  EXPECT_EQ(rows[2], app->entry1);
  EXPECT_EQ(rows[3], app->entry2);
  EXPECT_EQ(rows[4], app->check1);
  EXPECT_EQ(rows[5], app->check2);
  EXPECT_EQ(rows[7], app->quit_button);
  EXPECT_EQ(rows[13], app->float_spinner);
  EXPECT_EQ(rows[15], app->int_spinner);
  EXPECT_EQ(rows[24], app->text_list);
  EXPECT_EQ(rows[25], app->list_bar);
  EXPECT_EQ(app->quit_flag, 0);
  EXPECT_EQ(app->last_path, "");
  EXPECT_EQ(app->check1->checked, 0);
}

TEST_F(DemoScreenTest, EntryFieldsHaveTheirModes) {
  struct Mode {
    size_t row;
    int maxlen;
    int mode;
  };
  // Rows 17, 19, 21 and 23 are the fields that follow the labels "Float", "Float pos", "Int" and
  // "Int pos", and their flags combine accordingly.
  const Mode modes[] = {
      {2, 20, TText::NORMAL},
      {3, 30, TText::NORMAL},
      {17, 20, TText::NUMERIC},
      {19, 20, TText::NUMERIC | TText::POSITIVE},
      {21, 20, TText::NUMERIC | TText::INTEGER},
      {23, 20, TText::NUMERIC | TText::INTEGER | TText::POSITIVE},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE("row " + std::to_string(m.row + 1));
    // The cast yields null for a widget of another type, and the assertion then ends the test
    // before the field is used.
    auto field = std::dynamic_pointer_cast<TText>(app->main_gui->m_widgets[m.row]);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->maxlen, m.maxlen);
    // The whole value is compared, so a flag too many fails as well as one missing.
    EXPECT_EQ(field->mode, m.mode);
  }
}

TEST_F(DemoScreenTest, BarsSpinnersAndListStartAsSetUpLeavesThem) {
  struct Range {
    size_t row;
    double minval, maxval, page;
  };
  // Row 25 is the text list's bar. Its maximum of 9 equals the list's 13 options less the bar's
  // blocksize of 4, both checked below, so a change to either calls for a look at this number.
  const Range ranges[] = {{9, 0, 20, 1}, {10, 0, 10, 1}, {11, 0, 1, 1}, {25, 0, 9, 1}};
  for (const Range& r : ranges) {
    SCOPED_TRACE("row " + std::to_string(r.row + 1));
    auto bar = std::dynamic_pointer_cast<TScrollbar>(app->main_gui->m_widgets[r.row]);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->minval, r.minval);
    EXPECT_EQ(bar->maxval, r.maxval);
    EXPECT_EQ(bar->page, r.page);
    EXPECT_EQ(bar->GetValue(), r.minval);
  }
  EXPECT_EQ(app->list_bar->blocksize, 4);

  EXPECT_EQ(app->float_spinner->value, 0);
  EXPECT_EQ(app->float_spinner->minval, 0);
  EXPECT_EQ(app->float_spinner->maxval, 100);
  EXPECT_EQ(app->float_spinner->change, 1);
  EXPECT_EQ(app->int_spinner->value, 0);
  EXPECT_EQ(app->int_spinner->minval, 0);
  EXPECT_EQ(app->int_spinner->maxval, 100);
  // The two spinners share their range of 0 to 100 but not their step: 1 for the float, 10 for the
  // int.
  EXPECT_EQ(app->int_spinner->change, 10);

  // Asserted rather than expected, because the lines below read options 0 to 12.
  ASSERT_EQ(app->text_list->num, 13);
  EXPECT_EQ((*app->text_list->options)[0]->ToString(), "A long, long long index 0");
  for (int i = 1; i < 13; ++i)
    EXPECT_EQ((*app->text_list->options)[i]->ToString(), std::to_string(i));
  EXPECT_EQ(app->text_list->GetTopRow(), 0);
  // No option has the index -1, so the list starts with nothing selected.
  EXPECT_EQ(app->text_list->GetSelectedIndex(), -1);
}

TEST_F(DemoScreenTest, DialogFollowsItsCentredPanel) {
  ASSERT_TRUE(app->dialog_gui);
  // The panel leaves 200 pixels either side in a width of 800 and 150 above and below in a height
  // of 600. The other widgets follow its corner: the label sits 5 pixels in from it, and Cancel
  // ends at 405 + 190 = 595, 5 short of the panel's right edge at 600.
  ExpectRows(*app->dialog_gui, {
                                   {typeid(TPanel), 200, 150, 400, 300, "", false},
                                   {typeid(TLabel), 205, 155, GuiTextWidth("Enter a number:") + 2,
                                    9, "Enter a number:", false},
                                   {typeid(TNumberInt), 225, 175, 24, 10, "", false},
                                   {typeid(TButton), 205, 425, 190, 20, "OK", false},
                                   {typeid(TButton), 405, 425, 190, 20, "Cancel", false},
                               });
  EXPECT_EQ(app->dialog_gui->m_widgets[2], app->dialog_int);
  EXPECT_EQ(app->dialog_gui->m_widgets[3], app->dialog_ok);
  EXPECT_EQ(app->dialog_gui->m_widgets[4], app->dialog_cancel);
}

TEST_F(DemoScreenTest, ValueBarsAreAsHighAsTheSpinnersValues) {
  struct Case {
    double float_value;
    int int_value;
    int red, green;  // rows from y 300 down
  };
  // For 2.5 the bar ends at y 302.5. The centres of rows 300 and 301 lie inside, that of row 302
  // lies on the edge and does not count, so two rows are red.
  const Case cases[] = {
      {0, 0, 0, 0},                          // nothing visible
      {100, 100, 100, 100},                  // y 300 to 399
      {19, 7, 19, 7},       {2.5, 1, 2, 1},  // pixels whose centres lie inside the bar
      {-5, -5, 0, 0},                        // negative heights draw nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.float_value) + ", " + std::to_string(c.int_value));
    app->float_spinner->value = c.float_value;
    app->int_spinner->value = c.int_value;
    // The cases share one screen: after the bars of 100, pixels left over from y 319 down would
    // fail the case of 19.
    Cls();
    app->PerFrame();
    const Canvas& frame = ScreenCanvas();
    // Goes five rows beyond the tallest bar at both ends, so a bar that starts early or runs too
    // long is caught.
    for (int y = 295; y < 405; ++y) {
      // Comparing two truth values demands the colour inside the bar and forbids it outside.
      // Columns 390 and 399 are the red bar's edges, 400 and 409 the green one's, so the bars must
      // touch without overlapping.
      EXPECT_EQ(RgbOf(frame, 390, y) == 0xFF0000, y >= 300 && y < 300 + c.red) << y;
      EXPECT_EQ(RgbOf(frame, 399, y) == 0xFF0000, y >= 300 && y < 300 + c.red) << y;
      EXPECT_EQ(RgbOf(frame, 400, y) == 0x00FF00, y >= 300 && y < 300 + c.green) << y;
      EXPECT_EQ(RgbOf(frame, 409, y) == 0x00FF00, y >= 300 && y < 300 + c.green) << y;
    }
    // The columns just outside the pair must stay black.
    EXPECT_EQ(RgbOf(frame, 389, 300), 0u);
    EXPECT_EQ(RgbOf(frame, 410, 300), 0u);
    // Checked in each case, so green must be left as the colour even when both bars have no
    // height.
    const TColor colour = CurrentColor();
    EXPECT_EQ(colour.r, 0);
    EXPECT_EQ(colour.g, 255) << "the colour is left at green";
    EXPECT_EQ(colour.b, 0);
  }
}

TEST_F(DemoScreenTest, LoopTestsEscapeThenQuitBeforeEachPass) {
  struct Case {
    bool escape;
    int quit_flag;
    demo::LoopEnd end;
  };
  // The first case sets both causes at once and so fixes their order: Escape wins over the quit
  // flag.
  const Case cases[] = {
      {true, 1, demo::LoopEnd::ESCAPE},
      {false, 1, demo::LoopEnd::QUIT},
      {true, 0, demo::LoopEnd::ESCAPE},
      {false, 0, demo::LoopEnd::SCRIPT_END},
  };
  for (const Case& c : cases) {
    // A new program for each case. The flag is set after this call, which replaces the object that
    // holds it.
    StartAgain();
    app->quit_flag = c.quit_flag;
    InputScript script;
    if (c.escape) script.Key(KEY_ESCAPE);
    script.Next(2);
    SetInputScript(script);
    EXPECT_EQ(demo::RunFrameLoop(*app, true), c.end);
    // No frame presented means the test came before the first pass; a loop that tested after
    // drawing would have shown at least one.
    EXPECT_EQ(PresentedFrames(), c.end == demo::LoopEnd::SCRIPT_END ? 3 : 0)
        << "the loop ends only at its test, before a pass";
  }
}

}  // namespace
}  // namespace bevel::test
