// The settings file's text: settings changed in place, lines the program
// does not know kept, values it cannot use refused.
#include "userdates/settings_text.h"

#include <gtest/gtest.h>

namespace {

using userdates::SettingsText;

TEST(SettingsText, ASettingIsChangedInItsPlaceAndOtherLinesStay) {
    SettingsText s("; ghi chu\r\nNhacTruoc=7\r\nMau=xanh\r\n\r\nKhay=0\n");
    s.Set("Khay", "1");
    s.Set("NhacTruoc", "3");
    s.Set("ViTri", "10,20");
    EXPECT_EQ(s.Text(), "; ghi chu\r\nNhacTruoc=3\r\nMau=xanh\r\n\r\nKhay=1\r\nViTri=10,20\r\n");
    EXPECT_EQ(s.Get("Mau"), "xanh");
    EXPECT_EQ(s.Get("ViTri"), "10,20");
    EXPECT_FALSE(s.Get("KhoangNam"));
    // A file without a last line break, and a key written twice: the later
    // line counts, and a change leaves one line.
    SettingsText twice(" Khay = 1 \r\nKhay=0");
    EXPECT_EQ(twice.Get("Khay"), "0");
    twice.Set("Khay", "1");
    EXPECT_EQ(twice.Text(), "Khay=1\r\n");
    EXPECT_EQ(SettingsText("").Text(), "");
}

TEST(SettingsText, NumbersOutsideTheirRangeOrNotNumbersAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    for (const Case& c : {Case{"7", true, 7}, Case{" 12 ", true, 12}, Case{"-40", true, -40}, Case{"", false, 0},
                          Case{"7x", false, 0}, Case{"x", false, 0}, Case{"100000", false, 0}, Case{"1e3", false, 0},
                          Case{"99999999999", false, 0}, Case{"-", false, 0}}) {
        const auto v = userdates::ReadNumber(c.text, -1000, 1000);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_EQ(userdates::ReadNumberPair("1800-2010", '-', 1, 2049), (std::pair{1800, 2010}));
    EXPECT_EQ(userdates::ReadNumberPair("-8,-30", ',', -100, 100), (std::pair{-8, -30}));
    for (const char* bad : {"1800", "1800-", "-2010", "0-2010", "1800-2050", "a-b", "1800--2010"})
        EXPECT_FALSE(userdates::ReadNumberPair(bad, '-', 1, 2049)) << bad;
}

}  // namespace
