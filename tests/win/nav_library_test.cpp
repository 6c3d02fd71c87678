// The list helpers on their own: the search by item data, the key filter's
// boundaries and the year list's extra entry for the current year.
#include <gtest/gtest.h>

#include "engine/textnum.h"
#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/picture_box.h"
#include "nav/modlibrary.h"
#include "test_platform.h"

namespace {

// Members build in declaration order: the recording platform first, so it is the last to go, then
// the form, the picture box on it and the combo box inside that.
class NavLibrary : public testing::Test {
protected:
    testwin::PlatformScope platform;
    forms::Form form;
    forms::PictureBox box{form, forms::kScaleTwips};
    forms::ComboBox combo{box};
};

TEST_F(NavLibrary, FindItemDataFindsTheFirstEntryWithTheValue) {
    EXPECT_EQ(nav::FindItemData(combo, 7), -1) << "empty list";
    // Data 5, 7, 7, 9 go to indices 0 to 3; the duplicate 7 at 1 and 2 shows the search returns
    // the first match.
    for (int32_t data : {5, 7, 7, 9}) {
        combo.AddItem("x");
        combo.ItemData(combo.NewIndex(), data);
    }
    EXPECT_EQ(nav::FindItemData(combo, 7), 1);
    EXPECT_EQ(nav::FindItemData(combo, 9), 3);
    EXPECT_EQ(nav::FindItemData(combo, 6), -1);
    EXPECT_EQ(platform->Screen, nullptr) << "the hourglass is gone again";
}

TEST_F(NavLibrary, IsNumKeyTakesControlCharactersBelow31AndDigits) {
    // Both edges are probed: 30 passes and 31 fails, and '/' and ':' sit just outside the digits.
    for (int k : {0, 8, 13, 22, 27, 30, int{'0'}, int{'5'}, int{'9'}}) EXPECT_TRUE(nav::IsNumKey(static_cast<int16_t>(k))) << k;
    for (int k : {31, 32, int{'/'}, int{':'}, int{'a'}, int{'-'}, 127, 200})
        EXPECT_FALSE(nav::IsNumKey(static_cast<int16_t>(k))) << k;
}

TEST_F(NavLibrary, TheYearListPutsTheCurrentYearOutsideTheSpanInFrontOrBehind) {
    struct Case {
        int today;
        int32_t a, b;
        int entries;
        int currentAt;  // -1: not added
    };
    // Traced: 1800-2010 is 211 years, and 2026 appended at index 211 makes 212; 2020-2049 already
    // holds 2026; 1700 goes in front at index 0, giving 12.
    const Case cases[] = {
        {2026, 1800, 2010, 212, 211}, {2026, 2020, 2049, 30, -1}, {1700, 1800, 1810, 12, 0},
        {2026, 2026, 2026, 1, -1},    {2050, 1800, 1810, 11, -1},  // no year the calendar cannot show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        platform->TodayDate = forms::Date{c.today, 1, 1};
        nav::FillCboNam(combo, c.a, c.b);
        ASSERT_EQ(combo.ListCount(), c.entries);
        if (c.currentAt >= 0) {
            EXPECT_EQ(combo.ItemData(c.currentAt), c.today);
        }
        // With today in front the span starts at index 1, so its last year sits at first + b - a,
        // e.g. 1 + 10 = 11.
        const int first = c.currentAt == 0 ? 1 : 0;
        EXPECT_EQ(combo.ItemData(first), c.a);
        EXPECT_EQ(combo.List(first).substr(1), engine::FormatPad(c.a, 4));
        EXPECT_EQ(combo.ItemData(first + c.b - c.a), c.b);
        EXPECT_EQ(platform->Screen, nullptr);
    }
}

}  // namespace
