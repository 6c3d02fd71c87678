#include "forms/combo_box.h"

#include "base/errors.h"

namespace forms {
namespace {

constexpr UINT_PTR kEditPart = 1;
constexpr int kInitialDropHeight = 200;

}  // namespace

ComboBox::ComboBox(Container& parent, const FontDesc* font) : WindowControl(parent, font) {
    RECT rc = InitialRect();
    rc.bottom = rc.top + kInitialDropHeight;
    dropHeight_ = givenDrop_ = kInitialDropHeight;
    CreateSystem("COMBOBOX", 0,
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL |
                     CBS_NOINTEGRALHEIGHT,
                 rc, parent.ContainerWindow(), "");
    if (hWnd()) {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(hWnd(), &info)) {
            edit_ = info.hwndItem;
            list_ = info.hwndList;
        }
        if (!edit_) edit_ = GetWindow(hWnd(), GW_CHILD);
        if (edit_) {
            partWindows_.push_back(edit_);
            SubclassPart(edit_, kEditPart);
        }
    }
    Created();
}

void ComboBox::SetGeometry(const Geometry& g) {
    if (g.Width < 0 || g.Height < 0) throw base::InvalidPropertyValue();
    Geometry keep = g;
    // The window height of a drop-down combo box is how far its list drops.
    // Once the box has been given that height it keeps it through moves and
    // sizes that give the box its own height: asked for the list's height,
    // it would take its own back at once with a second move of itself, its
    // edit field and its list.
    if (Parent() && hWnd()) {
        int height = dropHeight_;
        if (dropHeight_ == givenDrop_) {
            RECT rc = {};
            GetWindowRect(hWnd(), &rc);
            height = rc.bottom - rc.top;
        }
        keep.Height = height * Parent()->UnitsPerPixelY();
    }
    WindowControl::SetGeometry(keep);
}

int ComboBox::DropHeight() const { return dropHeight_; }

void ComboBox::DpiChanged(int oldDpi, int newDpi) {
    dropHeight_ = MulDiv(dropHeight_, newDpi, oldDpi);
    WindowControl::DpiChanged(oldDpi, newDpi);
    SetGeometry(GetGeometry());
}

// The entries go straight to the list box's own window procedure: the combo
// box would pass each one on with a message of its own, which under Wine is a
// round trip to the window server while the thread has a message hook (the
// tooltip's).  The item data is kept here as well, so that reading it and
// counting the entries need no message at all.
LRESULT ComboBox::ToList(UINT msg, WPARAM wParam, LPARAM lParam) const { return CallProc(list_, msg, wParam, lParam); }

void ComboBox::AddItem(const std::string& text, int index) {
    if (!list_) return;
    const std::wstring wide = ToWide(text, Face());
    LRESULT r;
    if (index < 0) {
        r = ToList(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    } else {
        if (index > ListCount()) throw base::InvalidArgument();
        r = ToList(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str()));
        if (listIndex_ >= index) ++listIndex_;
    }
    if (r < 0) throw base::AppError("Out of memory", 7);
    newIndex_ = static_cast<int>(r);
    data_.insert(data_.begin() + r, 0);
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) throw base::InvalidArgument();
    ItemData(index, 0);  // an entry with item data would be announced to the parent on its way out
    ToList(LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    data_.erase(data_.begin() + index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
}

void ComboBox::Clear() {
    if (!hWnd()) return;
    for (int i = 0; i < ListCount(); ++i)
        if (data_[static_cast<size_t>(i)] != 0) ItemData(i, 0);
    ++quiet_;
    CallProc(hWnd(), CB_RESETCONTENT, 0, 0);
    --quiet_;
    data_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

void ComboBox::ListRedraw(bool on) const { ToList(WM_SETREDRAW, on ? TRUE : FALSE, 0); }

int ComboBox::ListCount() const { return static_cast<int>(data_.size()); }

std::string ComboBox::List(int index) const {
    if (index < 0 || index >= ListCount()) return {};
    const LRESULT n = ToList(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring s(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
    const LRESULT got = ToList(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(got > 0 ? got : 0));
    return FromWide(s, Face());
}

int32_t ComboBox::ItemData(int index) const {
    if (index < 0 || index >= ListCount()) throw base::InvalidArgument();
    return data_[static_cast<size_t>(index)];
}

void ComboBox::ItemData(int index, int32_t data) {
    if (index < 0 || index >= ListCount()) throw base::InvalidArgument();
    ToList(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    data_[static_cast<size_t>(index)] = data;
}

void ComboBox::ListIndex(int index) {
    if (!hWnd()) return;
    if (index < -1 || index >= ListCount()) throw base::InvalidArgument();
    ++quiet_;
    CallProc(hWnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    --quiet_;
    listIndex_ = index;
    known_ = Text();
    RaiseClick();
}

void ComboBox::RaiseClick() {
    if (Click) Click();
}

int ComboBox::FieldLack(const std::string& text) const {
    if (!edit_) return 0;
    const std::wstring wide = ToWide(text, Face());
    const WindowDc dc(edit_);
    const SelectGuard select(dc.get(), reinterpret_cast<HFONT>(SendMessageW(edit_, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc.get(), wide.data(), static_cast<int>(wide.size()), &size);
    const LRESULT margins = SendMessageW(edit_, EM_GETMARGINS, 0, 0);
    RECT client;
    GetClientRect(edit_, &client);
    // One pixel more for the caret after the last letter.
    const int need = size.cx + LOWORD(margins) + HIWORD(margins) + 1;
    return need > client.right ? need - client.right : 0;
}

std::string ComboBox::Text() const {
    return ReadWindowText(hWnd(), Face());
}

void ComboBox::Text(const std::string& text) {
    if (!hWnd() || text == Text()) return;
    ++quiet_;
    WriteWindowText(hWnd(), text, Face());
    --quiet_;
    listIndex_ = -1;
    known_ = Text();
    if (Change) Change();
}

int ComboBox::SelStart() const {
    DWORD start = 0, end = 0;
    if (edit_) CallProc(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

void ComboBox::SelStart(int pos) {
    if (edit_) CallProc(edit_, EM_SETSEL, static_cast<WPARAM>(pos), static_cast<LPARAM>(pos));
}

int ComboBox::SelLength() const {
    DWORD start = 0, end = 0;
    if (edit_) CallProc(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void ComboBox::SelLength(int len) {
    const int start = SelStart();
    if (edit_) CallProc(edit_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + len));
}

bool ComboBox::DroppedDown() const { return hWnd() && CallProc(hWnd(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

bool ComboBox::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg != WM_COMMAND) return WindowControl::OnReflect(msg, wParam, lParam, result);
    result = 0;
    switch (HIWORD(wParam)) {
        case CBN_SELCHANGE: {
            // A pick by the user (mouse, or keys in the list): the edit field
            // takes the entry's text without Change.
            if (quiet_ > 0) return true;
            listIndex_ = static_cast<int>(CallProc(hWnd(), CB_GETCURSEL, 0, 0));
            known_ = listIndex_ >= 0 ? List(listIndex_) : Text();
            RaiseClick();
            return true;
        }
        case CBN_EDITCHANGE: {
            if (quiet_ > 0) return true;
            listIndex_ = -1;
            std::string now = Text();
            if (now == known_) return true;
            known_ = std::move(now);
            if (Change) Change();
            return true;
        }
        default:
            return false;
    }
}

LRESULT ComboBox::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_WINDOWPOSCHANGING:
            // The height given to a drop-down combo box's window, whoever
            // gives it, is how far its list drops; the box itself keeps the
            // height of its edit field.
            if (part == 0) {
                const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
                RECT rc;
                GetWindowRect(hwnd, &rc);
                if (!(pos->flags & SWP_NOSIZE) && pos->cy > rc.bottom - rc.top) dropHeight_ = givenDrop_ = pos->cy;
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
            if (part == 0) {
                LRESULT result = 0;
                if (WindowControl::OnReflect(msg, wParam, lParam, result)) return result;
            }
            break;
        default: {
            LRESULT result = 0;
            if (part == kEditPart && SystemMouse(hwnd, msg, wParam, lParam, result)) return result;
            break;
        }
    }
    return WindowControl::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
