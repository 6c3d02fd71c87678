// Benchmark, not a test: applying the year span 1-2049 and then 1800-2010 in
// the prepared window (the tooltip made, so its message hook is in place, as
// in the program once the pointer has rested on the grid), beside the same
// fills of a plain combo box by a thread with no hook, measured in one run.
// Disabled by default; run it with
//   win_tests.exe --gtest_also_run_disabled_tests --gtest_filter=NavBench*
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "nav_fixture.h"

namespace {

using NavBench = testwin::NavTest;

constexpr int kRounds = 7;

double Millis(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The probe: a window with a combo box in a thread of its own, which has no
// message hook, filled the plain way (one message per entry and one for its
// item data), cleared before each fill.
struct ProbeTimes {
    std::vector<double> wide, narrow;
};

void ProbeFill(HWND combo, int first, int last) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int y = first; y <= last; ++y) {
        char text[8];
        std::snprintf(text, sizeof text, " %04d", y);
        const LRESULT i = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), y);
    }
}

// Fills `combo` with the years 1-2049 and then 1800-2010; the ms each took.
std::pair<double, double> TimeFills(HWND combo) {
    LARGE_INTEGER t0, t1, t2;
    QueryPerformanceCounter(&t0);
    ProbeFill(combo, 1, 2049);
    QueryPerformanceCounter(&t1);
    ProbeFill(combo, 1800, 2010);
    QueryPerformanceCounter(&t2);
    return {Millis(t0, t1), Millis(t1, t2)};
}

DWORD WINAPI ProbeThread(void* param) {
    auto* times = static_cast<ProbeTimes*>(param);
    HWND frame = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 0, 0, 100, 200,
                                 frame, nullptr, nullptr, nullptr);
    for (int round = 0; round < kRounds; ++round) {
        const auto [wide, narrow] = TimeFills(combo);
        times->wide.push_back(wide);
        times->narrow.push_back(narrow);
    }
    DestroyWindow(frame);
    return 0;
}

TEST_F(NavBench, DISABLED_SpanChangeMedian) {
    Start(2026, 12, 13);
    form->objToolTip();  // made, with its hook, as after the pointer's first rest on the grid
    auto apply = [&](const char* first, const char* last) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        form->txtTuNam.Text(first);
        form->txtDenNam.Text(last);
        form->flagGHNam = true;
        form->ApplyGHNam();
        testwin::Pump();
        QueryPerformanceCounter(&t1);
        return Millis(t0, t1);
    };
    std::vector<double> wide, narrow;
    for (int round = 0; round < kRounds; ++round) {
        wide.push_back(apply("0001", "2049"));
        EXPECT_EQ(form->cboNam.ListCount(), 2049);
        narrow.push_back(apply("1800", "2010"));
        EXPECT_EQ(form->cboNam.ListCount(), 212);  // and the current year
    }
    ProbeTimes probe;
    HANDLE thread = CreateThread(nullptr, 0, ProbeThread, &probe, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);

    // For comparison: the plain fill in the window's own thread, where the
    // tooltip's hook makes every message a round trip (one round: it is slow).
    HWND plain = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN, 0, 0, 100, 200, form->hWnd(),
                                 nullptr, nullptr, nullptr);
    const auto [plainWide, plainNarrow] = TimeFills(plain);
    DestroyWindow(plain);

    const double w = Median(wide), n = Median(narrow), pw = Median(probe.wide), pn = Median(probe.narrow);
    std::printf("span 1-2049:    %7.1f ms median, probe without hook %6.1f ms, ratio %.2f (%d rounds)\n", w, pw,
                w / pw, kRounds);
    std::printf("span 1800-2010: %7.1f ms median, probe without hook %6.1f ms, ratio %.2f\n", n, pn, n / pn);
    std::printf("plain fill under the hook: %.1f ms (1-2049), %.1f ms (1800-2010)\n", plainWide, plainNarrow);
}

}  // namespace
