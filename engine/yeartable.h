// The calendar year table: string number 1006 + Y holds the packed lunar months
// of solar year Y (1 to 2049).  Two readers share one committed data set: the
// executable's own string table on Windows, the compiled-in copy natively.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Packing constants.  A compact group g (000 to 999) below kEscapeBase is one
// character of code g + kGroupOffset; from kEscapeBase up it is the escape
// character followed by a character of code g - kEscapeBase.  An explicit
// entry "month number, kind digit" is one character of code
// (month * 10 + kind) + kEntryOffset.
constexpr int kGroupOffset = 32;
constexpr int kEscapeCode = 250;
constexpr int kEscapeBase = kEscapeCode - kGroupOffset;  // 218
constexpr int kEntryOffset = 100;
static_assert(kEscapeBase > 0 && kEscapeCode < 256);
static_assert(kEntryOffset + 12 * 10 + 3 < 256);

// The month kinds by kind digit: full, short, leap full, leap short.
inline constexpr const char* kMonthKinds[] = {"d", "t", "nd", "nt"};

constexpr int kFirstYearString = 1007;  // year 1
constexpr int kLastYearString = 3055;   // year 2049
constexpr int kFirstYear = 1;
constexpr int kLastYear = 2049;

class YearTableSource {
public:
    virtual ~YearTableSource() = default;
    // The stored string number `number`, each character one 8-bit code.
    // Throws base::AppError when the table has no such string.
    virtual std::string Read(int number) const = 0;
};

// The compiled-in table.
const YearTableSource& NativeYearTable();
// The table the engine reads; the native one unless another was installed.
const YearTableSource& YearTable();
void SetYearTable(const YearTableSource* source);

// The stored (packed) string of year `year` in the compiled-in data, or an
// empty view outside 1 to 2049.
std::string_view NativeYearString(int year) noexcept;

// DecodeYearRecord of string `number` of the current table, shared by whoever
// holds it: for the years 1 to 2049 it is unpacked again only after every
// holder has let it go.  Throws base::AppError when the table has no such
// string.
std::shared_ptr<const std::string> UnpackedYearRecord(int number);

// The record UnpackedYearRecord shares for a year of the current table, or
// nullptr when nobody holds one.
std::shared_ptr<const std::string> LoadedYearRecord(int year) noexcept;

// Unpacks a stored string into a year record (compact form for stored strings
// of fewer than 13 characters, explicit form otherwise).
std::string DecodeYearRecord(std::string_view stored);
std::string DecodeYearRecordLong(std::string_view stored);

}  // namespace engine
