// The reactions of the forms layer, driven with real window messages: when
// Click, Change, KeyDown/KeyPress, GotFocus/LostFocus and Unload run, and
// when they must not.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/textnum.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/text_box.h"
#include "test_platform.h"

namespace {

using testwin::Pump;

class FormsReactions : public testing::Test {
protected:
    FormsReactions() {
        form.Move(0, 0, 6000, 4000);
        box.Move(0, 0, 5000, 3000);
        combo.Move(100, 100, 1500, 300);
        text.Move(100, 800, 1500, 300);
        other.Move(100, 1400, 1500, 300);
        for (const char* s : {"Alpha", "Beta", "Gamma"}) combo.AddItem(s);
        for (int i = 0; i < 3; ++i) combo.ItemData(i, 10 * (i + 1));
        // The form stays hidden: focus and keys work the same, and hiding a
        // shown window costs seconds under Wine without a window manager.
        Pump();
    }

    void Type(HWND target, const std::string& chars) {
        for (char c : chars) SendMessageA(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    }

    testwin::PlatformScope platform;
    forms::Form form;
    forms::PictureBox box{form, forms::kScaleTwips};
    forms::ComboBox combo{box};
    forms::TextBox text{box};
    forms::TextBox other{box};
};

TEST_F(FormsReactions, ComboClickRunsInsideTheListIndexAssignment) {
    bool guard = false;
    std::vector<std::pair<bool, int>> clicks;
    int changes = 0;
    combo.Click = [&] { clicks.push_back({guard, combo.ListIndex()}); };
    combo.Change = [&] { ++changes; };

    guard = true;
    combo.ListIndex(1);
    guard = false;

    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks[0].first) << "Click ran after the assignment returned";
    EXPECT_EQ(clicks[0].second, 1);
    EXPECT_EQ(combo.Text(), "Beta");
    EXPECT_EQ(changes, 0) << "selecting an entry must not raise Change";

    // Removing the selection empties the text, still without Change.
    combo.ListIndex(-1);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(FormsReactions, ComboClickHandlerSeesItsOwnNestedSelection) {
    // A Click handler that selects again runs the handler inside itself; the
    // flag raised before the nested assignment is what the nested run sees.
    bool reselecting = false;
    std::vector<bool> seen;
    combo.Click = [&] {
        seen.push_back(reselecting);
        if (!reselecting && combo.ListIndex() == 2) {
            reselecting = true;
            combo.ListIndex(0);
            reselecting = false;
        }
    };
    combo.ListIndex(2);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(combo.ListIndex(), 0);
}

TEST_F(FormsReactions, ComboTypingRaisesChangeAndDeselects) {
    int clicks = 0;
    std::vector<std::string> changes;
    combo.ListIndex(0);
    combo.Click = [&] { ++clicks; };
    combo.Change = [&] { changes.push_back(combo.Text()); };

    combo.SelStart(static_cast<int>(combo.Text().size()));
    Type(combo.EditWindow(), "x");
    EXPECT_EQ(changes, (std::vector<std::string>{"Alphax"}));
    EXPECT_EQ(combo.ListIndex(), -1) << "typing deselects the list";
    EXPECT_EQ(clicks, 0);

    // Backspace deletes: a change too.
    Type(combo.EditWindow(), "\b");
    EXPECT_EQ(changes.back(), "Alpha");
}

TEST_F(FormsReactions, ComboChangeRunsForADifferentProgramText) {
    // The handler pads the text to four digits; writing an already padded
    // text again must not raise Change, so the chain stops.
    std::vector<std::string> changes;
    combo.Change = [&] {
        changes.push_back(combo.Text());
        const std::string padded = engine::FormatPad(static_cast<int64_t>(engine::Val(combo.Text())), 4);
        combo.Text(padded);
    };
    combo.Text("2");
    EXPECT_EQ(changes, (std::vector<std::string>{"2", "0002"}));
    EXPECT_EQ(combo.Text(), "0002");

    changes.clear();
    combo.Text("0002");
    EXPECT_TRUE(changes.empty()) << "the same text again raised Change";

    // Typing goes through the same handler.
    combo.SelStart(4);
    Type(combo.EditWindow(), "0");
    EXPECT_EQ(combo.Text(), "0020");
}

TEST_F(FormsReactions, ComboPickWithTheKeyboardSetsTheTextWithoutChange) {
    combo.ListIndex(0);
    int clicks = 0, changes = 0;
    combo.Click = [&] { ++clicks; };
    combo.Change = [&] { ++changes; };
    combo.SetFocus();
    SendMessageA(combo.EditWindow(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "Beta");
    EXPECT_EQ(changes, 0);
}

TEST_F(FormsReactions, ComboKeyPressCanDiscardACharacter) {
    std::vector<int> keys;
    combo.KeyPress = [&](int& k) {
        keys.push_back(k);
        if (k < '0' || k > '9') k = 0;
    };
    combo.Text("");
    Type(combo.EditWindow(), "1a2");
    EXPECT_EQ(keys, (std::vector<int>{'1', 'a', '2'}));
    EXPECT_EQ(combo.Text(), "12");
}

TEST_F(FormsReactions, FocusReactionsCountTheComboAndItsEditFieldOnce) {
    std::vector<std::string> log;
    combo.GotFocus = [&] { log.push_back("combo got"); };
    combo.LostFocus = [&] { log.push_back("combo lost"); };
    text.GotFocus = [&] { log.push_back("text got"); };
    text.LostFocus = [&] { log.push_back("text lost"); };

    text.SetFocus();
    Pump();
    log.clear();
    combo.SetFocus();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"text lost", "combo got"}));
    EXPECT_TRUE(combo.HasFocus());

    // Inside the combo box: no reaction.
    log.clear();
    SetFocus(combo.EditWindow());
    SetFocus(combo.hWnd());
    Pump();
    EXPECT_TRUE(log.empty());

    text.SetFocus();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"combo lost", "text got"}));
}

TEST_F(FormsReactions, SwitchingToAnotherWindowAndBackRaisesNoFocusReaction) {
    std::vector<std::string> log;
    text.GotFocus = [&] { log.push_back("text got"); };
    text.LostFocus = [&] { log.push_back("text lost"); };
    text.SetFocus();
    Pump();
    ASSERT_EQ(log, (std::vector<std::string>{"text got"}));

    forms::Form elsewhere;
    forms::TextBox field{elsewhere};
    field.SetFocus();
    Pump();
    text.SetFocus();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"text got"}));

    // Within the form the reactions run again.
    other.SetFocus();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"text got", "text lost"}));
}

TEST_F(FormsReactions, FocusReactionsMayMoveTheFocusThemselves) {
    // A LostFocus handler that sends the focus elsewhere wins over the
    // focus change that caused it.
    text.LostFocus = [&] { other.SetFocus(); };
    text.SetFocus();
    Pump();
    combo.SetFocus();
    Pump();
    EXPECT_TRUE(other.HasFocus());
}

TEST_F(FormsReactions, KeyPreviewGivesTheFormTheKeyFirst) {
    std::vector<std::string> log;
    form.KeyPreview = true;
    int swallow = 0;
    form.KeyDown = [&](int& k, int shift) {
        log.push_back(testwin::Cat("form ", k, "/", shift));
        if (k == swallow) k = 0;
    };
    combo.KeyDown = [&](int& k, int) { log.push_back(testwin::Cat("combo ", k)); };
    text.KeyDown = [&](int& k, int) { log.push_back(testwin::Cat("text ", k)); };

    SendMessageA(combo.EditWindow(), WM_KEYDOWN, VK_NEXT, 1);
    SendMessageA(text.hWnd(), WM_KEYDOWN, VK_HOME, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"form 34/0", "combo 34", "form 36/0", "text 36"}));

    // A key the form discards never reaches the control.
    log.clear();
    swallow = VK_ESCAPE;
    SendMessageA(text.hWnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"form 27/0"}));

    // Without key preview the form does not see a control's keys.
    log.clear();
    form.KeyPreview = false;
    SendMessageA(text.hWnd(), WM_KEYDOWN, VK_END, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"text 35"}));
}

TEST_F(FormsReactions, TabMovesTheFocusInCreationOrderSkippingDisabledControls) {
    box.TabStop = false;
    text.Enabled(false);
    combo.SetFocus();
    SendMessageA(combo.EditWindow(), WM_KEYDOWN, VK_TAB, 1);
    EXPECT_TRUE(other.HasFocus());
    SendMessageA(other.hWnd(), WM_KEYDOWN, VK_TAB, 1);
    EXPECT_TRUE(combo.HasFocus()) << "the order wraps around";

    // The platform's Tab keystroke goes the same way.
    forms::App().SendTab();
    EXPECT_TRUE(other.HasFocus());
}

TEST_F(FormsReactions, TextBoxChangeRunsForEditsAndDifferentTextsOnly) {
    std::vector<std::string> changes;
    text.Change = [&] { changes.push_back(text.Text()); };
    text.Text("1800");
    text.Text("1800");
    EXPECT_EQ(changes, (std::vector<std::string>{"1800"}));

    text.SelStart(4);
    Type(text.hWnd(), "5");
    EXPECT_EQ(changes.back(), "18005");

    // At most MaxLength characters are taken by typing.
    text.MaxLength(5);
    Type(text.hWnd(), "6");
    EXPECT_EQ(text.Text(), "18005");
    EXPECT_EQ(changes.size(), 2u);

    // A locked box takes no typing.
    text.Locked(true);
    text.SelStart(0);
    Type(text.hWnd(), "\b9");
    EXPECT_EQ(text.Text(), "18005");
}

TEST_F(FormsReactions, SelStartAndSelLengthFollowTheCaret) {
    text.Text("2015");
    text.SelStart(1);
    text.SelLength(2);
    EXPECT_EQ(text.SelStart(), 1);
    EXPECT_EQ(text.SelLength(), 2);
    combo.Text("0030");
    combo.SelStart(4);
    EXPECT_EQ(combo.SelStart(), 4);
    EXPECT_EQ(combo.SelLength(), 0);
}

// A watch sees a window's messages (the control's own window or a part of it)
// before the control does; what it answers is the message's result, what it
// lets pass the control handles as before.  It may let go at the window's end.
TEST_F(FormsReactions, AWatchSeesTheMessagesFirstAndMayAnswerThem) {
    struct Watcher final : forms::MessageWatch {
        std::vector<UINT> seen;
        bool Watch(forms::WatchChain&, HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) override {
            seen.push_back(msg);
            if (msg == WM_NCDESTROY) forms::Unwatch(hwnd, this);
            if (msg != WM_APP) return false;
            result = 42;
            return true;
        }
    } onEdit, onText;
    forms::Watch(combo.EditWindow(), &onEdit);
    forms::Watch(text.hWnd(), &onText);

    EXPECT_EQ(SendMessageA(combo.EditWindow(), WM_APP, 0, 0), 42);
    EXPECT_EQ(onEdit.seen, std::vector<UINT>{WM_APP});
    EXPECT_TRUE(onText.seen.empty()) << "a watch sees its own window only";

    int changes = 0;
    text.Change = [&] { ++changes; };
    Type(text.hWnd(), "7");
    EXPECT_EQ(text.Text(), "7") << "what the watch lets pass reaches the control";
    EXPECT_EQ(changes, 1);
    EXPECT_NE(std::find(onText.seen.begin(), onText.seen.end(), UINT{WM_CHAR}), onText.seen.end());

    DestroyWindow(text.hWnd());
    EXPECT_EQ(onText.seen.back(), UINT{WM_NCDESTROY});
    forms::Unwatch(combo.EditWindow(), &onEdit);
    onEdit.seen.clear();
    SendMessageA(combo.EditWindow(), WM_APP, 0, 0);
    EXPECT_TRUE(onEdit.seen.empty());
}

// A control may be created in a font of its own instead of the form's; giving
// a control the font it already has sends it nothing (a combo box would lay
// out its window, edit field and list again).
TEST(FormsFonts, AControlCreatedInItsFontKeepsItWithoutAnotherChange) {
    struct FontChanges final : forms::MessageWatch {
        int count = 0;
        bool Watch(forms::WatchChain&, HWND, UINT msg, WPARAM, LPARAM, LRESULT&) override {
            if (msg == WM_SETFONT) ++count;
            return false;
        }
    };
    const auto faceOf = [](HWND hwnd) {
        LOGFONTW lf = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        return std::wstring(lf.lfFaceName);
    };
    testwin::PlatformScope platform;
    forms::Form form;
    forms::PictureBox box{form, forms::kScaleTwips};
    forms::FontDesc tahoma;
    tahoma.Name = "Tahoma";
    tahoma.Size = 9;
    forms::ComboBox combo{box, &tahoma};
    forms::TextBox text{box, forms::TextBoxStyle{.Font = &tahoma}};
    forms::TextBox plain{box};
    EXPECT_EQ(faceOf(combo.hWnd()), L"Tahoma");
    EXPECT_EQ(faceOf(text.hWnd()), L"Tahoma");
    EXPECT_EQ(plain.Font(), form.Font()) << "without one, the form's font";

    FontChanges onCombo, onText;
    forms::Watch(combo.hWnd(), &onCombo);
    forms::Watch(text.hWnd(), &onText);
    combo.Font(tahoma);
    text.Font(tahoma);
    EXPECT_EQ(onCombo.count, 0);
    EXPECT_EQ(onText.count, 0);
    forms::FontDesc bigger = tahoma;
    bigger.Size = 12;
    combo.Font(bigger);
    EXPECT_EQ(onCombo.count, 1) << "a different font is applied";
    forms::Unwatch(combo.hWnd(), &onCombo);
    forms::Unwatch(text.hWnd(), &onText);
}

TEST(FormsUnload, ClosingRunsUnloadOnceAndDestroysTheWindows) {
    testwin::PlatformScope platform;
    const size_t before = forms::Forms().size();
    forms::Form form;
    forms::PictureBox box{form};
    ASSERT_EQ(forms::Forms().size(), before + 1);
    HWND formWindow = form.hWnd();
    HWND boxWindow = box.hWnd();

    int unloads = 0;
    form.Unload = [&](int& cancel) {
        ++unloads;
        // Unloading the form again from inside its own unload does nothing.
        forms::UnloadForm(form);
        EXPECT_TRUE(IsWindow(formWindow));
        cancel = unloads == 1 ? 1 : 0;
    };
    SendMessageA(formWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(form.Loaded()) << "a cancelled unload keeps the form";

    SendMessageA(formWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(unloads, 2);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(IsWindow(formWindow));
    EXPECT_FALSE(IsWindow(boxWindow));
    EXPECT_EQ(box.hWnd(), nullptr);
    EXPECT_EQ(forms::Window::FromHandle(formWindow), nullptr);
    EXPECT_EQ(forms::Forms().size(), before);
    if (before == 0) {
        EXPECT_EQ(platform->AllUnloaded, 1);
    }
}

TEST(FormsDialog, EscapeAndEnterClickTheCancelAndDefaultButtonsFromAnyControl) {
    testwin::PlatformScope platform;
    forms::Form form{
        forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}};
    forms::Frame frame{form};
    forms::TextBox text{frame};
    forms::Button close{form};
    forms::Button ok{form};
    close.Cancel = true;
    ok.Default = true;
    int closes = 0, oks = 0;
    close.Click = [&] { ++closes; };
    ok.Click = [&] { ++oks; };
    SendMessageA(text.hWnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    SendMessageA(close.hWnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    SendMessageA(text.hWnd(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(oks, 1);
    // A real button press clicks too.
    SendMessageA(close.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(close.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(closes, 3);
}

// As in Windows' dialogs: Enter presses the push button that has the focus,
// and the default button (which the form names to DM_GETDEFID) only when the
// focus is on no push button; a form without a default button does nothing
// then.  DM_SETDEFID names another.
TEST(FormsDialog, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    testwin::PlatformScope platform;
    forms::Form form{
        forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}};
    forms::TextBox text{form};
    forms::CheckBox check{form};
    forms::Button ok{form};
    forms::Button cancel{form};
    forms::Button other{form};
    ok.Default = true;
    cancel.Cancel = true;
    std::string pressed;
    ok.Click = [&] { pressed += "ok "; };
    cancel.Click = [&] { pressed += "cancel "; };
    other.Click = [&] { pressed += "other "; };
    for (HWND h : {cancel.hWnd(), other.hWnd(), text.hWnd(), check.hWnd(), ok.hWnd()}) {
        SetFocus(h);
        SendMessageA(h, WM_KEYDOWN, VK_RETURN, 1);
    }
    EXPECT_EQ(pressed, "cancel other ok ok ok ");
    EXPECT_FALSE(check.Value()) << "Enter does not toggle a check box";

    EXPECT_EQ(SendMessageA(form.hWnd(), DM_GETDEFID, 0, 0), MAKELRESULT(GetDlgCtrlID(ok.hWnd()), DC_HASDEFID));
    SendMessageA(form.hWnd(), DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(other.hWnd())), 0);
    EXPECT_FALSE(ok.Default);
    pressed.clear();
    SetFocus(text.hWnd());
    SendMessageA(text.hWnd(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(pressed, "other ");

    other.Default = false;
    pressed.clear();
    SendMessageA(text.hWnd(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(pressed, "") << "no default button: Enter in a field presses nothing";
    EXPECT_EQ(SendMessageA(form.hWnd(), DM_GETDEFID, 0, 0), 0);
}

// A field reached by Tab (either way) or by its label's access key has its
// whole text selected, so that typing replaces it even in a full field; a
// click places the caret and selects nothing.
TEST(FormsDialog, TabOrAccessKeyIntoAFieldSelectsItsText) {
    testwin::PlatformScope platform;
    forms::Form form{
        forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}};
    forms::Button before{form};
    forms::Label label{form};
    forms::TextBox day{form};
    forms::Button after{form};
    label.Caption("N&gay:");
    day.Move(1000, 0, 1200, 315);
    day.MaxLength(2);
    day.Text("14");
    const auto selected = [&] { return std::pair(day.SelStart(), day.SelLength()); };

    SetFocus(before.hWnd());
    SendMessageA(before.hWnd(), WM_KEYDOWN, VK_TAB, 1);
    ASSERT_EQ(GetFocus(), day.hWnd());
    EXPECT_EQ(selected(), std::pair(0, 2)) << "Tab";
    SendMessageA(day.hWnd(), WM_CHAR, '7', 1);
    EXPECT_EQ(day.Text(), "7") << "typing replaces the selected text";

    day.Text("14");
    day.SelStart(2);
    {
        // Shift+Tab from the button after the field.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        SetFocus(after.hWnd());
        SendMessageA(after.hWnd(), WM_KEYDOWN, VK_TAB, 1);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
    ASSERT_EQ(GetFocus(), day.hWnd());
    EXPECT_EQ(selected(), std::pair(0, 2)) << "Shift+Tab";

    day.SelStart(1);
    SetFocus(before.hWnd());
    SendMessageW(before.hWnd(), WM_SYSCHAR, L'g', 1 << 29);
    ASSERT_EQ(GetFocus(), day.hWnd());
    EXPECT_EQ(selected(), std::pair(0, 2)) << "access key";

    day.SelStart(1);
    SetFocus(before.hWnd());
    SendMessageA(day.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
    SendMessageA(day.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(1, 5));
    ASSERT_EQ(GetFocus(), day.hWnd());
    EXPECT_EQ(selected().second, 0) << "a click";
}

TEST(FormsDialog, LabelsSizeThemselvesToTheirTextAndReportClicks) {
    testwin::PlatformScope platform;
    forms::Form form;
    forms::Label label{form};
    forms::FontDesc font;
    font.Name = "Tahoma";
    font.Size = 9.75;
    font.Underline = true;
    label.Font(font);
    label.AutoSize(true);
    label.Caption("someone@example.org");
    const double wide = label.Width();
    label.Caption("x");
    EXPECT_LT(label.Width(), wide / 5);
    EXPECT_GT(label.Width(), 0);

    int clicks = 0;
    label.Click = [&] { ++clicks; };
    SendMessageA(label.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    SendMessageA(label.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(clicks, 1);
}

TEST(FormsDialog, AModalShowReturnsOnceTheFormIsUnloadedWithTheOtherFormsDisabledMeanwhile) {
    testwin::PlatformScope platform;
    forms::Form owner;
    forms::Form dialog{
        forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}};
    bool ownerEnabledInside = true;
    HWND ownerInside = nullptr;
    dialog.Unload = [&](int&) {
        ownerEnabledInside = IsWindowEnabled(owner.hWnd()) != FALSE;
        ownerInside = GetWindow(dialog.hWnd(), GW_OWNER);
    };
    PostMessageA(dialog.hWnd(), WM_CLOSE, 0, 0);
    dialog.Show(true, &owner);
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(ownerInside, owner.hWnd()) << "the modal form is owned";
    EXPECT_TRUE(IsWindowEnabled(owner.hWnd()));
    const LONG_PTR style = GetWindowLongPtrA(owner.hWnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
}

}  // namespace
