// The keys of the main window: one table that the window's key preview
// dispatches from and the keys list (F1) is written from, so that every key
// the window answers is listed.  Adding a key is adding a line to the table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace shell {
class frmCalendar;
}

namespace nav {

// Where a key acts.  The selectors' and the span boxes' lines describe keys
// those controls answer themselves (they have no action here).
enum class KeyPlace : uint8_t { Grid, Selectors, Span, Anywhere };

// A line's shift state matches any.
constexpr int kAnyShift = -1;

struct KeyCommand {
    KeyPlace place;
    std::array<int, 4> codes;  // the virtual-key codes it answers (0: unused)
    int shift;                 // the shift state it needs (1 Shift, 2 Ctrl, 4 Alt), or kAnyShift
    const char8_t* keys;       // as the keys list writes them
    const char8_t* does;
    // Acts on the key; false when it did nothing, so that another line for
    // the same key may act.  Null for keys the controls answer themselves.
    bool (*run)(shell::frmCalendar& window, int keyCode, int shift);
};

const std::vector<KeyCommand>& MainWindowKeys();

// The main window's key preview: runs the line for the key (in the grid's
// lines too when the grid has the focus), a line for exactly this shift
// state before one for any; true when a line acted.
bool DispatchKey(shell::frmCalendar& window, int keyCode, int shift, bool gridFocused);

// One line of the keys list: the keys and what they do; a line without keys
// is the heading of the part of the window the lines below it belong to.
struct KeyLine {
    std::string keys;  // TCVN3
    std::string does;  // TCVN3
};
// The keys list, in the table's order, under a heading per place.
std::vector<KeyLine> KeyLines();

}  // namespace nav
