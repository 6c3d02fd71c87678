#include "yeartable.h"

#include <algorithm>
#include <vector>
#include <cstdint>

#include "base/errors.h"

namespace engine {
namespace {

class NativeSource final : public YearTableSource {
public:
    std::string Read(int number) const override {
        const std::string_view s = NativeYearString(number - (kFirstYearString - kFirstYear));
        if (number < kFirstYearString || number > kLastYearString)
            throw base::AppError("Resource with identifier '" + std::to_string(number) + "' not found", 326);
        return std::string(s);
    }
};

const NativeSource gNative;
const YearTableSource* gSource = &gNative;

int Code(char c) noexcept { return static_cast<uint8_t>(c); }

// Decimal text with at least three digits, zero-padded; the sign stays in front.
void AppendPadded3(std::string& out, int v) {
    if (v < 0) {
        out += '-';
        v = -v;
    }
    if (v < 100) out += '0';
    if (v < 10) out += '0';
    out += std::to_string(v);
}

// Unpacked records of the current table, by year, while anyone holds them:
// day objects, grids and laid-out years share one record of a year, and a
// record nobody holds any more is let go (a long session over many years
// keeps only what its caches keep).
std::vector<std::weak_ptr<const std::string>> gUnpacked(kLastYear - kFirstYear + 1);

// Empties the entries of records let go, which still hold their shared
// count; run when a record is made, as often as records are let go.
void ForgetRecordsLetGo() {
    for (auto& record : gUnpacked)
        if (record.expired()) record.reset();
}

}  // namespace

const YearTableSource& NativeYearTable() { return gNative; }
const YearTableSource& YearTable() { return *gSource; }

void SetYearTable(const YearTableSource* source) {
    gSource = source ? source : &gNative;
    for (auto& record : gUnpacked) record.reset();
}

std::shared_ptr<const std::string> UnpackedYearRecord(int number) {
    const int year = number - (kFirstYearString - kFirstYear);
    if (year < kFirstYear || year > kLastYear)  // another table may have more strings; not kept
        return std::make_shared<const std::string>(DecodeYearRecord(gSource->Read(number)));
    auto& slot = gUnpacked[static_cast<size_t>(year - kFirstYear)];
    if (std::shared_ptr<const std::string> held = slot.lock()) return held;
    ForgetRecordsLetGo();
    auto record = std::make_shared<const std::string>(DecodeYearRecord(gSource->Read(number)));
    slot = record;
    return record;
}

std::shared_ptr<const std::string> LoadedYearRecord(int year) noexcept {
    if (year < kFirstYear || year > kLastYear) return nullptr;
    return gUnpacked[static_cast<size_t>(year - kFirstYear)].lock();
}

// Compact packing: each stored character, read from the last to the first, is
// one three-digit group; an escape character extends the range of the group
// that follows it.  The first "9" from position 5 on ends the record: the
// digits after it only fill the last group.
std::string DecodeYearRecord(std::string_view stored) {
    if (stored.size() >= 13) {
        try {
            return DecodeYearRecordLong(stored);
        } catch (const std::exception&) {
            return {};
        }
    }
    std::string out;
    std::string reversed(stored.rbegin(), stored.rend());
    size_t i = 0;
    while (i < reversed.size()) {
        const int c = Code(reversed[i]);
        if (c != kEscapeCode) {
            AppendPadded3(out, c - kGroupOffset);
            ++i;
        } else {
            if (i + 1 >= reversed.size()) break;  // a dangling escape ends the decoding
            out += std::to_string(kEscapeBase + Code(reversed[i + 1]));
            i += 2;
        }
    }
    if (out.size() >= 5) {
        const size_t p = out.find('9', 4);
        if (p != std::string::npos) out.resize(p);
    }
    return out;
}

// Explicit packing: the last two stored characters give the header (their
// codes as decimal text), every other character one month entry whose code
// minus the entry offset ends in the kind digit.
std::string DecodeYearRecordLong(std::string_view stored) {
    if (stored.size() < 2) throw base::InvalidArgument();
    std::string reversed(stored.rbegin(), stored.rend());
    std::string out = std::to_string(Code(reversed[0])) + std::to_string(Code(reversed[1]));
    out += '\\';
    for (size_t i = 2; i < reversed.size(); ++i) {
        const std::string text = std::to_string(Code(reversed[i]) - kEntryOffset);
        const int kind = text.back() - '0';
        if (kind < 0 || kind > 3) throw base::InvalidArgument();
        if (i > 2) out += '/';
        out.append(text, 0, text.size() - 1);
        out += kMonthKinds[kind];
    }
    return out;
}

}  // namespace engine
