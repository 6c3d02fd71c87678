// The program's one run-time error type: a number, a source and a description,
// raised where a routine reports a failure to its caller and caught where a
// routine handles its own failures.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace base {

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

// The errors raised in more than one place, with their classic numbers.
inline AppError InvalidArgument() { return AppError("Invalid procedure call or argument", 5); }
inline AppError Overflow() { return AppError("Overflow", 6); }
inline AppError SubscriptOutOfRange() { return AppError("Subscript out of range", 9); }
inline AppError InvalidPropertyValue() { return AppError("Invalid property value", 380); }

// Description of the exception in flight (for use inside a catch block);
// empty when there is none.
std::string CurrentErrorDescription();

}  // namespace base
