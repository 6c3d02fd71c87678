// oskadel.exe --version: the program's name and version, without a window.
#pragma once

#include <string>
#include <vector>

namespace shell {

// True when the command line (the program first) is the program and
// --version alone.
bool IsVersionCommand(const std::vector<std::wstring>& args);

// Writes "Oskadel <version>" and a line end to the standard output, or to the
// console of the command prompt that started the program; returns the exit
// code, 0.
int RunVersionCommand();

}  // namespace shell
