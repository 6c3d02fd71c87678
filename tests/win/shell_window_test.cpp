// The main window as the start sequence builds it: its control tree, its
// preparation, the pop-up menu of the grid, and the close that ends the
// program.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/text.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "forms/fonts.h"
#include "resources/resource_ids.h"
#include "view_fixture.h"
#include "userdates_win/date_store.h"

namespace {

using testwin::CalendarTest;

// How far the combo box's list really reaches below its top when dropped.
int DroppedExtent(forms::ComboBox& cbo) {
    // GetComboBoxInfo reads cbSize to know the structure's size, so it is set first; the call
    // fills in hwndList, the handle of the drop-down list window.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(cbo.hWnd(), &info);
    // The list window has its real on-screen size only while it is dropped, so the list is opened,
    // both rectangles are read, and then it is closed again.
    SendMessageA(cbo.hWnd(), CB_SHOWDROPDOWN, TRUE, 0);
    RECT c, l;
    GetWindowRect(cbo.hWnd(), &c);
    GetWindowRect(info.hwndList, &l);
    SendMessageA(cbo.hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
    // The extent is measured from the combo box's top, not the list's top, so it includes the edit
    // field. This is the same quantity that shell::SetComboDropHeight is given in the tests below.
    return l.bottom - c.top;
}

// Built but not yet prepared.
class ShellControls : public testing::Test {
protected:
    // Runs before each test so that the font, the name tables and today's day object are in place
    // when a test builds frmCalendar.
    void SetUp() override {
        forms::EnsureAbcFont();
        shell::InitTenThu();
        shell::InitTenThang();
        shell::InitToday();
    }
    // Releases today's day object, so the next test starts with a fresh one.
    void TearDown() override { shell::ReleaseToday(); }

    // Fixture members are constructed before SetUp and destroyed after TearDown, so the platform
    // scope covers both.
    testwin::PlatformScope platform;
};

// Only constructs the form and never prepares it; every value checked here comes from construction
// alone.
TEST_F(ShellControls, TheWindowHasACaptionIconAndSizeableBorderWithoutMaximizeOrMenuBar) {
    shell::frmCalendar form;
    EXPECT_EQ(form.Caption(), "Oskadel 0001 - 2049");
    const LONG_PTR style = GetWindowLongPtrA(form.hWnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(GetMenu(form.hWnd()), nullptr);
    // The icons are compared by handle, so LoadAppIcon must return the handle the form was given
    // for each size.
    EXPECT_EQ(SendMessageA(form.hWnd(), WM_GETICON, ICON_SMALL, 0),
              reinterpret_cast<LRESULT>(forms::LoadAppIcon(16)));
    EXPECT_EQ(SendMessageA(form.hWnd(), WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(forms::LoadAppIcon(32)));
    EXPECT_TRUE(form.KeyPreview);
    EXPECT_EQ(form.ScaleMode(), forms::kScaleTwips);
    // These are twips because ScaleMode is twips. At 15 twips per pixel, 5985 is 399 pixels.
    EXPECT_EQ(form.Width(), 5985);
    EXPECT_EQ(form.Height(), 4590);
    EXPECT_EQ(form.Font().Name, "ABC Sans Serif");
    EXPECT_EQ(form.Font().Size, 9.75);
    EXPECT_EQ(form.BackColor(), forms::SystemColor(COLOR_INACTIVECAPTIONTEXT));
    EXPECT_FALSE(form.Visible()) << "shown only once prepared";

    // Centred on the work area.
    RECT work, rc;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(form.hWnd(), &rc);
    // The tolerance of one pixel absorbs the rounding when an odd difference between window and
    // work area is halved.
    EXPECT_NEAR((rc.left + rc.right) / 2.0, (work.left + work.right) / 2.0, 1);
    EXPECT_NEAR((rc.top + rc.bottom) / 2.0, (work.top + work.bottom) / 2.0, 1);

    // The pop-up menu is never a menu bar; "About Oskadel" is its last entry,
    // after the go-to and keys entries.
    EXPECT_EQ(form.mnuOptions.Caption(), "OptionMenu");
    EXPECT_FALSE(form.mnuOptions.Visible());
    // GetMenuItemCount returns -1 when the handle is bad, so ASSERT_GE also stops the test before
    // count - 1 is used as a position.
    const int count = GetMenuItemCount(form.mnuOptions.Handle());
    ASSERT_GE(count, 1);
    char text[64] = {};
    // MF_BYPOSITION makes count - 1 the last entry. Text longer than the 64-byte buffer is cut off
    // and would fail the comparison.
    GetMenuStringA(form.mnuOptions.Handle(), count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "About Oskadel");
}

TEST_F(ShellControls, EachControlHasItsContainerUnitColoursFontAndPointer) {
    shell::frmCalendar form;
    using forms::SystemColor;
    const HCURSOR hand = forms::LoadAppCursor(IDC_HAND_POINT);
    // One row per picture box. A null font skips the font check, as for picCalendarNen.
    struct Case {
        const char* name;
        forms::PictureBox* box;
        forms::Container* parent;
        int scale;
        forms::Color back;
        const char* font;
        double size;
        bool handPointer;
    } boxes[] = {
        {"picCalendarNen", &form.picCalendarNen, &form, forms::kScalePixels, SystemColor(COLOR_INACTIVEBORDER),
         nullptr, 0, false},
        {"picControlCLD", &form.picControlCLD, &form.picCalendarNen, forms::kScaleTwips, SystemColor(COLOR_MENU),
         "MS Sans Serif", 9.75, false},
        {"picGHNam", &form.picGHNam, &form.picControlCLD, forms::kScaleTwips, SystemColor(COLOR_HIGHLIGHTTEXT),
         "MS Sans Serif", 9.75, true},
        {"picProgress", &form.picProgress, &form.picCalendarNen, forms::kScalePixels, SystemColor(COLOR_WINDOW),
         "ABC Sans Serif", 8.25, false},
        {"picToday", &form.picToday, &form.picCalendarNen, forms::kScalePixels, SystemColor(COLOR_ACTIVEBORDER),
         "ABC Sans Serif", 8.25, true},
        {"picCalendar", &form.picCalendar, &form.picCalendarNen, forms::kScalePixels, SystemColor(COLOR_INFOBK),
         "ABC Sans Serif", 8.25, true},
    };
    // SCOPED_TRACE adds the box's name to any failure inside the loop.
    for (const Case& c : boxes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box->Parent(), c.parent);
        EXPECT_EQ(c.box->ScaleMode(), c.scale);
        EXPECT_EQ(c.box->BackColor(), c.back);
        if (c.font) {
            EXPECT_EQ(c.box->FontName(), c.font);
            EXPECT_EQ(c.box->FontSize(), c.size);
        }
        // The result is true only when the pointer is custom and the icon is the hand cursor, so a
        // false row passes if either part differs. The comparison is by handle, like the icons
        // above.
        EXPECT_EQ(c.box->MousePointer() == forms::kPointerCustom && c.box->MouseIcon() == hand, c.handPointer);
    }
    EXPECT_FALSE(form.picProgress.Visible());
    EXPECT_EQ(form.picProgress.BorderStyle(), 1);
    EXPECT_EQ(form.picProgress.ForeColor(), SystemColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(form.picToday.ForeColor(), shell::kDarkRed);
    EXPECT_EQ(form.picCalendarNen.BorderStyle(), 0);

    // The selectors start with their own names as text, blue on their colours.
    EXPECT_EQ(form.cboThang.Text(), "cboThang");
    EXPECT_EQ(form.cboNam.Text(), "cboNam");
    EXPECT_EQ(form.cboNam.BackColor(), SystemColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(form.cboThang.BackColor(), SystemColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(form.cboNam.ForeColor(), shell::kBlue);
    EXPECT_EQ(form.cboThang.ForeColor(), shell::kBlue);
    EXPECT_EQ(form.cboNam.Parent(), &form.picControlCLD);
    // 3090 twips is 206 pixels.
    EXPECT_EQ(form.cboNam.Left(), 3090);
    EXPECT_EQ(form.cboThang.Width(), 645);

    // The span boxes: red, centred, borderless, at most five characters.
    for (forms::TextBox* box : {&form.txtTuNam, &form.txtDenNam, &form.txtDauCach}) {
        EXPECT_EQ(box->Parent(), &form.picGHNam);
        EXPECT_EQ(box->ForeColor(), shell::kRed);
        const LONG_PTR style = GetWindowLongPtrA(box->hWnd(), GWL_STYLE);
        EXPECT_TRUE(style & ES_CENTER);
        EXPECT_FALSE(style & WS_BORDER);
        EXPECT_FALSE(GetWindowLongPtrA(box->hWnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(box->MouseIcon(), hand);
    }
    // The default span that the boxes show before the user edits them.
    EXPECT_EQ(form.txtTuNam.Text(), "1800");
    EXPECT_EQ(form.txtDenNam.Text(), "2010");
    EXPECT_EQ(form.txtTuNam.MaxLength(), 5);
    EXPECT_EQ(form.txtDenNam.MaxLength(), 5);
    EXPECT_EQ(form.txtDauCach.Text(), "-");
    // txtDauCach only shows the separator: it is both disabled and locked.
    EXPECT_FALSE(form.txtDauCach.Enabled());
    EXPECT_TRUE(form.txtDauCach.Locked());
    EXPECT_EQ(form.txtDauCach.Font().Name, "MS Sans Serif");

    // The slider's images are invisible areas with their own pointers.
    for (forms::ImageArea* img : {&form.imgSelLeng, &form.imgMin, &form.imgMax}) {
        EXPECT_EQ(img->Parent(), &form.picProgress);
        EXPECT_EQ(img->Picture(), nullptr);
        EXPECT_EQ(img->MousePointer(), forms::kPointerCustom);
    }
    // imgSelLeng has the open-hand cursor, and both ends share the split cursor.
    EXPECT_EQ(form.imgSelLeng.MouseIcon(), forms::LoadAppCursor(IDC_HAND_OPEN));
    EXPECT_EQ(form.imgMin.MouseIcon(), forms::LoadAppCursor(IDC_SPLIT_LR));
    EXPECT_EQ(form.imgMax.MouseIcon(), forms::LoadAppCursor(IDC_SPLIT_LR));
}

// --- Prepared -------------------------------------------------------------

using ShellPrepared = CalendarTest;

// The CalendarTest fixture hands over a form that is already prepared. The expected year and month
// follow the today the fixture sets.
TEST_F(ShellPrepared, PreparationLaysOutDrawsTheFrameAndShowsTodaysMonth) {
    EXPECT_EQ(form->picCalendar.Tag, "1");
    // ASSERT stops the test before Count() is read through a null pointer.
    ASSERT_TRUE(form->ColObjLichLoad);
    EXPECT_EQ(form->ColObjLichLoad->Count(), 42);
    EXPECT_EQ(form->NamDCurr, 2026);
    EXPECT_EQ(form->ThangDCurr, 6);
    EXPECT_EQ(form->IndexFocus, form->IndexToday);
    EXPECT_EQ(form->picCalendarNen.Left(), 10);
    // The width tracks the form's 5985 less 150, so changing the form's width changes this value.
    EXPECT_EQ(form->picCalendarNen.Width(), 5985 - 150);
    // Preparation showed no message box.
    EXPECT_TRUE(platform->Boxes.empty());

    // Thin static edges in place of client edges.
    for (HWND h : {form->picCalendarNen.hWnd(), form->picGHNam.hWnd()}) {
        // Both boxes must have their client edge replaced by a static edge.
        const LONG ex = GetWindowLongA(h, GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_STATICEDGE);
        EXPECT_FALSE(ex & WS_EX_CLIENTEDGE);
    }
    // The lists drop 220 and 270 pixels from the selectors' tops, which keep
    // their places and widths.
    EXPECT_EQ(form->cboThang.DropHeight(), 220);
    // cboNam is expected to fill its full 270, while cboThang may stop short of 220.
    EXPECT_LE(DroppedExtent(form->cboThang), 220) << "twelve months may need less room";
    EXPECT_EQ(DroppedExtent(form->cboNam), 270);
    // 55 pixels at 15 twips per pixel.
    EXPECT_EQ(form->cboNam.Width(), 55 * 15);
    EXPECT_EQ(form->cboNam.Top(), 3);
}

// A second form is built and prepared next to the fixture's own. SetToday is called first, so
// InitFormLoad sees a year below txtTuNam's default 1800.
TEST_F(ShellPrepared, TheFirstMonthIsTheCurrentOneAlsoOutsideTheInitialSpan) {
    SetToday(1492, 10, 12);
    shell::frmCalendar other;
    other.InitFormLoad();
    EXPECT_EQ(other.NamDCurr, 1492);
    EXPECT_EQ(other.ThangDCurr, 10);
    // A positive index shows that today's cell was found in the grid, even though the year lies
    // outside the initial span.
    EXPECT_GT(other.IndexToday, 0);
}

TEST_F(ShellPrepared, SetComboDropHeightKeepsPlaceAndWidth) {
    // Move sets left, top and width, which must all survive the change of drop height.
    form->cboThang.Move(600, 3, 1575);
    shell::SetComboDropHeight(form->cboThang, 150);
    EXPECT_EQ(DroppedExtent(form->cboThang), 150);
    EXPECT_EQ(form->cboThang.Left(), 600);
    EXPECT_EQ(form->cboThang.Top(), 3);
    EXPECT_EQ(form->cboThang.Width(), 1575);
    // A later move keeps the drop height.
    form->cboThang.Left(900);
    form->cboThang.Width(1200);
    EXPECT_EQ(DroppedExtent(form->cboThang), 150);
}

TEST_F(ShellPrepared, ClosingTheWindowReleasesTheMonthAndEndsTheProgram) {
    HWND h = form->hWnd();
    // The count of loaded forms is taken first, so the check after closing can expect exactly one
    // fewer.
    const size_t loaded = forms::Forms().size();
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
    // The month's collection is released by the close.
    EXPECT_FALSE(form->ColObjLichLoad);
    EXPECT_EQ(platform->EndPrograms, 1);
    EXPECT_EQ(forms::Forms().size(), loaded - 1);
    // The start day was released: the next use starts a fresh day object.
    EXPECT_EQ(shell::objToday().YearSC(), 0);
}

// No fixture is used: Main must do all the setup itself, including the font and tables that
// ShellControls prepares by hand.
TEST(ShellMain, MainShowsThePreparedWindowAndEndAppUnloadsEveryForm) {
    testwin::PlatformScope platform;
    // A leap day, which the calendar accepts.
    platform->TodayDate = forms::Date{2024, 2, 29};
    shell::Main();
    shell::frmCalendar* form = shell::MainForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->NamDCurr, 2024);
    EXPECT_EQ(form->ThangDCurr, 2);
    // The name tables are filled by Main: seven full weekday names and twelve short month names.
    EXPECT_EQ(shell::WeekdayNamesFull.size(), 7u);
    EXPECT_EQ(shell::MonthNamesShort.size(), 12u);
    EXPECT_EQ(shell::objToday().DaySC(), 29);
    EXPECT_TRUE(forms::AbcFontAvailable());
    // The grid has the keyboard focus, today's cell is the focus day.
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
    EXPECT_EQ(form->IndexFocus, form->IndexToday);

    // A second form still loaded is unloaded too.
    forms::Form extra;
    int extraUnloads = 0;
    // The handler only counts its calls and leaves its int argument untouched.
    extra.Unload = [&](int&) { ++extraUnloads; };
    SendMessageA(form->hWnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(extraUnloads, 1);
    EXPECT_FALSE(extra.Loaded());
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(platform->EndPrograms, 1);
    // The platform records the end of the program and the unloading of all forms exactly once.
    EXPECT_EQ(platform->AllUnloaded, 1);
}

// A clock outside the years 1 to 2049, or on a day the calendar lacks, is
// named in a message, and nothing starts.
TEST(ShellMain, ADateOutsideTheCalendarIsReportedAndNothingStarts) {
    // The cases are a year past the upper limit, year zero, a day the calendar lacks, a day beyond
    // the month's length, and month zero.
    for (const forms::Date& today : {forms::Date{2050, 1, 1}, forms::Date{0, 12, 31}, forms::Date{1582, 10, 10},
                                     forms::Date{2026, 2, 30}, forms::Date{2026, 0, 5}}) {
        // A new scope for each case, so Boxes and TodayDate start empty for every date.
        testwin::PlatformScope platform;
        platform->TodayDate = today;
        const size_t loaded = forms::Forms().size();
        EXPECT_FALSE(shell::Main());
        EXPECT_EQ(forms::Forms().size(), loaded) << "no window";
        ASSERT_EQ(platform->Boxes.size(), 1u);
        const std::string& text = platform->Boxes[0].Text;
        // The date is zero-padded to two, two and four digits, so month 0 becomes "00" and year 0
        // becomes "0000".
        const std::string date = engine::FormatPad(today.Day, 2) + "/" + engine::FormatPad(today.Month, 2) + "/" +
                                 engine::FormatPad(today.Year, 4);
        EXPECT_NE(text.find(date), std::string::npos) << text;
        // The expected range wording is passed through base::tcvn3, because that is the form the
        // message text is compared in.
        EXPECT_NE(text.find(base::tcvn3(u8"từ năm 1 đến năm 2049")), std::string::npos) << text;
        // Main reports the bad date in a message box with the critical and OK-only styles.
        EXPECT_EQ(platform->Boxes[0].Style, static_cast<unsigned>(forms::kCritical | forms::kOkOnly));
    }
}

// Windows refuses the main window, as it does when it runs out of resources:
// a hook turns down every top-level window of the forms' class made by this
// thread, or (thread 0) by any process of the session while it is set.
class MainWindowRefused {
public:
    // Loads the hook DLL from the build directory and installs its RefuseMainWindow procedure as a
    // CBT hook for the given thread. If loading or lookup fails, hook_ stays null and Set()
    // reports false.
    explicit MainWindowRefused(DWORD thread) {
        dll_ = LoadLibraryW(forms::Utf8ToWide("Z:" OSKADEL_BINARY_DIR "/refuse_main_window.dll").c_str());
        const auto proc = dll_ ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll_, "RefuseMainWindow"))) : nullptr;
        if (proc) hook_ = SetWindowsHookExW(WH_CBT, proc, dll_, thread);
    }
    // The hook is removed before the DLL that holds its procedure is freed; otherwise the hook
    // would point into unloaded code.
    ~MainWindowRefused() {
        if (hook_) UnhookWindowsHookEx(hook_);
        if (dll_) FreeLibrary(dll_);
    }
    // Copying is forbidden, so the hook and the DLL are each released exactly once.
    MainWindowRefused(const MainWindowRefused&) = delete;
    MainWindowRefused& operator=(const MainWindowRefused&) = delete;
    bool Set() const { return hook_ != nullptr; }

private:
    HMODULE dll_ = nullptr;
    HHOOK hook_ = nullptr;
};

// The fixed start of the message; the reason text is appended to it.
constexpr std::u8string_view kNoWindow = u8"Không mở được cửa sổ của Oskadel nên chương trình phải dừng lại.\r\nLý do: ";

TEST(ShellMain, AMainWindowWindowsRefusesIsReportedWithTheReasonAndNothingStarts) {
    testwin::PlatformScope platform;
    const size_t loaded = forms::Forms().size();
    // The thread's window count is taken before Main, to prove that Main destroys any window it
    // made on the way.
    const long windows = testwin::WindowsOfThread();
    bool started = true;
    {
        MainWindowRefused refused(GetCurrentThreadId());
        ASSERT_TRUE(refused.Set());
        started = shell::Main();
    }
    EXPECT_FALSE(started);
    EXPECT_EQ(shell::MainForm(), nullptr);
    EXPECT_EQ(forms::Forms().size(), loaded);
    EXPECT_EQ(testwin::WindowsOfThread(), windows) << "every window made on the way is gone";
    ASSERT_EQ(platform->Boxes.size(), 1u);
    // The expected text is the prefix in tcvn3 form followed by the reason.
    EXPECT_EQ(platform->Boxes[0].Text, base::tcvn3(kNoWindow) + "The main window could not be created");
    EXPECT_EQ(platform->Boxes[0].Style, static_cast<unsigned>(forms::kCritical | forms::kOkOnly));
    // A refused start shows its message but does not go through the end of the program.
    EXPECT_EQ(platform->EndPrograms, 0);
    // Releases today's day object, as ShellControls' TearDown does, so the next test starts fresh.
    shell::ReleaseToday();
}

// The dialog box of a process, once one is shown, or nullptr.
HWND DialogOf(DWORD process) {
    // The search state travels through LPARAM. The lambda has no captures, so it converts to the
    // plain callback that EnumWindows takes.
    struct Search {
        DWORD process;
        HWND found;
    } search{process, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            wchar_t cls[16] = {};
            GetClassNameW(h, cls, 16);
            // "#32770" is the window class of dialog boxes, which includes message boxes. Windows
            // of other processes, other classes or hidden ones are skipped.
            if (pid != s->process || std::wstring(cls) != L"#32770" || !IsWindowVisible(h)) return TRUE;
            s->found = h;
            // Returning FALSE ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring TextOf(HWND h) {
    wchar_t text[512] = {};
    // Longer text is cut off at 511 characters.
    GetWindowTextW(h, text, 512);
    return text;
}

// The real program, refused its main window: a message box says why, and
// once it is closed the program ends with exit code 1.
TEST(ShellMain, TheProgramRefusedItsMainWindowSaysWhyAndEndsWithCodeOne) {
    // With thread 0 the hook covers the whole session, so the child process's main window is
    // refused as well.
    MainWindowRefused refused(0);
    ASSERT_TRUE(refused.Set());
    // The path is quoted, so spaces in the build directory keep it as one argument.
    std::wstring command = L"\"" + forms::Utf8ToWide("Z:" OSKADEL_BINARY_DIR "/oskadel.exe") + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    HWND box = nullptr;
    // Polls every 100 ms, at most 600 times. It stops early if the process ends without ever
    // showing a box.
    for (int i = 0; i < 600 && !box; ++i) {
        if (WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) break;
        box = DialogOf(pi.dwProcessId);
    }
    EXPECT_NE(box, nullptr) << "no message box";
    if (box) {
        EXPECT_EQ(TextOf(box), L"Oskadel");
        // The message text is read from the box's own control, not from the caption.
        const std::wstring message = TextOf(GetDlgItem(box, 0xFFFF));
        // The char8_t bytes are copied into a std::string so that Utf8ToWide can take them. Here
        // the box shows wide text, unlike the tcvn3 text compared in-process.
        const std::string utf8(kNoWindow.begin(), kNoWindow.end());
        EXPECT_EQ(message, forms::Utf8ToWide(utf8) + L"The main window could not be created");
        // Posting rather than sending means the test never blocks on another process's dialog.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0) << "the program ends";
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 1u);
    // A program still running after the wait is killed with a distinct code, so it does not
    // outlive the test.
    if (code == STILL_ACTIVE) TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
