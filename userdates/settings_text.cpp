/*
 * Holds the settings file as its list of lines, so that Set changes one key's line while every
 * other line keeps its text and place and Text writes them all back with CR LF. Get and Set find a
 * line by its trimmed key before the first '='. ReadNumber and ReadNumberPair turn value text into
 * numbers within bounds.
 */
#include "userdates/settings_text.h"

namespace userdates {
namespace {

// A trailing CR is dropped too, so a value that still has a CR LF end passes ReadNumber.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The key of a "key=value" line, or empty for any other line.
std::string_view KeyOf(std::string_view line) {
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
}

}  // namespace

SettingsText::SettingsText(std::string_view text) {
    // A final line break adds no empty line, but empty lines inside the text are kept.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::optional<std::string> SettingsText::Get(std::string_view key) const {
    std::optional<std::string> value;
    for (const std::string& line : lines_)
        if (KeyOf(line) == key) value = std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
    return value;
}

void SettingsText::Set(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + std::string(value);
    bool placed = false;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (KeyOf(*it) != key) {
            ++it;
        } else if (!placed) {
            *it++ = line;
            placed = true;
        } else {
            it = lines_.erase(it);
        }
    }
    if (!placed) lines_.push_back(std::move(line));
}

std::string SettingsText::Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
}

std::optional<int> ReadNumber(std::string_view text, int lo, int hi) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Nine digits at most keep v below 10^9, so the sum never overflows int; a lone "-" or a '+'
    // is refused.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int v = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> ReadNumberPair(std::string_view text, char sep, int lo, int hi) {
    // A leading minus belongs to the first number, not to the separator.
    const size_t at = text.find(sep, text.empty() ? 0 : 1);
    if (at == std::string_view::npos) return std::nullopt;
    const std::optional<int> a = ReadNumber(text.substr(0, at), lo, hi);
    const std::optional<int> b = ReadNumber(text.substr(at + 1), lo, hi);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

}  // namespace userdates
