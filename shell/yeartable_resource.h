// The year table read from the executable's own string table.
#pragma once

#include "engine/yeartable.h"

namespace shell {

// Reads string N of the module's string table as raw UTF-16 code units and
// takes each unit as one 8-bit code, so that no code page can change the
// packed bytes.
class ResourceYearTable final : public engine::YearTableSource {
public:
    std::string Read(int number) const override;
};

}  // namespace shell
