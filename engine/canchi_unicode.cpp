/*
 * Turns the engine's TCVN3 stem and branch names into UTF-8, writing the second stem, which the
 * name table spells "Ât", in full. CanChiUtf8 does this for a name's first word, WithStemAtInFull
 * for every standalone word of a text; both find the table's spelling through TableAt.
 */
#include "canchi_unicode.h"

#include "base/tcvn3.h"
#include "lunar_cld.h"

namespace engine {
namespace {

// Copies the UTF-8 bytes unchanged into a plain string.
std::string FromUtf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// "Ât" as the table writes it, in UTF-8, and the full spelling.
const std::string& TableAt() {
    static const std::string text = base::tcvn3_to_utf8(CanNames(2));
    return text;
}
const std::string& FullAt() {
    static const std::string text = FromUtf8(u8"Ất");
    return text;
}

}  // namespace

std::string StemNameUtf8(int index) {
    if (index == 2) return FullAt();
    return base::tcvn3_to_utf8(CanNames(index));
}

std::string BranchNameUtf8(int index) { return base::tcvn3_to_utf8(ChiNames(index)); }

std::string CanChiUtf8(std::string_view tcvn3Name) {
    std::string text = base::tcvn3_to_utf8(tcvn3Name);
    const std::string& at = TableAt();
    // Only a whole first word: the text must end there or go on with a space, so a longer word
    // starting with the same letters stays as it is.
    if (text.compare(0, at.size(), at) == 0 && (text.size() == at.size() || text[at.size()] == ' '))
        text.replace(0, at.size(), FullAt());
    return text;
}

std::string WithStemAtInFull(std::string utf8) {
    const std::string& at = TableAt();
    for (size_t i = utf8.find(at); i != std::string::npos; i = utf8.find(at, i + 1)) {
        // A word starts at the text's start, after a space or after '(', and ends at the text's
        // end or before a space.
        const bool wordStart = i == 0 || utf8[i - 1] == ' ' || utf8[i - 1] == '(';
        const bool wordEnd = i + at.size() == utf8.size() || utf8[i + at.size()] == ' ';
        if (wordStart && wordEnd) utf8.replace(i, at.size(), FullAt());
    }
    return utf8;
}

}  // namespace engine
