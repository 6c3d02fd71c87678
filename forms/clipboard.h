// The clipboard, for text other programs paste.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace forms {

// Puts `text` on the clipboard as Unicode text (CF_UNICODETEXT), in place of
// whatever it held; `owner` is the window that owns the clipboard's content.
// False when the clipboard could not be opened (another program holds it)
// or the memory not had.
bool CopyTextToClipboard(HWND owner, std::wstring_view text);

// The clipboard's Unicode text, empty when it holds none.
std::wstring ClipboardText(HWND owner);

}  // namespace forms
