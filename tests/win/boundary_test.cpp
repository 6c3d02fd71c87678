// No exception crosses from the program into Windows: a reaction that throws
// inside a window procedure, a subclassed control's procedure, a subclass
// client or a timer callback is reported in the run-time error box (a beep,
// then a critical box titled "Error" with the error's description), and the
// window goes on working.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "base/errors.h"
#include "forms/form.h"
#include "forms/text_box.h"
#include "forms/timer.h"
#include "test_platform.h"
#include "winsvc/subclass.h"

namespace {

using testwin::Pump;

class Boundary : public testing::Test {
protected:
    Boundary() {
        form.Move(0, 0, 4000, 3000);
        text.Move(100, 100, 1500, 300);
        Pump();
    }

    // The error box was shown once, with this description.
    void ExpectOneErrorBox(const std::string& description) {
        ASSERT_EQ(platform->Boxes.size(), 1u);
        EXPECT_EQ(platform->Boxes[0].Text, description);
        EXPECT_EQ(platform->Boxes[0].Title, "Error");
        EXPECT_EQ(platform->Boxes[0].Style, static_cast<unsigned>(forms::kCritical));
        EXPECT_EQ(platform->Beeps, 1);
    }

    testwin::PlatformScope platform;
    forms::Form form;
    forms::TextBox text{form};
};

TEST_F(Boundary, AFormsWindowProcedureReportsAndGoesOn) {
    bool fail = true;
    int keys = 0;
    form.KeyDown = [&](int&, int) {
        if (fail) throw base::AppError("Broken key reaction", 5);
        ++keys;
    };
    SendMessageA(form.hWnd(), WM_KEYDOWN, VK_NEXT, 0);
    ExpectOneErrorBox("Broken key reaction");

    fail = false;
    SendMessageA(form.hWnd(), WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(platform->Boxes.size(), 1u);
    EXPECT_TRUE(IsWindow(form.hWnd()));
}

TEST_F(Boundary, ASubclassedControlsProcedureReportsAndGoesOn) {
    bool fail = true;
    text.KeyPress = [&](int&) {
        if (fail) throw std::runtime_error("Broken character filter");
    };
    SendMessageA(text.hWnd(), WM_CHAR, 'x', 1);
    ExpectOneErrorBox("Broken character filter");

    fail = false;
    text.Text("");
    SendMessageA(text.hWnd(), WM_CHAR, 'y', 1);
    Pump();
    EXPECT_EQ(text.Text(), "y");
}

// A subscriber of the subclassing service on a window of no forms object
// (the common controls' subclass chain).
class ThrowingClient final : public winsvc::ISubclass {
public:
    int32_t MsgResponse() override { return 0; }
    void MsgResponse(int32_t) override {}
    LRESULT WindowProc(HWND, UINT, WPARAM, LPARAM) override {
        if (fail) throw base::AppError("Broken subscriber", 91);
        return 7;
    }
    bool fail = true;
};

TEST_F(Boundary, ASubclassClientReportsAndGoesOn) {
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    ThrowingClient client;
    winsvc::AttachMessage(&client, plain, WM_APP + 3);
    SendMessageA(plain, WM_APP + 3, 0, 0);
    ExpectOneErrorBox("Broken subscriber");

    client.fail = false;
    EXPECT_EQ(SendMessageA(plain, WM_APP + 3, 0, 0), 7);
    winsvc::DetachMessage(&client, plain, WM_APP + 3);
    DestroyWindow(plain);
}

TEST_F(Boundary, ATimerCallbackReportsAndTheTimerCanRunAgain) {
    forms::Timer timer;
    int ticks = 0;
    timer.Tick = [&] {
        ++ticks;
        if (ticks == 1) throw base::AppError("Broken tick", 6);
    };
    auto waitForTick = [&](int n) {
        const DWORD end = GetTickCount() + 5000;
        while (ticks < n && GetTickCount() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
    };
    timer.Start(10);
    waitForTick(1);
    ASSERT_EQ(ticks, 1);
    ExpectOneErrorBox("Broken tick");
    EXPECT_FALSE(timer.Pending());

    timer.Start(10);
    waitForTick(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(platform->Boxes.size(), 1u);
}

}  // namespace
