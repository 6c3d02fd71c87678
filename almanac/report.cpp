#include "report.h"

#include "almanac.h"
#include "engine/lunar_cld.h"
#include "engine/textnum.h"
#include "names.h"

namespace almanac {

std::string DumpLine(const engine::clsLunarCLD& day) {
    const DayAlmanac a = AlmanacOf(day);
    std::string line = engine::FormatPad(day.YearSC(), 4) + '-' + engine::FormatPad(day.MonthSC(), 2) + '-' +
                       engine::FormatPad(day.DaySC(), 2);
    line += '\t' + CanChiName(a.dayStem, a.dayBranch);
    line += '\t';
    bool first = true;
    for (const Watch& w : a.watches) {
        if (!w.good) continue;
        if (!first) line += ',';
        line += BranchName(w.branch);
        first = false;
    }
    line += '\t' + GodName(a.dayGod);
    line += '\t' + DayKindName(a.goodDay);
    line += '\t' + OfficerName(a.officer);
    line += '\t' + MansionName(a.mansion);
    line += '\t' + BranchName(a.clash);
    line += '\t' + NapAmName(a.dayNapAm);
    line += '\n';
    return line;
}

}  // namespace almanac
