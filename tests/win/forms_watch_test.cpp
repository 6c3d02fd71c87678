// Watching a window's messages (forms::Watch): the same order, answers and
// end on a window of the forms layer (watched in its object's list) and on a
// plain window (watched through one entry in its subclass chain); and a
// subclasser that comes later, of either kind, is never cut out.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/window.h"

namespace {

constexpr UINT kMsg = WM_APP + 7;

std::vector<std::string> events;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsg) {
        events.push_back("own");
        return 1000;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class FormsWindow final : public forms::Window {
public:
    FormsWindow() { CreateOwn("FormsWatchTest", 0, 0, WS_OVERLAPPED, RECT{0, 0, 50, 50}, nullptr, ""); }

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kMsg) {
            events.push_back("own");
            return 1000;
        }
        return forms::Window::OnMessage(hwnd, part, msg, wParam, lParam);
    }
};

// What a watch does with the message: lets it pass, answers it, or hands it
// on (PassOn) and answers with what came back plus one.
enum class Does { kPass, kAnswer, kPassOn };

class Recorder final : public forms::MessageWatch {
public:
    Recorder(std::string name, Does does) : name_(std::move(name)), does_(does) {}

    bool Watch(forms::WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
               LRESULT& result) override {
        if (msg == WM_NCDESTROY) events.push_back(name_ + " end");
        if (msg != kMsg) return false;
        events.push_back(name_);
        if (onMessage) onMessage(hwnd);
        switch (does_) {
            case Does::kPass:
                return false;
            case Does::kAnswer:
                result = answer;
                return true;
            case Does::kPassOn:
                result = chain.PassOn(hwnd, this, msg, wParam, lParam) + 1;
                events.push_back(name_ + " after");
                return true;
        }
        return false;
    }

    LRESULT answer = 7;
    std::function<void(HWND)> onMessage;

private:
    std::string name_;
    Does does_;
};

enum class Kind { kForms, kPlain };

class WatchTest : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::kForms) {
            forms_ = std::make_unique<FormsWindow>();
            hwnd_ = forms_->hWnd();
        } else {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = PlainProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"FormsWatchPlain";
            RegisterClassW(&wc);
            hwnd_ = CreateWindowExW(0, L"FormsWatchPlain", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        }
        ASSERT_NE(hwnd_, nullptr);
        ownProc_ = GetWindowLongPtrW(hwnd_, GWLP_WNDPROC);
        events.clear();
    }
    void TearDown() override {
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        forms_.reset();
    }

    LRESULT Send() { return SendMessageW(hwnd_, kMsg, 0, 0); }

    std::unique_ptr<FormsWindow> forms_;
    HWND hwnd_ = nullptr;
    LONG_PTR ownProc_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Windows, WatchTest, testing::Values(Kind::kForms, Kind::kPlain),
                         [](const testing::TestParamInfo<Kind>& kind) {
                             return kind.param == Kind::kForms ? std::string("Forms") : std::string("Plain");
                         });

// Watches see a message in the order they came, ahead of the window; the
// first that answers ends it, and one that hands it on gets what the later
// watches and the window make of it.
TEST_P(WatchTest, WatchesSeeAMessageInTheirOrderAheadOfTheWindow) {
    struct Case {
        Does first, second;
        std::vector<std::string> order;
        LRESULT result;
    };
    const Case cases[] = {
        {Does::kPass, Does::kPass, {"a", "b", "own"}, 1000},
        {Does::kAnswer, Does::kPass, {"a"}, 7},
        {Does::kPass, Does::kAnswer, {"a", "b"}, 7},
        {Does::kPassOn, Does::kPass, {"a", "b", "own", "a after"}, 1001},
        {Does::kPassOn, Does::kAnswer, {"a", "b", "a after"}, 8},
        {Does::kPass, Does::kPassOn, {"a", "b", "own", "b after"}, 1001},
    };
    for (const Case& c : cases) {
        Recorder a("a", c.first), b("b", c.second);
        ASSERT_TRUE(forms::Watch(hwnd_, &a));
        ASSERT_TRUE(forms::Watch(hwnd_, &b));
        events.clear();
        EXPECT_EQ(Send(), c.result);
        EXPECT_EQ(events, c.order);
        forms::Unwatch(hwnd_, &a);
        forms::Unwatch(hwnd_, &b);
        EXPECT_FALSE(forms::Watching(hwnd_, &a));
        events.clear();
        EXPECT_EQ(Send(), 1000);
        EXPECT_EQ(events, std::vector<std::string>{"own"});
    }
    // With no watch left the window has its own procedure again.
    EXPECT_EQ(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC), ownProc_);
}

// A watch taken away by an earlier one while a message passes is not called
// for it; a watch may also take itself away.
TEST_P(WatchTest, AWatchTakenAwayDuringAMessageIsNotCalled) {
    Recorder a("a", Does::kPass), b("b", Does::kPass), c("c", Does::kPass);
    forms::Watch(hwnd_, &a);
    forms::Watch(hwnd_, &b);
    forms::Watch(hwnd_, &c);
    a.onMessage = [&](HWND hwnd) {
        forms::Unwatch(hwnd, &b);
        forms::Unwatch(hwnd, &a);
    };
    EXPECT_EQ(Send(), 1000);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "c", "own"}));
    // The last watch gone in the middle of a message: the window is left
    // as it was.
    c.onMessage = [&](HWND hwnd) { forms::Unwatch(hwnd, &c); };
    events.clear();
    EXPECT_EQ(Send(), 1000);
    EXPECT_EQ(events, (std::vector<std::string>{"c", "own"}));
    events.clear();
    EXPECT_EQ(Send(), 1000);
    EXPECT_EQ(events, std::vector<std::string>{"own"});
    EXPECT_EQ(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC), ownProc_);
}

// The window's end is the last message its watches see; they go with it, and
// ending them afterwards changes nothing.
TEST_P(WatchTest, TheWindowsEndIsTheLastMessageItsWatchesSee) {
    Recorder a("a", Does::kPass), b("b", Does::kPass);
    forms::Watch(hwnd_, &a);
    forms::Watch(hwnd_, &b);
    ASSERT_TRUE(DestroyWindow(hwnd_));
    EXPECT_EQ(events, (std::vector<std::string>{"a end", "b end"}));
    EXPECT_FALSE(forms::Watching(hwnd_, &a));
    forms::Unwatch(hwnd_, &a);
    forms::Unwatch(hwnd_, &b);
    EXPECT_FALSE(forms::Watch(hwnd_, &a)) << "a window that is gone cannot be watched";
    hwnd_ = nullptr;
}

// Subclassers that come after the watches: one that joins the common
// controls' chain and one that replaces the window procedure.  Ending the
// watches, and starting new ones, leaves them in place.
LRESULT CALLBACK LaterChained(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (msg == kMsg) events.push_back("later");
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

WNDPROC replacedProc = nullptr;
LRESULT CALLBACK LaterReplacing(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsg) events.push_back("later");
    return CallWindowProcW(replacedProc, hwnd, msg, wParam, lParam);
}

TEST_P(WatchTest, ALaterSubclasserIsNeverCutOut) {
    for (const bool chained : {true, false}) {
        SCOPED_TRACE(chained ? "joins the subclass chain" : "replaces the window procedure");
        Recorder a("a", Does::kPass), b("b", Does::kPass);
        ASSERT_TRUE(forms::Watch(hwnd_, &a));
        if (chained) {
            ASSERT_TRUE(SetWindowSubclass(hwnd_, &LaterChained, 1, 0));
        } else {
            replacedProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterReplacing)));
        }
        events.clear();
        EXPECT_EQ(Send(), 1000);
        EXPECT_EQ(events, (std::vector<std::string>{"later", "a", "own"}));

        forms::Unwatch(hwnd_, &a);
        events.clear();
        EXPECT_EQ(Send(), 1000);
        EXPECT_EQ(events, (std::vector<std::string>{"later", "own"}));

        // A watch started now may come before or after the later
        // subclasser (a new entry on a plain window's chain is the first);
        // both see the message, and the window last.
        ASSERT_TRUE(forms::Watch(hwnd_, &b));
        events.clear();
        EXPECT_EQ(Send(), 1000);
        const std::vector<std::string> all{"later", "b", "own"};
        EXPECT_TRUE(std::is_permutation(events.begin(), events.end(), all.begin(), all.end()))
            << testing::PrintToString(events);
        EXPECT_EQ(events.back(), "own");
        forms::Unwatch(hwnd_, &b);
        events.clear();
        EXPECT_EQ(Send(), 1000);
        EXPECT_EQ(events, (std::vector<std::string>{"later", "own"}));

        if (chained) {
            RemoveWindowSubclass(hwnd_, &LaterChained, 1);
        } else {
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacedProc));
        }
        events.clear();
        EXPECT_EQ(Send(), 1000);
        EXPECT_EQ(events, std::vector<std::string>{"own"});
    }
}

}  // namespace
