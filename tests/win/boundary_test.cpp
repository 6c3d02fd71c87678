// No exception crosses from the program into Windows: a reaction that throws
// inside a window procedure, a subclassed control's procedure, a watch or a
// client of the subclassing service, or a timer callback is reported in the
// run-time error box (a beep, then a critical box titled "Error" with the
// error's description), the message gets its default handling, and the
// window goes on working.  A screen reader's call into content that fails is
// answered with an error, and the box comes up after it.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/errors.h"
#include "forms/boundary.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/text_box.h"
#include "forms/timer.h"
#include "forms/window.h"
#include "test_platform.h"
#include "winsvc/accessible.h"
#include "winsvc/subclass.h"

namespace {

using testwin::Pump;

constexpr UINT kMsg = WM_APP + 3;
constexpr LRESULT kOwnAnswer = 1000;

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
    text.Text("");
    SendMessageA(text.hWnd(), WM_CHAR, 'x', 1);
    ExpectOneErrorBox("Broken character filter");
    // The control's own handling took the character all the same.
    EXPECT_EQ(text.Text(), "x");

    fail = false;
    SendMessageA(text.hWnd(), WM_CHAR, 'y', 1);
    Pump();
    EXPECT_EQ(text.Text(), "xy");
    EXPECT_EQ(platform->Boxes.size(), 1u);
}

// A window that is not of the forms layer: its answer to kMsg is its own.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsg) return kOwnAnswer;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakePlainWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BoundaryPlain";
    RegisterClassW(&wc);
    return CreateWindowExW(0, L"BoundaryPlain", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

// A client of the subclassing service that fails while `fail` holds.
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

// A watch of the message seam that fails on one message.
class ThrowingWatch final : public forms::MessageWatch {
public:
    explicit ThrowingWatch(UINT on) : on_(on) {}
    bool Watch(forms::WatchChain&, HWND, UINT msg, WPARAM, LPARAM, LRESULT&) override {
        if (msg == on_ && fail) throw std::runtime_error("Broken watch");
        return false;
    }
    bool fail = true;

private:
    UINT on_;
};

// Where the failing message arrives: a window of the forms layer (its own
// procedure), a system control of the forms layer (its replaced procedure),
// or a plain window (the seam's entry in its subclass chain); and what the
// message's default handling answers there.
struct Entry {
    const char* name;
    LRESULT byDefault;
};

class SeamBoundary : public Boundary, public testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        const std::string name = GetParam().name;
        if (name == "forms window") {
            hwnd_ = form.hWnd();
        } else if (name == "forms control") {
            hwnd_ = text.hWnd();
        } else {
            hwnd_ = MakePlainWindow();
            plain_ = true;
        }
        ASSERT_NE(hwnd_, nullptr);
    }
    void TearDown() override {
        if (plain_) DestroyWindow(hwnd_);
    }

    HWND hwnd_ = nullptr;
    bool plain_ = false;
};

TEST_P(SeamBoundary, AFailingClientOfTheSubclassingServiceIsReportedAndTheWindowGoesOn) {
    ThrowingClient client;
    winsvc::AttachMessage(&client, hwnd_, kMsg);
    EXPECT_EQ(SendMessageA(hwnd_, kMsg, 0, 0), GetParam().byDefault);
    ExpectOneErrorBox("Broken subscriber");
    EXPECT_EQ(winsvc::CurrentMessage(), 0u) << "the message being handled ends with the failure";

    client.fail = false;
    EXPECT_EQ(SendMessageA(hwnd_, kMsg, 0, 0), 7);
    EXPECT_EQ(platform->Boxes.size(), 1u);
    winsvc::DetachMessage(&client, hwnd_, kMsg);
    EXPECT_EQ(SendMessageA(hwnd_, kMsg, 0, 0), GetParam().byDefault);
}

TEST_P(SeamBoundary, AFailingWatchIsReportedAndTheWindowGoesOn) {
    ThrowingWatch watch(kMsg);
    ASSERT_TRUE(forms::Watch(hwnd_, &watch));
    EXPECT_EQ(SendMessageA(hwnd_, kMsg, 0, 0), GetParam().byDefault);
    ExpectOneErrorBox("Broken watch");

    watch.fail = false;
    EXPECT_EQ(SendMessageA(hwnd_, kMsg, 0, 0), GetParam().byDefault);
    EXPECT_EQ(platform->Boxes.size(), 1u);
    forms::Unwatch(hwnd_, &watch);
}

// A watch that fails at the window's end: the window still ends whole, its
// object lets go of it, and the watches after the failing one see the end
// too (the failing client after the failing watch is reported as well).
TEST_P(SeamBoundary, AFailureAtTheWindowsEndStillEndsIt) {
    ThrowingWatch watch(WM_NCDESTROY);
    ThrowingClient client;
    ASSERT_TRUE(forms::Watch(hwnd_, &watch));
    winsvc::AttachMessage(&client, hwnd_, WM_NCDESTROY);
    const HWND gone = hwnd_;
    if (plain_) {
        DestroyWindow(hwnd_);
        plain_ = false;
    } else {
        forms::UnloadForm(form);
        EXPECT_EQ(form.hWnd(), nullptr);
        EXPECT_EQ(text.hWnd(), nullptr);
    }
    EXPECT_FALSE(IsWindow(gone));
    ASSERT_EQ(platform->Boxes.size(), 2u);
    EXPECT_EQ(platform->Boxes[0].Text, "Broken watch");
    EXPECT_EQ(platform->Boxes[1].Text, "Broken subscriber");
}

INSTANTIATE_TEST_SUITE_P(Entries, SeamBoundary,
                         testing::Values(Entry{"forms window", 0}, Entry{"forms control", 0},
                                         Entry{"plain window", kOwnAnswer}),
                         [](const testing::TestParamInfo<Entry>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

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

// The content of a drawn area whose names fail while `fail` holds.
class FailingContent final : public winsvc::AccessibleContent {
public:
    long ChildCount() const override { return 3; }
    long Role(long) const override { return ROLE_SYSTEM_CELL; }
    std::wstring Name(long child) const override {
        if (fail) throw base::AppError("Broken name", 5);
        return L"Ô " + std::to_wstring(child);
    }
    long State(long) const override { return 0; }
    bool fail = true;
};

// A screen reader waits on its call from another process: a failing
// content answers it with an error at once, and the error box comes up from
// the message loop afterwards.
TEST_F(Boundary, AScreenReadersCallIntoAFailingContentIsAnsweredAndReportedAfterwards) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND area = MakePlainWindow();
    ASSERT_NE(area, nullptr);
    {
        FailingContent content;
        winsvc::AccessibleWindow host(area, content);
        IAccessible* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(area, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        VARIANT cell;
        VariantInit(&cell);
        cell.vt = VT_I4;
        cell.lVal = 2;
        BSTR name = nullptr;
        EXPECT_EQ(object->get_accName(cell, &name), E_FAIL);
        EXPECT_EQ(name, nullptr);
        EXPECT_TRUE(platform->Boxes.empty()) << "no box while the screen reader waits";

        const DWORD end = GetTickCount() + 5000;
        while (platform->Boxes.empty() && GetTickCount() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
        ExpectOneErrorBox("Broken name");

        content.fail = false;
        ASSERT_EQ(object->get_accName(cell, &name), S_OK);
        EXPECT_EQ(std::wstring(name), L"Ô 2");
        SysFreeString(name);
        object->Release();
    }
    DestroyWindow(area);
    CoUninitialize();
}

// While the error box is up its own message loop runs the program's
// messages: a failure of the same fault there is not shown a second time,
// and after the box the next failure is shown again.
class BoxWithALoop final : public testwin::RecordingPlatform {
public:
    int MsgBoxEx(const std::string& text, unsigned style, const std::string& title) override {
        const int answer = RecordingPlatform::MsgBoxEx(text, style, title);
        if (whileShown) whileShown();
        return answer;
    }
    std::function<void()> whileShown;
};

TEST(BoundaryBox, AFailureWhileTheBoxIsUpIsNotShownAgain) {
    BoxWithALoop platform;
    forms::SetPlatform(&platform);
    {
        forms::Form form;
        int failures = 0;
        form.KeyDown = [&](int&, int) {
            ++failures;
            throw base::AppError("Broken key reaction " + std::to_string(failures), 5);
        };
        platform.whileShown = [&] { SendMessageA(form.hWnd(), WM_KEYDOWN, VK_NEXT, 0); };
        SendMessageA(form.hWnd(), WM_KEYDOWN, VK_NEXT, 0);
        EXPECT_EQ(failures, 2);
        ASSERT_EQ(platform.Boxes.size(), 1u);
        EXPECT_EQ(platform.Boxes[0].Text, "Broken key reaction 1");

        platform.whileShown = nullptr;
        SendMessageA(form.hWnd(), WM_KEYDOWN, VK_NEXT, 0);
        ASSERT_EQ(platform.Boxes.size(), 2u);
        EXPECT_EQ(platform.Boxes[1].Text, "Broken key reaction 3");
    }
    forms::SetPlatform(nullptr);
}

}  // namespace
