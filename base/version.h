// The program's version, "major.minor.patch", as the build sets it (the one
// version of the project, also in the file's version resource and in the
// installer).
#pragma once

#include <string>

namespace base {

const std::string& ProgramVersion();

}  // namespace base
