// Benchmark, not a test: the month change of the view (LoadObjLich, then
// DrawNgay over the 42 cells) for every month of 2020 to 2029, in each size
// mode.  Disabled by default; run it with
//   win_tests.exe --gtest_also_run_disabled_tests --gtest_filter=ViewBench*
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "view_fixture.h"

namespace {

using ViewBench = testwin::CalendarTest;

TEST_F(ViewBench, DISABLED_MonthChangeMedian) {
    // As after the pointer's first rest on the grid: the tooltip and its
    // hook exist, and every redraw feeds it the 42 cells.
    form->objToolTip();
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    for (int mode = 1; mode <= 3; ++mode) {
        form->SizeMode = mode;
        form->DrawCalendar();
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
                    times.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
                                    static_cast<double>(freq.QuadPart));
                }
        std::sort(times.begin(), times.end());
        std::printf("size mode %d: month change median %.3f ms, 90th percentile %.3f ms (%zu changes)\n", mode,
                    times[times.size() / 2], times[times.size() * 9 / 10], times.size());
    }
}

}  // namespace
