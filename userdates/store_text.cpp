#include "store_text.h"

#include <algorithm>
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
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::string FormatDateLine(const UserDate& date) {
    std::string line;
    line += KindWord(date.kind);
    line += '\t';
    line += CalendarWord(date.calendar);
    line += '\t' + std::to_string(date.day);
    line += '\t' + std::to_string(date.month);
    line += date.leap ? "\t1\t" : "\t0\t";
    if (date.year != 0) line += std::to_string(date.year);
    line += '\t' + Escape(date.name);
    line += '\t' + Escape(date.note);
    return line;
}

std::optional<UserDate> ParseDateLine(std::string_view line) {
    const std::vector<std::string_view> f = SplitTabs(line);
    // An editor that trims trailing white space leaves seven fields when the
    // note is empty.
    if (f.size() != 8 && f.size() != 7) return std::nullopt;
    UserDate date;
    if (!ParseKindWord(f[0], date.kind) || !ParseCalendarWord(f[1], date.calendar)) return std::nullopt;
    if (!ParseSmall(f[2], date.day) || !ParseSmall(f[3], date.month)) return std::nullopt;
    if (f[4] != "0" && f[4] != "1") return std::nullopt;
    date.leap = f[4] == "1";
    if (!f[5].empty() && !ParseSmall(f[5], date.year)) return std::nullopt;
    if (!f[5].empty() && date.year == 0) return std::nullopt;
    if (!Unescape(f[6], date.name)) return std::nullopt;
    if (f.size() == 8 && !Unescape(f[7], date.note)) return std::nullopt;
    if (Check(date) != DateProblem::Ok) return std::nullopt;
    return date;
}

StoreText StoreText::Parse(std::string_view bytes) {
    StoreText out;
    // An empty file is a new one.
    if (bytes.empty()) return out;
    out.bom_ = bytes.substr(0, kBom.size()) == kBom;
    if (out.bom_) bytes.remove_prefix(kBom.size());
    // The first line end decides the file's; a file without one keeps the
    // default.  A line whose end differs keeps its extra CR as a byte of its own.
    if (const size_t firstEnd = bytes.find('\n'); firstEnd != std::string_view::npos)
        out.crlf_ = firstEnd > 0 && bytes[firstEnd - 1] == '\r';
    int number = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool hasEnd = end != std::string_view::npos;
        if (!hasEnd) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = hasEnd ? end + 1 : bytes.size();
        if (hasEnd && out.crlf_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        std::string_view content = line;
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        if (number == 1 && content == kStoreHeader) continue;
        Line l;
        l.number = number;
        std::optional<UserDate> date;
        if (!content.empty() && content.front() != '#' && !IsBlank(content)) {
            date = ParseDateLine(content);
            l.unreadable = !date;
        }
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
    if (bom_) out += kBom;
    out += kStoreHeader;
    out += eol;
    for (const Line& l : lines_) {
        out += l.date ? FormatDateLine(*l.date) : l.kept;
        out += eol;
    }
    return out;
}

std::vector<UserDate> StoreText::Dates() const {
    std::vector<UserDate> dates;
    for (const Line& l : lines_)
        if (l.date) dates.push_back(*l.date);
    return dates;
}

void StoreText::SetDates(const std::vector<UserDate>& dates) { ApplyChange(Dates(), dates); }

// Dates are compared by their line: the same fields, the same date.  What
// `from` has and `to` lacks is removed (the first equal date line each), what
// `to` has and `from` lacks is added at the end; an addition of the same name
// as a removal is an edit and takes the removed date's line.
void StoreText::ApplyChange(const std::vector<UserDate>& from, const std::vector<UserDate>& to) {
    std::map<std::string, int> balance;
    for (const UserDate& d : from) --balance[FormatDateLine(d)];
    for (const UserDate& d : to) ++balance[FormatDateLine(d)];

    std::vector<const UserDate*> removed, added;
    {
        std::map<std::string, int> left = balance;
        for (const UserDate& d : from) {
            int& b = left[FormatDateLine(d)];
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
    for (const UserDate* r : removed) {
        for (size_t i = 0; i < added.size(); ++i) {
            if (!paired[i] && added[i]->name == r->name) {
                paired[i] = true;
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
    for (Line& l : lines_) {
        if (l.date) {
            const std::string key = FormatDateLine(*l.date);
            int& b = balance[key];
            if (b < 0) {
                ++b;
                const auto edit = editOf.find(key);
                if (edit == editOf.end()) continue;
                l.date = *edit->second;
                l.number = 0;
                editOf.erase(edit);
            }
        }
        lines.push_back(std::move(l));
    }
    // Edits of dates the file no longer holds (another copy changed or
    // removed them) are kept as new dates.
    for (const auto& [key, date] : editOf) atEnd.push_back(date);
    for (const UserDate* d : atEnd) {
        Line l;
        l.date = *d;
        lines.push_back(std::move(l));
    }
    lines_ = std::move(lines);
}

std::vector<int> StoreText::UnreadableLines() const {
    std::vector<int> numbers;
    for (const Line& l : lines_)
        if (l.unreadable) numbers.push_back(l.number);
    return numbers;
}

StoreText Merge(StoreText current, const std::vector<UserDate>& base, const std::vector<UserDate>& mine) {
    current.ApplyChange(base, mine);
    return current;
}

std::string UnreadableLinesMessage(const std::vector<int>& lines, std::string_view path) {
    if (lines.empty()) return {};
    std::string list;
    for (size_t i = 0; i < lines.size(); ++i) {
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
