// The user's dates on a month grid: 1,000 dates (lunar and solar, some in
// leap months, some with a year) looked up for the 42 days of a month, once
// per load.  Month_Warm uses years the cache has laid out (a month change within
// the shown years); Month_Cold lays them out as the first load of a year does.
#include <benchmark/benchmark.h>

#include <random>

#include "userdates/recurrence.h"
#include "userdates/store_text.h"

namespace {

std::vector<userdates::UserDate> ThousandDates() {
    std::mt19937 rng(25);
    std::vector<userdates::UserDate> dates;
    for (int i = 0; i < 1000; ++i) {
        userdates::UserDate d;
        d.name = "Ngày " + std::to_string(i);
        d.calendar = i % 4 == 0 ? userdates::Calendar::Solar : userdates::Calendar::Lunar;
        d.month = 1 + static_cast<int>(rng() % 12);
        d.day = 1 + static_cast<int>(rng() % (d.calendar == userdates::Calendar::Solar ? 28 : 30));
        d.leap = d.calendar == userdates::Calendar::Lunar && i % 17 == 0;
        d.year = i % 3 == 0 ? 1900 + static_cast<int>(rng() % 120) : 0;
        dates.push_back(d);
    }
    return dates;
}

// From the first of a month to the 11th of the next: about the 42 days of a
// month grid.
std::pair<userdates::SolarDay, userdates::SolarDay> GridSpan(int year, int month) {
    const userdates::SolarDay from{year, month, 1};
    userdates::SolarDay to = month == 12 ? userdates::SolarDay{year + 1, 1, 11} : userdates::SolarDay{year, month + 1, 11};
    return {from, to};
}

void Month_Warm(benchmark::State& state) {
    const std::vector<userdates::UserDate> dates = ThousandDates();
    engine::YearCache cache;
    int month = 0;
    for (auto _ : state) {
        const int y = 2024 + month / 12, m = 1 + month % 12;
        month = (month + 1) % 36;
        const auto [from, to] = GridSpan(y, m);
        benchmark::DoNotOptimize(userdates::OccurrencesInSpan(dates, from, to, cache));
    }
}

void Month_Cold(benchmark::State& state) {
    const std::vector<userdates::UserDate> dates = ThousandDates();
    for (auto _ : state) {
        engine::YearCache cache;
        const auto [from, to] = GridSpan(2024, 6);
        benchmark::DoNotOptimize(userdates::OccurrencesInSpan(dates, from, to, cache));
    }
}

void Store_Parse1000(benchmark::State& state) {
    userdates::StoreText text;
    text.SetDates(ThousandDates());
    const std::string bytes = text.Serialize();
    for (auto _ : state) benchmark::DoNotOptimize(userdates::StoreText::Parse(bytes));
}

}  // namespace

BENCHMARK(Month_Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK(Month_Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(Store_Parse1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
