// List and text helpers shared by the selectors, the year span and the day
// selection.
#pragma once

#include <cstdint>
#include <string>

#include "forms/combo_box.h"
#include "forms/text_box.h"

namespace nav {

// The index (from 0) of the first entry whose item data is `value`, or -1.
// The hourglass shows while the list is searched.
int16_t FindItemData(const forms::ComboBox& list, int32_t value);

// True for control characters (codes below 31) and the digits; the blank and
// every other character are refused by the selectors and the span boxes.
bool IsNumKey(int16_t key);

// Fills a month list: a blank and the short month name, item data 1 to 12.
void FillCboThang(forms::ComboBox& cbo);

// Fills a year list with the years a to b, ascending (a blank and the year in
// at least four digits, item data the year), and adds the current year in
// front of or after them when it lies outside the span.
void FillCboNam(forms::ComboBox& combo, int32_t a, int32_t b);

// Adds the entry of year y to a year list that lacks it, in its ascending
// place; the selected entry stays selected.  A year outside the calendar's
// years is left out.
void AddYearEntry(forms::ComboBox& combo, int32_t y);

// Gives the combo box the focus and opens its list.
void DropDownCombo(forms::ComboBox& combo);

// Puts the caret at the start and selects the whole text.
void SelectAllText(forms::TextBox& box);

// A text being typed into a selector or a span box, rewritten: a number gets
// at least `digits` digits, zero-padded (any other text is kept), and of a
// longer result only the last `digits` characters remain.  Rewriting a text
// already in this form leaves it unchanged.
std::string ReformatTyped(const std::string& text, int digits);

}  // namespace nav
