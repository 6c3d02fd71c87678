// Bad input in every input field — letters, blanks, nothing, too many digits,
// zero, a pasted negative number, years out of range, a reversed span: each
// gets the answer the input rules give and nothing else changes.
#include <windows.h>

#include "base/tcvn3.h"
#include "nav_fixture.h"

namespace testwin {
namespace {

class BadInput : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        Start(2026, 6, 8);
    }

    // Replaces the clipboard's text and pastes it into a window.
    static void Paste(HWND target, const char* text) {
        if (!OpenClipboard(nullptr)) return;
        EmptyClipboard();
        const size_t n = strlen(text) + 1;
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, n);
        memcpy(GlobalLock(mem), text, n);
        GlobalUnlock(mem);
        SetClipboardData(CF_TEXT, mem);
        CloseClipboard();
        SendMessageA(target, WM_PASTE, 0, 0);
        Pump();
    }

    void Leave() { Focus(form->picCalendar); }

    // What must hold after any input: the grid shows a real month, the
    // selectors agree with it, the span boxes read as years of the calendar
    // (a pasted text that is not a plain number stays as pasted, as typed
    // text would if the keys had let it through), and no error was reported.
    void ExpectConsistent(const std::string& what) {
        EXPECT_GE(form->NamDCurr, 1) << what;
        EXPECT_LE(form->NamDCurr, 2049) << what;
        EXPECT_GE(form->ThangDCurr, 1) << what;
        EXPECT_LE(form->ThangDCurr, 12) << what;
        EXPECT_EQ(Selected(form->cboThang), form->ThangDCurr) << what;
        for (const std::string& t : {form->txtTuNam.Text(), form->txtDenNam.Text()}) {
            EXPECT_GE(engine::Val(t), 1) << what;
            EXPECT_LE(engine::Val(t), 2049) << what;
        }
        for (const auto& box : platform->Boxes)
            EXPECT_EQ(box.Title, base::tcvn3(u8"Giới hạn chọn năm")) << what << ": " << box.Text;
    }
};

// Inputs that must change nothing at all: refused keys, or values that are
// restored silently when the field is left.
TEST_F(BadInput, YearAndMonthSelectorsRestoreTheShownMonth) {
    struct Case { const char* year; const char* month; int beeps; };
    const Case cases[] = {
        {"abc", "xy", 5},        // letters: refused with a beep each
        {"\b", "\b", 0},         // emptied
        {"999999", "999", 0},    // too many digits: the last four (two) are kept, out of range
        {"0", "0", 0},
        {"2050", "13", 0},
        {"3000", "00", 0},
    };
    for (const Case& c : cases) {
        platform->Beeps = 0;
        const int loads = Loads();
        TypeInto(form->cboNam, c.year);
        Leave();
        TypeInto(form->cboThang, c.month);
        Leave();
        EXPECT_EQ(Shown(), "2026-06") << c.year << " / " << c.month;
        EXPECT_EQ(Loads(), loads) << c.year << " / " << c.month << ": nothing reloads";
        EXPECT_EQ(Selected(form->cboNam), 2026) << c.year;
        EXPECT_EQ(Span(), "1800-2010") << c.year;
        EXPECT_EQ(platform->Beeps, c.beeps) << c.year << " / " << c.month;
        EXPECT_TRUE(platform->Boxes.empty()) << c.year;
        ExpectConsistent(std::string(c.year) + " / " + c.month);
    }
}

TEST_F(BadInput, BlanksOpenTheListAndBeepButChangeNothing) {
    TypeInto(form->cboNam, "  ");
    Leave();
    TypeInto(form->cboThang, " ");
    Leave();
    EXPECT_EQ(Shown(), "2026-06");
    EXPECT_EQ(platform->Beeps, 3);
    ExpectConsistent("blanks");
}

// A pasted text goes through the same reformatting as typed digits; whatever
// year it makes, the window ends in a consistent state without a message.
TEST_F(BadInput, PastedNegativeNumbersAndTextEndConsistent) {
    for (const char* text : {"-5", "-2026", "12ab", "   ", "1e9"}) {
        Focus(form->cboNam);
        SendMessageA(form->cboNam.EditWindow(), EM_SETSEL, 0, -1);
        Paste(form->cboNam.EditWindow(), text);
        Leave();
        ExpectConsistent(std::string("year pasted ") + text);
        Focus(form->txtTuNam);
        SendMessageA(form->txtTuNam.hWnd(), EM_SETSEL, 0, -1);
        Paste(form->txtTuNam.hWnd(), text);
        Leave();
        ExpectConsistent(std::string("first year pasted ") + text);
    }
}

TEST_F(BadInput, SpanBoxesCorrectOutOfRangeValuesAndRefuseAReversedSpan) {
    struct Case { const char *first, *last, *wantSpan; bool warning; };
    const Case cases[] = {
        {"0", "0", "0001-0002", false},        // corrected to the smallest span
        {"3000", "99999", "2048-2049", false}, // the largest
        {"abc", "2010", "2048-2010", true},    // letters refused: the first box keeps 2048, reversed
        {"1990", "1980", "1990-1980", true},   // reversed: refused with the warning
    };
    for (const Case& c : cases) {
        platform->Boxes.clear();
        TypeInto(form->txtTuNam, c.first);
        TypeInto(form->txtDenNam, c.last);
        Leave();
        EXPECT_EQ(Span(), c.wantSpan) << c.first << "-" << c.last;
        EXPECT_EQ(!platform->Boxes.empty(), c.warning) << c.first << "-" << c.last;
        if (c.warning) {
            EXPECT_EQ(platform->Boxes[0].Text, base::tcvn3(u8"Cần nhập năm sau lớn hơn năm trước."));
            EXPECT_EQ(platform->Boxes[0].Style & 0xF0, static_cast<unsigned>(MB_ICONEXCLAMATION));
        }
        EXPECT_EQ(Shown().substr(5), "06") << "the month never changes";
    }
}

}  // namespace
}  // namespace testwin
