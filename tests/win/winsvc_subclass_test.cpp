// Message subclassing: bookkeeping in the window's properties, the order in
// which clients and the window's own procedure run, and the refusals; on a
// plain window (the subclass chain) and on a window of the forms layer
// (watched through its object).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/errors.h"
#include "forms/window.h"
#include "tests/win/winsvc_test_support.h"
#include "winsvc/subclass.h"

namespace {

constexpr UINT kMsgA = WM_APP + 1;
constexpr UINT kMsgB = WM_APP + 2;

std::vector<std::string> events;

// The window's own procedure: logs and answers 1000 + the message's offset.
LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_APP && msg < WM_APP + 100) {
        events.push_back("own");
        return 1000 + (msg - WM_APP);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Client final : public winsvc::ISubclass {
public:
    Client(std::string name, int32_t response) : name_(std::move(name)), response_(response) {}

    int32_t MsgResponse() override { return response_; }
    void MsgResponse(int32_t value) override { response_ = value; }
    LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override {
        events.push_back(name_);
        seenCurrent.push_back(winsvc::CurrentMessage());
        if (onMessage) onMessage(hwnd, iMsg, wParam, lParam);
        return 500 + (iMsg - WM_APP);
    }

    std::vector<UINT> seenCurrent;
    std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;

private:
    std::string name_;
    int32_t response_;
};

std::vector<std::pair<std::string, intptr_t>> Props(HWND hwnd) { return winsvc_test::SubclassProps(hwnd); }

intptr_t Prop(HWND hwnd, const std::string& name) {
    return reinterpret_cast<intptr_t>(GetPropA(hwnd, name.c_str()));
}

// A window of the forms layer whose own handling answers like OwnProc.
class FormsWindow final : public forms::Window {
public:
    FormsWindow() { CreateOwn("WinsvcSubclassFormsTest", 0, 0, WS_OVERLAPPED, RECT{0, 0, 50, 50}, nullptr, ""); }

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg >= WM_APP && msg < WM_APP + 100) {
            events.push_back("own");
            return 1000 + (msg - WM_APP);
        }
        return forms::Window::OnMessage(hwnd, part, msg, wParam, lParam);
    }
};

enum class Kind { kPlain, kForms };

class SubclassTest : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::kForms) {
            forms_ = std::make_unique<FormsWindow>();
            hwnd_ = forms_->hWnd();
        } else {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = OwnProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "WinsvcSubclassTest";
            RegisterClassA(&wc);
            hwnd_ = CreateWindowExA(0, "WinsvcSubclassTest", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        }
        ASSERT_NE(hwnd_, nullptr);
        h_ = winsvc::HandleText(hwnd_);
        events.clear();
    }
    void TearDown() override {
        if (hwnd_) DestroyWindow(hwnd_);
        forms_.reset();
    }

    std::unique_ptr<FormsWindow> forms_;
    HWND hwnd_ = nullptr;
    std::string h_;
};

INSTANTIATE_TEST_SUITE_P(Windows, SubclassTest, testing::Values(Kind::kPlain, Kind::kForms),
                         [](const testing::TestParamInfo<Kind>& p) {
                             return p.param == Kind::kForms ? std::string("Forms") : std::string("Plain");
                         });

TEST(SubclassNames, HandleTextIsTheSignedDecimalOfTheHandle) {
    EXPECT_EQ(winsvc::HandleText(reinterpret_cast<HWND>(intptr_t{330})), "330");
    EXPECT_EQ(winsvc::HandleText(reinterpret_cast<HWND>(intptr_t{-2})), "-2");
    EXPECT_EQ(winsvc::ExeName(), "win_tests");
}

// The client lives above 4 GB on 64-bit Windows, so a client address cut to
// 32 bits anywhere on the way would crash the dispatch or fail the compares.
TEST_P(SubclassTest, CountsLiveUnderThePropertyNamesAndTheLastDetachRestoresTheWindow) {
    void* memory = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE | MEM_TOP_DOWN, PAGE_READWRITE);
    ASSERT_NE(memory, nullptr);
    auto* client = new (memory) Client("A", 1);
    const LONG_PTR ownProc = GetWindowLongPtrW(hwnd_, GWLP_WNDPROC);

    winsvc::AttachMessage(client, hwnd_, kMsgA);
    winsvc::AttachMessage(client, hwnd_, kMsgB);
    const std::string a = h_ + "#" + std::to_string(kMsgA);
    const std::string b = h_ + "#" + std::to_string(kMsgB);
    EXPECT_EQ(Prop(hwnd_, "C" + h_), 2);
    EXPECT_EQ(Prop(hwnd_, a + "C"), 1);
    EXPECT_EQ(Prop(hwnd_, a + "#1"), reinterpret_cast<intptr_t>(client));
    EXPECT_EQ(Prop(hwnd_, b + "#1"), reinterpret_cast<intptr_t>(client));
    EXPECT_EQ(SendMessageA(hwnd_, kMsgA, 0, 0), 1001);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "own"}));

    winsvc::DetachMessage(client, hwnd_, kMsgA);
    EXPECT_EQ(Prop(hwnd_, "C" + h_), 1);
    events.clear();
    EXPECT_EQ(SendMessageA(hwnd_, kMsgB, 0, 0), 1002);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "own"}));

    winsvc::DetachMessage(client, hwnd_, kMsgB);
    EXPECT_EQ(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC), ownProc);
    EXPECT_TRUE(Props(hwnd_).empty()) << Props(hwnd_).front().first;

    events.clear();
    EXPECT_EQ(SendMessageA(hwnd_, kMsgB, 0, 0), 1002);
    EXPECT_EQ(events, std::vector<std::string>{"own"});
    client->~Client();
    VirtualFree(memory, 0, MEM_RELEASE);
}

TEST_P(SubclassTest, RefusalsRaiseNumberedErrorsAndChangeNothing) {
    Client client("A", 1);
    winsvc::AttachMessage(&client, hwnd_, kMsgA);
    const auto before = Props(hwnd_);

    HWND gone = CreateWindowExA(0, "WinsvcSubclassTest", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(gone);
    HWND foreign = GetDesktopWindow();  // owned by Wine's explorer or csrss, another process
    DWORD foreignPid = 0;
    GetWindowThreadProcessId(foreign, &foreignPid);
    ASSERT_NE(foreignPid, GetCurrentProcessId());

    struct Case {
        HWND hwnd;
        int32_t number;
        const char* description;
    };
    const Case cases[] = {
        {hwnd_, static_cast<int32_t>(0x8004331Au), "Message already handled by another class"},
        {gone, static_cast<int32_t>(0x8004331Bu), "Invalid window"},
        {nullptr, static_cast<int32_t>(0x8004331Bu), "Invalid window"},
        {foreign, static_cast<int32_t>(0x8004331Cu), "Can't modify external window"},
    };
    for (const Case& c : cases) {
        try {
            winsvc::AttachMessage(&client, c.hwnd, kMsgA);
            ADD_FAILURE() << "no error for " << c.description;
        } catch (const base::AppError& e) {
            EXPECT_EQ(e.Number, c.number) << c.description;
            EXPECT_EQ(e.Description, c.description);
            EXPECT_EQ(e.Source, "win_tests.WindowProc");
        }
    }
    EXPECT_EQ(Props(hwnd_), before);
    EXPECT_EQ(Prop(hwnd_, h_ + "#" + std::to_string(kMsgA) + "C"), 1);
    winsvc::DetachMessage(&client, hwnd_, kMsgA);
}

TEST_P(SubclassTest, UnsubscribedMessagesAndUnknownDetachesPassThrough) {
    Client a("A", 0), stranger("S", 0);
    winsvc::AttachMessage(&a, hwnd_, kMsgA);
    EXPECT_EQ(SendMessageA(hwnd_, kMsgB, 0, 0), 1002);
    EXPECT_EQ(events, std::vector<std::string>{"own"});

    // Detaching what was never attached must not end a subscription of
    // another client or give the window its procedure back.
    winsvc::DetachMessage(&stranger, hwnd_, kMsgA);
    winsvc::DetachMessage(&stranger, hwnd_, kMsgB);
    EXPECT_EQ(Prop(hwnd_, "C" + h_), 1);
    events.clear();
    EXPECT_EQ(SendMessageA(hwnd_, kMsgA, 0, 0), 501);
    EXPECT_EQ(events, std::vector<std::string>{"A"});
    winsvc::DetachMessage(&a, hwnd_, kMsgA);
    EXPECT_TRUE(Props(hwnd_).empty());
}

// Who runs in which order, and whose result the sender gets, for the answers
// the clients give in MsgResponse.
TEST_P(SubclassTest, ClientsRunInSubscriptionOrderAndThePreviousProcedureAtMostOnce) {
    struct Case {
        std::vector<int32_t> responses;
        std::vector<std::string> order;
        LRESULT result;
    };
    const Case cases[] = {
        {{1}, {"c1", "own"}, 1001},              // after the client, its result returned
        {{2}, {"own", "c1"}, 501},               // before the client, the client's result
        {{0}, {"c1"}, 501},                      // consumed
        {{1, 1}, {"c1", "c2", "own"}, 1001},     // two clients, own procedure once, last
        {{2, 1}, {"own", "c1", "c2"}, 501},      // asked for first: not again at the end
        {{0, 0, 1}, {"c1", "c2", "c3", "own"}, 1001},
        {{1, 0}, {"c1", "c2"}, 501},             // only the last client's answer counts at the end
    };
    for (const Case& c : cases) {
        std::vector<Client> clients;
        clients.reserve(c.responses.size());
        for (size_t i = 0; i < c.responses.size(); ++i)
            clients.emplace_back(std::string("c").append(std::to_string(i + 1)), c.responses[i]);
        for (Client& client : clients) winsvc::AttachMessage(&client, hwnd_, kMsgA);
        events.clear();
        EXPECT_EQ(SendMessageA(hwnd_, kMsgA, 0, 0), c.result) << testing::PrintToString(c.responses);
        EXPECT_EQ(events, c.order) << testing::PrintToString(c.responses);
        for (Client& client : clients) {
            EXPECT_EQ(client.seenCurrent, std::vector<UINT>{kMsgA});
            winsvc::DetachMessage(&client, hwnd_, kMsgA);
        }
        EXPECT_TRUE(Props(hwnd_).empty());
    }
}

// A client that sends another watched message from its handler: the answer
// to the outer message must still be read for the outer message.
TEST_P(SubclassTest, CurrentMessageSurvivesAMessageSentFromAHandler) {
    class Selective final : public winsvc::ISubclass {
    public:
        int32_t MsgResponse() override { return winsvc::CurrentMessage() == kMsgA ? 1 : 0; }
        void MsgResponse(int32_t) override {}
        LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM, LPARAM) override {
            events.push_back("sel" + std::to_string(iMsg - WM_APP));
            if (iMsg == kMsgA) SendMessageA(hwnd, kMsgB, 0, 0);
            return 0;
        }
    } selective;
    winsvc::AttachMessage(&selective, hwnd_, kMsgA);
    winsvc::AttachMessage(&selective, hwnd_, kMsgB);
    EXPECT_EQ(SendMessageA(hwnd_, kMsgA, 0, 0), 1001);
    EXPECT_EQ(events, (std::vector<std::string>{"sel1", "sel2", "own"}));
    EXPECT_EQ(winsvc::CurrentMessage(), 0u);
    winsvc::DetachMessage(&selective, hwnd_, kMsgA);
    winsvc::DetachMessage(&selective, hwnd_, kMsgB);
}

TEST_P(SubclassTest, AClientDetachedDuringDispatchIsNotCalled) {
    Client first("c1", 1), second("c2", 0);
    winsvc::AttachMessage(&first, hwnd_, kMsgA);
    winsvc::AttachMessage(&second, hwnd_, kMsgA);
    first.onMessage = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) { winsvc::DetachMessage(&second, hwnd, msg); };
    // The last client is gone, so the window handles the message itself.
    EXPECT_EQ(SendMessageA(hwnd_, kMsgA, 0, 0), 1001);
    EXPECT_EQ(events, (std::vector<std::string>{"c1", "own"}));
    winsvc::DetachMessage(&first, hwnd_, kMsgA);
    EXPECT_TRUE(Props(hwnd_).empty());
}

// Another subclasser that arrives after the service and leaves after it: the
// service's detach must take only itself out of the window's chain.
TEST_P(SubclassTest, DetachingBeforeALaterSubclasserKeepsThatSubclasser) {
    struct Later {
        static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
            if (msg == kMsgA) events.push_back("later");
            return DefSubclassProc(hwnd, msg, wParam, lParam);
        }
    };
    const LONG_PTR ownProc = GetWindowLongPtrA(hwnd_, GWLP_WNDPROC);
    Client a("A", 1);
    winsvc::AttachMessage(&a, hwnd_, kMsgA);
    ASSERT_TRUE(SetWindowSubclass(hwnd_, &Later::Proc, 1, 0));
    winsvc::DetachMessage(&a, hwnd_, kMsgA);
    events.clear();
    EXPECT_EQ(SendMessageA(hwnd_, kMsgA, 0, 0), 1001);
    EXPECT_EQ(events, (std::vector<std::string>{"later", "own"}));
    RemoveWindowSubclass(hwnd_, &Later::Proc, 1);
    EXPECT_EQ(GetWindowLongPtrA(hwnd_, GWLP_WNDPROC), ownProc);
}

TEST_P(SubclassTest, ADestroyedWindowTakesItsSubscriptionsWithIt) {
    Client a("A", 1);
    winsvc::AttachMessage(&a, hwnd_, kMsgA);
    winsvc::AttachMessage(&a, hwnd_, WM_NCDESTROY);
    ASSERT_TRUE(DestroyWindow(hwnd_));
    const HWND dead = hwnd_;
    hwnd_ = nullptr;
    EXPECT_EQ(events, std::vector<std::string>{"A"});  // saw its WM_NCDESTROY
    // Detaching afterwards is harmless.
    winsvc::DetachMessage(&a, dead, kMsgA);
    winsvc::DetachMessage(&a, dead, WM_NCDESTROY);
}

// On a window of the forms layer the service is one of the object's watches:
// a watch that came after it still sees every message, at the point where the
// window's own handling would start.
TEST(SubclassForms, ALaterWatchSeesTheMessageWhereTheWindowsOwnHandlingStarts) {
    struct Watcher final : forms::MessageWatch {
        bool Watch(forms::WatchChain&, HWND, UINT msg, WPARAM, LPARAM, LRESULT&) override {
            if (msg == kMsgA) events.push_back("watch");
            return false;
        }
    } watcher;
    FormsWindow window;
    HWND hwnd = window.hWnd();
    const std::pair<int32_t, std::vector<std::string>> cases[] = {
        {1, {"A", "watch", "own"}},
        {2, {"watch", "own", "A"}},
        {0, {"A"}},
    };
    for (const auto& [response, order] : cases) {
        Client a("A", response);
        winsvc::AttachMessage(&a, hwnd, kMsgA);
        forms::Watch(hwnd, &watcher);
        events.clear();
        SendMessageA(hwnd, kMsgA, 0, 0);
        EXPECT_EQ(events, order) << response;
        // The service's end leaves the later watch in place.
        winsvc::DetachMessage(&a, hwnd, kMsgA);
        events.clear();
        EXPECT_EQ(SendMessageA(hwnd, kMsgA, 0, 0), 1001);
        EXPECT_EQ(events, (std::vector<std::string>{"watch", "own"}));
        forms::Unwatch(hwnd, &watcher);
    }
}

}  // namespace
