// Records the texts a picture box prints, for tests that check what was
// written where, in which colour and font.  While a log is alive, the test
// program's import of TextOutW is redirected to a recorder that notes every
// call on the box's image and then draws as usual; the program's code knows
// nothing of it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "forms/picture_box.h"
#include "forms/text.h"

namespace forms_test {

// One text drawn by Print, with the drawing position (in the box's units),
// colour and font it was drawn with.
struct DrawRecord {
    std::string Text;
    double X = 0, Y = 0;
    COLORREF Color = 0;
    forms::FontDesc Font;
};

class PrintLog {
public:
    explicit PrintLog(forms::PictureBox& box) : box_(box), dc_(box.hDC()) {
        if (Active().empty())
            Original() = reinterpret_cast<TextOutFn>(Redirect(reinterpret_cast<void*>(&Recorder)));
        Active().push_back(this);
    }
    ~PrintLog() {
        Active().erase(std::find(Active().begin(), Active().end(), this));
        if (Active().empty()) Redirect(reinterpret_cast<void*>(Original()));
    }
    PrintLog(const PrintLog&) = delete;
    PrintLog& operator=(const PrintLog&) = delete;

    std::vector<DrawRecord> Records;

private:
    using TextOutFn = BOOL(WINAPI*)(HDC, int, int, LPCWSTR, int);

    static std::vector<PrintLog*>& Active() {
        static std::vector<PrintLog*> logs;
        return logs;
    }

    // The real TextOutW, as the import table held it.
    static TextOutFn& Original() {
        static TextOutFn original = &TextOutW;
        return original;
    }

    // Print calls TextOutW before it moves the drawing position, so the box's
    // position and font are those of the text being drawn.  The text is noted
    // back in TCVN3, as the program holds it.
    static BOOL WINAPI Recorder(HDC dc, int x, int y, LPCWSTR text, int length) {
        for (PrintLog* log : Active()) {
            if (log->dc_ != dc) continue;
            log->Records.push_back(DrawRecord{forms::FromWide(std::wstring_view(text, static_cast<size_t>(length)),
                                                               forms::TextFaceOf(log->box_.Font().Name)),
                                              log->box_.CurrentX,
                                              log->box_.CurrentY, GetTextColor(dc), log->box_.Font()});
        }
        return Original()(dc, x, y, text, length);
    }

    // The test program's import address table entry for gdi32's TextOutW.
    static void** ImportSlot() {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
            base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
            if (lstrcmpiA(reinterpret_cast<const char*>(base + imp->Name), "gdi32.dll") != 0) continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "TextOutW") == 0)
                    return reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
        return nullptr;
    }

    // Points the import at target; returns what it pointed at.
    static void* Redirect(void* target) {
        void** slot = ImportSlot();
        if (!slot) {
            ADD_FAILURE() << "the test program does not import TextOutW from gdi32.dll";
            return reinterpret_cast<void*>(&TextOutW);
        }
        DWORD old = 0;
        VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
        void* previous = *slot;
        *slot = target;
        VirtualProtect(slot, sizeof(void*), old, &old);
        return previous;
    }

    forms::PictureBox& box_;
    HDC dc_;
};

}  // namespace forms_test
