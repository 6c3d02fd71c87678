// Sexagenary names for surfaces that write real Unicode (screen readers,
// exported files, the tools): the single TCVN3 face has no capital Ấ, so the
// name tables write the stem Ất as "Ât"; in Unicode it is written in full.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// A stem's name in UTF-8 (index 1 to 10), "Ất" in full; "Quí" as the table
// writes it.
std::string StemNameUtf8(int index);
// A branch's name in UTF-8 (index 1 to 12), as the table writes it ("Tí").
std::string BranchNameUtf8(int index);
// A name of the table ("stem branch", TCVN3) in UTF-8, the stem Ất in full.
std::string CanChiUtf8(std::string_view tcvn3Name);
// A text made of the engine's words and names (a day's tooltip lines), in
// UTF-8 as tcvn3_to_utf8 gives it, with every stem "Ât" written in full.
// Not for texts the user wrote.
std::string WithStemAtInFull(std::string utf8);

}  // namespace engine
