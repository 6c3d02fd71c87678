#include "lunar_cld.h"

#include <charconv>
#include <limits>

#include "base/errors.h"
#include "pool.h"
#include "base/services.h"
#include "tcvn3.h"
#include "textnum.h"
#include "yeartable.h"

namespace engine {
namespace {

constexpr int32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int32_t CheckedInt32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw base::Overflow();
    return static_cast<int32_t>(v);
}

uint8_t CheckedByte(int64_t v) {
    if (v < 0 || v > 255) throw base::Overflow();
    return static_cast<uint8_t>(v);
}

const char* const kKindOfDigit[] = {"d", "t", "nd", "nt"};

// The number in the first two characters of a record (x), read the way Val
// reads it; two plain digits are by far the common case.
int64_t LeadingTwoDigits(const std::string& record) {
    if (record.size() >= 2 && record[0] >= '0' && record[0] <= '9' && record[1] >= '0' && record[1] <= '9')
        return (record[0] - '0') * 10 + (record[1] - '0');
    return static_cast<int64_t>(Val(std::string_view(record).substr(0, 2)));
}

}  // namespace

bool NamNhuan(int16_t year) noexcept {
    if (year >= 1584) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Julian years, except that the year 4 had no leap day: the leap years of
    // the early empire were irregular and the calendar counts 4 as common.
    return year % 4 == 0 && year != 4;
}

const std::shared_ptr<MonthLayout>& clsLunarCLD::ColMonthLC() const {
    if (!colMonthLC_) colMonthLC_ = MakePooled<MonthLayout>();
    return colMonthLC_;
}

void clsLunarCLD::YearSC(int32_t v) {
    yearSC_ = v;
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw base::Overflow();
    icrYearSC_ = NamNhuan(static_cast<int16_t>(v));
    if (strINI.empty()) strINI = RecordText(UnpackedYearRecord(kFirstYearString - kFirstYear + v));
}

void clsLunarCLD::DaySC(int32_t v) {
    daySC_ = v;
    if (yearSC_ == 0 || monthSC_ == 0) {
        base::Services().MsgBox(tcvn3(u8"Chưa nhập tháng hoặc năm"), base::MsgIcon::Critical, "Load data");
        return;
    }
    dayEra_ = TinhDayEra();
    dayCC_.Refer(TinhDayCC());
    TinhThu();
    TinhDayLC();
    yearCC_.Refer(TinhYearCC());
    monthCC_.Refer(TinhMonthCC());
    gioCC_.Refer(TinhGioCC(1));
}

// Day count from 1 January of the year 1.  The Julian calendar runs up to
// 4 October 1582 and the Gregorian from 15 October 1582; b removes the leap
// day that the year 4 did not have, the ten days dropped in October 1582 and
// the Gregorian century years without a leap day.
int32_t clsLunarCLD::TinhDayEra() {
    try {
        const int64_t y = yearSC_;
        int64_t a = 0, b = 0;
        if (y >= 5 && y <= 1581) {
            a = b = 1;
        } else if (y == 1582) {
            a = 1;
            b = (monthSC_ > 10 || (monthSC_ == 10 && daySC_ >= 5)) ? 11 : 1;
        } else if (y >= 1583 && y <= 1700) {
            a = b = 11;
        } else if (y >= 1701 && y <= 1800) {
            a = b = 12;
        } else if (y >= 1801 && y <= 1900) {
            a = b = 13;
        } else if (y >= 1901 && y <= 2100) {
            a = b = 14;
        }
        if (monthSC_ < 1 || monthSC_ > 12) throw base::SubscriptOutOfRange();
        int64_t v = kDaysBeforeMonth[monthSC_ - 1];
        if (icrYearSC_ && monthSC_ > 2) v += 1;
        const int32_t dayOfYear = CheckedInt32(v + daySC_ + a - b - 1);
        const int32_t era = CheckedInt32((y - 1) * 365 + (y - 1) / 4 + v + daySC_ - b);
        dayOfYear_ = dayOfYear;
        return era;
    } catch (const std::exception&) {
        base::ShowError();
        return 0;
    }
}

void clsLunarCLD::TinhThu() { thu_ = static_cast<int32_t>((static_cast<int64_t>(dayEra_) + 6) % 7 + 1); }

// Solar to lunar: the layout lists the lunar months of the solar year with the
// running day total at each month's end; 1 January is lunar day x + 1 of the
// first month.
void clsLunarCLD::TinhDayLC() {
    try {
        if (Layout().Count() == 0) LoadMonthLC(strINI);
        const MonthLayout& months = Layout();
        const int64_t x = LeadingTwoDigits(strINI.str());
        const clsLunarMonth& first = *months.Item(1);
        if (dayOfYear_ < first.TongSoNgay()) {
            dayLC_ = CheckedByte(x + 1 + dayOfYear_);
            monthLC_ = first.Ten();
            icrMonthLC_ = first.Nhuan();
            SetKind(first.DuThieu());
            return;
        }
        int64_t r = static_cast<int64_t>(dayOfYear_) - first.TongSoNgay() + 1;
        int k = 2;
        while (k <= 13) {
            const int len = months.Item(k)->Length();
            if (r <= len) break;
            r -= len;
            ++k;
        }
        const clsLunarMonth& month = *months.Item(k);
        dayLC_ = CheckedByte(r);
        icrMonthLC_ = month.Nhuan();
        SetKind(month.DuThieu());
        monthLC_ = month.Ten();
    } catch (const std::exception&) {
        base::ShowError();
    }
}

const std::string& clsLunarCLD::TinhDayCC() {
    dayCan_ = static_cast<int32_t>((static_cast<int64_t>(dayEra_) + 3) % 10 + 1);
    dayChi_ = static_cast<int32_t>((static_cast<int64_t>(dayEra_) + 1) % 12 + 1);
    return CanChiName(dayCan_, dayChi_);
}

// The lunar year begins between late January and February: lunar months 9 to
// 12 seen in the first months of the solar year belong to the previous lunar
// year, months 1 seen in the second half (never in practice) to the next.
const std::string& clsLunarCLD::TinhYearCC() {
    int64_t y = yearSC_;
    if (monthLC_ >= 9 && monthSC_ <= 4)
        y -= 1;
    else if (monthLC_ < 2 && monthSC_ >= 7)
        y += 1;
    yearLC_ = CheckedInt32(y);
    yearCan_ = static_cast<int32_t>((y - 4) % 10 + 1);
    yearChi_ = static_cast<int32_t>((y - 4) % 12 + 1);
    return CanChiName(yearCan_, yearChi_);
}

// Month names: month 1 is the month of Dần under the usual rule (branch offset
// 3, stem offset 1).  From the year 9 to 23 and from 237 to 239 the calendar
// counted months from the month of Sửu; the transition years name each month
// by the rule in force when it began.
const std::string& clsLunarCLD::TinhMonthCC() {
    const int32_t y = yearLC_;
    const int32_t m = monthLC_;
    const bool shortMonth = thangDuThieu_.get() == "t";
    int32_t branch = 3, stem = 1;
    if ((y >= 9 && y <= 22) || y == 238) {
        branch = 2, stem = 0;
    } else if (y == 23) {
        if (m <= 9 || (m == 10 && shortMonth)) branch = 2, stem = 0;
    } else if (y == 237) {
        if (m == 3)
            branch = 0, stem = 0;
        else if (m >= 4)
            branch = 2, stem = 0;
    } else if (y == 239) {
        if (m <= 11 || !shortMonth) branch = 2, stem = 0;
    }
    monthChi_ = (branch + m - 1) % 12;
    monthCan_ = (m + ((yearCan_ - 1) % 5) * 2 + 1) % 10 + stem;
    return CanChiName(monthCan_, monthChi_);
}

const std::string& clsLunarCLD::TinhGioCC(int32_t h) {
    const int32_t stem = (h + ((dayCan_ - 1) % 5) * 2 - 1) % 10 + 1;
    return CanChiName(stem, h);
}

// The month's kind letter: the constant "d" or "t", or a copy of anything else.
void clsLunarCLD::SetKind(const std::string& kind) {
    if (kind == "d" || kind == "t")
        thangDuThieu_.Refer(KindText(kind[0]));
    else
        thangDuThieu_.Set(kind);
}

int32_t clsLunarCLD::SoNgayNam() const noexcept {
    return (icrYearSC_ ? 366 : 365) - (yearSC_ == 1582 ? 10 : 0);
}

int32_t DaysInSolarMonth(int32_t year, int32_t month) noexcept {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 12: return 31;
        case 10: return year == 1582 ? 21 : 31;
        case 2: return year >= INT16_MIN && year <= INT16_MAX && NamNhuan(static_cast<int16_t>(year)) ? 29 : 28;
        default: return 30;
    }
}

int32_t clsLunarCLD::SoNgayThang(int32_t& month) {
    if (month == 0) month = monthSC_;
    if (month == 2) return icrYearSC_ ? 29 : 28;  // the leap flag the object holds
    return DaysInSolarMonth(yearSC_, month);
}

void clsLunarCLD::TinhNgayThangSC(int32_t d) {
    int32_t m = 1;
    while (true) {
        const int32_t dm = SoNgayThang(m);
        if (d <= dm) {
            if (yearSC_ == 1582 && m == 10 && d > 4) d += 10;  // 5 to 14 October 1582 never existed
            daySC_ = d;
            monthSC_ = m;
            return;
        }
        d -= dm;
        if (++m > 12) return;
    }
}

// Lunar to solar, in the lunar year that begins within YearSC; a date that
// falls into the next solar year is found there, after moving on.
void clsLunarCLD::TinhDaySC() {
    try {
        bool moved = false;
        while (true) {
            if (Layout().Count() == 0) LoadMonthLC(strINI);
            const MonthLayout& months = Layout();
            const int n = months.Count();
            auto dayNumber = [&](int pos) {
                const clsLunarMonth& month = *months.Item(pos);
                return month.TongSoNgay() - month.Length() + static_cast<int32_t>(dayLC_);
            };
            int start = 0;
            for (int i = 1; i <= n; ++i) {
                const uint8_t ten = months.Item(i)->Ten();
                if (ten == 1) {
                    start = i;
                    break;
                }
                if (moved && ten == monthLC_) {
                    TinhNgayThangSC(dayNumber(i));
                    return;
                }
            }
            if (start == 0) return;
            for (int j = start; j <= n; ++j) {
                if (months.Item(j)->Ten() == monthLC_) {
                    const int32_t d = dayNumber(j);
                    if (d <= SoNgayNam()) {
                        TinhNgayThangSC(d);
                        return;
                    }
                    break;
                }
            }
            strINI.clear();
            YearSC(CheckedInt32(static_cast<int64_t>(yearSC_) + 1));
            colMonthLC_ = MakePooled<MonthLayout>();
            moved = true;
        }
    } catch (const std::exception&) {
        base::ShowError();
    }
}

// Compact record: x, the first month's number, then one kind digit per month;
// later month numbers are implied (a leap month repeats the previous number).
void clsLunarCLD::LoadMonthLC(const std::string& record) {
    if (record.size() > 25) {
        LoadMonthLCList(record);
        return;
    }
    const std::string_view rec(record);
    const std::string_view digits = rec.size() > 4 ? rec.substr(4) : std::string_view();
    const int64_t x = static_cast<int64_t>(Val(rec.substr(0, 2)));
    int64_t m = static_cast<int64_t>(Val(rec.size() > 2 ? rec.substr(2, 2) : std::string_view()));
    int64_t previous = m;
    int64_t total = 0;
    if (!digits.empty()) {
        if (digits[0] == '0' || digits[0] == '2') total = 30 - x;
        else if (digits[0] == '1' || digits[0] == '3') total = 29 - x;
    }
    MonthLayout& months = Layout();
    months.Reserve(static_cast<int>(digits.size()));
    bool firstMonth = true;
    for (const char c : digits) {
        const int kind = c - '0';
        if (kind < 0 || kind > 3) throw base::InvalidArgument();
        if (kind > 1) m = previous;
        auto month = MakePooled<clsLunarMonth>();
        char entry[24];
        char* end = std::to_chars(entry, entry + 20, m).ptr;
        for (const char* k = kKindOfDigit[kind]; *k; ++k) *end++ = *k;
        month->LoadData(std::string_view(entry, static_cast<size_t>(end - entry)));
        if (!firstMonth) total += month->Length();
        firstMonth = false;
        month->TongSoNgay(CheckedInt32(total));
        months.Add(std::move(month));
        previous = m;
        m = m + 1 > 12 ? 1 : m + 1;
    }
}

// Explicit record: x, two unread digits, "\" and the month entries separated
// by "/".
void clsLunarCLD::LoadMonthLCList(const std::string& record) {
    const std::string_view rec(record);
    const std::string_view list = rec.size() > 5 ? rec.substr(5) : std::string_view();
    const int64_t x = static_cast<int64_t>(Val(rec.substr(0, 2)));
    const size_t slash = list.find('/');
    if (slash == std::string_view::npos) throw base::InvalidArgument();
    const std::string_view firstEntry = list.substr(0, slash);
    int64_t total = (!firstEntry.empty() && firstEntry.back() == 't') ? 29 - x : 30 - x;
    MonthLayout& months = Layout();
    months.Reserve(14);
    bool firstMonth = true;
    size_t begin = 0;
    while (true) {
        const size_t end = list.find('/', begin);
        const std::string_view entry = list.substr(begin, end == std::string_view::npos ? list.npos : end - begin);
        auto month = MakePooled<clsLunarMonth>();
        month->LoadData(entry);
        if (!firstMonth) total += month->Length();
        firstMonth = false;
        month->TongSoNgay(CheckedInt32(total));
        months.Add(std::move(month));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
}

}  // namespace engine
