// Benchmarks, not tests: with 1,000 of the user's dates, the month change of
// the view (LoadObjLich, which finds the dates of the 42 days, then DrawNgay
// with their marks and tooltip lines) over every month of 2020 to 2029, and
// the opening of the dialog of the user's dates (its list sorted by the next
// occurrences).  Disabled by default; run them with
//   win_tests.exe --gtest_also_run_disabled_tests --gtest_filter=UserDatesBench*
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "shell/start.h"
#include "userdates_win/user_dates_dialog.h"
#include "still_date_book.h"
#include "view_fixture.h"

namespace {

using Book = testwin::StillDateBook;

// 1,000 dates spread over the year, three in four lunar, some in leap months,
// most with a year.
std::unique_ptr<Book> ThousandDates() {
    auto book = std::make_unique<Book>();
    for (int i = 0; i < 1000; ++i) {
        userdates::UserDate d;
        d.name = std::string("Date ") + std::to_string(i);
        d.calendar = i % 4 == 3 ? userdates::Calendar::Solar : userdates::Calendar::Lunar;
        d.month = 1 + i % 12;
        d.day = 1 + (i * 7) % 28;
        d.leap = d.calendar == userdates::Calendar::Lunar && i % 50 == 0;
        d.year = i % 5 == 0 ? 0 : 1900 + i % 120;
        d.kind = static_cast<userdates::Kind>(i % 3);
        book->dates.push_back(d);
    }
    return book;
}

double Ms(const LARGE_INTEGER& t0, const LARGE_INTEGER& t1) {
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart);
}

using UserDatesBench = testwin::CalendarTest;

TEST_F(UserDatesBench, DISABLED_MonthChangeWith1000DatesMedian) {
    form->AttachDateBook(ThousandDates());
    form->objToolTip();
    std::vector<double> times;
    for (int round = 0; round < 5; ++round)
        for (int year = 2020; year <= 2029; ++year)
            for (int month = 1; month <= 12; ++month) {
                LARGE_INTEGER t0, t1;
                QueryPerformanceCounter(&t0);
                int16_t none = 0;
                form->LoadObjLich(year, month, none);
                form->DrawNgay();
                QueryPerformanceCounter(&t1);
                times.push_back(Ms(t0, t1));
            }
    std::sort(times.begin(), times.end());
    std::printf("1,000 dates: month change median %.3f ms, 90th percentile %.3f ms (%zu changes)\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.size());
}

TEST_F(UserDatesBench, DISABLED_DialogOpensWith1000DatesMedian) {
    const std::unique_ptr<Book> book = ThousandDates();
    std::vector<double> times;
    for (int round = 0; round < 7; ++round) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        userdates_win::UserDatesDialog dialog(*book, shell::YearLayouts());
        dialog.Show();
        UpdateWindow(dialog.lstDates.hWnd());
        QueryPerformanceCounter(&t1);
        times.push_back(Ms(t0, t1));
        EXPECT_EQ(dialog.lstDates.ListCount(), 1000);
    }
    std::sort(times.begin(), times.end());
    std::printf("1,000 dates: the dialog opens in %.1f ms median (fastest %.1f, slowest %.1f; %zu openings)\n",
                times[times.size() / 2], times.front(), times.back(), times.size());
}

}  // namespace
