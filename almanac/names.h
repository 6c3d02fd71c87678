// The almanac's names: in UTF-8 for the surfaces that write Unicode (the day
// window, the dump), and the one line the grid's TCVN3 tooltip shows.
#pragma once

#include <string>

namespace almanac {

// By 0-based index, UTF-8.
const std::string& GodName(int god);          // Thanh Long ... Câu Trận
const std::string& OfficerName(int officer);  // Kiến ... Bế
const std::string& MansionName(int mansion);  // Giác ... Chẩn
const std::string& NapAmName(int napAm);      // Hải Trung Kim ... Đại Hải Thủy
const std::string& StemName(int stem);        // Giáp ... Quí, "Ất" in full
const std::string& BranchName(int branch);    // Tí ... Hợi, as the name tables write them
std::string CanChiName(int stem, int branch);
// A solar term's name (degrees a multiple of 15).
std::string TermNameUtf8(int degrees);

// "Hoàng đạo" or "Hắc đạo", UTF-8.
const std::string& DayKindName(bool good);

// "Ngày hoàng đạo (Kim Quỹ)" or "Ngày hắc đạo (Bạch Hổ)", TCVN3; made
// once, as every cell's tooltip carries one.
const std::string& DayGodLine(int god);

}  // namespace almanac
