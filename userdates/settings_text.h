// The text of the settings file: one "Key=value" line per setting.  Lines
// this version of the program does not know (another version's settings, a
// user's note) are kept as they are when a setting is changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace userdates {

class SettingsText {
public:
    SettingsText() = default;
    explicit SettingsText(std::string_view text);

    // The value of the key's line (the last one, should there be several),
    // blanks around it taken away; none when no line has the key.
    std::optional<std::string> Get(std::string_view key) const;
    // The key's line becomes "key=value": in the place of its first line
    // (any later ones go), or at the end when there is none.
    void Set(std::string_view key, std::string_view value);
    // The lines, each ended by CR LF.
    std::string Text() const;

private:
    std::vector<std::string> lines_;
};

// A whole number from lo to hi written alone (blanks around it allowed).
std::optional<int> ReadNumber(std::string_view text, int lo, int hi);
// Two whole numbers written "a<sep>b", each from lo to hi.
std::optional<std::pair<int, int>> ReadNumberPair(std::string_view text, char sep, int lo, int hi);

}  // namespace userdates
