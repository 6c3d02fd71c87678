/*
 * Turns the almanac's 0-based indices into display names. Each name function builds its whole
 * table at its first call, in a function-local static, and then returns references into it that
 * stay valid for the rest of the run. Most tables come from the UTF-8 literals here. The stems and
 * branches come from the engine's name functions, and the god lines are re-encoded in TCVN3.
 */
#include "names.h"

#include <array>

#include "almanac.h"
#include "base/errors.h"
#include "base/tcvn3.h"
#include "engine/canchi_unicode.h"
#include "events/solar_terms.h"

namespace almanac {
namespace {

// Copies each UTF-8 literal byte for byte into a std::string, because std::string holds char and
// not char8_t.
template <size_t N>
std::array<std::string, N> Texts(const char8_t* const (&utf8)[N]) {
    std::array<std::string, N> out;
    for (size_t i = 0; i < N; ++i) {
        const std::u8string_view v(utf8[i]);
        out[i] = std::string(v.begin(), v.end());
    }
    return out;
}

// Shared range check: an index below 0, or at N or above, throws SubscriptOutOfRange (error 9), so
// GodName(12) throws rather than reading past the twelve names.
template <size_t N>
const std::string& At(const std::array<std::string, N>& names, int index) {
    if (index < 0 || index >= static_cast<int>(N)) throw base::SubscriptOutOfRange();
    return names[static_cast<size_t>(index)];
}

constexpr const char8_t* kGodNames[kGods] = {
    u8"Thanh Long", u8"Minh Đường", u8"Thiên Hình", u8"Chu Tước", u8"Kim Quỹ",  u8"Kim Đường",
    u8"Bạch Hổ",    u8"Ngọc Đường", u8"Thiên Lao",  u8"Huyền Vũ", u8"Tư Mệnh",  u8"Câu Trận",
};

constexpr const char8_t* kOfficerNames[kOfficers] = {
    u8"Kiến", u8"Trừ", u8"Mãn", u8"Bình", u8"Định", u8"Chấp", u8"Phá", u8"Nguy", u8"Thành", u8"Thu", u8"Khai", u8"Bế",
};

constexpr const char8_t* kMansionNames[kMansions] = {
    u8"Giác", u8"Cang", u8"Đê",   u8"Phòng", u8"Tâm",  u8"Vĩ",    u8"Cơ",   u8"Đẩu",  u8"Ngưu", u8"Nữ",
    u8"Hư",   u8"Nguy", u8"Thất", u8"Bích",  u8"Khuê", u8"Lâu",   u8"Vị",   u8"Mão",  u8"Tất",  u8"Chủy",
    u8"Sâm",  u8"Tỉnh", u8"Quỷ",  u8"Liễu",  u8"Tinh", u8"Trương", u8"Dực", u8"Chẩn",
};

// One element for each pair of the sexagenary cycle, from Giáp Tý and Ất Sửu.
constexpr const char8_t* kNapAmNames[kNapAm] = {
    u8"Hải Trung Kim",   u8"Lư Trung Hỏa",    u8"Đại Lâm Mộc",     u8"Lộ Bàng Thổ",     u8"Kiếm Phong Kim",
    u8"Sơn Đầu Hỏa",     u8"Giản Hạ Thủy",    u8"Thành Đầu Thổ",   u8"Bạch Lạp Kim",    u8"Dương Liễu Mộc",
    u8"Tuyền Trung Thủy", u8"Ốc Thượng Thổ",  u8"Tích Lịch Hỏa",   u8"Tùng Bách Mộc",   u8"Trường Lưu Thủy",
    u8"Sa Trung Kim",    u8"Sơn Hạ Hỏa",      u8"Bình Địa Mộc",    u8"Bích Thượng Thổ", u8"Kim Bạch Kim",
    u8"Phú Đăng Hỏa",    u8"Thiên Hà Thủy",   u8"Đại Trạch Thổ",   u8"Thoa Xuyến Kim",  u8"Tang Đố Mộc",
    u8"Đại Khê Thủy",    u8"Sa Trung Thổ",    u8"Thiên Thượng Hỏa", u8"Thạch Lựu Mộc",  u8"Đại Hải Thủy",
};

}  // namespace

const std::string& GodName(int god) {
    // Built at the first call only; the array is never changed afterwards, so the reference handed
    // out stays valid.
    static const auto names = Texts(kGodNames);
    return At(names, god);
}

const std::string& OfficerName(int officer) {
    static const auto names = Texts(kOfficerNames);
    return At(names, officer);
}

const std::string& MansionName(int mansion) {
    static const auto names = Texts(kMansionNames);
    return At(names, mansion);
}

const std::string& NapAmName(int napAm) {
    static const auto names = Texts(kNapAmNames);
    return At(names, napAm);
}

const std::string& StemName(int stem) {
    static const auto names = [] {
        std::array<std::string, kStems> out;
        // The engine's name functions take the index plus one, so stem 0 here asks the engine for
        // its stem 1; the branches below use the same shift.
        for (int i = 0; i < kStems; ++i) out[static_cast<size_t>(i)] = engine::StemNameUtf8(i + 1);
        return out;
    }();
    return At(names, stem);
}

const std::string& BranchName(int branch) {
    static const auto names = [] {
        std::array<std::string, kBranches> out;
        for (int i = 0; i < kBranches; ++i) out[static_cast<size_t>(i)] = engine::BranchNameUtf8(i + 1);
        return out;
    }();
    return At(names, branch);
}

std::string CanChiName(int stem, int branch) { return StemName(stem) + ' ' + BranchName(branch); }

std::string TermNameUtf8(int degrees) { return base::tcvn3_to_utf8(events::TermName(degrees)); }

const std::string& DayKindName(bool good) {
    // Index 0 is the bad-day name and 1 the good one, matching false and true; a bool cannot fall
    // outside the table, so At is not used.
    static const auto names = Texts({u8"Hắc đạo", u8"Hoàng đạo"});
    return names[good ? 1 : 0];
}

const std::string& DayGodLine(int god) {
    static const auto lines = [] {
        // The prefixes and each god's UTF-8 name are re-encoded to TCVN3, where a character
        // without a TCVN3 byte becomes '?'. IsGoodGod picks the prefix: god 4 (Kim Quỹ) gets the
        // hoàng đạo one, and god 6 (Bạch Hổ) the hắc đạo one.
        const std::string good = base::tcvn3(u8"Ngày hoàng đạo ("), bad = base::tcvn3(u8"Ngày hắc đạo (");
        std::array<std::string, kGods> out;
        for (int g = 0; g < kGods; ++g)
            out[static_cast<size_t>(g)] = (IsGoodGod(g) ? good : bad) + base::tcvn3(GodName(g)) + ')';
        return out;
    }();
    return At(lines, god);
}

}  // namespace almanac
