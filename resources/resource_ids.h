// Resource identifiers shared by the resource script and the program.
#pragma once

// The window icon (16, 32 and 48 pixels).
#define IDI_OSKADEL 1

// Mouse pointers: a pointing hand (hot spot at the fingertip), an open hand
// (hot spot at its centre), two vertical bars with arrows to the left and the
// right (hot spot between the bars).
#define IDC_HAND_POINT 101
#define IDC_HAND_OPEN 102
#define IDC_SPLIT_LR 103

// The "ABC Sans Serif" stand-in, regular and bold faces (TrueType files).
#define IDR_ABC_FONT 201
#define IDR_ABC_FONT_BOLD 202
