// The text of the user's dates file (ngay-ky-niem.tsv): UTF-8 (or UTF-16
// with its byte-order mark, as Notepad saves "Unicode"), a header line, then
// one date per line, eight tab-separated fields: kind, calendar, day, month,
// leap, year, name, note, in the order the header names them.  Comment lines
// (starting with '#'), blank lines and lines that cannot be read are kept
// where they stand, their text unchanged; nothing the file holds is ever
// dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_date.h"

namespace userdates {

inline constexpr std::string_view kStoreHeader = "kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote";
inline constexpr std::string_view kStoreFileName = "ngay-ky-niem.tsv";

// How the file's bytes encode its text.  `Unknown`: neither valid UTF-8 nor
// UTF-16 with a byte-order mark (a legacy code page, a UTF-16 file without
// its mark, a damaged file); such a file is never written over.
enum class StoreEncoding : uint8_t { Utf8, Utf16Le, Utf16Be, Unknown };

// The columns of a date line.
enum class StoreColumn : uint8_t { Kind, Calendar, Day, Month, Leap, Year, Name, Note };

class StoreText {
public:
    // One line after the header: a date, or a line kept as it was read.
    struct Line {
        std::optional<UserDate> date;
        std::string kept;        // the line's bytes without its line end, when it is not a date
        bool unreadable = false; // kept because it could not be read (not a comment or blank)
        int number = 0;          // 1-based line number in the text it was read from; 0 for a new line
    };

    // A new, empty file: byte-order mark and CR LF line ends, as Notepad
    // everywhere reads them.
    StoreText() = default;

    // Reads a file's bytes.  Never fails: what cannot be read is kept.  A
    // first line that names the eight columns in any order is the header,
    // and the dates are read by its names.
    static StoreText Parse(std::string_view bytes);
    // The file's bytes: the header (the file's own, or the standard one for a
    // file that had none), then every line in order, each date written from
    // its fields in the header's column order, every other line as it was;
    // the encoding, the byte-order mark and the line ends the file had.  Not
    // for a file of an Unknown encoding, whose bytes it cannot reproduce.
    std::string Serialize() const;

    StoreEncoding Encoding() const noexcept { return encoding_; }

    // The dates, in file order.
    std::vector<UserDate> Dates() const;
    // Replaces the dates: a removed date's line goes, an edited date keeps
    // its line, a new date goes at the end; kept lines stay where they are.
    void SetDates(const std::vector<UserDate>& dates);
    // Removes the dates `from` has and `to` lacks and adds those `to` has
    // and `from` lacks, leaving every other line alone.
    void ApplyChange(const std::vector<UserDate>& from, const std::vector<UserDate>& to);

    // The line numbers of the lines that could not be read, in order.
    std::vector<int> UnreadableLines() const;

    const std::vector<Line>& Lines() const noexcept { return lines_; }

private:
    std::vector<Line> lines_;
    std::vector<StoreColumn> columns_;  // the header's order; empty: the standard one
    std::string header_;                // the file's own header line, when it had one
    StoreEncoding encoding_ = StoreEncoding::Utf8;
    bool bom_ = true;
    bool crlf_ = true;
};

// One date as its line of the file (no line end), and back: nullopt when the
// line is not a date this program can read.
// `columns` gives the order of the fields (empty: the standard order).
std::string FormatDateLine(const UserDate& date, const std::vector<StoreColumn>& columns = {});
std::optional<UserDate> ParseDateLine(std::string_view line, const std::vector<StoreColumn>& columns = {});

// Two running copies of the program share the file: before a save, the file
// is read again and this copy's changes since it last read or wrote it
// (`base` to `mine`) are applied to what the file holds now (`current`):
// dates this copy removed go, dates it added come in at the end, everything
// else in the file stays, also what the other copy added meanwhile.  An edit
// is a removal and an addition; when both copies edited the same date, both
// versions stay, so nobody's change is lost.
StoreText Merge(StoreText current, const std::vector<UserDate>& base, const std::vector<UserDate>& mine);

// "Dòng 5 của tệp … không đọc được …": the message for the lines that could
// not be read (UTF-8), or empty when there are none.
std::string UnreadableLinesMessage(const std::vector<int>& lines, std::string_view path);

}  // namespace userdates
