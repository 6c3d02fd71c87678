#include "lunar_cld.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "base/errors.h"
#include "pool.h"
#include "base/services.h"
#include "base/tcvn3.h"
#include "textnum.h"
#include "year_cache.h"
#include "yeartable.h"

namespace engine {

namespace {

bool FitsInt32(int64_t v) noexcept {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

int32_t CheckedInt32(int64_t v) {
    if (!FitsInt32(v)) throw base::Overflow();
    return static_cast<int32_t>(v);
}

uint8_t CheckedByte(int64_t v) {
    if (v < 0 || v > 255) throw base::Overflow();
    return static_cast<uint8_t>(v);
}

// The number in the first two characters of a record (x), read the way Val
// reads it; two plain digits are by far the common case.
int64_t LeadingTwoDigits(const std::string& record) {
    if (record.size() >= 2 && record[0] >= '0' && record[0] <= '9' && record[1] >= '0' && record[1] <= '9')
        return (record[0] - '0') * 10 + (record[1] - '0');
    return static_cast<int64_t>(Val(std::string_view(record).substr(0, 2)));
}

// The lunar date of one day of a solar year, as the layout gives it.
struct LunarDate {
    uint8_t day = 0;
    uint8_t month = 0;
    bool leap = false;
    const clsLunarMonth* in = nullptr;     // the layout's month
    const std::string* kind = nullptr;     // its kind as a constant text, when it is "d" or "t"
};

const std::string* ConstantKind(const clsLunarMonth& month) {
    const std::string& kind = month.DuThieu();
    return kind == "d" || kind == "t" ? &KindText(kind[0]) : nullptr;
}

// Solar to lunar over a layout: the layout lists the lunar months of the
// solar year with the running day total at each month's end; 1 January is
// lunar day x + 1 of the first month.  Throws when the layout does not reach
// the day or the day number does not fit.
LunarDate WalkLayout(const MonthLayout& months, int64_t x, int32_t dayOfYear) {
    const clsLunarMonth& first = *months.Item(1);
    if (dayOfYear < first.TongSoNgay())
        return {CheckedByte(x + 1 + dayOfYear), first.Ten(), first.Nhuan(), &first, ConstantKind(first)};
    int64_t r = static_cast<int64_t>(dayOfYear) - first.TongSoNgay() + 1;
    int k = 2;
    while (k <= 13) {
        const int len = months.Item(k)->Length();
        if (r <= len) break;
        r -= len;
        ++k;
    }
    const clsLunarMonth& month = *months.Item(k);
    return {CheckedByte(r), month.Ten(), month.Nhuan(), &month, ConstantKind(month)};
}

// Compact record: x, the first month's number, then one kind digit per month;
// later month numbers are implied (a leap month repeats the previous number).
void LayOutCompact(const std::string& record, MonthLayout& months) {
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
    months.Reserve(static_cast<int>(digits.size()));
    bool firstMonth = true;
    for (const char c : digits) {
        const int kind = c - '0';
        if (kind < 0 || kind > 3) throw base::InvalidArgument();
        if (kind > 1) m = previous;
        auto month = MakePooled<clsLunarMonth>();
        char entry[24];
        char* end = std::to_chars(entry, entry + 20, m).ptr;
        for (const char* k = kMonthKinds[kind]; *k; ++k) *end++ = *k;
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
void LayOutList(const std::string& record, MonthLayout& months) {
    const std::string_view rec(record);
    const std::string_view list = rec.size() > 5 ? rec.substr(5) : std::string_view();
    const int64_t x = static_cast<int64_t>(Val(rec.substr(0, 2)));
    const size_t slash = list.find('/');
    if (slash == std::string_view::npos) throw base::InvalidArgument();
    const std::string_view firstEntry = list.substr(0, slash);
    int64_t total = (IsShortMonth(firstEntry) ? 29 : 30) - x;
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

// Fills an empty layout from a year record; throws on a malformed record,
// leaving the months read so far.
void LayOut(const std::string& record, MonthLayout& months) {
    if (record.size() > 25)
        LayOutList(record, months);
    else
        LayOutCompact(record, months);
}

}  // namespace

YearCache::YearCache(int capacity) : years_(kLastYear - kFirstYear + 1), capacity_(capacity < 1 ? 1 : capacity) {
    held_.reserve(static_cast<size_t>(capacity_));
}
YearCache::~YearCache() = default;

// Lays out and tabulates `year` when `record` is the current table's record
// of the year.  The days are computed by the day pipeline itself, through the
// layout walk: the day used for it has no cache.
const TableYear* YearCache::Make(int32_t year, const std::string& record) {
    std::shared_ptr<const std::string> loaded = LoadedYearRecord(year);
    if (loaded.get() != &record) return nullptr;
    auto months = MakePooled<MonthLayout>();
    try {
        LayOut(record, *months);
    } catch (const std::exception&) {
        return nullptr;  // reported by the day that walks its own layout
    }
    auto t = std::make_shared<TableYear>();
    t->year = year;
    t->leapYear = NamNhuan(static_cast<int16_t>(year));
    t->firstDay = YearStartDay(year);
    t->days = DaysInSolarYear(year, t->leapYear);
    t->record = std::move(loaded);
    t->layout = std::move(months);

    const int64_t x = LeadingTwoDigits(record);
    clsLunarCLD day;
    day.ColMonthLC(t->layout);
    day.strINI = RecordText(t->record);
    day.YearSC(year);
    for (int32_t m = 1; m <= 12; ++m) {
        day.MonthSC(m);
        for (int32_t k = 1; k <= DaysInSolarMonth(year, m); ++k) {
            const int32_t d = DayLabel(year, m, k);
            const int64_t dayOfYear = DayOfSolarYear(year, m, d, day.ICRYearSC());
            try {
                (void)WalkLayout(*t->layout, x, static_cast<int32_t>(dayOfYear));
            } catch (const std::exception&) {
                continue;  // left to the walk, which reports it
            }
            day.DaySC(d);
            if (day.ThangDuThieu() != "d" && day.ThangDuThieu() != "t") continue;
            t->byDay[static_cast<size_t>(dayOfYear)] = {static_cast<uint8_t>(m), day.DayLC(), day.MonthLC(),
                                                        day.ICRMonthLC(), static_cast<uint8_t>(d),
                                                        static_cast<uint8_t>(IsShortMonth(day.ThangDuThieu()) ? 29 : 30),
                                                        static_cast<int16_t>(day.YearLC()),
                                                        &KindText(day.ThangDuThieu()[0]), &day.YearCC(),
                                                        &day.MonthCC()};
        }
    }
    std::shared_ptr<TableYear>& slot = years_[static_cast<size_t>(year - kFirstYear)];
    // A year laid out from another table's record takes its old place; a new
    // year in a full cache takes the place of the one used longest ago.
    if (!slot) {
        if (static_cast<int>(held_.size()) < capacity_) {
            held_.push_back(year);
        } else {
            auto out = held_.begin();
            for (auto it = held_.begin(); it != held_.end(); ++it)
                if (years_[static_cast<size_t>(*it - kFirstYear)]->lastUse <
                    years_[static_cast<size_t>(*out - kFirstYear)]->lastUse)
                    out = it;
            years_[static_cast<size_t>(*out - kFirstYear)].reset();
            *out = year;
        }
    }
    t->lastUse = ++uses_;
    lastFound_ = t.get();
    slot = std::move(t);
    return slot.get();
}

const TableYear* YearCache::Year(int32_t year) {
    if (year < kFirstYear || year > kLastYear) return nullptr;
    const TableYear* t = years_[static_cast<size_t>(year - kFirstYear)].get();
    if (t && t->record == LoadedYearRecord(year)) {
        t->lastUse = ++uses_;
        lastFound_ = t;
        return t;
    }
    const std::shared_ptr<const std::string> record = UnpackedYearRecord(kFirstYearString - kFirstYear + year);
    return Find(year, *record);
}

// Out of line: the grid makes 42 at once, and each zeroes its own fields.
clsLunarCLD::clsLunarCLD() = default;
clsLunarCLD::clsLunarCLD(YearCache* cache) : cache_(cache) {}

inline const TableYear* clsLunarCLD::FindTableYear(int32_t year, const std::string& record) const {
    return cache_ ? cache_->Find(year, record) : nullptr;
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
        base::Services().MsgBox(base::tcvn3(u8"Chưa nhập tháng hoặc năm"), base::MsgIcon::Critical, "Load data");
        return;
    }
    dayEra_ = TinhDayEra();
    dayCC_.Refer(TinhDayCC());
    TinhThu();
    if (!ReadLunarTable()) {
        TinhDayLC();
        yearCC_.Refer(TinhYearCC());
        monthCC_.Refer(TinhMonthCC());
    }
    gioCC_.Refer(TinhGioCC(1));
}

// The lunar date and the year and month names of a day of a table year, read
// from the year's table: what TinhDayLC, TinhYearCC and TinhMonthCC compute
// for it.  False when the day holds another record or layout, or is not a
// day of the year's months.
bool clsLunarCLD::ReadLunarTable() {
    const TableYear* t = FindTableYear(yearSC_, strINI.str());
    if (!t || static_cast<uint32_t>(dayOfYear_) >= t->byDay.size()) return false;
    const TabledDay& e = t->byDay[static_cast<size_t>(dayOfYear_)];
    if (e.monthSC != monthSC_ || e.day == 0) return false;
    if (colMonthLC_ != t->layout) {
        if (colMonthLC_ && colMonthLC_->Count() != 0) return false;
        colMonthLC_ = t->layout;
    }
    SetTabled(e);
    return true;
}

void clsLunarCLD::SetTabled(const TabledDay& e) noexcept {
    dayLC_ = e.day;
    monthLC_ = e.month;
    icrMonthLC_ = e.leap;
    thangDuThieu_.Refer(*e.kind);
    yearLC_ = e.yearLC;
    yearCC_.Refer(*e.yearCC);
    monthCC_.Refer(*e.monthCC);
}

// The day next to a neighbouring day of the same solar year and table (step
// +1 after it, -1 before it): the day count and the day of the year step by
// one, the lunar date and the year and month names come from the table, which
// is what the pipeline computes for the day.  False, the day left untouched,
// when the neighbour is not a day the table holds or the table has no entry.
// The day keeps its own cache: the grid gives each of its cells the grid's.
bool clsLunarCLD::StepFrom(const clsLunarCLD& neighbour, int32_t m, int32_t d, int32_t step) {
    const TableYear* t = neighbour.FindTableYear(neighbour.yearSC_, neighbour.strINI.str());
    if (!t || neighbour.colMonthLC_ != t->layout) return false;
    const int32_t dayOfYear = neighbour.dayOfYear_ + step;
    if (static_cast<uint32_t>(dayOfYear) >= t->byDay.size()) return false;
    const TabledDay& e = t->byDay[static_cast<size_t>(dayOfYear)];
    if (e.monthSC != m || e.day == 0) return false;
    yearSC_ = neighbour.yearSC_;
    icrYearSC_ = neighbour.icrYearSC_;
    strINI = neighbour.strINI;
    colMonthLC_ = neighbour.colMonthLC_;
    monthSC_ = m;
    daySC_ = d;
    dayOfYear_ = dayOfYear;
    dayEra_ = neighbour.dayEra_ + step;
    dayCC_.Refer(TinhDayCC());
    TinhThu();
    SetTabled(e);
    gioCC_.Refer(TinhGioCC(1));
    return true;
}

// Day count from 1 January of the year 1, and the day of the year.
int32_t clsLunarCLD::TinhDayEra() {
    try {
        if (monthSC_ < 1 || monthSC_ > 12) throw base::SubscriptOutOfRange();
        const int64_t dayOfYear = DayOfSolarYear(yearSC_, monthSC_, daySC_, icrYearSC_);
        const int64_t era = DaysFromCivil(yearSC_, monthSC_, daySC_, icrYearSC_);
        if (!FitsInt32(dayOfYear) || !FitsInt32(era)) throw base::Overflow();
        dayOfYear_ = static_cast<int32_t>(dayOfYear);
        return static_cast<int32_t>(era);
    } catch (const std::exception&) {
        base::ShowError();
        return 0;
    }
}

void clsLunarCLD::TinhThu() { thu_ = Weekday(dayEra_); }

// The layout of the year record: a year of the table shares the one laid out
// for the program; any other record is laid out into the day's own layout.
const MonthLayout& clsLunarCLD::EnsureLayout() {
    if (colMonthLC_ && colMonthLC_->Count() != 0) return *colMonthLC_;
    if (const TableYear* t = FindTableYear(yearSC_, strINI.str())) {
        colMonthLC_ = t->layout;
        return *colMonthLC_;
    }
    MonthLayout& months = *ColMonthLC();
    LayOut(strINI, months);
    return months;
}

// Solar to lunar through the year's layout.
void clsLunarCLD::TinhDayLC() {
    try {
        const MonthLayout& months = EnsureLayout();
        const LunarDate l = WalkLayout(months, LeadingTwoDigits(strINI.str()), dayOfYear_);
        dayLC_ = l.day;
        monthLC_ = l.month;
        icrMonthLC_ = l.leap;
        if (l.kind)
            thangDuThieu_.Refer(*l.kind);
        else
            thangDuThieu_.Set(l.in->DuThieu());
    } catch (const std::exception&) {
        base::ShowError();
    }
}

const std::string& clsLunarCLD::TinhDayCC() {
    dayCan_ = DayStem(dayEra_);
    dayChi_ = DayBranch(dayEra_);
    if (dayEra_ > 0) return *detail::kDayNames[static_cast<size_t>(dayEra_ % 60)];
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
    const bool shortMonth = IsShortMonth(thangDuThieu_.get());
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
    if (h == 1 && dayCan_ >= 1 && dayCan_ <= 10) return *detail::kFirstHourNames[static_cast<size_t>(dayCan_ - 1)];
    const int32_t stem = (h + ((dayCan_ - 1) % 5) * 2 - 1) % 10 + 1;
    return CanChiName(stem, h);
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
            daySC_ = DayLabel(yearSC_, m, d);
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
            const MonthLayout& months = EnsureLayout();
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
                    if (d <= DaysInSolarYear(yearSC_, icrYearSC_)) {
                        TinhNgayThangSC(d);
                        return;
                    }
                    break;
                }
            }
            strINI.clear();
            YearSC(CheckedInt32(static_cast<int64_t>(yearSC_) + 1));
            colMonthLC_.reset();
            moved = true;
        }
    } catch (const std::exception&) {
        base::ShowError();
    }
}

}  // namespace engine
