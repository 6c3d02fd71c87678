// A seeded random sweep over arbitrary stored strings and year records: the
// decoders and the day pipeline never crash and never invoke undefined
// behaviour (this suite also runs under AddressSanitizer and
// UndefinedBehaviorSanitizer); a malformed record is reported through the
// "Error" box and the pipeline goes on.
#include <gtest/gtest.h>

#include <random>

#include "engine/yeartable.h"
#include "test_support.h"

using namespace enginetest;

namespace {

// Random bytes, biased towards the codes the packings use.
std::string RandomStored(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> length(0, 30), kind(0, 9), any(0, 255), group(engine::kGroupOffset, 255),
        entry(engine::kEntryOffset + 10, engine::kEntryOffset + 123);
    std::string s(static_cast<size_t>(length(rng)), '\0');
    for (char& c : s) {
        const int k = kind(rng);
        c = static_cast<char>(k < 4 ? group(rng) : k < 8 ? entry(rng) : k < 9 ? engine::kEscapeCode : any(rng));
    }
    return s;
}

// Random record texts: mostly digits, "\" "/" and kind letters, sometimes anything.
std::string RandomRecord(std::mt19937_64& rng) {
    static const char kAlphabet[] = "0123456789012301230123dtndt/\\/9-+ .";
    std::uniform_int_distribution<int> length(0, 40), pick(0, sizeof kAlphabet - 2), any(0, 255), rare(0, 49);
    std::string s(static_cast<size_t>(length(rng)), '\0');
    for (char& c : s) c = rare(rng) == 0 ? static_cast<char>(any(rng)) : kAlphabet[pick(rng)];
    return s;
}

void RunPipeline(const std::string& record, std::mt19937_64& rng) {
    std::uniform_int_distribution<int> year(1, 2049), month(0, 13), day(0, 32), lunar(0, 31);
    engine::clsLunarCLD d;
    d.strINI = record.empty() ? std::string("x") : record;  // never load the real table here
    d.YearSC(year(rng));
    d.MonthSC(month(rng));
    d.DaySC(day(rng));
    d.DaySC(day(rng));
    d.MonthLC(static_cast<uint8_t>(lunar(rng) % 14));
    d.DayLC(static_cast<uint8_t>(lunar(rng)));
    d.strINI = record.empty() ? std::string("x") : record;
}

}  // namespace

TEST(Fuzz, DecodersOnAMillionArbitraryStoredStrings) {
    std::mt19937_64 rng(20491231);
    size_t totalLength = 0;
    for (int i = 0; i < 1000000; ++i) {
        const std::string stored = RandomStored(rng);
        totalLength += engine::DecodeYearRecord(stored).size();
        if (stored.size() >= 2) {
            try {
                totalLength += engine::DecodeYearRecordLong(stored).size();
            } catch (const base::AppError&) {
                // a malformed entry is a run-time error for the caller
            }
        }
    }
    EXPECT_GT(totalLength, 0u);
}

TEST(Fuzz, DayPipelineOnArbitraryRecordsReportsAndGoesOn) {
    RecordingServices services;
    std::mt19937_64 rng(1582);
    for (int i = 0; i < 200000; ++i) {
        const std::string record = (i % 2) ? RandomRecord(rng) : engine::DecodeYearRecord(RandomStored(rng));
        RunPipeline(record, rng);
    }
    // Every box the engine showed is one of its own: the error box or the
    // missing-date box.
    ASSERT_FALSE(services.boxes.empty());
    for (const ShownBox& box : services.boxes) {
        EXPECT_EQ(box.icon, base::MsgIcon::Critical);
        EXPECT_TRUE(box.title == "Error" || box.title == "Load data") << box.title;
    }
}

TEST(Fuzz, LunarToSolarAndGridsOnArbitraryRecordsNeverCrash) {
    RecordingServices services;
    std::mt19937_64 rng(2049);
    std::uniform_int_distribution<int> year(1, 2049), month(1, 12), lunar(0, 31);
    int grids = 0;
    for (int i = 0; i < 20000; ++i) {
        engine::clsLunarCLD d;
        d.strINI = RandomRecord(rng);
        if (d.strINI.empty()) d.strINI = std::string(1, '0');
        d.YearSC(year(rng));
        d.MonthLC(static_cast<uint8_t>(lunar(rng) % 14));
        d.DayLC(static_cast<uint8_t>(lunar(rng)));
        d.TinhDaySC();
        d.MonthSC(month(rng));
        // The shown year's cells share the malformed record; a grid that is
        // built is whole, in order, and only the engine's own boxes showed.
        const auto grid = d.LoadIntoColl();
        if (!grid) continue;
        ++grids;
        ASSERT_EQ(grid->Count(), 42);
        for (int k = 1; k <= 42; ++k) {
            const engine::GridDay& c = grid->Item(k);
            ASSERT_TRUE(c.IndexInColl == k || (c.IndexInColl == 0 && c.YearSC() == 0)) << k;
        }
    }
    EXPECT_GT(grids, 0);
    for (const ShownBox& box : services.boxes) {
        EXPECT_EQ(box.icon, base::MsgIcon::Critical);
        EXPECT_TRUE(box.title == "Error" || box.title == "Load data") << box.title;
    }
}
