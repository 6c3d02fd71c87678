// Entry point of oskadel.exe.
#include <windows.h>

#include "engine/yeartable.h"
#include "forms/platform.h"
#include "shell/start.h"
#include "shell/yeartable_resource.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    static const shell::ResourceYearTable table;
    engine::SetYearTable(&table);
    forms::SetPlatform(nullptr);
    if (!shell::Main()) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    shell::EndApp();
    return 0;
}
