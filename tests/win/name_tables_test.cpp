// The shared name tables, in TCVN3.
#include <gtest/gtest.h>

#include "base/tcvn3.h"
#include "shell/start.h"

namespace {
// Converts each TCVN3 entry to UTF-8, keeping order and count, so the expectations below can be
// written as readable Vietnamese literals.
std::vector<std::string> Utf8(const std::vector<std::string>& table) {
    std::vector<std::string> out;
    for (const std::string& s : table) out.push_back(base::tcvn3_to_utf8(s));
    return out;
}
}  // namespace

TEST(NameTables, WeekdaysStartOnSundayMonthsOnTheFirstMonth) {
    // Both init calls run before the shared tables are read; each check compares whole vectors, so
    // a wrong count fails as surely as a wrong name.
    shell::InitTenThu();
    shell::InitTenThang();
    EXPECT_EQ(Utf8(shell::WeekdayNamesFull),
              (std::vector<std::string>{"Chủ Nhật", "Thứ Hai", "Thứ Ba", "Thứ Tư", "Thứ Năm", "Thứ Sáu", "Thứ Bảy"}));
    EXPECT_EQ(Utf8(shell::WeekdayNamesShort), (std::vector<std::string>{"CN", "Hai", "Ba", "Tư", "Năm", "Sáu", "Bảy"}));
    EXPECT_EQ(Utf8(shell::WeekdayNamesTiny), (std::vector<std::string>{"CN", "T2", "T3", "T4", "T5", "T6", "T7"}));
    // Only the last two month names are shortened to "Th.", the other ten keep the full "Tháng".
    EXPECT_EQ(Utf8(shell::MonthNamesShort),
              (std::vector<std::string>{"Tháng Giêng", "Tháng Hai", "Tháng Ba", "Tháng Tư", "Tháng Năm", "Tháng Sáu",
                                        "Tháng Bảy", "Tháng Tám", "Tháng Chín", "Tháng Mười", "Th. Mười Một",
                                        "Th. Mười Hai"}));
    // The bytes themselves: "Chủ Nhật" is 43 68 F1 20 4E 68 CB 74 in TCVN3.
    EXPECT_EQ(shell::WeekdayNamesFull[0], "\x43\x68\xF1\x20\x4E\x68\xCB\x74");
}
