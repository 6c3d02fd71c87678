/*
 * Parses one month entry, such as "12nt", into the month's number, leap flag, length letter and
 * length in days.
 */
#include "lunar_month.h"

#include "base/errors.h"
#include "textnum.h"

namespace engine {

void clsLunarMonth::LoadData(std::string_view mData) {
    const double ten = Val(mData);
    // The number must fit a uint8_t: values outside 0 to 255 throw base::Overflow.
    if (ten < 0 || ten >= 256) throw base::Overflow();
    ten_ = static_cast<uint8_t>(ten);
    // The letter before the last marks a leap month: "12nt" is leap, "1d" is not.
    if (mData.size() >= 2 && mData[mData.size() - 2] == 'n') nhuan_ = true;
    duThieu_ = mData.empty() ? std::string() : std::string(1, mData.back());
    length_ = IsShortMonth(duThieu_) ? 29 : 30;
}

}  // namespace engine
