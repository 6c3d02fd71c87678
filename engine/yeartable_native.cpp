// The compiled-in copy of the year table, generated with the resource script
// from the same data (see tools/yeartable).
#include <array>
#include <string_view>

#include "yeartable.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, kLastYear> kYearStrings = {
#include "yeartable.inc"
};

}  // namespace

std::string_view NativeYearString(int year) noexcept {
    if (year < kFirstYear || year > kLastYear) return {};
    return kYearStrings[static_cast<size_t>(year - kFirstYear)];
}

}  // namespace engine
