/*
 * Moves Unicode text to and from the Windows clipboard. Copying fills a moveable global block
 * first, then opens the clipboard through a retrying guard that always closes it, and hands the
 * block over; reading copies the text out while the guard holds it open.
 */
#include "forms/clipboard.h"

#include <cstring>

namespace forms {
namespace {

// The clipboard stays open while this lives; another program may hold it
// for a moment, so opening is tried a few times.
class OpenClipboardGuard {
public:
    explicit OpenClipboardGuard(HWND owner) {
        // Up to five tries, each failure followed by a 10 ms sleep, so at most about 50 ms of
        // waiting.
        for (int attempt = 0; attempt < 5 && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) Sleep(10);
        }
    }
    ~OpenClipboardGuard() {
        if (open_) CloseClipboard();
    }
    OpenClipboardGuard(const OpenClipboardGuard&) = delete;
    OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;
    bool Open() const noexcept { return open_; }

private:
    bool open_ = false;
};

// Global memory until the clipboard takes it over.
class GlobalMemory {
public:
    explicit GlobalMemory(size_t bytes) : h_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~GlobalMemory() {
        if (h_) GlobalFree(h_);
    }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    HGLOBAL get() const noexcept { return h_; }
    void release() noexcept { h_ = nullptr; }

private:
    HGLOBAL h_;
};

}  // namespace

bool CopyTextToClipboard(HWND owner, std::wstring_view text) {
    // One wchar_t more than the text for the terminating null; an empty view still gets a two-byte
    // block.
    GlobalMemory memory((text.size() + 1) * sizeof(wchar_t));
    if (!memory.get()) return false;
    auto* out = static_cast<wchar_t*>(GlobalLock(memory.get()));
    if (!out) return false;
    std::memcpy(out, text.data(), text.size() * sizeof(wchar_t));
    out[text.size()] = L'\0';
    // The block is unlocked before the clipboard takes it; on any failure before release, the
    // destructor frees it.
    GlobalUnlock(memory.get());
    const OpenClipboardGuard clipboard(owner);
    if (!clipboard.Open() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.release();  // the clipboard's now
    return true;
}

std::wstring ClipboardText(HWND owner) {
    const OpenClipboardGuard clipboard(owner);
    if (!clipboard.Open()) return {};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (!text) return {};
    // The text is copied out while the block is locked; the clipboard keeps ownership of its
    // handle.
    std::wstring out(text);
    GlobalUnlock(data);
    return out;
}

}  // namespace forms
