/*
 * Rethrows the exception in flight to read its text: an AppError's Description, another
 * std::exception's what(), or else "Unknown error".
 */
#include "base/errors.h"

#include <exception>

namespace base {

std::string CurrentErrorDescription() {
    const std::exception_ptr p = std::current_exception();
    if (!p) return {};
    try {
        std::rethrow_exception(p);
    } catch (const AppError& e) {
        return e.Description;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace base
