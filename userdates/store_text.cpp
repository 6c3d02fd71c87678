/*
 * Reads and writes the dates file's text so that whatever it cannot use comes back out unchanged.
 * Parse picks the encoding (UTF-16 by its byte-order mark, otherwise UTF-8) and decodes UTF-16 to
 * UTF-8. It records the byte-order mark and line-end style, takes a first line naming the eight
 * columns in any order as the header, and turns each later line into a parsed date or a kept line.
 * Serialize runs the same path backwards through FormatDateLine and the recorded encoding.
 * SetDates and Merge both go through ApplyChange, which compares two date lists by their formatted
 * lines and edits lines_ in place.
 */
#include "store_text.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace userdates {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Tab, line break and backslash as \t, \n and \\; a carriage return as \r.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses Escape. It returns false for a trailing lone backslash or any escape other than the
// four Escape writes, and ParseDateLine then rejects the line. Example: the four characters a,
// backslash, t, b become the three characters a, tab, b.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}

// A number of at most four plain digits.
bool ParseSmall(std::string_view text, int& value) {
    // Four digits cap the value at 9999, so there is no sign, no space and no overflow. Zero and
    // leading zeros pass: "0" gives 0 and "0007" gives 7.
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Every tab ends a field, so n tabs give n+1 fields, empty ones included. An empty line gives one
// empty field, and "a\t" gives "a" and "". The views point into `line`, which must outlive the
// result.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // With npos as the length, substr takes the rest of the line as the last field.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// True also for an empty line, since all_of holds on an empty range.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The names stand in StoreColumn's order, so a name's index is its enum value; HeaderColumns and
// FormatDateLine both rely on this. Joined by tabs, the names equal kStoreHeader.
constexpr std::string_view kColumnNames[] = {"kind", "calendar", "day", "month", "leap", "year", "name", "note"};
constexpr size_t kColumnCount = std::size(kColumnNames);

const std::vector<StoreColumn>& StandardColumns() {
    static const std::vector<StoreColumn> columns = {StoreColumn::Kind, StoreColumn::Calendar, StoreColumn::Day,
                                                     StoreColumn::Month, StoreColumn::Leap, StoreColumn::Year,
                                                     StoreColumn::Name, StoreColumn::Note};
    return columns;
}

// The columns a header line names: each of the eight once, in any order (a
// spreadsheet may have moved them); empty when the line is no header.
std::vector<StoreColumn> HeaderColumns(std::string_view line) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    // Exactly eight fields are needed. A missing column or an extra trailing tab makes the first
    // line an ordinary line.
    if (fields.size() != kColumnCount) return {};
    std::vector<StoreColumn> columns;
    bool seen[kColumnCount] = {};
    for (std::string_view f : fields) {
        const auto at = std::find(std::begin(kColumnNames), std::end(kColumnNames), f);
        if (at == std::end(kColumnNames)) return {};
        const auto index = static_cast<size_t>(at - std::begin(kColumnNames));
        // A name given twice means the line is no header, even though it has eight fields.
        if (seen[index]) return {};
        seen[index] = true;
        columns.push_back(static_cast<StoreColumn>(index));
    }
    return columns;
}

// --- UTF-16 <-> UTF-8 ------------------------------------------------------

void AppendUtf8(std::string& out, uint32_t cp) {
    // Encodes one code point in one to four bytes, chosen by its range. Example: U+00E1 is under
    // 0x800 and gives 0xC3 0xA1.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 code units (after the byte-order mark) as UTF-8; false for an odd
// length or a lone surrogate, which no text editor writes.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out) {
    // Two bytes make one unit, so an odd byte count cannot be UTF-16.
    if (bytes.size() % 2 != 0) return false;
    out.clear();
    out.reserve(bytes.size());
    auto unit = [&](size_t i) -> uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (size_t i = 0; i < bytes.size(); i += 2) {
        uint32_t cp = unit(i);
        // A low surrogate must follow a high one, so one standing first is rejected.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate in the last unit has no low partner.
            if (i + 2 >= bytes.size()) return false;
            const uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // Example: D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            // Steps past the low unit; the loop's own += 2 then moves to the next pair.
            i += 2;
        }
        AppendUtf8(out, cp);
    }
    return true;
}

void AppendUtf16Unit(std::string& out, uint32_t unit, bool bigEndian) {
    const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}

// Valid UTF-8 (the text Parse decoded, or dates' checked fields) as UTF-16.
std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes, and its own bits are masked to
        // match. Example: 0xC3 takes one more byte and keeps 0x03.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // The bound keeps every read inside the text.
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        // Code points above U+FFFF become a surrogate pair. Example: U+1F600 minus 0x10000 is
        // 0xF600, which gives 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            AppendUtf16Unit(out, 0xD800 + ((cp - 0x10000) >> 10), bigEndian);
            AppendUtf16Unit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), bigEndian);
        } else {
            AppendUtf16Unit(out, cp, bigEndian);
        }
    }
    return out;
}

// Whether UTF-8 text is valid and free of NUL bytes (a NUL in a text file is
// the mark of UTF-16 without its byte-order mark).
bool PlainUtf8(std::string_view text) {
    // Utf8Length returns -1 for text that is not valid UTF-8.
    return Utf8Length(text) >= 0 && text.find('\0') == std::string_view::npos;
}

}  // namespace

// Builds all eight fields indexed by column, then joins them with tabs in the chosen order, so a
// moved column changes only the join. Name and note are escaped so their tabs and line breaks
// cannot split a field or the line. Example: a lunar gio on 15/7 with no year and name "Ba" gives
// "gio\tam\t15\t7\t0\t\tBa\t" in the standard order.
std::string FormatDateLine(const UserDate& date, const std::vector<StoreColumn>& columns) {
    std::string field[kColumnCount];
    field[static_cast<size_t>(StoreColumn::Kind)] = KindWord(date.kind);
    field[static_cast<size_t>(StoreColumn::Calendar)] = CalendarWord(date.calendar);
    field[static_cast<size_t>(StoreColumn::Day)] = std::to_string(date.day);
    field[static_cast<size_t>(StoreColumn::Month)] = std::to_string(date.month);
    field[static_cast<size_t>(StoreColumn::Leap)].push_back(date.leap ? '1' : '0');
    // An unknown year (0) becomes an empty field, which ParseDateLine reads back as 0.
    if (date.year != 0) field[static_cast<size_t>(StoreColumn::Year)] = std::to_string(date.year);
    field[static_cast<size_t>(StoreColumn::Name)] = Escape(date.name);
    field[static_cast<size_t>(StoreColumn::Note)] = Escape(date.note);
    const std::vector<StoreColumn>& order = columns.empty() ? StandardColumns() : columns;
    std::string line;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0) line += '\t';
        line += field[static_cast<size_t>(order[i])];
    }
    return line;
}

std::optional<UserDate> ParseDateLine(std::string_view line, const std::vector<StoreColumn>& columns) {
    const std::vector<StoreColumn>& order = columns.empty() ? StandardColumns() : columns;
    const std::vector<std::string_view> f = SplitTabs(line);
    // An editor that trims trailing white space leaves seven fields when the
    // last column, the note, is empty.
    const bool noteLeftOff = f.size() == kColumnCount - 1 && order.back() == StoreColumn::Note;
    // Any other field count means the line is not a date.
    if (f.size() != kColumnCount && !noteLeftOff) return std::nullopt;
    std::string_view field[kColumnCount];
    // Each field goes under the column its position names. With seven fields the note slot stays
    // an empty view.
    for (size_t i = 0; i < f.size(); ++i) field[static_cast<size_t>(order[i])] = f[i];
    auto at = [&](StoreColumn c) { return field[static_cast<size_t>(c)]; };
    UserDate date;
    if (!ParseKindWord(at(StoreColumn::Kind), date.kind) || !ParseCalendarWord(at(StoreColumn::Calendar), date.calendar))
        return std::nullopt;
    if (!ParseSmall(at(StoreColumn::Day), date.day) || !ParseSmall(at(StoreColumn::Month), date.month))
        return std::nullopt;
    const std::string_view leap = at(StoreColumn::Leap), year = at(StoreColumn::Year);
    // The leap field must be exactly "0" or "1"; "true" or an empty field makes the line
    // unreadable.
    if (leap != "0" && leap != "1") return std::nullopt;
    date.leap = leap == "1";
    if (!year.empty() && !ParseSmall(year, date.year)) return std::nullopt;
    // A written year must be at least 1. A 0 means "unknown" and would be written back as an empty
    // field, so "0" would not come back as written.
    if (!year.empty() && date.year == 0) return std::nullopt;
    if (!Unescape(at(StoreColumn::Name), date.name)) return std::nullopt;
    if (!Unescape(at(StoreColumn::Note), date.note)) return std::nullopt;
    // Check enforces the ranges, so a line only becomes a date when the program would accept that
    // date; solar 31/4, for example, is kept as an unreadable line.
    if (Check(date) != DateProblem::Ok) return std::nullopt;
    return date;
}

StoreText StoreText::Parse(std::string_view bytes) {
    StoreText out;
    // An empty file is a new one.
    if (bytes.empty()) return out;
    // UTF-16 is read by its byte-order mark and turned into UTF-8 here;
    // Serialize turns it back.
    std::string decoded;
    // Tests the first two bytes for a UTF-16 byte-order mark; a one-byte file matches neither.
    const bool le = bytes.substr(0, 2) == "\xFF\xFE", be = bytes.substr(0, 2) == "\xFE\xFF";
    if (le || be) {
        out.bom_ = true;
        out.encoding_ = le ? StoreEncoding::Utf16Le : StoreEncoding::Utf16Be;
        // `decoded` outlives the loop, so `bytes` may point into it. On failure the encoding is
        // Unknown and the raw UTF-16 bytes are split and kept, which Serialize cannot reproduce.
        if (Utf16ToUtf8(bytes.substr(2), be, decoded) && decoded.find('\0') == std::string::npos)
            bytes = decoded;
        else
            out.encoding_ = StoreEncoding::Unknown;
    } else {
        // This replaces the default true, so a UTF-8 file read without a mark is written back
        // without one.
        out.bom_ = bytes.substr(0, kBom.size()) == kBom;
        if (out.bom_) bytes.remove_prefix(kBom.size());
        // The text is still read line by line; only the encoding is marked Unknown.
        if (!PlainUtf8(bytes)) out.encoding_ = StoreEncoding::Unknown;
    }
    // The first line end decides the file's; a file without one keeps the
    // default.  A line whose end differs keeps its extra CR as a byte of its own.
    if (const size_t firstEnd = bytes.find('\n'); firstEnd != std::string_view::npos)
        out.crlf_ = firstEnd > 0 && bytes[firstEnd - 1] == '\r';
    // Counts every line, the header included, so the numbers match the lines of the file as read.
    int number = 0;
    size_t start = 0;
    // A final line end does not make an empty last line, because the loop stops once start reaches
    // the end. Serialize adds an end after every line.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool hasEnd = end != std::string_view::npos;
        if (!hasEnd) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = hasEnd ? end + 1 : bytes.size();
        // Only in a CR LF file does the CR belong to the line end. In an LF file it stays in
        // `line` and so in `kept`.
        if (hasEnd && out.crlf_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        std::string_view content = line;
        // `content` drops a trailing CR for reading only. A date line ending in CR in an LF file
        // still parses, and a kept "x\r" is written back as "x\r\n".
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        // Only the first line can be the header; a header line further down fails ParseKindWord
        // and is kept as unreadable.
        if (number == 1) {
            if (std::vector<StoreColumn> columns = HeaderColumns(content); !columns.empty()) {
                out.header_ = line;
                // The standard order leaves columns_ empty, and FormatDateLine then uses
                // StandardColumns.
                if (columns != StandardColumns()) out.columns_ = std::move(columns);
                continue;
            }
        }
        Line l;
        l.number = number;
        std::optional<UserDate> date;
        // Comments, empty lines and blank lines are kept without being marked unreadable.
        if (!content.empty() && content.front() != '#' && !IsBlank(content)) {
            date = ParseDateLine(content, out.columns_);
            l.unreadable = !date;
        }
        // A parsed date keeps no text of its own and is rewritten from its fields, so "07" comes
        // back as "7".
        if (date)
            l.date = std::move(date);
        else
            l.kept = line;
        out.lines_.push_back(std::move(l));
    }
    return out;
}

std::string StoreText::Serialize() const {
    const std::string_view eol = crlf_ ? "\r\n" : "\n";
    std::string out;
    // A file that had no header gains the standard one when written.
    out += header_.empty() ? std::string(kStoreHeader) : header_;
    out += eol;
    for (const Line& l : lines_) {
        out += l.date ? FormatDateLine(*l.date, columns_) : l.kept;
        out += eol;
    }
    // A UTF-16 file gets its byte-order mark written again, and the UTF-8 text is converted back;
    // bom_ is not consulted for it.
    switch (encoding_) {
        case StoreEncoding::Utf16Le: return "\xFF\xFE" + Utf8ToUtf16(out, false);
        case StoreEncoding::Utf16Be: return "\xFE\xFF" + Utf8ToUtf16(out, true);
        case StoreEncoding::Utf8:
        case StoreEncoding::Unknown: break;
    }
    return bom_ ? std::string(kBom) + out : out;
}

std::vector<UserDate> StoreText::Dates() const {
    std::vector<UserDate> dates;
    for (const Line& l : lines_)
        if (l.date) dates.push_back(*l.date);
    return dates;
}

// Compares the dates the file holds now with the wanted list, so only the differences touch
// lines_.
void StoreText::SetDates(const std::vector<UserDate>& dates) { ApplyChange(Dates(), dates); }

// Dates are compared by their line: the same fields, the same date.  What
// `from` has and `to` lacks is removed (the first equal date line each), what
// `to` has and `from` lacks is added at the end; an addition of the same name
// as a removal is an edit and takes the removed date's line.
void StoreText::ApplyChange(const std::vector<UserDate>& from, const std::vector<UserDate>& to) {
    // Per formatted line, the count in `to` minus the count in `from`: negative means copies to
    // remove, positive means copies to add. Example: A twice in from and once in to gives -1, so
    // one A line goes.
    std::map<std::string, int> balance;
    for (const UserDate& d : from) --balance[FormatDateLine(d)];
    for (const UserDate& d : to) ++balance[FormatDateLine(d)];

    std::vector<const UserDate*> removed, added;
    {
        // A copy is used up while choosing which objects are removed or added; `balance` must stay
        // whole for the walk over lines_.
        std::map<std::string, int> left = balance;
        for (const UserDate& d : from) {
            int& b = left[FormatDateLine(d)];
            // The first |b| equal dates in `from` become the removed ones.
            if (b < 0) ++b, removed.push_back(&d);
        }
        for (const UserDate& d : to) {
            int& b = left[FormatDateLine(d)];
            if (b > 0) --b, added.push_back(&d);
        }
    }
    // An added date of the same name as a removed one is taken for its edit.
    std::multimap<std::string, const UserDate*> editOf;  // removed date's line -> its new version
    std::vector<bool> paired(added.size(), false);
    // Each removed date takes the first unpaired addition with the same name; the name is the only
    // test. Example: removing "Ba" 15/7 and adding "Ba" 16/7 pairs them, so the new date takes the
    // old line.
    for (const UserDate* r : removed) {
        for (size_t i = 0; i < added.size(); ++i) {
            if (!paired[i] && added[i]->name == r->name) {
                paired[i] = true;
                // A multimap, because two removed dates may format to the same line and each may
                // carry its own edit.
                editOf.emplace(FormatDateLine(*r), added[i]);
                break;
            }
        }
    }
    std::vector<const UserDate*> atEnd;
    for (size_t i = 0; i < added.size(); ++i)
        if (!paired[i]) atEnd.push_back(added[i]);

    std::vector<Line> lines;
    lines.reserve(lines_.size() + added.size());
    // The first date lines in file order whose key still has a negative balance are the ones
    // removed or edited.
    for (Line& l : lines_) {
        if (l.date) {
            const std::string key = FormatDateLine(*l.date);
            int& b = balance[key];
            if (b < 0) {
                ++b;
                const auto edit = editOf.find(key);
                // A removal with no paired edit drops the line.
                if (edit == editOf.end()) continue;
                l.date = *edit->second;
                // Number 0 marks the line as new; the date replaces the old one in place.
                l.number = 0;
                // Each edit is used only once, so a second equal line is removed or takes the next
                // edit.
                editOf.erase(edit);
            }
        }
        lines.push_back(std::move(l));
    }
    // Edits of dates the file no longer holds (another copy changed or
    // removed them) are kept as new dates.
    for (const auto& [key, date] : editOf) atEnd.push_back(date);
    // New lines are appended in this order: unpaired additions in `to`'s order, then leftover
    // edits in the order of their keys.
    for (const UserDate* d : atEnd) {
        Line l;
        l.date = *d;
        lines.push_back(std::move(l));
    }
    lines_ = std::move(lines);
}

// The numbers come from Parse; lines added later have 0 but are never marked unreadable.
std::vector<int> StoreText::UnreadableLines() const {
    std::vector<int> numbers;
    for (const Line& l : lines_)
        if (l.unreadable) numbers.push_back(l.number);
    return numbers;
}

// Takes `current` by value and applies this copy's base-to-mine difference to it.
StoreText Merge(StoreText current, const std::vector<UserDate>& base, const std::vector<UserDate>& mine) {
    current.ApplyChange(base, mine);
    return current;
}

std::string UnreadableLinesMessage(const std::vector<int>& lines, std::string_view path) {
    if (lines.empty()) return {};
    std::string list;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Commas separate the numbers and "và" comes before the last one, as in "5, 7 và 9"; a
        // single number takes the singular opening.
        if (i > 0) list += i + 1 == lines.size() ? " và " : ", ";
        list += std::to_string(lines[i]);
    }
    std::string text = lines.size() == 1 ? "Dòng " : "Các dòng ";
    text += list;
    text += " của tệp ";
    text += path;
    text += " không đọc được. Oskadel giữ nguyên các dòng đó trong tệp, không xoá dòng nào; "
            "hãy sửa chúng bằng một trình soạn thảo văn bản.";
    return text;
}

}  // namespace userdates
