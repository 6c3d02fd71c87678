// The year span: typing into its two boxes, normalising them, applying them
// to the year list (and refusing a reversed span), and recentring the span
// on a year outside it.
#include <gtest/gtest.h>

#include <string>

#include "base/tcvn3.h"
#include "nav_fixture.h"

namespace {

using base::tcvn3;
using testwin::NavTest;

using NavSpan = NavTest;


TEST_F(NavSpan, AReversedSpanIsRefusedAndTheFirstYearGetsTheFocusBack) {
    Start(2026, 12, 13);
    TypeInto(form->txtTuNam, "1990");
    Enter();
    EXPECT_TRUE(form->txtDenNam.HasFocus());
    EXPECT_EQ(form->txtDenNam.SelLength(), 4) << "the box's text is selected on entry";
    Type(form->txtDenNam.hWnd(), "1980");
    Enter();

    ASSERT_EQ(platform->Boxes.size(), 1u);
    EXPECT_EQ(platform->Boxes[0].Text, tcvn3(u8"Cần nhập năm sau lớn hơn năm trước."));
    EXPECT_EQ(platform->Boxes[0].Title, tcvn3(u8"Giới hạn chọn năm"));
    EXPECT_EQ(platform->Boxes[0].Style, forms::kExclamation | forms::kOkOnly);
    EXPECT_TRUE(form->txtTuNam.HasFocus());
    EXPECT_EQ(form->txtTuNam.SelStart(), 0);
    EXPECT_EQ(form->txtTuNam.SelLength(), 4);
    // The boxes keep the refused span, the list keeps the old one.
    EXPECT_EQ(Span(), "1990-1980");
    EXPECT_EQ(form->cboNam.ListCount(), 212);
    EXPECT_FALSE(form->flagGHNam);

    // Leaving the last year again without a change applies nothing.
    Focus(form->txtDenNam);
    Focus(form->cboThang);
    EXPECT_EQ(platform->Boxes.size(), 1u);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(NavSpan, BoxesLeftOutOfRangeAreCorrectedSilently) {
    Start(2026, 12, 13);
    TypeInto(form->txtTuNam, "3000");
    EXPECT_EQ(form->txtTuNam.Text(), "3000");
    Focus(form->cboThang);
    EXPECT_EQ(form->txtTuNam.Text(), "2048");
    EXPECT_EQ(form->cboNam.ListCount(), 212) << "leaving the first year does not apply the span";
    EXPECT_TRUE(platform->Boxes.empty());

    TypeInto(form->txtTuNam, "1800");
    TypeInto(form->txtDenNam, "0");
    Focus(form->cboThang);
    EXPECT_EQ(form->txtDenNam.Text(), "0002");
    // 1800 to 2 is reversed: the warning follows.
    EXPECT_EQ(platform->Boxes.size(), 1u);

    TypeInto(form->txtDenNam, "5000");
    EXPECT_EQ(form->txtDenNam.Text(), "5000");
    Focus(form->cboThang);
    EXPECT_EQ(form->txtDenNam.Text(), "2049");
    EXPECT_EQ(form->cboNam.ListCount(), 250) << "1800 to 2049 applied";
    EXPECT_EQ(platform->Boxes.size(), 1u);
}

TEST_F(NavSpan, KeysInTheBoxesAreFilteredAndTheArrowsCrossBetweenThem) {
    Start(2026, 12, 13);
    TypeInto(form->txtTuNam, "1x7 ");
    EXPECT_EQ(form->txtTuNam.Text(), "0017");
    EXPECT_EQ(platform->Beeps, 2);

    form->txtTuNam.SelStart(2);
    Key(VK_RIGHT);
    EXPECT_TRUE(form->txtTuNam.HasFocus());
    form->txtTuNam.SelStart(4);
    Key(VK_RIGHT);
    EXPECT_TRUE(form->txtDenNam.HasFocus());
    form->txtDenNam.SelStart(2);
    Key(VK_LEFT);
    EXPECT_TRUE(form->txtDenNam.HasFocus());
    form->txtDenNam.SelStart(1);
    Key(VK_LEFT);
    EXPECT_TRUE(form->txtTuNam.HasFocus());
    EXPECT_EQ(form->txtTuNam.SelLength(), 4);
}

TEST_F(NavSpan, ApplyingASpanKeepsTheShownYearWhileTheListHoldsIt) {
    Start(2026, 12, 13);
    // 2026 is the current year: it stays in the list, after 1900-1950.
    TypeInto(form->txtTuNam, "1900");
    TypeInto(form->txtDenNam, "1950");
    Focus(form->cboThang);
    ASSERT_EQ(form->cboNam.ListCount(), 52);
    EXPECT_EQ(form->cboNam.ItemData(0), 1900);
    EXPECT_EQ(form->cboNam.ItemData(51), 2026);
    EXPECT_EQ(form->cboNam.ListIndex(), 51);
    EXPECT_EQ(Loads(), 1);
    EXPECT_FALSE(form->flagGHNam);

    // A shown year that leaves the list: the first listed year loads.
    TypeInto(form->cboNam, "1960");
    Enter();
    ASSERT_EQ(Shown(), "1960-12");
    const int loads = Loads();
    TypeInto(form->txtTuNam, "1900");
    TypeInto(form->txtDenNam, "1950");
    Focus(form->cboThang);
    EXPECT_EQ(Shown(), "1900-12");
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(form->cboNam.ListIndex(), 0);
    EXPECT_EQ(FocusDay(), "1900-12-01");
}

TEST_F(NavSpan, AYearInsideAnEditedSpanNotYetAppliedSelectsNothing) {
    Start(2026, 12, 13);
    // The first year is edited and left, which does not apply it.
    TypeInto(form->txtTuNam, "100");
    Focus(form->cboThang);
    ASSERT_EQ(Span(), "0100-2010");
    ASSERT_EQ(form->cboNam.ListCount(), 212);

    // 1500 lies in the boxes' span but not in the list: the selection is
    // removed and nothing loads.
    TypeInto(form->cboNam, "1500");
    Enter();
    EXPECT_EQ(form->cboNam.ListIndex(), -1);
    EXPECT_EQ(form->cboNam.Text(), "");
    EXPECT_EQ(Shown(), "2026-12");
    EXPECT_EQ(Loads(), 1);

    // The grid's year keys go on from there: Shift+Page Down takes the last
    // entry, which loads.
    Key(VK_NEXT, true);
    EXPECT_EQ(Selected(form->cboNam), 2026);
    EXPECT_EQ(Shown(), "2026-12");
    EXPECT_EQ(Loads(), 2);
    EXPECT_TRUE(platform->Boxes.empty());
}

TEST_F(NavSpan, ASpanThatHoldsTheCurrentYearListsExactlyItsYears) {
    Start(2026, 12, 13);
    TypeInto(form->txtTuNam, "2020");
    TypeInto(form->txtDenNam, "2049");
    Focus(form->cboThang);
    ASSERT_EQ(form->cboNam.ListCount(), 30);
    EXPECT_EQ(form->cboNam.List(0), " 2020");
    EXPECT_EQ(form->cboNam.List(29), " 2049");
    EXPECT_EQ(Selected(form->cboNam), 2026);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(NavSpan, CenteringPutsAHundredYearsAroundTheYearWithinTheCalendar) {
    struct Case {
        int32_t year;
        const char* span;
        int entries;  // 2026 is the current year
    };
    const Case cases[] = {
        {2020, "1949-2049", 101}, {1999, "1949-2049", 101}, {30, "0001-0101", 102},
        {51, "0001-0101", 102},   {1500, "1450-1550", 102}, {101, "0051-0151", 102},
    };
    Start(2026, 12, 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        form->CenterGHNam(c.year);
        EXPECT_EQ(Span(), c.span);
        EXPECT_EQ(form->cboNam.ListCount(), c.entries);
        EXPECT_EQ(Selected(form->cboNam), c.year);
        EXPECT_EQ(form->cboNam.Text(), Entry(engine::FormatPad(c.year, 4)));
        EXPECT_TRUE(form->flagGHNam);
    }
    EXPECT_EQ(Loads(), 1) << "centring loads nothing";
    EXPECT_EQ(Shown(), "2026-12");
}

}  // namespace
