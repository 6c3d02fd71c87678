// Entry point of oskadel.exe.
#include <windows.h>

#include "engine/yeartable.h"
#include "userdates_win/export_command.h"
#include "forms/platform.h"
#include "shell/start.h"
#include "shell/version_command.h"
#include "shell/yeartable_resource.h"
#include "userdates_win/date_store.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    static const shell::ResourceYearTable table;
    engine::SetYearTable(&table);
    // The version and the export from the command line open no window.
    const std::vector<std::wstring> args = userdates_win::CommandLineArgs();
    if (shell::IsVersionCommand(args)) return shell::RunVersionCommand();
    if (userdates_win::IsExportCommand(args))
        return userdates_win::RunExportCommand(args, userdates_win::DefaultDateStorePath(),
                                               userdates_win::SayOnStandardError);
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
