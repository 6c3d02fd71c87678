/*
 * Gives the build's OSKADEL_VERSION as one string, made on first use and then shared.
 */
#include "base/version.h"

#ifndef OSKADEL_VERSION
#error "The build defines OSKADEL_VERSION, the project's version."
#endif

namespace base {

const std::string& ProgramVersion() {
    static const std::string version = OSKADEL_VERSION;
    return version;
}

}  // namespace base
