// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window opens, for the screens there are at start.
#include "app/WindowPlacement.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Feeds saved top-left corners and lists of screen areas through visibleWindowPosition and
// compares the corner that comes back. The rows of the table share one window size and differ in
// the saved corner and the screens. A corner that leaves enough of the window's top in view is
// returned unchanged; otherwise the window is pushed inside the nearest screen, and a coordinate
// that already fits there is kept.
const QSize Window(648, 560);
// The expected edges are x + width and y + height, here 1920 and 1040; QRect::right() would give
// 1919.
const QRect Primary(0, 0, 1920, 1040);         // a task bar below
const QRect RightScreen(1920, 0, 1280, 1024);  // a second screen to its right
const QRect LeftScreen(-1280, 200, 1280, 800); // or to its left, lower

struct PlacementCase {
    const char* label;
    QPoint saved;
    QList<QRect> screens;
    QPoint expected;
};

// GoogleTest finds this through the argument's namespace; without it a failure would show the
// struct's raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.label;
}

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

} // namespace

TEST_P(WindowPlacement, KeepsAVisiblePlaceElseMovesOntoTheNearestScreen)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(visibleWindowPosition(c.saved, Window, c.screens), c.expected);
}

// The rows at x 1800 and 1850 bracket the width that must stay in view: 1920 - 1800 = 120 pixels
// are enough, 1920 - 1850 = 70 are not, so x becomes 1920 - 648 = 1272. On the 600 x 500 screen
// 600 - 648 is negative, so the left and top edges win over the right and bottom ones.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowPlacement,
    ::testing::Values(
        PlacementCase{"inside the primary screen", {120, 80}, {Primary}, {120, 80}},
        PlacementCase{"the first start: the top-left corner", {0, 0}, {Primary}, {0, 0}},
        PlacementCase{"on the second screen, which is still there", {2000, 300}, {Primary, RightScreen}, {2000, 300}},
        PlacementCase{"on a left screen with negative coordinates", {-1000, 400}, {Primary, LeftScreen}, {-1000, 400}},
        PlacementCase{"partly off the right edge, the title bar still grabbable", {1800, 100}, {Primary}, {1800, 100}},
        PlacementCase{"across two screens", {1700, 100}, {Primary, RightScreen}, {1700, 100}},
        PlacementCase{"the second screen is gone: onto the primary, at its right edge",
                      {2000, 300},
                      {Primary},
                      {1920 - 648, 300}},
        PlacementCase{"the left screen is gone", {-1000, 400}, {Primary}, {0, 400}},
        PlacementCase{"only a sliver left on the screen", {1850, 100}, {Primary}, {1920 - 648, 100}},
        PlacementCase{"the title bar above the screen", {100, -10}, {Primary}, {100, 0}},
        PlacementCase{"the title bar under the task bar", {100, 1020}, {Primary}, {100, 1040 - 560}},
        PlacementCase{
            "far away: onto the nearest screen", {9000, 9000}, {Primary, RightScreen}, {3200 - 648, 1024 - 560}},
        PlacementCase{
            "on a screen smaller than the window, the title bar showing", {50, 50}, {QRect(0, 0, 600, 500)}, {50, 50}},
        PlacementCase{
            "off a screen smaller than the window: its top-left corner", {-700, 50}, {QRect(0, 0, 600, 500)}, {0, 0}},
        PlacementCase{"no screens known: as saved", {-5000, -5000}, {}, {-5000, -5000}}),
    ByLabel());
