// The executable's string table and the compiled-in copy hold the same bytes.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/yeartable.h"
#include "shell/yeartable_resource.h"

TEST(ResourceYearTable, EveryYearMatchesTheNativeCopy) {
    const shell::ResourceYearTable table;
    for (int year = engine::kFirstYear; year <= engine::kLastYear; ++year) {
        // Year 1, for example, reads string number 1007.
        const int number = 1006 + year;
        ASSERT_EQ(table.Read(number), std::string(engine::NativeYearString(year))) << "year " << year;
        // Reading both tables with the same number checks that they share the numbering, not only
        // the strings.
        ASSERT_EQ(table.Read(number), engine::NativeYearTable().Read(number)) << "year " << year;
    }
}

TEST(ResourceYearTable, NumbersOutsideTheTableAreErrors) {
    const shell::ResourceYearTable table;
    // 1006 and 3056 are the numbers that years 0 and 2050 would get.
    for (int number : {1006, 3056, 0, -1, 70000})
        EXPECT_THROW(table.Read(number), base::AppError) << number;
}
