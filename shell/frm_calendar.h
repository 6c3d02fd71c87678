// The main window: the month grid with its top bar (month and year selectors,
// year span), the year-span slider and the date banner.  One class; its
// member functions live in the folder of their subsystem (shell/ for the
// preparation and close, view/ for the month view and the layout, nav/ for
// selection and navigation); each group of members below names its file.
// Those members are defined in namespace shell, the class's own, whichever
// folder holds them; what view/ and nav/ declare for others besides the class
// lives in namespaces view and nav (view/size_modes.h, nav/modlibrary.h).
// The folders' order: view/ and nav/ may include shell/, shell/ never
// includes them (it calls their parts through this class).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/lunar_cld.h"
#include "events/day_events.h"
#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/menu.h"
#include "forms/picture_box.h"
#include "forms/platform.h"
#include "forms/text_box.h"
#include "forms/timer.h"
#include "userdates/recurrence.h"
#include "userdates/user_date.h"
#include "tray/tray_icon.h"
#include "userdates_win/reminder_balloon.h"
#include "winsvc/flat_control.h"
#include "winsvc/tooltip.h"

namespace userdates_win {
class DateBook;
}

namespace shell {

// Drawing layout of one day cell, in pixels of picCalendar.
struct NgayREC {
    forms::Color DayColor = 0;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;  // inclusive
    double Y2 = 0;  // inclusive
    double TextX = 0;
    double TextY = 0;
    uint8_t DaySize = 0;
    bool DayBold = false;
    std::string LunarFont;
    int16_t IsToday = 0;  // -1 for today's cell in the current month, else 0
    RECT MarkBox{};       // where the cell's event marks were last drawn (right and bottom exclusive)
};

// Fixed colours of the month view (&H00BBGGRR).
constexpr forms::Color kLightGrey = 0x00E0E0E0;
constexpr forms::Color kHeaderYellow = 0x00C0FFFF;
constexpr forms::Color kBlack = 0x00000000;
constexpr forms::Color kBlue = 0x00FF0000;
constexpr forms::Color kRed = 0x000000FF;
constexpr forms::Color kDarkRed = 0x00000080;
constexpr forms::Color kYellow = 0x0000FFFF;

struct WindowSettings;

class CalendarAccessibility;
struct CalendarAccessibilityDeleter {
    void operator()(CalendarAccessibility* access) const noexcept;
};
// The day window lives in view/ (view/day_window_host.cpp).
struct DayWindowDeleter {
    void operator()(forms::Form* window) const noexcept;
};

class frmCalendar : public forms::Form {
public:
    frmCalendar();
    ~frmCalendar() override;

    // --- Controls, in container order -----------------------------------
    forms::PictureBox picCalendarNen;
    forms::PictureBox picControlCLD;
    forms::ComboBox cboNam;
    forms::ComboBox cboThang;
    forms::PictureBox picGHNam;
    forms::TextBox txtTuNam;
    forms::TextBox txtDauCach;
    forms::TextBox txtDenNam;
    forms::PictureBox picProgress;
    forms::ImageArea imgSelLeng;
    forms::ImageArea imgMin;
    forms::ImageArea imgMax;
    forms::PictureBox picToday;
    forms::PictureBox picCalendar;
    forms::Menu mnuOptions;
    forms::MenuItem& mnuDay;
    forms::MenuItem& mnuGoTo;
    forms::MenuItem& mnuKeys;
    forms::MenuItem& mnuUserDates;
    forms::MenuItem& mnuAddDate;
    forms::MenuItem& mnuShowInTray;
    forms::MenuItem& mnuAbout;

    // --- Window-level objects ------------------------------------------
    int16_t nFlatCtl = 0;
    // The 42 day objects of the shown month; nullptr before preparation.
    std::shared_ptr<engine::DayGrid> ColObjLichLoad;
    // The grid the next load fills (the one shown before the last load).
    std::shared_ptr<engine::DayGrid> spareGrid_;
    bool flagSetNam = false;
    // True while the program itself changes the month selector's selection.
    bool flagSetThang = false;
    // True once a span box's text has changed and the span is not applied yet.
    bool flagGHNam = false;
    // Months loaded since the window was created (calls of LoadObjLich).
    int32_t LoadCount = 0;
    // The events of the 42 days shown (festivals, holidays, solar terms, the
    // user's dates), looked up once per load from the lists the year cache
    // keeps with its years.
    events::GridEvents DayEvents;

    // --- Month view state ----------------------------------------------
    int32_t NamDCurr = 0;
    int32_t ThangDCurr = 0;
    std::array<NgayREC, 43> ListNgayREC{};  // entries 1 to 42
    float CellWidth = 0;
    float CellHeight = 0;
    int32_t SizeMode = 0;
    int16_t IndexFocus = 0;
    int16_t IndexToday = 0;
    int16_t flagFocus = 0;
    int32_t IndexHover = 0;
    int32_t RowHover = 0;
    int32_t ColHover = 0;

    // --- Slider state ---------------------------------------------------
    float mTuNam = 0;
    float mDenNam = 0;
    float mSoNam = 0;

    // --- Preparation, pop-up menu and close (shell/frm_calendar.cpp) -------
    void InitFormLoad();
    void OnUnload(int& cancel);
    void OnPicCalendarMouseUp(int button, int shift, double x, double y);
    void OnMnuAboutClick();

    // --- Month model: load and draw a month (view/month_view.cpp) ----------
    void LoadObjLich(int32_t mNamDL, const int32_t& mThangDL, int16_t& IndexNew);
    void DrawNgay();
    void LoadDayEvents();
    // Finds today's cell in the loaded grid (IndexToday, 0 when another month
    // is shown) and moves the cells' today mark to it.
    void MarkToday();

    // --- Today while the program runs (shell/new_day.cpp) -------------------
    // Takes the system date as today when it is not the day the window took
    // last: objToday, the year list, the today cell and the banner follow.
    void TakeToday();
    // Arms the check of the date for the next local midnight.
    void WatchMidnight();

    // --- Grid frame, cell places and Paint (view/frame.cpp) ----------------
    int16_t DrawCalendar();
    void TinhNgayREC();
    double TinhLeftNgay(int32_t i) const;
    double TinhTopNgay(int32_t i) const;
    void OnPaint();

    // --- Day cells and the focus marker (view/cells.cpp) -------------------
    void PrintNgay(int16_t index, const double& TextColor);
    void FillNgay(int16_t index, uint8_t Focused);
    void DrawFocusDay(int16_t mIndexFocus);
    // The events of cell index (1 to 42) in their order; none for a blank cell.
    std::span<const events::DayEvent> EventsOf(int16_t index) const;
    // The pixels of cell index's fill (1 to 42), right and bottom exclusive.
    RECT CellRect(int16_t index) const;
    // The colour a cell is filled in: today's dark red, the selected look's
    // highlight or the grid's ground, each as the contrast floor draws it.
    COLORREF CellFill(int16_t index, bool selected) const;
    void OnPicCalendarLostFocus();

    // --- Date banner (view/banner.cpp) -------------------------------------
    void DrawToday();
    // The banner's bold part and the rest, as drawn.
    std::pair<std::string, std::string> BannerTexts() const;

    // --- Layout and display scale (view/layout.cpp) ------------------------
    void OnResize();
    void OnPicCalendarNenResize();
    void OnPicCalendarResize();
    bool WeekdayNamesFit(int32_t mode);
    void OnPicProgressResize();
    void OnPicProgressLostFocus();
    void OnDpiChanged();

    // --- Day tooltips (view/tooltips.cpp) -----------------------------------
    // The grid's tooltip, created at its first use.
    winsvc::clsToolTip& objToolTip();
    void SetupToolTip();
    void ReleaseToolTip();
    void FillTootipREC(int16_t mID);
    void OnPicCalendarMouseMove(int button, int shift, double x, double y);

    // --- Flat look of the selectors and the banner (shell/flat_look.cpp) ----
    // Entries 1 to nFlatCtl.
    std::array<std::unique_ptr<winsvc::clsFlatControl>, 4> FlatCtl;
    void AttachFlatLook();
    void ReleaseFlatLook();

    // --- Year and month selectors (nav/selectors.cpp) -----------------------
    void FillSelectors();
    void SelectCurrentMonth();
    void OnCboNamChange();
    void OnCboNamClick();
    void OnCboNamKeyDown(int& KeyCode, int Shift);
    void OnCboNamKeyPress(int& KeyAscii);
    void OnCboNamLostFocus();
    void OnCboThangChange();
    void OnCboThangClick();
    void OnCboThangKeyDown(int& KeyCode, int Shift);
    void OnCboThangKeyPress(int& KeyAscii);
    void OnCboThangLostFocus();
    // Puts the shown month back into a selector that names another month or
    // none, without loading.
    void SyncSelectors();

    // --- Year span boxes (nav/span.cpp) -------------------------------------
    void OnTxtTuNamChange();
    void OnTxtTuNamGotFocus();
    void OnTxtTuNamKeyDown(int& KeyCode, int Shift);
    void OnTxtTuNamKeyPress(int& KeyAscii);
    void OnTxtTuNamLostFocus();
    void OnTxtDenNamChange();
    void OnTxtDenNamGotFocus();
    void OnTxtDenNamKeyDown(int& KeyCode, int Shift);
    void OnTxtDenNamKeyPress(int& KeyAscii);
    void OnTxtDenNamLostFocus();
    // Applies the span of the two boxes to the year list.
    void ApplyGHNam();
    // Moves the span around year y and selects y in the refilled list.
    void CenterGHNam(int32_t y);

    // --- Year-span slider (nav/slider.cpp) ----------------------------------
    float mXDown = 0;
    bool flagDragMin = false;
    bool flagDragMax = false;
    bool flagDragSel = false;
    // The slider's three areas; a place of ShowProgress (kSliderNone leaves
    // the pointer alone).
    enum SliderArea : uint8_t { kSliderNone = 0, kSliderMin = 1, kSliderBar = 2, kSliderMax = 3 };
    void ShowProgress(uint8_t place);
    void DrawProgress(int32_t first, int32_t last);
    double HandleOffset(const forms::ImageArea& g) const;
    void OnPicGHNamMouseDown(int button, int shift, double x, double y);
    void OnTxtTuNamMouseDown(int button, int shift, double x, double y);
    void OnTxtDenNamMouseDown(int button, int shift, double x, double y);
    void OnTxtDauCachMouseDown(int button, int shift, double x, double y);
    void OnImgSelLengMouseDown(int button, int shift, double x, double y);
    void OnImgSelLengMouseMove(int button, int shift, double x, double y);
    void OnImgSelLengMouseUp(int button, int shift, double x, double y);
    void OnImgMinMouseDown(int button, int shift, double x, double y);
    void OnImgMinMouseMove(int button, int shift, double x, double y);
    void OnImgMinMouseUp(int button, int shift, double x, double y);
    void OnImgMaxMouseDown(int button, int shift, double x, double y);
    void OnImgMaxMouseMove(int button, int shift, double x, double y);
    void OnImgMaxMouseUp(int button, int shift, double x, double y);

    // --- Day selection by keys and mouse (nav/day_selection.cpp) -----------
    void OnKeyDown(int& KeyCode, int Shift);
    void OnPicTodayMouseDown(int button, int shift, double x, double y);
    void OnPicCalendarGotFocus();
    void OnPicCalendarMouseDown(int button, int shift, double x, double y);
    // Makes cell IndexHover the focus day.
    void SelectNgay();
    // Loads month `month` of `year` with day `day` of it as the focus day and
    // brings the month selector along, and the year selector (with the span
    // when the year lies outside it) where `yearMayChange`; the grid takes
    // the focus.
    void ShowFocusMonth(int32_t year, int32_t month, int32_t day, bool yearMayChange);
    // Draws the focus day selected (over a plain redraw of the cells).
    void ShowFocusDay();
    // The cell at (x, y) of the grid, 1 to 42, or 0 (no cell there).
    int32_t CellAt(double x, double y) const;

    // --- Go to a date, copy a day, the keys list (nav/goto.cpp) ---------------
    // Shows the day year-month-day (solar) as the focus day, as a click on it
    // would in its month.
    void GoToDay(int32_t year, int32_t month, int32_t day);
    // The "Đến ngày" dialog; the grid has the focus when it is closed.
    void OnMnuGoToClick();
    // The list of keys; the grid has the focus when it is closed.
    void OnMnuKeysClick();
    // The focus day as its tooltip tells it: title, then each line of the
    // text, one per line (TCVN3); empty without a focus day.
    std::string FocusDayText() const;
    // Puts FocusDayText on the clipboard as Unicode.
    void CopyFocusDay();

    // --- The day's almanac window (view/day_window_host.cpp) -----------------
    // Opens the "Xem ngày" window on the focus day, or gives it the keyboard
    // when it is open already.
    void ShowDayWindow();
    // The pop-up menu's entry: the day under the menu becomes the focus day
    // first.
    void OnMnuDayClick();
    // A double click on a day of the month shown opens the window on it.
    void OnPicCalendarDblClick();
    // The open window shows the focus day (nothing when it is closed).
    void FollowFocusDay();
    // Closes the window; true when it was open.
    bool CloseDayWindow();
    // The window while it is open, else nullptr.
    forms::Form* DayWindow() const noexcept;

    // --- Screen-reader access (view/accessible.cpp) -------------------------
    void AttachAccessibility();
    // Raises the focus and selection events of a new focus day.
    void NotifyFocusDay();
    // Raises the value event of a new span on the slider.
    void NotifySpan();

    // --- The user's own dates on the grid (view/user_date_marks.cpp) --------
    // The dates the grid marks, through the events of the days (nullptr:
    // none); the shown month is marked again at once.
    void UserDates(std::shared_ptr<const std::vector<userdates::UserDate>> dates);

    // --- The user's dates: dialog, pop-up entries, reminder (shell/user_dates_menu.cpp; the
    // dialogs, the book and the reminder themselves are in userdates_win/)
    // Where the user's dates are kept; the grid marks them from now on.
    void AttachDateBook(std::unique_ptr<userdates_win::DateBook> book);
    userdates_win::DateBook* Book() const noexcept { return dateBook_.get(); }
    // Opens the dialog of the user's dates (with `add`, the form of a new
    // date in it at once); the grid has the focus again afterwards.
    void ShowUserDates(const userdates::UserDate* add = nullptr);
    void OnMnuUserDatesClick();
    void OnMnuAddDateClick();
    // At start: a balloon over the banner names the user's dates of the next
    // days (as many as the book says; none when it says 0).
    void ShowReminder();
    // Hides the reminder's balloon; true when it was showing.
    bool DismissReminder();
    userdates_win::ReminderBalloon* Reminder() const noexcept { return reminder_.get(); }

    // --- Living in the notification area, and the window's settings
    // between runs (shell/tray_link.cpp, shell/window_settings.cpp) ---------
    // Where the window keeps its settings (none until given: nothing is
    // read or written).
    void UseSettingsFile(std::wstring path) { settingsPath_ = std::move(path); }
    const std::wstring& SettingsFile() const noexcept { return settingsPath_; }
    // Takes the saved span and size before InitFormLoad, and the saved place
    // where it lies on a monitor; what is missing or unusable stays as the
    // window starts without settings.
    void TakeSettings(const WindowSettings& saved);
    // Writes the window's place, size and span into the settings file.
    void SaveWindowSettings();
    // The service of the notification-area icon (its hidden window also
    // answers a second copy of the program); the icon shows while `on`.
    void AttachTray(std::unique_ptr<tray::TrayIcon> service, bool on);
    tray::TrayIcon* Tray() const noexcept { return tray_.get(); }
    bool TrayOn() const noexcept { return trayOn_; }
    // Switches the icon on or off and keeps the choice in the settings file.
    void TrayOn(bool on);
    // Shows the window (restored, in front, the grid focused).
    void ShowFromTray();
    // Hides the window, the program staying in the notification area.
    void HideToTray();
    // Ends the program from the icon's menu, with the window's usual close.
    void ExitProgram();
    // A click on the icon: shows the window, or hides it when it is in front.
    void OnTraySelect();
    // The icon's menu at `at` (screen pixels).
    void OnTrayMenu(POINT at);
    void OnMnuShowInTrayClick();
    // Draws the icon and its tip for today again.
    void UpdateTrayIcon();
    // The icon's tip: today in both calendars, then the nearest festival and
    // user's date within the reminder's days (UTF-16, uncut).
    std::wstring TrayTip();
    // A new day was taken: the icon follows and, when it shows, brings the
    // reminder again.
    void OnNewDay();
    // Opens the day's almanac window on today (set by the window's
    // preparation); the icon's menu offers "Xem ngày hôm nay..." while it is
    // set.
    std::function<void()> ShowTodayAlmanac;

private:
    std::unique_ptr<userdates_win::DateBook> dateBook_;
    std::unique_ptr<userdates_win::ReminderBalloon> reminder_;
    int16_t menuCell_ = 0;  // the cell under the pop-up menu while it is open
    std::shared_ptr<const std::vector<userdates::UserDate>> userDates_;
    // The user's dates as a filler of the year cache's events, registered
    // while the window has dates and is loaded.
    std::unique_ptr<engine::EventFiller> userDateFiller_;
    void DetachUserDates();

    // Slider internals (nav/slider.cpp).
    void PlaceSliderAreas(bool placeMin, bool placeMax);
    void SliderMouseDown(bool& flag, double x);
    void SliderMouseMove(SliderArea which, bool dragging, double x);
    void SliderMouseUp(SliderArea which, bool& flag);

    std::unique_ptr<winsvc::clsToolTip> objToolTip_;
    std::unique_ptr<forms::Form, DayWindowDeleter> dayWindow_;
    // The day the window took as today last, and the timer of the next
    // midnight's check.
    forms::Date todayTaken_;
    forms::Timer midnight_;
    uint64_t progressDrawings_ = 0;  // DrawProgress calls so far
    // The notification area (shell/tray_link.cpp).
    struct FrontWatch final : forms::MessageWatch {
        DWORD leftAt = 0;  // when the window last stopped being the active one
        bool Watch(forms::WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                   LRESULT& result) override;
    };
    std::unique_ptr<tray::TrayIcon> tray_;
    bool trayOn_ = false;
    bool exiting_ = false;
    FrontWatch frontWatch_;
    std::wstring settingsPath_;
    // Last, so that it lets go of the controls' windows before they go.
    std::unique_ptr<CalendarAccessibility, CalendarAccessibilityDeleter> access_;

    // The control tree and its reactions (shell/frm_calendar.cpp).
    void BuildControls();
    void BindEvents();
};

using engine::CellKey;
// Gives a tooltip the look of the day grid's tips (view/tooltips.cpp).
void SetUpDayTips(winsvc::clsToolTip& tip);
// A day's tooltip: its text (two lines, then one per event of the day) and
// its title; empty for a blank cell.
std::string DayTipText(const engine::GridDay& d, std::span<const events::DayEvent> dayEvents = {});
std::string DayTipTitle(const engine::GridDay& d);
// Gives a window a thin one-pixel sunken edge in place of a client edge.
void SetThinEdge(HWND hWnd);
// Makes the list of a combo box drop nHeight pixels from the control's top;
// the control keeps its place and width.
void SetComboDropHeight(forms::ComboBox& cbo, int16_t nHeight);

}  // namespace shell
