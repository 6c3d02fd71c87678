// Every message box the program shows, through the real MessageBoxW: a
// watcher thread finds each box as it comes up, reads its title, text, icon
// and buttons, takes the pixels of its text as the box drew them (WM_PRINT)
// and answers it.  The text must read in real Vietnamese in the box's own
// font, with no letter drawn as a missing glyph.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "engine/lunar_cld.h"
#include "base/services.h"
#include "forms/fonts.h"
#include "forms/handles.h"
#include "forms/platform.h"
#include "screen_support.h"
#include "view_fixture.h"
#include "winsvc_test_support.h"

namespace {

using screentest::Ink;
using screentest::Utf16;
using screentest::Utf8;

std::wstring W(std::u8string_view utf8) { return Utf16(Utf8(utf8)); }

std::wstring TextOf(HWND hwnd) {
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// What a box showed.
struct SeenBox {
    std::wstring title, text;
    std::vector<std::wstring> buttons;
    HICON icon = nullptr;
    Ink drawn, reference;
    std::wstring missing;
};

// Watches the test thread's windows for message boxes and answers each with
// its first button, after looking at it.
class BoxWatcher {
public:
    explicit BoxWatcher(DWORD thread) : thread_(thread), worker_([this] { Run(); }) {}
    ~BoxWatcher() {
        stop_ = true;
        worker_.join();
    }
    std::vector<SeenBox> Seen() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void Run() {
        while (!stop_) {
            HWND box = nullptr;
            EnumThreadWindows(
                thread_,
                [](HWND h, LPARAM found) -> BOOL {
                    if (ClassOf(h) == L"#32770" && IsWindowVisible(h)) {
                        *reinterpret_cast<HWND*>(found) = h;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&box));
            if (box) Answer(box);
            Sleep(20);
        }
    }

    void Answer(HWND box) {
        SeenBox seen;
        seen.title = TextOf(box);
        HWND text = nullptr, first = nullptr;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const std::wstring cls = ClassOf(c);
            if (_wcsicmp(cls.c_str(), L"Button") == 0) {
                seen.buttons.push_back(TextOf(c));
                if (!first) first = c;
            } else if (_wcsicmp(cls.c_str(), L"Static") == 0) {
                if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                    seen.icon = reinterpret_cast<HICON>(SendMessageW(c, STM_GETICON, 0, 0));
                else if (GetWindowTextLengthW(c) > 0)
                    text = c;
            }
        }
        if (text) {
            seen.text = TextOf(text);
            const HFONT font = screentest::FontOfWindow(text);
            const screentest::Pixels pixels = screentest::PrintOf(text);
            seen.drawn = screentest::InkOf(pixels, screentest::BackgroundOf(pixels));
            // The box's static text wraps its lines within its width.
            RECT client;
            GetClientRect(text, &client);
            screentest::Canvas canvas(client.right, client.bottom + 40);
            const HGDIOBJ old = SelectObject(canvas.Dc(), font);
            SetBkMode(canvas.Dc(), TRANSPARENT);
            DrawTextW(canvas.Dc(), seen.text.c_str(), -1, &client, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
            SelectObject(canvas.Dc(), old);
            seen.reference = screentest::InkOf({canvas.Width(), canvas.Height(), canvas.Pixels()}, 0xFFFFFF);
            seen.missing = screentest::MissingGlyphs(font, seen.text);
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(std::move(seen));
        }
        if (first) PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(first), BN_CLICKED),
                                reinterpret_cast<LPARAM>(first));
        // Wait until the box is gone before looking for the next one.
        for (int i = 0; i < 500 && IsWindow(box); ++i) Sleep(10);
    }

    DWORD thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenBox> seen_;
    std::thread worker_;
};

// The recording platform, except that its message boxes are the real ones.
class RealBoxes : public testwin::RecordingPlatform {
public:
    int MsgBoxEx(const std::string& text, unsigned style, const std::string& title) override {
        Boxes.push_back({text, style, title});
        return forms::Win32Platform().MsgBoxEx(text, style, title);
    }
};

class MessageBoxes : public testwin::CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        forms::SetPlatform(&real);
    }
    void TearDown() override {
        forms::SetPlatform(&*platform);
        CalendarTest::TearDown();
    }
    // Runs `show` with the watcher on, and returns the one box it showed.
    template <class Show>
    SeenBox OneBox(Show show) {
        std::vector<SeenBox> seen;
        {
            BoxWatcher watcher(GetCurrentThreadId());
            show();
            seen = watcher.Seen();
        }
        EXPECT_EQ(seen.size(), 1u);
        return seen.empty() ? SeenBox{} : seen.front();
    }
    // icon: 32513 the critical (stop) icon, 32515 the warning icon.
    void ExpectBox(const SeenBox& box, const std::wstring& title, const std::wstring& text, int icon) {
        const std::string what = forms::FromWide(text, forms::TextFace::Unicode);
        EXPECT_EQ(box.title, title) << what;
        EXPECT_EQ(box.text, text) << what;
        EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"}) << what;
        EXPECT_EQ(box.icon, LoadIconW(nullptr, MAKEINTRESOURCEW(icon))) << what;
        EXPECT_FALSE(box.reference.Empty()) << what;
        EXPECT_EQ(box.drawn, box.reference) << what << "\ndrawn:\n"
                                            << screentest::Show(box.drawn) << "expected:\n"
                                            << screentest::Show(box.reference);
        EXPECT_EQ(box.missing, L"") << what << ": " << screentest::Hex(box.missing);
    }
    RealBoxes real;
};

TEST_F(MessageBoxes, ReversedYearSpan) {
    form->txtTuNam.Text("1990");
    form->txtDenNam.Text("1980");
    const SeenBox box = OneBox([&] { form->ApplyGHNam(); });
    ExpectBox(box, W(u8"Giới hạn chọn năm"), W(u8"Cần nhập năm sau lớn hơn năm trước."), 32515);
}

TEST_F(MessageBoxes, DayWithoutMonthOrYear) {
    const SeenBox box = OneBox([] {
        engine::clsLunarCLD day;
        day.DaySC(5);
    });
    ExpectBox(box, L"Load data", W(u8"Chưa nhập tháng hoặc năm"), 32513);
}

TEST_F(MessageBoxes, MonthGridWithoutMonthOrYear) {
    const SeenBox box = OneBox([] {
        engine::clsLunarCLD day;
        day.YearSC(2026);
        EXPECT_EQ(day.LoadIntoColl(), nullptr);
    });
    ExpectBox(box, L"Oskadel", W(u8"Cần nhập tháng và năm"), 32513);
}

TEST_F(MessageBoxes, RunTimeErrorAfterABeep) {
    const SeenBox box = OneBox([] {
        try {
            throw base::AppError("Overflow", 6);
        } catch (...) {
            base::ShowError();
        }
    });
    ExpectBox(box, L"Error", L"Overflow", 32513);
    EXPECT_EQ(real.Beeps, 1);
}

TEST_F(MessageBoxes, MissingFont) {
    forms::SimulateMissingAbcFont(true);
    const SeenBox box = OneBox([&] { form->DrawCalendar(); });
    ExpectBox(box, L"Oskadel", L"Can cai dat font 'ABC Sans Serif' truoc khi chay chuong trinh!", 32513);
}

}  // namespace

// The faces Windows draws its own texts in (captions and message box titles,
// menus, message box texts) have every Vietnamese letter, through the
// prefix's font links where the face itself lacks them.
TEST(SystemFaces, HaveEveryVietnameseLetter) {
    const std::wstring letters =
        W(u8"ĂÂÊÔƠƯĐăâêôơưđàảãáạằẳẵắặầẩẫấậèẻẽéẹềểễếệìỉĩíịòỏõóọồổỗốộờởỡớợùủũúụừửữứựỳỷỹýỵ"
          u8"ÀẢÃÁẠẰẲẴẮẶẦẨẪẤẬÈẺẼÉẸỀỂỄẾỆÌỈĨÍỊÒỎÕÓỌỒỔỖỐỘỜỞỠỚỢÙỦŨÚỤỪỬỮỨỰỲỶỸÝỴ");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const struct {
        const char* what;
        const LOGFONTW& lf;
    } faces[] = {{"caption", metrics.lfCaptionFont},
                 {"small caption", metrics.lfSmCaptionFont},
                 {"menu", metrics.lfMenuFont},
                 {"message", metrics.lfMessageFont}};
    for (const auto& f : faces) {
        const forms::UniqueFont font(CreateFontIndirectW(&f.lf));
        const std::wstring missing = screentest::MissingGlyphs(font.get(), letters);
        EXPECT_EQ(missing, L"") << f.what << " font " << screentest::Hex(f.lf.lfFaceName) << " weight " << f.lf.lfWeight
                                << " lacks " << screentest::Hex(missing);
    }
}
