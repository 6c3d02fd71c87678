// The program's own font, icon and mouse pointers.
//
// "ABC Sans Serif" is the TCVN3 font the program draws its Vietnamese texts
// with.  When the family is not installed, the program registers the copy
// built into its resources, for this process only; a user who has the real
// font installed keeps the real font.
#pragma once

#include <windows.h>

namespace forms {

inline constexpr char kAbcFontFace[] = "ABC Sans Serif";

// Whether GDI enumerates a family of this name (installed, registered by this
// process, or a font substitute).
[[nodiscard]] bool IsFontFamilyInstalled(const char* face);

// Registers the built-in "ABC Sans Serif" (regular and bold) unless the family
// is already there.  Returns AbcFontAvailable() afterwards.
bool EnsureAbcFont();

// Removes the copy that EnsureAbcFont registered, if any.  Also done at
// process end.
void ReleaseAbcFont();

// Whether "ABC Sans Serif" can be used now.  Drawing code asks this before it
// draws with the font.
[[nodiscard]] bool AbcFontAvailable();

// Test hook: while on, AbcFontAvailable() answers false.
void SimulateMissingAbcFont(bool missing);

// A pointer of the program's resources (IDC_HAND_POINT, IDC_HAND_OPEN,
// IDC_SPLIT_LR).  Shared: never destroy it.
[[nodiscard]] HCURSOR LoadAppCursor(int id);

// The window icon at size x size pixels (16 for the caption, 32 for Alt+Tab).
// Shared: never destroy it.
[[nodiscard]] HICON LoadAppIcon(int size);

}  // namespace forms
