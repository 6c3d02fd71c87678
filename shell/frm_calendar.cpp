// The main window's controls, its preparation before it is shown, its pop-up
// menu and its close.
#include "shell/frm_calendar.h"

#include "base/errors.h"
#include "base/rounding.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "forms/fonts.h"
#include "resources/resource_ids.h"
#include "forms/platform.h"
#include "shell/start.h"
#include "userdates_win/user_dates_dialog.h"
#include "winsvc/frm_about.h"

namespace shell {
namespace {

using forms::SystemColor;

constexpr const char* kMsSansSerif = "MS Sans Serif";
// The month names in real Vietnamese Unicode: a TCVN3 font would need the
// soft hyphen's code point for "ư", and an edit field hides that character.
// Tahoma has every Vietnamese letter and is on every Windows since 2000.
constexpr const char* kMonthFace = "Tahoma";

forms::FontDesc FontOf(const char* name, double size) {
    forms::FontDesc f;
    f.Name = name;
    f.Size = size;
    return f;
}

// The fonts the selectors and the span boxes are given below.  They are
// created in them, so that none changes its font afterwards: a combo box
// lays out its window, edit field and list again at every change of font.
const forms::FontDesc kPaneFont = FontOf(kMsSansSerif, 9.75);
const forms::FontDesc kMonthFont = FontOf(kMonthFace, 8.25);

// Places a control by its design position and size in twips, whatever unit
// its container measures in.
void PlaceTwips(forms::Control& c, double left, double top, double width, double height) {
    const forms::Container& p = *c.Parent();
    const double ux = p.UnitsPerPixelX() / forms::TwipsPerPixelX();
    const double uy = p.UnitsPerPixelY() / forms::TwipsPerPixelY();
    c.Move(left * ux, top * uy, width * ux, height * uy);
}

}  // namespace

frmCalendar::frmCalendar()
    : forms::Form(forms::FormStyle{.Sizable = true, .MinButton = true, .MaxButton = false, .ShowInTaskbar = true}),
      picCalendarNen(*this, forms::kScalePixels),
      picControlCLD(picCalendarNen, forms::kScaleTwips),
      cboNam(picControlCLD, &kPaneFont),
      cboThang(picControlCLD, &kMonthFont),
      picGHNam(picControlCLD, forms::kScaleTwips),
      txtTuNam(picGHNam, forms::TextBoxStyle{.Border = false, .Center = true, .Font = &kPaneFont}),
      txtDauCach(picGHNam, forms::TextBoxStyle{.Border = false, .Center = true, .Font = &kPaneFont}),
      txtDenNam(picGHNam, forms::TextBoxStyle{.Border = false, .Center = true, .Font = &kPaneFont}),
      picProgress(picCalendarNen, forms::kScalePixels),
      imgSelLeng(picProgress),
      imgMin(picProgress),
      imgMax(picProgress),
      picToday(picCalendarNen, forms::kScalePixels),
      picCalendar(picCalendarNen, forms::kScalePixels),
      mnuOptions("OptionMenu"),
      // Three groups: the day, going to a day and the keys; the user's dates; About.
      mnuDay(mnuOptions.Add(base::tcvn3(u8"Xem ngày...\tEnter"))),
      mnuGoTo(mnuOptions.Add(base::tcvn3(u8"Đến ngày...\tCtrl+G"))),
      mnuKeys(mnuOptions.Add(base::tcvn3(u8"Các phím và ký hiệu\tF1"))),
      mnuUserDates(mnuOptions.Add(base::tcvn3(u8"Ngày giỗ và ngày kỷ niệm...\tCtrl+K"), true)),
      mnuAddDate(mnuOptions.Add(base::tcvn3(u8"Thêm ngày kỷ niệm vào ngày này...\tInsert"))),
      mnuShowInTray(mnuOptions.Add(base::tcvn3(u8"Hiện ngày âm lịch ở khay hệ thống"), true)),
      mnuAbout(mnuOptions.Add("About Oskadel", true)) {
    // Windows can refuse the window (out of resources, or a clock it cannot
    // work with): there is nothing to build then.
    if (!hWnd()) throw base::AppError("The main window could not be created", 0, "frmCalendar");
    BuildControls();
    BindEvents();
}

frmCalendar::~frmCalendar() {
    if (hWnd()) forms::Unwatch(hWnd(), &frontWatch_);
    DetachUserDates();
}

// The program's year cache outlives the window: the window's dates leave it
// when the window goes, so that they mark no other window's days.
void frmCalendar::DetachUserDates() {
    if (userDateFiller_) YearLayouts().RemoveFiller(userDateFiller_.get());
    userDateFiller_.reset();
}

void frmCalendar::BuildControls() {
    Caption("Oskadel 0001 - 2049");
    BackColor(SystemColor(COLOR_INACTIVECAPTIONTEXT));
    Icon(forms::LoadAppIcon(32), forms::LoadAppIcon(16));
    KeyPreview = true;
    Font(FontOf(forms::kAbcFontFace, 9.75));
    ScaleMode(forms::kScaleTwips);
    Move(0, 0, 5985, 4590);
    CenterOnScreen();

    const HCURSOR hand = forms::LoadAppCursor(IDC_HAND_POINT);

    picCalendarNen.BackColor(SystemColor(COLOR_INACTIVEBORDER));
    PlaceTwips(picCalendarNen, 150, 60, 5565, 4575);

    picControlCLD.BackColor(SystemColor(COLOR_MENU));
    picControlCLD.Font(kPaneFont);
    PlaceTwips(picControlCLD, 0, 0, 3525, 375);

    // The month selector shows its names in Tahoma at the size of the
    // system's dialogs, where the longest name fits its field; the year
    // selector and the span boxes hold digits only and take their
    // container's font, which fits the years in their narrow fields.
    cboNam.Font(picControlCLD.Font());
    cboNam.BackColor(SystemColor(COLOR_CAPTIONTEXT));
    cboNam.ForeColor(kBlue);
    PlaceTwips(cboNam, 3090, 0, 825, 360);
    cboNam.Text("cboNam");

    cboThang.Font(kMonthFont);
    cboThang.BackColor(SystemColor(COLOR_BTNHIGHLIGHT));
    cboThang.ForeColor(kBlue);
    PlaceTwips(cboThang, 2430, 0, 645, 360);
    cboThang.Text("cboThang");

    picGHNam.BackColor(SystemColor(COLOR_HIGHLIGHTTEXT));
    picGHNam.MousePointer(forms::kPointerCustom);
    picGHNam.MouseIcon(hand);
    picGHNam.Font(kPaneFont);
    PlaceTwips(picGHNam, 60, 0, 1245, 330);

    for (forms::TextBox* box : {&txtTuNam, &txtDenNam}) {
        box->Font(picGHNam.Font());
        box->ForeColor(kRed);
        box->MaxLength(5);
        box->MousePointer(forms::kPointerCustom);
        box->MouseIcon(hand);
    }
    txtTuNam.Text("1800");
    PlaceTwips(txtTuNam, 45, 30, 525, 240);
    txtDenNam.Text("2010");
    PlaceTwips(txtDenNam, 675, 30, 525, 240);

    txtDauCach.Font(kPaneFont);
    txtDauCach.ForeColor(kRed);
    txtDauCach.Text("-");
    txtDauCach.Locked(true);
    txtDauCach.Enabled(false);
    txtDauCach.MousePointer(forms::kPointerCustom);
    txtDauCach.MouseIcon(hand);
    PlaceTwips(txtDauCach, 555, 30, 130, 240);

    picProgress.Visible(false);
    picProgress.BackColor(SystemColor(COLOR_WINDOW));
    picProgress.ForeColor(SystemColor(COLOR_WINDOWTEXT));
    picProgress.BorderStyle(1);
    picProgress.Font(FontOf(forms::kAbcFontFace, 8.25));
    PlaceTwips(picProgress, 300, 1350, 3645, 540);

    const HCURSOR split = forms::LoadAppCursor(IDC_SPLIT_LR);
    imgSelLeng.MousePointer(forms::kPointerCustom);
    imgSelLeng.MouseIcon(forms::LoadAppCursor(IDC_HAND_OPEN));
    PlaceTwips(imgSelLeng, 1290, 330, 705, 345);
    imgMin.MousePointer(forms::kPointerCustom);
    imgMin.MouseIcon(split);
    PlaceTwips(imgMin, 1200, 330, 90, 345);
    imgMax.MousePointer(forms::kPointerCustom);
    imgMax.MouseIcon(split);
    PlaceTwips(imgMax, 2010, 330, 90, 345);

    picToday.BackColor(SystemColor(COLOR_ACTIVEBORDER));
    picToday.ForeColor(kDarkRed);
    picToday.GroundText(kDarkRed);
    picToday.Font(FontOf(forms::kAbcFontFace, 8.25));
    picToday.MousePointer(forms::kPointerCustom);
    picToday.MouseIcon(hand);
    PlaceTwips(picToday, 300, 1800, 2445, 270);

    picCalendar.BackColor(SystemColor(COLOR_INFOBK));
    picCalendar.GroundText(kBlack);
    picCalendar.Font(FontOf(forms::kAbcFontFace, 8.25));
    picCalendar.MousePointer(forms::kPointerCustom);
    picCalendar.MouseIcon(hand);
    PlaceTwips(picCalendar, 30, 720, 3405, 1935);

    // Tab visits the selectors left to right, the grid, then the span boxes;
    // the panes, the banner and the slider take the focus only when clicked.
    for (forms::PictureBox* pane : {&picCalendarNen, &picControlCLD, &picGHNam, &picProgress, &picToday})
        pane->TabStop = false;
    cboThang.TabIndex(0);
    cboNam.TabIndex(1);
    picCalendar.TabIndex(2);
    txtTuNam.TabIndex(3);
    txtDenNam.TabIndex(4);
}

void frmCalendar::BindEvents() {
    Resize = [this] { OnResize(); };
    DpiChanged = [this] {
        OnDpiChanged();
        // The notification area's icon is drawn for the new scale.
        if (tray_) tray_->Refresh();
    };
    Paint = [this] { OnPaint(); };
    KeyDown = [this](int& k, int s) { OnKeyDown(k, s); };
    Unload = [this](int& cancel) { OnUnload(cancel); };
    // Midnight, or a clock set by the user, can change the date; the next
    // check comes at the next midnight.
    TimeChange = [this] {
        TakeToday();
        WatchMidnight();
    };
    midnight_.Tick = TimeChange;

    picCalendarNen.Resize = [this] { OnPicCalendarNenResize(); };

    cboNam.Change = [this] { OnCboNamChange(); };
    cboNam.Click = [this] { OnCboNamClick(); };
    cboNam.KeyDown = [this](int& k, int s) { OnCboNamKeyDown(k, s); };
    cboNam.KeyPress = [this](int& k) { OnCboNamKeyPress(k); };
    cboNam.LostFocus = [this] { OnCboNamLostFocus(); };
    cboThang.Change = [this] { OnCboThangChange(); };
    cboThang.Click = [this] { OnCboThangClick(); };
    cboThang.KeyDown = [this](int& k, int s) { OnCboThangKeyDown(k, s); };
    cboThang.KeyPress = [this](int& k) { OnCboThangKeyPress(k); };
    cboThang.LostFocus = [this] { OnCboThangLostFocus(); };

    picGHNam.MouseDown = [this](int b, int s, double x, double y) { OnPicGHNamMouseDown(b, s, x, y); };

    txtTuNam.Change = [this] { OnTxtTuNamChange(); };
    txtTuNam.GotFocus = [this] { OnTxtTuNamGotFocus(); };
    txtTuNam.KeyDown = [this](int& k, int s) { OnTxtTuNamKeyDown(k, s); };
    txtTuNam.KeyPress = [this](int& k) { OnTxtTuNamKeyPress(k); };
    txtTuNam.LostFocus = [this] { OnTxtTuNamLostFocus(); };
    txtTuNam.MouseDown = [this](int b, int s, double x, double y) { OnTxtTuNamMouseDown(b, s, x, y); };
    txtDenNam.Change = [this] { OnTxtDenNamChange(); };
    txtDenNam.GotFocus = [this] { OnTxtDenNamGotFocus(); };
    txtDenNam.KeyDown = [this](int& k, int s) { OnTxtDenNamKeyDown(k, s); };
    txtDenNam.KeyPress = [this](int& k) { OnTxtDenNamKeyPress(k); };
    txtDenNam.LostFocus = [this] { OnTxtDenNamLostFocus(); };
    txtDenNam.MouseDown = [this](int b, int s, double x, double y) { OnTxtDenNamMouseDown(b, s, x, y); };
    txtDauCach.MouseDown = [this](int b, int s, double x, double y) { OnTxtDauCachMouseDown(b, s, x, y); };

    picProgress.LostFocus = [this] { OnPicProgressLostFocus(); };
    picProgress.Resize = [this] { OnPicProgressResize(); };
    imgSelLeng.MouseDown = [this](int b, int s, double x, double y) { OnImgSelLengMouseDown(b, s, x, y); };
    imgSelLeng.MouseMove = [this](int b, int s, double x, double y) { OnImgSelLengMouseMove(b, s, x, y); };
    imgSelLeng.MouseUp = [this](int b, int s, double x, double y) { OnImgSelLengMouseUp(b, s, x, y); };
    imgMin.MouseDown = [this](int b, int s, double x, double y) { OnImgMinMouseDown(b, s, x, y); };
    imgMin.MouseMove = [this](int b, int s, double x, double y) { OnImgMinMouseMove(b, s, x, y); };
    imgMin.MouseUp = [this](int b, int s, double x, double y) { OnImgMinMouseUp(b, s, x, y); };
    imgMax.MouseDown = [this](int b, int s, double x, double y) { OnImgMaxMouseDown(b, s, x, y); };
    imgMax.MouseMove = [this](int b, int s, double x, double y) { OnImgMaxMouseMove(b, s, x, y); };
    imgMax.MouseUp = [this](int b, int s, double x, double y) { OnImgMaxMouseUp(b, s, x, y); };

    picToday.MouseDown = [this](int b, int s, double x, double y) { OnPicTodayMouseDown(b, s, x, y); };

    picCalendar.GotFocus = [this] { OnPicCalendarGotFocus(); };
    picCalendar.LostFocus = [this] { OnPicCalendarLostFocus(); };
    picCalendar.MouseDown = [this](int b, int s, double x, double y) { OnPicCalendarMouseDown(b, s, x, y); };
    picCalendar.MouseMove = [this](int b, int s, double x, double y) { OnPicCalendarMouseMove(b, s, x, y); };
    picCalendar.MouseUp = [this](int b, int s, double x, double y) { OnPicCalendarMouseUp(b, s, x, y); };
    picCalendar.DblClick = [this] { OnPicCalendarDblClick(); };
    picCalendar.Resize = [this] { OnPicCalendarResize(); };

    mnuDay.Click = [this] { OnMnuDayClick(); };
    mnuGoTo.Click = [this] { OnMnuGoToClick(); };
    mnuKeys.Click = [this] { OnMnuKeysClick(); };
    mnuUserDates.Click = [this] { OnMnuUserDatesClick(); };
    mnuAddDate.Click = [this] { OnMnuAddDateClick(); };
    mnuShowInTray.Click = [this] { OnMnuShowInTrayClick(); };
    // The icon's "Xem ngày hôm nay...": today becomes the focus day and its
    // almanac window opens.
    ShowTodayAlmanac = [this] {
        const engine::clsLunarCLD& today = objToday();
        GoToDay(today.YearSC(), today.MonthSC(), today.DaySC());
        ShowDayWindow();
    };
    mnuAbout.Click = [this] { OnMnuAboutClick(); };
}

// Lays the window out, gives the selectors and the banner their flat look,
// fills both selectors, draws the frame and shows the current month, all
// before the window is first shown.  The day tooltips are made at their
// first use (the first pointer move over the grid).  From then on the date
// is checked again at every midnight.
void frmCalendar::InitFormLoad() {
    todayTaken_ = forms::App().Today();
    OnResize();
    AttachFlatLook();
    AttachAccessibility();
    SetThinEdge(picCalendarNen.hWnd());
    SetThinEdge(picGHNam.hWnd());
    FillSelectors();
    DrawCalendar();
    ColObjLichLoad = std::make_shared<engine::DayGrid>();
    SelectCurrentMonth();
    WatchMidnight();
}

// Releases the month before the program ends.  With the icon in the
// notification area, closing the window only hides it; the icon's "Thoát"
// ends the program through here.  The window's place, size and span are
// kept for the next start, and the icon goes.
void frmCalendar::OnUnload(int& cancel) {
    if (trayOn_ && tray_ && !exiting_) {
        cancel = 1;
        HideToTray();
        return;
    }
    SaveWindowSettings();
    if (tray_) tray_->Remove();
    midnight_.Stop();
    ColObjLichLoad.reset();
    spareGrid_.reset();
    DetachUserDates();
    ReleaseToolTip();
    ReleaseFlatLook();
    EndApp();
}

// A right-button release over the grid opens the window's pop-up menu; its
// entry that adds a date takes the day under the pointer, and is greyed
// where there is none.
void frmCalendar::OnPicCalendarMouseUp(int button, int /*shift*/, double x, double y) {
    if (button != forms::kButtonRight) return;
    menuCell_ = static_cast<int16_t>(CellAt(x, y));
    const bool day = menuCell_ != 0 && ColObjLichLoad && menuCell_ <= ColObjLichLoad->Count() &&
                     ColObjLichLoad->Item(menuCell_).DaySC() != 0;
    mnuAddDate.Enabled(day);
    mnuDay.Enabled(day || IndexFocus != 0);
    PopupMenu(mnuOptions);
    menuCell_ = 0;
    mnuAddDate.Enabled(true);
    mnuDay.Enabled(true);
}

// Opens the About dialog, modal, and returns once it is closed.
void frmCalendar::OnMnuAboutClick() {
    winsvc::frmAbout about;
    about.ShowModal(*this);
}

void SetThinEdge(HWND hWnd) {
    if (!hWnd) return;
    LONG ex = GetWindowLongA(hWnd, GWL_EXSTYLE);
    ex &= ~WS_EX_CLIENTEDGE;
    ex |= WS_EX_STATICEDGE;
    SetWindowLongA(hWnd, GWL_EXSTYLE, ex);
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SetComboDropHeight(forms::ComboBox& cbo, int16_t nHeight) {
    const double left = static_cast<double>(base::Nearest(cbo.Left()));
    const double top = static_cast<double>(base::Nearest(cbo.Top()));
    const double width = static_cast<double>(base::Nearest(cbo.Width()));
    const forms::Container& p = *cbo.Parent();
    MoveWindow(cbo.hWnd(), static_cast<int>(base::Nearest(p.XToPixel(left))),
               static_cast<int>(base::Nearest(p.YToPixel(top))),
               static_cast<int>(base::Nearest(width / p.UnitsPerPixelX())), nHeight, TRUE);
    cbo.Move(left, top, width);
}

}  // namespace shell
