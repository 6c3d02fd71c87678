// The text of the user's dates file: reading, writing, kept lines, the merge
// of two running copies' changes, and a random sweep of damaged files.
#include <gtest/gtest.h>

#include <random>

#include "userdates/store_text.h"

using namespace userdates;

namespace {

UserDate Date(std::string name, int day, int month, Calendar calendar = Calendar::Lunar, bool leap = false,
              int year = 0, Kind kind = Kind::Gio, std::string note = {}) {
    UserDate d;
    d.name = std::move(name);
    d.day = day, d.month = month, d.calendar = calendar, d.leap = leap, d.year = year, d.kind = kind;
    d.note = std::move(note);
    return d;
}

std::string Vietnamese200() {
    const std::string letters[] = {"Ă", "â", "ế", "ữ", "ỵ", "Đ", "ờ", "ặ", "ẫ", "ợ"};
    std::string s;
    for (int i = 0; i < 200; ++i) s += letters[i % 10];
    return s;
}

void ExpectSameLines(const StoreText& a, const StoreText& b) {
    ASSERT_EQ(a.Lines().size(), b.Lines().size());
    for (size_t i = 0; i < a.Lines().size(); ++i) {
        EXPECT_EQ(a.Lines()[i].date, b.Lines()[i].date) << "line " << i;
        EXPECT_EQ(a.Lines()[i].kept, b.Lines()[i].kept) << "line " << i;
        EXPECT_EQ(a.Lines()[i].unreadable, b.Lines()[i].unreadable) << "line " << i;
    }
}

TEST(UserDatesStore, EveryFieldRoundTrips) {
    const std::vector<UserDate> dates = {
        Date("Giỗ ông nội", 10, 2, Calendar::Lunar, true, 2023, Kind::Gio, "mang hoa\nvà quả"),
        Date("tab\there, \"quotes\", back\\slash\\t and \\n literally", 30, 12, Calendar::Lunar, false, 0,
             Kind::Khac, "a\tb\\c\r\nd"),
        Date("Sinh nhật bé 🎂👨‍👩‍👧", 29, 2, Calendar::Solar, false, 2024, Kind::SinhNhat, "🎉"),
        Date(Vietnamese200(), 1, 1, Calendar::Lunar, false, 1, Kind::Gio, Vietnamese200()),
        Date("Cưới", 31, 12, Calendar::Solar, false, 2049, Kind::Khac, ""),
    };
    StoreText store;
    store.SetDates(dates);
    const std::string bytes = store.Serialize();
    const StoreText back = StoreText::Parse(bytes);
    EXPECT_EQ(back.Dates(), dates);
    EXPECT_TRUE(back.UnreadableLines().empty());
    EXPECT_EQ(back.Serialize(), bytes);
    // A new file opens right in any Notepad: byte-order mark, header, CR LF.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(3, kStoreHeader.size() + 2), std::string(kStoreHeader) + "\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 6);
    EXPECT_EQ(FormatDateLine(dates[0]), "gio\tam\t10\t2\t1\t2023\tGiỗ ông nội\tmang hoa\\nvà quả");
}

TEST(UserDatesStore, ReadsWhatAnEditorLeaves) {
    struct Case {
        const char* what;
        std::string line;
        std::optional<UserDate> expected;
    };
    const Case cases[] = {
        {"eight fields", "sinh-nhat\tduong\t5\t9\t0\t1990\tMẹ\tghi chú", Date("Mẹ", 5, 9, Calendar::Solar, false, 1990,
                                                                          Kind::SinhNhat, "ghi chú")},
        {"trailing tab trimmed away", "khac\tam\t01\t03\t0\t\tX", Date("X", 1, 3, Calendar::Lunar, false, 0, Kind::Khac)},
        {"unknown kind", "gioo\tam\t1\t1\t0\t\tX\t", std::nullopt},
        {"unknown calendar", "gio\tAm\t1\t1\t0\t\tX\t", std::nullopt},
        {"leap flag not 0/1", "gio\tam\t1\t1\tyes\t\tX\t", std::nullopt},
        {"leap solar date", "gio\tduong\t1\t1\t1\t\tX\t", std::nullopt},
        {"day 31 lunar", "gio\tam\t31\t1\t0\t\tX\t", std::nullopt},
        {"year 2050", "gio\tam\t1\t1\t0\t2050\tX\t", std::nullopt},
        {"year 0", "gio\tam\t1\t1\t0\t0\tX\t", std::nullopt},
        {"signed number", "gio\tam\t+1\t1\t0\t\tX\t", std::nullopt},
        {"unknown escape", "gio\tam\t1\t1\t0\t\tX\\q\t", std::nullopt},
        {"lone backslash at the end", "gio\tam\t1\t1\t0\t\tX\\\t", std::nullopt},
        {"empty name", "gio\tam\t1\t1\t0\t\t\tnote", std::nullopt},
        {"nine fields", "gio\tam\t1\t1\t0\t\tX\t\t", std::nullopt},
        {"not UTF-8", "gio\tam\t1\t1\t0\t\t\xC0\xAF\t", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDateLine(c.line), c.expected) << c.what;
}

// A file as a person may leave it: LF line ends, no byte-order mark, a
// comment, a blank line and two lines the program cannot read.
TEST(UserDatesStore, KeepsEveryLineItCannotReadWhereItStands) {
    const std::string file =
        "kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\n"
        "# ông bà nội\n"
        "gio\tam\t10\t2\t1\t2023\tÔng nội\t\n"
        "gio\tam\t32\t2\t0\t\tBà nội (ngày sai)\t\n"
        "\n"
        "sinh-nhat\tduong\t5\t9\t0\t1990\tMẹ\t\n"
        "a line from somewhere else\r\n"
        "khac\tam\t1\t1\t0\t\tTết\t";
    StoreText store = StoreText::Parse(file);
    EXPECT_EQ(store.UnreadableLines(), (std::vector<int>{4, 7}));
    ASSERT_EQ(store.Dates().size(), 3u);

    // Delete "Ông nội", edit "Mẹ", add one.
    std::vector<UserDate> dates = store.Dates();
    dates.erase(dates.begin());
    dates[0].note = "sửa";
    dates.push_back(Date("Mới", 2, 2));
    store.SetDates(dates);
    EXPECT_EQ(store.Serialize(),
              "kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\n"
              "# ông bà nội\n"
              "gio\tam\t32\t2\t0\t\tBà nội (ngày sai)\t\n"
              "\n"
              "sinh-nhat\tduong\t5\t9\t0\t1990\tMẹ\tsửa\n"
              "a line from somewhere else\r\n"  // its own CR is part of a line of an LF file
              "khac\tam\t1\t1\t0\t\tTết\t\n"
              "gio\tam\t2\t2\t0\t\tMới\t\n");
}

TEST(UserDatesStore, KeepsTheFilesByteOrderMarkAndLineEnds) {
    const std::string crlf = "\xEF\xBB\xBFkind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n"
                             "gio\tam\t1\t1\t0\t\tA\t\r\n#c\r\n";
    EXPECT_EQ(StoreText::Parse(crlf).Serialize(), crlf);
    const std::string lf = "kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\ngio\tam\t1\t1\t0\t\tA\t\n";
    EXPECT_EQ(StoreText::Parse(lf).Serialize(), lf);
    // A file without the header gets it back; its first line stays a date.
    const StoreText headless = StoreText::Parse("gio\tam\t1\t1\t0\t\tA\t\n");
    EXPECT_EQ(headless.Dates().size(), 1u);
    EXPECT_EQ(headless.Serialize(), lf);
    // The empty file.
    EXPECT_TRUE(StoreText::Parse("").Lines().empty());
}

// UTF-16 text as the bytes Notepad saves for "Unicode" (little-endian) and
// "Unicode big endian": the byte-order mark, then the code units.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// A file Notepad saved as UTF-16 reads like its UTF-8 twin, and a save
// writes the whole file back in UTF-16 of the same byte order: the header,
// the comment, the unreadable line and the dates, new ones included.
TEST(UserDatesStore, ReadsAndWritesUtf16ByItsByteOrderMark) {
    const std::u16string file =
        u"kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n"
        u"# ông bà nội 🙏\r\n"
        u"gio\tam\t10\t2\t1\t2023\tÔng nội\t\r\n"
        u"gio\tam\t32\t2\t0\t\tBà nội (ngày sai)\t\r\n"
        u"sinh-nhat\tduong\t5\t9\t0\t1990\tMẹ 🎂\t\r\n";
    const std::u16string saved =
        u"kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n"
        u"# ông bà nội 🙏\r\n"
        u"gio\tam\t32\t2\t0\t\tBà nội (ngày sai)\t\r\n"
        u"sinh-nhat\tduong\t5\t9\t0\t1990\tMẹ 🎂\tđã sửa\r\n"
        u"khac\tam\t1\t1\t0\t\tTết 🧧\t\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        StoreText store = StoreText::Parse(Utf16Bytes(file, bigEndian));
        EXPECT_EQ(store.UnreadableLines(), (std::vector<int>{4}));
        ASSERT_EQ(store.Dates().size(), 2u);
        EXPECT_EQ(store.Dates()[0], Date("Ông nội", 10, 2, Calendar::Lunar, true, 2023));
        EXPECT_EQ(store.Dates()[1].name, "Mẹ 🎂");
        // Unchanged, the file is written back byte for byte.
        EXPECT_EQ(store.Serialize(), Utf16Bytes(file, bigEndian));
        std::vector<UserDate> dates = store.Dates();
        dates.erase(dates.begin());
        dates[0].note = "đã sửa";
        dates.push_back(Date("Tết 🧧", 1, 1, Calendar::Lunar, false, 0, Kind::Khac));
        store.SetDates(dates);
        EXPECT_EQ(store.Serialize(), Utf16Bytes(saved, bigEndian));
    }
}

// A spreadsheet may leave the columns in another order: the dates are read
// by the header's names and written back in the file's order, under the
// file's one header.
TEST(UserDatesStore, ReadsTheColumnsByTheHeadersNames) {
    const std::string file =
        "name\tday\tmonth\tyear\tcalendar\tkind\tleap\tnote\n"
        "Ông nội\t10\t2\t2023\tam\tgio\t1\tghi chú\n"
        "Mẹ\t5\t9\t1990\tduong\tsinh-nhat\t0\n"  // the empty note trimmed away
        "gio\tam\t1\t1\t0\t\tA\t\n";                 // the standard order is not this file's
    StoreText store = StoreText::Parse(file);
    EXPECT_EQ(store.Dates(), (std::vector<UserDate>{
                                 Date("Ông nội", 10, 2, Calendar::Lunar, true, 2023, Kind::Gio, "ghi chú"),
                                 Date("Mẹ", 5, 9, Calendar::Solar, false, 1990, Kind::SinhNhat)}));
    EXPECT_EQ(store.UnreadableLines(), (std::vector<int>{4}));
    EXPECT_EQ(store.Serialize(),
              "name\tday\tmonth\tyear\tcalendar\tkind\tleap\tnote\n"
              "Ông nội\t10\t2\t2023\tam\tgio\t1\tghi chú\n"
              "Mẹ\t5\t9\t1990\tduong\tsinh-nhat\t0\t\n"
              "gio\tam\t1\t1\t0\t\tA\t\n");
    std::vector<UserDate> dates = store.Dates();
    dates.push_back(Date("Cưới", 15, 10, Calendar::Solar, false, 0, Kind::Khac, "a\tb"));
    store.SetDates(dates);
    const std::string saved = store.Serialize();
    EXPECT_EQ(saved.find("kind"), saved.rfind("kind")) << "a second header:\n" << saved;
    EXPECT_EQ(saved.substr(saved.rfind('\n', saved.size() - 2) + 1), "Cưới\t15\t10\t\tduong\tkhac\t0\ta\\tb\n");
    EXPECT_EQ(StoreText::Parse(saved).Dates(), dates);
}

TEST(UserDatesStore, TwoCopiesKeepEachOthersChanges) {
    const UserDate a = Date("A", 1, 1), b = Date("B", 2, 2), c = Date("C", 3, 3);
    StoreText start;
    start.SetDates({a, b, c});
    const std::string file = "# đầu\n" + start.Serialize().substr(3);
    const StoreText loaded = StoreText::Parse(file);
    const std::vector<UserDate> base = loaded.Dates();

    // The first copy adds D and edits B, and saves.
    UserDate b1 = b;
    b1.note = "first";
    const std::vector<UserDate> first = {a, b1, c, Date("D", 4, 4)};
    const StoreText afterFirst = Merge(StoreText::Parse(file), base, first);
    // The second copy, which read the file before that save, deletes A, edits
    // B its own way, adds E, and saves over what the first copy wrote.
    UserDate b2 = b;
    b2.note = "second";
    const std::vector<UserDate> second = {b2, c, Date("E", 5, 5)};
    const StoreText afterSecond = Merge(StoreText::Parse(afterFirst.Serialize()), base, second);

    std::vector<std::string> names;
    for (const UserDate& d : afterSecond.Dates()) names.push_back(d.name + "/" + d.note);
    EXPECT_EQ(names, (std::vector<std::string>{"B/first", "C/", "D/", "E/", "B/second"}));
    EXPECT_EQ(afterSecond.Lines()[0].kept, "# đầu");
    // A copy that changed nothing writes the file as it found it.
    EXPECT_EQ(Merge(StoreText::Parse(afterSecond.Serialize()), second, second).Serialize(), afterSecond.Serialize());
}

TEST(UserDatesStore, UnreadableLinesMessageNamesTheLines) {
    EXPECT_EQ(UnreadableLinesMessage({}, "x"), "");
    EXPECT_EQ(UnreadableLinesMessage({4}, "C:\\a\\ngay-ky-niem.tsv").rfind("Dòng 4 của tệp C:\\a\\ngay-ky-niem.tsv ", 0),
              0u);
    EXPECT_NE(UnreadableLinesMessage({4, 7, 9}, "f").find("Các dòng 4, 7 và 9 của tệp f "), std::string::npos);
}

// Damaged files: random bytes, and a valid file with random bytes changed,
// cut or repeated.  Reading never fails, and what is read survives a write
// and a second read line for line.
TEST(UserDatesStoreFuzz, DamagedFilesAreReadAndWrittenBackWhole) {
    StoreText seed;
    seed.SetDates({Date("Giỗ ông nội", 10, 2, Calendar::Lunar, true, 2023, Kind::Gio, "a\tb\nc\\"),
                   Date("Mẹ 🎂", 29, 2, Calendar::Solar, false, 2024, Kind::SinhNhat), Date("X", 30, 12)});
    const std::string valid = "#c\n" + seed.Serialize();
    std::mt19937 rng(20261214);
    const std::string alphabet = "\t\n\r\\#01239amgiodungkhcsit-\xEF\xBB\xBF\xC3\xA0\xF0\x9F";
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        if (round % 4 == 0) {
            const size_t n = rng() % 200;
            for (size_t i = 0; i < n; ++i)
                text += round % 8 == 0 ? static_cast<char>(rng() & 0xFF) : alphabet[rng() % alphabet.size()];
        } else {
            text = valid;
            const int edits = 1 + static_cast<int>(rng() % 6);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const size_t at = rng() % text.size();
                switch (rng() % 4) {
                    case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
                    case 1: text.erase(at, 1 + rng() % 8); break;
                    case 2: text.insert(at, text.substr(rng() % text.size(), rng() % 16)); break;
                    default: text[at] = static_cast<char>(rng() & 0xFF); break;
                }
            }
        }
        const StoreText read = StoreText::Parse(text);
        const std::string written = read.Serialize();
        for (const StoreText::Line& l : read.Lines()) {
            if (!l.date) {
                ASSERT_NE(written.find(l.kept), std::string::npos) << "round " << round;
            }
        }
        const StoreText again = StoreText::Parse(written);
        ExpectSameLines(read, again);
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round;
            return;
        }
        for (const UserDate& d : read.Dates()) ASSERT_EQ(Check(d), DateProblem::Ok);
    }
}

}  // namespace
