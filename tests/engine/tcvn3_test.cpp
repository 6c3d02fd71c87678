// TCVN3 text: the byte table against TCVN 5712:1993 as glibc's charmap
// TCVN5712-1 gives it, in both directions and through both Unicode forms.
#include <gtest/gtest.h>

#include <string>

#include "base/tcvn3.h"

namespace {

// One row of the table: a single TCVN3 byte and the one UTF-16 unit it stands for, so every letter
// of the set fits one char16_t.
struct Letter {
    unsigned char byte;
    char16_t unicode;
};

// The 75 positions of the VN3 set (TCVN3): no-break space, seven capitals,
// 67 lowercase letters.  Written out from the standard's table, not from the
// code under test.
constexpr Letter kVn3[] = {
    {0xA0, 0x00A0}, {0xA1, 0x0102}, {0xA2, 0x00C2}, {0xA3, 0x00CA}, {0xA4, 0x00D4}, {0xA5, 0x01A0},
    {0xA6, 0x01AF}, {0xA7, 0x0110}, {0xA8, 0x0103}, {0xA9, 0x00E2}, {0xAA, 0x00EA}, {0xAB, 0x00F4},
    {0xAC, 0x01A1}, {0xAD, 0x01B0}, {0xAE, 0x0111}, {0xB5, 0x00E0}, {0xB6, 0x1EA3}, {0xB7, 0x00E3},
    {0xB8, 0x00E1}, {0xB9, 0x1EA1}, {0xBB, 0x1EB1}, {0xBC, 0x1EB3}, {0xBD, 0x1EB5}, {0xBE, 0x1EAF},
    {0xC6, 0x1EB7}, {0xC7, 0x1EA7}, {0xC8, 0x1EA9}, {0xC9, 0x1EAB}, {0xCA, 0x1EA5}, {0xCB, 0x1EAD},
    {0xCC, 0x00E8}, {0xCE, 0x1EBB}, {0xCF, 0x1EBD}, {0xD0, 0x00E9}, {0xD1, 0x1EB9}, {0xD2, 0x1EC1},
    {0xD3, 0x1EC3}, {0xD4, 0x1EC5}, {0xD5, 0x1EBF}, {0xD6, 0x1EC7}, {0xD7, 0x00EC}, {0xD8, 0x1EC9},
    {0xDC, 0x0129}, {0xDD, 0x00ED}, {0xDE, 0x1ECB}, {0xDF, 0x00F2}, {0xE1, 0x1ECF}, {0xE2, 0x00F5},
    {0xE3, 0x00F3}, {0xE4, 0x1ECD}, {0xE5, 0x1ED3}, {0xE6, 0x1ED5}, {0xE7, 0x1ED7}, {0xE8, 0x1ED1},
    {0xE9, 0x1ED9}, {0xEA, 0x1EDD}, {0xEB, 0x1EDF}, {0xEC, 0x1EE1}, {0xED, 0x1EDB}, {0xEE, 0x1EE3},
    {0xEF, 0x00F9}, {0xF1, 0x1EE7}, {0xF2, 0x0169}, {0xF3, 0x00FA}, {0xF4, 0x1EE5}, {0xF5, 0x1EEB},
    {0xF6, 0x1EED}, {0xF7, 0x1EEF}, {0xF8, 0x1EE9}, {0xF9, 0x1EF1}, {0xFA, 0x1EF3}, {0xFB, 0x1EF7},
    {0xFC, 0x1EF9}, {0xFD, 0x00FD}, {0xFE, 0x1EF5},
};
// Ties the table to the count stated above, so a dropped or doubled row fails the build instead of
// quietly testing less.
static_assert(sizeof kVn3 / sizeof kVn3[0] == 75);

// Each letter goes from bytes to Unicode and back again, once through UTF-16 and once through
// UTF-8, so both decoders and both encoder inputs are checked letter by letter.
TEST(Tcvn3, EveryLetterBothWays) {
    for (const Letter& l : kVn3) {
        // The cast keeps bytes above 0x7F unchanged in a one-byte std::string.
        const std::string byte(1, static_cast<char>(l.byte));
        const std::u16string unicode(1, l.unicode);
        EXPECT_EQ(base::tcvn3_to_utf16(byte), unicode) << std::hex << int(l.byte);
        EXPECT_EQ(base::tcvn3(unicode), byte) << std::hex << int(l.byte);
        // The UTF-8 made by tcvn3_to_utf8 is checked only as a round trip: it must encode back to
        // the same byte.
        EXPECT_EQ(base::tcvn3(base::tcvn3_to_utf8(byte)), byte) << std::hex << int(l.byte);
    }
}

// Whole phrases that mix ASCII with letters, written three ways, which must convert into each
// other.
TEST(Tcvn3, WordsAsTheProgramShowsThem) {
    struct Case {
        const char8_t* utf8;
        std::u16string utf16;
        const char* bytes;
    };
    // Byte literals are split where a hex escape is followed by a letter that is also a hex digit,
    // since an escape like \xED reads every hex digit after it: "\xED" "c" keeps the c as its own
    // character.
    const Case cases[] = {
        {u8"Tháng Tư", u"Th\u00E1ng T\u01B0", "Th\xB8ng T\xAD"},
        {u8"Th. Mười Hai", u"Th. M\u01B0\u1EDDi Hai", "Th. M\xAD\xEAi Hai"},
        {u8"Cần nhập năm sau lớn hơn năm trước.",
         u"C\u1EA7n nh\u1EADp n\u0103m sau l\u1EDBn h\u01A1n n\u0103m tr\u01B0\u1EDBc.",
         "C\xC7n nh\xCBp n\xA8m sau l\xEDn h\xACn n\xA8m tr\xAD\xED" "c."},
        {u8"Địa chỉ: 12", u"\u0110\u1ECBa ch\u1EC9: 12", "\xA7\xDE" "a ch\xD8: 12"},
    };
    for (const Case& c : cases) {
        // The char8_t and UTF-16 inputs must give the same bytes; only the UTF-16 form is checked
        // in the reverse direction.
        EXPECT_EQ(base::tcvn3(c.utf8), c.bytes);
        EXPECT_EQ(base::tcvn3(c.utf16), c.bytes);
        EXPECT_EQ(base::tcvn3_to_utf16(c.bytes), c.utf16);
    }
}

// Characters the table lacks are replaced in both directions instead of being dropped.
TEST(Tcvn3, AsciiStaysAndStrangersBecomeQuestionMarks) {
    std::string ascii;
    // Printable ASCII, 0x20 to 0x7E; widening each byte to one char16_t gives the expected UTF-16.
    for (int c = 0x20; c < 0x7F; ++c) ascii += static_cast<char>(c);
    EXPECT_EQ(base::tcvn3_to_utf16(ascii), std::u16string(ascii.begin(), ascii.end()));
    // Three characters give four question marks, so the replacement is made per UTF-16 unit, not
    // per code point.
    EXPECT_EQ(base::tcvn3(u"\u20AC\u00D0\U0001F600"), "????");  // not in TCVN3 (the last is two units)
    // Bytes with no entry in the table each decode to U+FFFD.
    EXPECT_EQ(base::tcvn3_to_utf16("\x80\x9F"), u"\uFFFD\uFFFD");
}

}  // namespace
