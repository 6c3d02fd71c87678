// The focus day: the arrow keys inside the month and across into the
// neighbouring months and years, the page keys, Home and End, clicks on the
// cells, the grid getting the focus, and the jump to today from the banner.
#include <gtest/gtest.h>

#include <string>

#include "nav_fixture.h"

namespace {

using testwin::GridGround;
using testwin::NavTest;
using testwin::SelectedFill;
using testwin::Pump;

class NavDay : public NavTest {
protected:
    // Shows a month by typing it into the selectors, then focuses the grid.
    void Go(const char* year, const char* month) {
        TypeInto(form->cboNam, year);
        Enter();
        TypeInto(form->cboThang, month);
        Enter();
        Focus(form->picCalendar);
    }

    // Puts the focus day on day d of the shown month with a click.
    void FocusOn(int d) {
        ClickCell(CellOf(d));
        ASSERT_EQ(form->IndexFocus, CellOf(d));
    }
};

TEST_F(NavDay, ArrowsMoveTheFocusDayAndCrossIntoTheNeighbouringMonths) {
    struct Case {
        const char* year;
        const char* month;
        int from;              // day of the shown month
        int key;
        std::string shown;     // afterwards
        std::string focus;
        int loads;             // made by the key
        int32_t selectedYear;  // in the year selector afterwards
        std::string span;
    };
    const Case cases[] = {
        // Inside the month: only the two cells are repainted.
        {"2026", "3", 10, VK_RIGHT, "2026-03", "2026-03-11", 0, 2026, "1800-2010"},
        {"2026", "3", 10, VK_DOWN, "2026-03", "2026-03-17", 0, 2026, "1800-2010"},
        // The 1st of March 2026 is a Sunday: Left loads February, its 28th.
        {"2026", "3", 1, VK_LEFT, "2026-02", "2026-02-28", 1, 2026, "1800-2010"},
        // The 1st of June 2026 is a Monday, a whole week of May before it.
        {"2026", "6", 1, VK_LEFT, "2026-05", "2026-05-31", 1, 2026, "1800-2010"},
        {"2026", "6", 2, VK_UP, "2026-05", "2026-05-26", 1, 2026, "1800-2010"},
        // Across the year into a listed year: selected, no second load.
        {"1999", "12", 31, VK_RIGHT, "2000-01", "2000-01-01", 1, 2000, "1800-2010"},
        // Into a year outside the list: the span moves to hold it.
        {"2026", "12", 31, VK_RIGHT, "2027-01", "2027-01-01", 1, 2027, "1949-2049"},
        {"1800", "1", 1, VK_LEFT, "1799-12", "1799-12-31", 1, 1799, "1749-1849"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testwin::Cat(c.year, "-", c.month, "-", c.from, " key ", c.key));
        Start(2026, 12, 13);
        Go(c.year, c.month);
        FocusOn(c.from);
        const int loads = Loads();
        Key(c.key);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(FocusDay(), c.focus);
        EXPECT_EQ(Loads(), loads + c.loads);
        EXPECT_EQ(Selected(form->cboThang), form->ThangDCurr);
        EXPECT_EQ(Selected(form->cboNam), c.selectedYear);
        EXPECT_EQ(Span(), c.span);
        EXPECT_TRUE(form->picCalendar.HasFocus());
        EXPECT_EQ(Fill(form->IndexFocus), SelectedFill());
        form.reset();
    }
}

TEST_F(NavDay, ArrowsStopAtTheGridsEdgesAndAtBlankCells) {
    Start(2026, 12, 13);
    // August 2026 runs from cell 6 to cell 36 (a Monday).
    Go("2026", "8");
    const int loads = Loads();
    FocusOn(31);
    Key(VK_DOWN);
    EXPECT_EQ(FocusDay(), "2026-08-31") << "Down from the last row stays, though the 7th of September exists";
    FocusOn(1);
    Key(VK_UP);
    EXPECT_EQ(FocusDay(), "2026-08-01");

    // The first of January of year 1 has only blank cells before it, the
    // last of December 2049 only blank cells after it.
    Go("1", "1");
    EXPECT_EQ(Shown(), "0001-01");
    FocusOn(1);
    ASSERT_EQ(form->ColObjLichLoad->Item(form->IndexFocus - 1).DaySC(), 0);
    Key(VK_LEFT);
    EXPECT_EQ(FocusDay(), "0001-01-01");
    ClickCell(1);
    EXPECT_EQ(FocusDay(), "0001-01-01") << "a blank cell cannot be chosen";

    Go("2049", "12");
    FocusOn(31);
    const int before = Loads();
    Key(VK_RIGHT);
    EXPECT_EQ(FocusDay(), "2049-12-31");
    ClickCell(42);
    EXPECT_EQ(FocusDay(), "2049-12-31");
    EXPECT_EQ(Loads(), before);
    EXPECT_GT(before, loads);
}

TEST_F(NavDay, PageKeysHomeAndEndStepTheSelectorsWithinTheirLists) {
    struct Case {
        const char* year;
        const char* month;
        int key;
        bool shift;
        std::string shown;
    };
    const Case cases[] = {
        {"2026", "12", VK_PRIOR, false, "2026-01"},  // no carry into the year
        {"2026", "1", VK_NEXT, false, "2026-12"},
        {"2026", "5", VK_NEXT, false, "2026-04"},
        {"2026", "5", VK_HOME, false, "2026-12"},    // Home: the last entry
        {"2026", "5", VK_END, false, "2026-01"},     // End: the first entry
        {"1900", "5", VK_PRIOR, true, "1901-05"},
        {"1900", "5", VK_NEXT, true, "1899-05"},
        {"2026", "5", VK_PRIOR, true, "1800-05"},    // the last year wraps to the first
        {"1800", "5", VK_NEXT, true, "2026-05"},
        {"1900", "5", VK_HOME, true, "2026-05"},
        {"1900", "5", VK_END, true, "1800-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testwin::Cat(c.year, "-", c.month, " key ", c.key, c.shift ? " with Shift" : ""));
        Start(2026, 12, 13);
        Go(c.year, c.month);
        const int loads = Loads();
        Key(c.key, c.shift);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Loads(), loads + 1);
        // The new month's focus day is painted selected: today, else the 1st.
        EXPECT_EQ(FocusDay(), c.shown == "2026-12" ? "2026-12-13" : c.shown + "-01");
        EXPECT_EQ(Fill(form->IndexFocus), c.shown == "2026-12" ? RGB(128, 0, 0) : SelectedFill());
        form.reset();
    }
}

TEST_F(NavDay, KeysGoToTheGridOnlyWhileItHasTheFocus) {
    Start(2026, 12, 13);
    Focus(form->cboThang);
    SendMessageA(form->cboThang.EditWindow(), WM_KEYDOWN, VK_HOME, 1);
    Pump();
    EXPECT_EQ(FocusDay(), "2026-12-13");
    EXPECT_EQ(Loads(), 1);
    Focus(form->picCalendar);
    EXPECT_EQ(form->flagFocus, -1);
    Key(VK_LEFT);
    EXPECT_EQ(FocusDay(), "2026-12-12");
    // Enter opens the day window on the focus day; closing it gives the
    // grid the keyboard back.
    Key(VK_RETURN);
    EXPECT_EQ(FocusDay(), "2026-12-12");
    EXPECT_NE(form->DayWindow(), nullptr);
    Key(VK_ESCAPE);
    EXPECT_EQ(form->DayWindow(), nullptr);
    EXPECT_TRUE(form->picCalendar.HasFocus());
}

TEST_F(NavDay, ClicksChooseTheCellUnderThePointer) {
    Start(2026, 12, 13);
    Focus(form->picCalendar);
    ClickCell(CellOf(24));
    EXPECT_EQ(FocusDay(), "2026-12-24");
    EXPECT_EQ(Fill(CellOf(13)), RGB(128, 0, 0)) << "today stays dark red";
    EXPECT_EQ(Fill(CellOf(24)), SelectedFill());
    EXPECT_EQ(Loads(), 1);

    // A day of the previous month loads it.
    ClickCell(1);
    EXPECT_EQ(FocusDay(), "2026-11-30");
    EXPECT_EQ(Shown(), "2026-11");
    EXPECT_EQ(Loads(), 2);

    // A click while the focus is elsewhere focuses the grid and chooses the
    // clicked cell, not the old focus day.
    Focus(form->cboNam);
    EXPECT_EQ(form->flagFocus, 0);
    ClickCell(CellOf(5));
    EXPECT_TRUE(form->picCalendar.HasFocus());
    EXPECT_EQ(form->flagFocus, -1);
    EXPECT_EQ(FocusDay(), "2026-11-05");

    // A later key moves from the clicked day.
    Key(VK_RIGHT);
    EXPECT_EQ(FocusDay(), "2026-11-06");
}

TEST_F(NavDay, TheBannerJumpsToTodayOnceAndThenOnlyRepaintsIt) {
    Start(2026, 6, 8);
    Go("1999", "3");
    FocusOn(20);
    const int loads = Loads();
    Focus(form->cboThang);

    ClickBanner();
    EXPECT_EQ(Shown(), "2026-06");
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(FocusDay(), "2026-06-08");
    EXPECT_EQ(form->IndexFocus, 15);
    EXPECT_EQ(form->cboNam.Text(), " 2026");
    EXPECT_EQ(Selected(form->cboThang), 6);
    EXPECT_TRUE(form->picCalendar.HasFocus());

    ClickCell(CellOf(20));
    ClickBanner();
    EXPECT_EQ(Loads(), loads + 1) << "the current month is not loaded again";
    EXPECT_EQ(FocusDay(), "2026-06-08");
    EXPECT_EQ(Fill(CellOf(20)), GridGround());
}

TEST_F(NavDay, TheBannerCommitsATypedValueBeforeTheJump) {
    Start(2026, 12, 13);
    TypeInto(form->cboNam, "1500");
    ClickBanner();
    // The typed year was committed (it moved the span), then today was shown.
    EXPECT_EQ(Span(), "1450-1550");
    EXPECT_EQ(Shown(), "2026-12");
    EXPECT_EQ(FocusDay(), "2026-12-13");
    EXPECT_EQ(form->cboNam.Text(), " 2026");
    EXPECT_EQ(Selected(form->cboNam), 2026);
    EXPECT_EQ(Loads(), 3);

    // A month typed and not committed: the same.
    TypeInto(form->cboThang, "4");
    ClickBanner();
    EXPECT_EQ(Shown(), "2026-12");
    EXPECT_EQ(Selected(form->cboThang), 12);
    EXPECT_EQ(form->cboThang.Text(), form->cboThang.List(11));
    EXPECT_TRUE(platform->Boxes.empty());
}

}  // namespace
