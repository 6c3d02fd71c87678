#include "forms/fonts.h"

#include <utility>
#include <vector>

#include "forms/handles.h"
#include "forms/units.h"

#include "resources/resource_ids.h"

namespace forms {
namespace {

// Counting cannot fail: nothing here can throw into the enumeration.
int CALLBACK CountFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM count) noexcept {
    ++*reinterpret_cast<int*>(count);
    return 1;
}

// The font memory handles that this process registered.  Removed by
// ReleaseAbcFont or, at the latest, when the process ends.
class RegisteredFonts {
public:
    RegisteredFonts() = default;
    RegisteredFonts(const RegisteredFonts&) = delete;
    RegisteredFonts& operator=(const RegisteredFonts&) = delete;

    // Registers the TrueType file held in RCDATA resource `id`.
    bool Add(int id) {
        HMODULE module = GetModuleHandleA(nullptr);
        HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
        if (!info) return false;
        HGLOBAL loaded = LoadResource(module, info);
        void* data = loaded ? LockResource(loaded) : nullptr;
        const DWORD size = SizeofResource(module, info);
        if (!data || size == 0) return false;
        DWORD faces = 0;
        UniqueFontResource handle(AddFontMemResourceEx(data, size, nullptr, &faces));
        if (!handle) return false;
        handles_.push_back(std::move(handle));
        return true;
    }
    void RemoveAll() { handles_.clear(); }

private:
    std::vector<UniqueFontResource> handles_;
};

RegisteredFonts& OwnFonts() {
    static RegisteredFonts fonts;
    return fonts;
}

bool simulateMissing = false;

}  // namespace

bool IsFontFamilyInstalled(const char* face) {
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    int count = 0;
    EnumFontFamiliesExA(ScreenDc(), &lf, CountFamily, reinterpret_cast<LPARAM>(&count), 0);
    return count > 0;
}

bool EnsureAbcFont() {
    // CreateFont never fails for a missing face (it substitutes another), so
    // the family is looked up by enumeration.
    if (!IsFontFamilyInstalled(kAbcFontFace)) {
        // Both faces, so that bold text gets the designed bold glyphs rather
        // than GDI's emboldened regular ones.
        OwnFonts().Add(IDR_ABC_FONT);
        OwnFonts().Add(IDR_ABC_FONT_BOLD);
    }
    return AbcFontAvailable();
}

void ReleaseAbcFont() {
    OwnFonts().RemoveAll();
}

bool AbcFontAvailable() {
    return !simulateMissing && IsFontFamilyInstalled(kAbcFontFace);
}

void SimulateMissingAbcFont(bool missing) {
    simulateMissing = missing;
}

HCURSOR LoadAppCursor(int id) {
    return LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

HICON LoadAppIcon(int size) {
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_OSKADEL), IMAGE_ICON,
                                         size, size, LR_SHARED));
}

}  // namespace forms
