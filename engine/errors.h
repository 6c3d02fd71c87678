// The program's one run-time error type: a number, a source and a description,
// raised where a routine reports a failure to its caller and caught where a
// routine handles its own failures.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

class AppError : public std::runtime_error {
public:
    explicit AppError(std::string description, int32_t number = 0, std::string source = {})
        : std::runtime_error(description),
          Number(number),
          Source(std::move(source)),
          Description(std::move(description)) {}

    int32_t Number;
    std::string Source;
    std::string Description;
};

// Description of the exception in flight (for use inside a catch block);
// empty when there is none.
std::string CurrentErrorDescription();

}  // namespace engine
