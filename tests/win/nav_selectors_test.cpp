// The month and year selectors typed into and picked from: reformatting while
// typing, the key filter, the arrow exits, and what a commit loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "nav_fixture.h"

namespace {

using base::tcvn3;
using testwin::NavTest;

using NavSelectors = NavTest;

TEST_F(NavSelectors, TypedDigitsAreReformattedWithTheCaretAtTheEnd) {
    Start(2026, 12, 13);
    struct Step {
        char typed;
        const char* text;
    };
    const std::vector<Step> year = {{'2', "0002"}, {'0', "0020"}, {'1', "0201"}, {'5', "2015"}, {'7', "0157"}};
    Focus(form->cboNam);
    SendMessageA(form->cboNam.EditWindow(), EM_SETSEL, 0, -1);
    for (const Step& s : year) {
        Type(form->cboNam.EditWindow(), std::string(1, s.typed));
        EXPECT_EQ(form->cboNam.Text(), s.text);
        EXPECT_EQ(form->cboNam.SelStart(), 4);
    }
    EXPECT_EQ(form->cboNam.ListIndex(), -1) << "typing deselects the list";
    EXPECT_EQ(Loads(), 1) << "nothing loads while typing";

    const std::vector<Step> month = {{'1', "01"}, {'2', "12"}, {'3', "23"}};
    Focus(form->cboThang);
    SendMessageA(form->cboThang.EditWindow(), EM_SETSEL, 0, -1);
    for (const Step& s : month) {
        Type(form->cboThang.EditWindow(), std::string(1, s.typed));
        EXPECT_EQ(form->cboThang.Text(), s.text);
        EXPECT_EQ(form->cboThang.SelStart(), 2);
    }
    // Leaving the year field committed 0157.
    EXPECT_EQ(Shown(), "0157-12");
}

TEST_F(NavSelectors, ATypedYearIsCommittedWhenTheFieldIsLeft) {
    struct Case {
        const char* typed;
        std::string shown;   // month shown afterwards
        int loads;           // loads made by the commit
        std::string text;    // of the year field afterwards
        std::string span;
        std::string focus;   // the focus day
    };
    const Case cases[] = {
        // In the span: its entry is selected, which loads it, the 1st focused.
        {"1999", "1999-12", 1, " 1999", "1800-2010", "1999-12-01"},
        // Out of the calendar's years: the shown year comes back silently.
        {"0", "2026-12", 0, " 2026", "1800-2010", "2026-12-13"},
        {"2050", "2026-12", 0, " 2026", "1800-2010", "2026-12-13"},
        {"99999", "2026-12", 0, " 2026", "1800-2010", "2026-12-13"},
        // Outside the span: loaded directly, the span moves around it.
        {"1500", "1500-12", 1, " 1500", "1450-1550", "1500-12-01"},
        {"30", "0030-12", 1, " 0030", "0001-0101", "0030-12-01"},
        // The shown year again: nothing reloads.
        {"2026", "2026-12", 0, " 2026", "1800-2010", "2026-12-13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Start(2026, 12, 13);
        TypeInto(form->cboNam, c.typed);
        Enter();
        EXPECT_TRUE(form->picCalendar.HasFocus());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Loads(), 1 + c.loads);
        EXPECT_EQ(form->cboNam.Text(), c.text);
        EXPECT_NE(form->cboNam.ListIndex(), -1);
        EXPECT_EQ(Span(), c.span);
        EXPECT_EQ(FocusDay(), c.focus);
        EXPECT_TRUE(platform->Boxes.empty());
        EXPECT_EQ(platform->Beeps, 0);
        form.reset();
    }
}

TEST_F(NavSelectors, AYearOutsideTheSpanRefillsTheListAroundIt) {
    Start(2026, 12, 13);
    TypeInto(form->cboNam, "1500");
    Enter();
    const forms::ComboBox& nam = form->cboNam;
    ASSERT_EQ(nam.ListCount(), 102);
    EXPECT_EQ(nam.ItemData(0), 1450);
    EXPECT_EQ(nam.ItemData(100), 1550);
    EXPECT_EQ(nam.ItemData(101), 2026) << "the current year stays in the list";
    EXPECT_EQ(nam.ListIndex(), 50);
    EXPECT_TRUE(form->flagGHNam) << "the boxes changed and are not applied yet";
}

TEST_F(NavSelectors, ATypedMonthIsCommittedWhenTheFieldIsLeft) {
    struct Case {
        const char* typed;
        std::string shown;
        int loads;
        int listIndex;
    };
    const Case cases[] = {
        {"13", "2026-12", 0, 11},
        {"0", "2026-12", 0, 11},
        {"12", "2026-12", 0, 11},
        {"2", "2026-02", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Start(2026, 12, 13);
        TypeInto(form->cboThang, c.typed);
        Enter();
        EXPECT_TRUE(form->cboNam.HasFocus());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Loads(), 1 + c.loads);
        EXPECT_EQ(form->cboThang.ListIndex(), c.listIndex);
        EXPECT_EQ(form->cboThang.Text(), form->cboThang.List(c.listIndex)) << "the entry's text is back";
        form.reset();
    }
}

TEST_F(NavSelectors, TheFocusDayAfterASelectionIsTodayInTheCurrentMonthElseTheFirst) {
    Start(2026, 6, 8);
    TypeInto(form->cboThang, "3");
    Enter();
    EXPECT_EQ(FocusDay(), "2026-03-01");
    EXPECT_EQ(form->IndexFocus, 7);
    EXPECT_EQ(form->IndexToday, 0);
    TypeInto(form->cboThang, "6");
    Enter();
    EXPECT_EQ(FocusDay(), "2026-06-08");
    EXPECT_EQ(form->IndexFocus, 15);
    EXPECT_EQ(form->IndexFocus, form->IndexToday);
}

TEST_F(NavSelectors, APickLoadsAtOnceAndTheLaterLossOfFocusChangesNothing) {
    Start(2026, 12, 13);
    Focus(form->cboThang);
    // Up in the field picks the previous entry, as a pick from the list does.
    SendMessageA(form->cboThang.EditWindow(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(Shown(), "2026-11");
    EXPECT_EQ(Loads(), 2);
    Focus(form->cboNam);
    SendMessageA(form->cboNam.EditWindow(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(Shown(), "2010-11");
    EXPECT_EQ(Loads(), 3);
    Focus(form->picCalendar);
    EXPECT_EQ(Shown(), "2010-11");
    EXPECT_EQ(Loads(), 3);
    EXPECT_EQ(form->cboThang.ListIndex(), 10);
    EXPECT_EQ(form->cboNam.Text(), " 2010");
}

TEST_F(NavSelectors, KeysOtherThanDigitsAreRefusedAndABlankOpensTheList) {
    Start(2026, 12, 13);
    TypeInto(form->cboNam, "1a9-");
    EXPECT_EQ(form->cboNam.Text(), "0019");
    EXPECT_EQ(platform->Beeps, 2);

    Type(form->cboNam.EditWindow(), " ");
    EXPECT_EQ(platform->Beeps, 3);
    EXPECT_TRUE(form->cboNam.DroppedDown());
    EXPECT_EQ(form->cboNam.Text(), "0019") << "the blank itself is discarded";
    SendMessageA(form->cboNam.hWnd(), CB_SHOWDROPDOWN, FALSE, 0);

    Focus(form->cboThang);
    Type(form->cboThang.EditWindow(), " ");
    EXPECT_TRUE(form->cboThang.DroppedDown());
    EXPECT_EQ(platform->Beeps, 4);
    SendMessageA(form->cboThang.hWnd(), CB_SHOWDROPDOWN, FALSE, 0);

    // Backspace is a control character: taken without a beep.
    TypeInto(form->cboThang, "1\b");
    EXPECT_EQ(platform->Beeps, 4);
}

TEST_F(NavSelectors, ArrowsLeaveTheFieldsAtTheirEnds) {
    Start(2026, 12, 13);
    // The year field: Left from behind the first character goes to the month.
    Focus(form->cboNam);
    form->cboNam.SelStart(2);
    Key(VK_LEFT);
    EXPECT_TRUE(form->cboNam.HasFocus());
    form->cboNam.SelStart(1);
    Key(VK_LEFT);
    EXPECT_TRUE(form->cboThang.HasFocus());

    // The month field has no rule for Left; Right at its end goes to the year.
    form->cboThang.SelStart(0);
    Key(VK_LEFT);
    EXPECT_TRUE(form->cboThang.HasFocus());
    form->cboThang.SelStart(3);
    Key(VK_RIGHT);
    EXPECT_TRUE(form->cboThang.HasFocus());
    form->cboThang.SelStart(static_cast<int>(form->cboThang.Text().size()));
    Key(VK_RIGHT);
    EXPECT_TRUE(form->cboNam.HasFocus());

    // Right at the end of the year field goes to the grid.
    form->cboNam.SelStart(static_cast<int>(form->cboNam.Text().size()));
    Key(VK_RIGHT);
    EXPECT_TRUE(form->picCalendar.HasFocus());
    EXPECT_EQ(Loads(), 1);
}

}  // namespace
