// Two workloads, the same for every contender, each folding every result into
// a checksum:
//   W1  every solar day from 1900-01-01 to 2049-12-31 to its lunar date (day,
//       month, leap) and its can-chi day name;
//   W2  the 42-day grid of every month from January 1900 to December 2049,
//       with the events of its days (festivals, holidays, solar terms) from
//       the lists kept with the years in the cache, made beforehand as a
//       running program has them.
//   W2G W2 with each cell's tooltip line of its god (hoàng đạo or hắc đạo),
//       which must cost next to nothing beside W2;
//   A1  the whole almanac of one day (what the day window shows), for every
//       day of 2025.
// Contenders: our engine, ICU's Chinese calendar (UTC+7), and the floor, a
// precomputed array of the lunar date of every day read in the same loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/names.h"
#include "engine/lunar_cld.h"
#include "engine/year_cache.h"
#include "engine/yeartable.h"
#include "events/day_events.h"

#ifdef OSKADEL_HAVE_ICU
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#endif

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2049;

struct SolarDay {
    int y, m, d;
    long jdn;
};

struct LunarDay {
    uint8_t day, month;
    bool leap;
    uint8_t canChi;  // position of the day name in the sixty cycle
};

int DaysIn(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && engine::NamNhuan(static_cast<int16_t>(y)) ? 29 : kDays[m - 1];
}

// The laid-out years, shared by every run of the workloads as the program
// shares its one cache; main's warm-up (Days, Table) fills it.  It has room
// for every year, as the workloads walk through 150 of them where the
// program's cache holds the few a user moves among: the figures are those of
// a day and a grid of a year already laid out, not of laying years out.
engine::YearCache& Cache() {
    static engine::YearCache cache(engine::kLastYear - engine::kFirstYear + 1);
    return cache;
}

const std::vector<SolarDay>& Days() {
    static const std::vector<SolarDay> days = [] {
        std::vector<SolarDay> out;
        for (int y = kFirstYear; y <= kLastYear; ++y)
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= DaysIn(y, m); ++d) {
                    engine::clsLunarCLD c(&Cache());
                    c.YearSC(y);
                    c.MonthSC(m);
                    c.DaySC(d);
                    out.push_back({y, m, d, c.DayJulius()});
                }
        return out;
    }();
    return days;
}

uint64_t Fold(uint64_t sum, uint64_t v) { return sum * 1099511628211ULL ^ v; }

uint64_t FoldName(uint64_t sum, const std::string& s) {
    for (const char c : s) sum = Fold(sum, static_cast<uint8_t>(c));
    return sum;
}

// --- our engine ------------------------------------------------------------

// Day objects of one year share its record and layout, as the month grid does.
void W1_Engine(benchmark::State& state) {
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            engine::clsLunarCLD first(&Cache());
            first.YearSC(y);
            first.MonthSC(1);
            first.DaySC(1);
            const auto layout = first.ColMonthLC();
            const engine::RecordText record = first.strINI;
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= DaysIn(y, m); ++d) {
                    engine::clsLunarCLD c(&Cache());
                    c.ColMonthLC(layout);
                    c.strINI = record;
                    c.YearSC(y);
                    c.MonthSC(m);
                    c.DaySC(d);
                    sum = Fold(sum, c.DayLC());
                    sum = Fold(sum, c.MonthLC());
                    sum = Fold(sum, c.ICRMonthLC());
                    sum = FoldName(sum, c.DayCC());
                }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The events of 1899-2050 with their years in the cache, made once before
// the runs, as a running program has those of the years it shows.
void WarmEvents() {
    static const bool withEvents = (Cache().AddFiller(&events::BuiltInEvents()), true);
    (void)withEvents;
    for (int y = kFirstYear - 1; y <= kLastYear; ++y)
        if (const engine::TableYear* t = Cache().Year(y)) (void)Cache().Events(*t);
}

void W2_Engine(benchmark::State& state) {
    events::GridEvents dayEvents;
    engine::DayGrid grid;  // one grid, loaded again and again, as the window does
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int y = kFirstYear; y <= kLastYear; ++y)
            for (int m = 1; m <= 12; ++m) {
                engine::clsLunarCLD c(&Cache());
                c.YearSC(y);
                c.MonthSC(m);
                c.LoadIntoColl(grid);
                dayEvents.Load(Cache(), grid.Item(1).DayEra(), 42);
                for (int i = 1; i <= 42; ++i) {
                    const engine::GridDay& cell = grid.Item(i);
                    sum = Fold(sum, cell.DayLC());
                    sum = Fold(sum, cell.MonthLC());
                    sum = Fold(sum, cell.ICRMonthLC());
                    sum = FoldName(sum, cell.DayCC());
                    sum = Fold(sum, dayEvents.Kinds(i - 1));
                }
            }
        benchmark::DoNotOptimize(sum);
    }
}

// W2 and each cell's god line, from what the grid holds: no day pipeline more.
void W2G_Engine(benchmark::State& state) {
    events::GridEvents dayEvents;
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int y = kFirstYear; y <= kLastYear; ++y)
            for (int m = 1; m <= 12; ++m) {
                engine::clsLunarCLD c(&Cache());
                c.YearSC(y);
                c.MonthSC(m);
                const auto grid = c.LoadIntoColl();
                dayEvents.Load(Cache(), grid->Item(1).DayEra(), 42);
                for (int i = 1; i <= 42; ++i) {
                    const engine::GridDay& cell = grid->Item(i);
                    sum = Fold(sum, cell.DayLC());
                    sum = Fold(sum, cell.MonthLC());
                    sum = Fold(sum, cell.ICRMonthLC());
                    sum = FoldName(sum, cell.DayCC());
                    sum = Fold(sum, dayEvents.Kinds(i - 1));
                    // The line is one of twelve made once: the tip copies it.
                    const std::string& line = almanac::DayGodLine(almanac::DayGodOf(cell.DayEra(), cell.MonthLC()));
                    sum = Fold(sum, reinterpret_cast<uintptr_t>(line.data()) ^ line.size());
                }
            }
        benchmark::DoNotOptimize(sum);
    }
}

void A1_DayAlmanac(benchmark::State& state) {
    std::vector<engine::clsLunarCLD> days;
    for (const SolarDay& s : Days()) {
        if (s.y != 2025) continue;
        engine::clsLunarCLD c(&Cache());
        c.YearSC(s.y);
        c.MonthSC(s.m);
        c.DaySC(s.d);
        days.push_back(c);
    }
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const engine::clsLunarCLD& d : days) {
            const almanac::DayAlmanac a = almanac::AlmanacOf(d);
            sum = Fold(sum, static_cast<uint64_t>(a.dayGod * 31 + a.officer * 7 + a.mansion + a.term.firstDay));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}

// --- the floor: a precomputed table -----------------------------------------

const std::vector<LunarDay>& Table() {
    static const std::vector<LunarDay> table = [] {
        std::vector<LunarDay> out;
        for (const SolarDay& s : Days()) {
            engine::clsLunarCLD c(&Cache());
            c.YearSC(s.y);
            c.MonthSC(s.m);
            c.DaySC(s.d);
            out.push_back({c.DayLC(), c.MonthLC(), c.ICRMonthLC(), static_cast<uint8_t>((s.jdn + 49) % 60)});
        }
        return out;
    }();
    return table;
}

void W1_Floor(benchmark::State& state) {
    const auto& table = Table();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const LunarDay& l : table) {
            sum = Fold(sum, l.day);
            sum = Fold(sum, l.month);
            sum = Fold(sum, l.leap);
            sum = Fold(sum, l.canChi);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Index of the first grid cell of every month in the table.
void W2_Floor(benchmark::State& state) {
    const auto& table = Table();
    const auto& days = Days();
    std::vector<size_t> starts;
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].d == 1) starts.push_back(i);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (size_t start : starts) {
            const long w = (days[start].jdn + 1) % 7;  // 0 Sunday
            const size_t front = w == 1 ? 7 : (w == 0 ? 6 : static_cast<size_t>(w - 1));
            for (size_t k = 0; k < 42; ++k) {
                const size_t i = start + k >= front ? start + k - front : 0;
                const LunarDay& l = table[i < table.size() ? i : table.size() - 1];
                sum = Fold(sum, l.day);
                sum = Fold(sum, l.month);
                sum = Fold(sum, l.leap);
                sum = Fold(sum, l.canChi);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

#ifdef OSKADEL_HAVE_ICU
// --- ICU's Chinese calendar in UTC+7 ----------------------------------------

std::unique_ptr<icu::Calendar> MakeChinese() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone("GMT+07:00"), icu::Locale("vi_VN@calendar=chinese"), status));
    if (U_FAILURE(status)) return nullptr;
    return cal;
}

// Noon of the day, local time, as ICU's milliseconds since 1970.
double Millis(long jdn) { return (static_cast<double>(jdn) - 2440588.0) * 86400000.0 + 5.0 * 3600000.0; }

uint64_t IcuDay(icu::Calendar& cal, long jdn, uint64_t sum) {
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(Millis(jdn), status);
    sum = Fold(sum, static_cast<uint64_t>(cal.get(UCAL_DATE, status)));
    sum = Fold(sum, static_cast<uint64_t>(cal.get(UCAL_MONTH, status) + 1));
    sum = Fold(sum, static_cast<uint64_t>(cal.get(UCAL_IS_LEAP_MONTH, status)));
    sum = Fold(sum, static_cast<uint64_t>((jdn + 49) % 60));
    return sum;
}

void W1_ICU(benchmark::State& state) {
    auto cal = MakeChinese();
    if (!cal) {
        state.SkipWithError("no ICU Chinese calendar");
        return;
    }
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const SolarDay& s : Days()) sum = IcuDay(*cal, s.jdn, sum);
        benchmark::DoNotOptimize(sum);
    }
}

void W2_ICU(benchmark::State& state) {
    auto cal = MakeChinese();
    if (!cal) {
        state.SkipWithError("no ICU Chinese calendar");
        return;
    }
    const auto& days = Days();
    std::vector<long> firsts;
    for (const SolarDay& s : days)
        if (s.d == 1) firsts.push_back(s.jdn);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (long first : firsts) {
            const long w = (first + 1) % 7;
            const long front = w == 1 ? 7 : (w == 0 ? 6 : w - 1);
            for (long k = 0; k < 42; ++k) sum = IcuDay(*cal, first - front + k, sum);
        }
        benchmark::DoNotOptimize(sum);
    }
}
#endif

// Collects the median processor time of each benchmark's repetitions, so
// that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                millis[name] = r.GetAdjustedCPUTime();  // every benchmark here runs in ms
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                millis[name] = r.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> millis;
};

}  // namespace

BENCHMARK(W1_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(W1_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(W2_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(W2G_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(A1_DayAlmanac)->Unit(benchmark::kMicrosecond);
BENCHMARK(W2_Floor)->Unit(benchmark::kMillisecond);
#ifdef OSKADEL_HAVE_ICU
BENCHMARK(W1_ICU)->Unit(benchmark::kMillisecond);
BENCHMARK(W2_ICU)->Unit(benchmark::kMillisecond);
#endif

// Five repetitions of each unless asked otherwise; the summary uses the
// median of their processor times.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5", aggregates = "--benchmark_report_aggregates_only=true";
    bool given = false;
    for (char* a : args) given = given || std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    if (!given) {
        args.push_back(repetitions.data());
        args.push_back(aggregates.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    (void)Days();
    (void)Table();
    WarmEvents();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [&](const char* name) {
        const auto it = reporter.millis.find(name);
        return it == reporter.millis.end() ? 0.0 : it->second;
    };
    const double days = static_cast<double>(Days().size());
    const double grids = (kLastYear - kFirstYear + 1) * 12.0;
    std::printf("\nmedians of processor time\nW1 (%.0f days)   per day:  engine %.1f ns, floor %.2f ns", days, ms("W1_Engine") * 1e6 / days,
                ms("W1_Floor") * 1e6 / days);
    if (ms("W1_ICU") > 0) std::printf(", ICU %.0f ns", ms("W1_ICU") * 1e6 / days);
    std::printf("\nW2 (%.0f grids)  per grid: engine %.2f us, floor %.3f us", grids, ms("W2_Engine") * 1e3 / grids,
                ms("W2_Floor") * 1e3 / grids);
    if (ms("W2_ICU") > 0) std::printf(", ICU %.1f us", ms("W2_ICU") * 1e3 / grids);
    std::printf("\nratios: W1 engine/floor %.1f", ms("W1_Engine") / ms("W1_Floor"));
    if (ms("W1_ICU") > 0) std::printf(", engine/ICU 1/%.0f", ms("W1_ICU") / ms("W1_Engine"));
    std::printf("; W2 engine/floor %.1f", ms("W2_Engine") / ms("W2_Floor"));
    if (ms("W2_ICU") > 0) std::printf(", engine/ICU 1/%.0f", ms("W2_ICU") / ms("W2_Engine"));
    std::printf("\n");
    return 0;
}
