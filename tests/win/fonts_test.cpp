// The built-in "ABC Sans Serif", the icon and the mouse pointers.
//
// The font check draws TCVN3 bytes with "ABC Sans Serif" and the same words as
// Unicode with Liberation Sans, the face the font is made from, and requires the
// same pixels: only then does every byte come out as the Vietnamese letter it
// stands for.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "resources/resource_ids.h"
#include "screen_support.h"

namespace {

using namespace screentest;

int CALLBACK CollectWeight(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM weights) {
    reinterpret_cast<std::vector<LONG>*>(weights)->push_back(font->lfWeight);
    return 1;
}

// Weights of the faces that GDI enumerates for a family.
std::vector<LONG> EnumeratedWeights(const char* face) {
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    std::vector<LONG> weights;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &lf, CollectWeight, reinterpret_cast<LPARAM>(&weights), 0);
    ReleaseDC(nullptr, dc);
    return weights;
}

// The words the calendar draws, and every letter of the encoding.
const std::u8string_view kSamples[] = {
    u8"Chủ Nhật", u8"Thứ Hai", u8"Bảy", u8"đ",     u8"Nhuận", u8"thiếu", u8"đủ",  u8"tháng",
    u8"Mậu Dần",  u8"Quí",     u8"Tỵ",  u8"Sửu",   u8"Ât",    u8"Tháng Giêng",
    u8"ĂÂÊÔƠƯĐăâêôơưđàảãáạằẳẵắặầẩẫấậèẻẽéẹềểễếệìỉĩíịòỏõóọồổỗốộờởỡớợùủũúụừửữứựỳỷỹýỵ",
};

// Which fonts a process has is process-wide state that cannot be fully undone:
// a font registered from memory stays under Wine (RemoveFontMemResourceEx
// does nothing there), and other tests may register a file of the family.
// So the checks that depend on it run in a fresh child run of this program,
// which reports each failed check on stderr and exits with their number.
int failures = 0;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        if (++failures <= 20) std::fprintf(stderr, "failed: %s\n", what.c_str());
    }
}

void InFreshProcess(void (*body)()) {
    EXPECT_EXIT(
        {
            body();
            std::fflush(stderr);
            std::exit(failures);
        },
        testing::ExitedWithCode(0), "");
}

// Registers the built-in font and, as the reference, the faces it is made
// from (the same files the build used).
void PrepareFonts() {
    Check(forms::EnsureAbcFont(), "EnsureAbcFont");
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
        Check(AddFontResourceExA((std::string(kLiberationDir) + file).c_str(), FR_PRIVATE, nullptr) > 0, file);
}

TEST(AbcFont, FamilyIsThereAfterEnsure) {
    ASSERT_TRUE(forms::EnsureAbcFont());
    EXPECT_TRUE(forms::IsFontFamilyInstalled(forms::kAbcFontFace));
    EXPECT_TRUE(forms::AbcFontAvailable());
    EXPECT_FALSE(forms::IsFontFamilyInstalled("No Such Font Xyz"));
    for (BYTE charset : {ANSI_CHARSET, DEFAULT_CHARSET})
        for (int weight : {FW_NORMAL, FW_BOLD})
            EXPECT_EQ(FaceOf(MakeFont(forms::kAbcFontFace, -11, weight, charset).get()), forms::kAbcFontFace)
                << int(charset) << " " << weight;
}

TEST(AbcFont, SimulatedMissingFontIsNotAvailable) {
    ASSERT_TRUE(forms::EnsureAbcFont());
    forms::SimulateMissingAbcFont(true);
    EXPECT_FALSE(forms::AbcFontAvailable());
    EXPECT_FALSE(forms::EnsureAbcFont());
    EXPECT_TRUE(forms::IsFontFamilyInstalled(forms::kAbcFontFace));
    forms::SimulateMissingAbcFont(false);
    EXPECT_TRUE(forms::AbcFontAvailable());
}

TEST(AbcFont, TheBuiltInCopyIsRegisteredWhenTheFamilyIsMissing) {
    InFreshProcess([] {
        Check(!forms::IsFontFamilyInstalled(forms::kAbcFontFace), "the family is missing at start");
        Check(!forms::AbcFontAvailable(), "not available at start");
        Check(forms::EnsureAbcFont(), "EnsureAbcFont");
        Check(forms::AbcFontAvailable(), "available after EnsureAbcFont");
        // Regular and bold are real faces, so bold text is not synthesized.
        Check(EnumeratedWeights(forms::kAbcFontFace) == std::vector<LONG>{FW_NORMAL, FW_BOLD},
              "regular and bold faces");
        Check(forms::EnsureAbcFont(), "a second EnsureAbcFont");
        Check(EnumeratedWeights(forms::kAbcFontFace).size() == 2, "no second registration");
        forms::ReleaseAbcFont();
        forms::ReleaseAbcFont();
        Check(forms::EnsureAbcFont(), "EnsureAbcFont after ReleaseAbcFont");
    });
}

TEST(AbcFont, AnInstalledFamilyIsUsedAsItIs) {
    InFreshProcess([] {
        // Stands in for a user's own "ABC Sans Serif": the regular face only,
        // from a file.
        const std::string installed = WinPath(OSKADEL_BINARY_DIR "/generated/abcsans.ttf");
        Check(AddFontResourceExA(installed.c_str(), FR_PRIVATE, nullptr) > 0, "installing the file");
        Check(forms::EnsureAbcFont(), "EnsureAbcFont");
        Check(EnumeratedWeights(forms::kAbcFontFace) == std::vector<LONG>{FW_NORMAL},
              "only the installed face (the built-in copy was not registered)");
        RemoveFontResourceExA(installed.c_str(), FR_PRIVATE, nullptr);
        Check(!forms::AbcFontAvailable(), "gone with the installed file");
    });
}

// Every sample, at the calendar's sizes (6, 8.25 and 9.75 points) and a large
// one, regular and bold, with the two character sets the program may ask for.
TEST(AbcFont, Tcvn3TextDrawsTheVietnameseLetters) {
    InFreshProcess([] {
        PrepareFonts();
        for (int height : {-8, -11, -13, -24}) {
            for (int weight : {FW_NORMAL, FW_BOLD}) {
                Font reference = MakeFont("Liberation Sans", height, weight, DEFAULT_CHARSET);
                Check(FaceOf(reference.get()) == "Liberation Sans", "the reference face");
                for (BYTE charset : {ANSI_CHARSET, DEFAULT_CHARSET}) {
                    Font abc = MakeFont(forms::kAbcFontFace, height, weight, charset);
                    for (std::u8string_view sample : kSamples) {
                        const std::string bytes = base::tcvn3(sample);
                        Check(bytes.find('?') == std::string::npos, "TCVN3 has every letter of " + Utf8(sample));
                        Canvas viaTcvn3(1400, 40), viaUnicode(1400, 40);
                        DrawA(viaTcvn3, abc.get(), 2, 2, bytes);
                        DrawW(viaUnicode, reference.get(), 2, 2, Utf16(Utf8(sample)));
                        Check(viaUnicode.HasInk(), "the reference draws " + Utf8(sample));
                        Check(viaTcvn3.Pixels() == viaUnicode.Pixels(),
                              Utf8(sample) + " at " + std::to_string(height) + " px, weight " +
                                  std::to_string(weight) + ", charset " + std::to_string(charset));
                    }
                }
            }
        }
    });
}

// Every byte the font maps, ASCII and 0xA0-0xFF (the TCVN3 letters and the
// VN1 capitals and tone marks at the unused positions), agrees with the
// program's own TCVN3 table.
TEST(AbcFont, EveryByteAgreesWithTheTcvn3Table) {
    InFreshProcess([] {
        PrepareFonts();
        std::string bytes;
        for (int b = 0x20; b < 0x7F; ++b) bytes += static_cast<char>(b);
        for (int b = 0xA0; b <= 0xFF; ++b) bytes += static_cast<char>(b);
        const std::wstring unicode = Utf16(base::tcvn3_to_utf8(bytes));
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            Font abc = MakeFont(forms::kAbcFontFace, -13, weight, ANSI_CHARSET);
            Font reference = MakeFont("Liberation Sans", -13, weight, DEFAULT_CHARSET);
            // One glyph at a time, so that a fault names its byte.
            for (size_t i = 0; i < bytes.size(); ++i) {
                Canvas viaTcvn3(40, 24), viaUnicode(40, 24);
                // Combining marks are drawn over a letter, as they would be used.
                std::string glyphA;
                std::wstring glyphW;
                if (unicode[i] >= 0x300 && unicode[i] < 0x370) {
                    glyphA += 'o';
                    glyphW += L'o';
                }
                glyphA += bytes[i];
                glyphW += unicode[i];
                DrawA(viaTcvn3, abc.get(), 8, 2, glyphA);
                DrawW(viaUnicode, reference.get(), 8, 2, glyphW);
                char what[40];
                std::snprintf(what, sizeof what, "byte 0x%02X, weight %d", static_cast<unsigned>(bytes[i]) & 0xFF,
                              weight);
                Check(viaTcvn3.Pixels() == viaUnicode.Pixels(), what);
            }
        }
    });
}

// The comparisons above have teeth: the same bytes in the source face (which
// reads them as Latin-1) draw something else.
TEST(AbcFont, SourceFaceDrawsTcvn3BytesDifferently) {
    ASSERT_TRUE(forms::EnsureAbcFont());
    Font abc = MakeFont(forms::kAbcFontFace, -13, FW_NORMAL, ANSI_CHARSET);
    Font liberation = MakeFont("Liberation Sans", -13, FW_NORMAL, ANSI_CHARSET);
    const std::string bytes = base::tcvn3(u8"Chủ Nhật");
    Canvas withAbc(200, 30), withLiberation(200, 30);
    DrawA(withAbc, abc.get(), 2, 2, bytes);
    DrawA(withLiberation, liberation.get(), 2, 2, bytes);
    EXPECT_TRUE(withAbc.HasInk());
    EXPECT_NE(withAbc.Pixels(), withLiberation.Pixels());
}

// A picture of the samples for a person to look at:
// build/win64/artifacts/fonts_sample.bmp (ABC Sans Serif in the calendar's
// sizes, regular and bold, with Liberation Sans below each line for comparison).
TEST(AbcFont, WritesASamplePicture) {
    InFreshProcess([] {
        PrepareFonts();
        std::string line;
        for (std::u8string_view sample : kSamples) {
            if (sample.size() > 40) continue;
            line += Utf8(sample) + "  ";
        }
        const std::string letters = Utf8(kSamples[std::size(kSamples) - 1]);
        Canvas canvas(900, 420);
        int y = 4;
        for (int height : {-8, -11, -13, -16}) {
            for (int weight : {FW_NORMAL, FW_BOLD}) {
                Font abc = MakeFont(forms::kAbcFontFace, height, weight, ANSI_CHARSET);
                Font reference = MakeFont("Liberation Sans", height, weight, DEFAULT_CHARSET);
                DrawA(canvas, abc.get(), 4, y, base::tcvn3(line));
                y += -height + 5;
                DrawW(canvas, reference.get(), 4, y, Utf16(line));
                y += -height + 8;
            }
        }
        Font abc = MakeFont(forms::kAbcFontFace, -16, FW_NORMAL, ANSI_CHARSET);
        DrawA(canvas, abc.get(), 4, y, base::tcvn3(letters));
        const std::string folder = WinPath(OSKADEL_BINARY_DIR "/artifacts");
        CreateDirectoryA(folder.c_str(), nullptr);
        Check(canvas.SaveBmp(folder + "/fonts_sample.bmp"), "writing fonts_sample.bmp");
    });
}

// ---------------------------------------------------------------------------
// Pointers and icon.

// Which pixels of an icon or cursor are opaque, and their colours, found by
// drawing it over two different backgrounds.
struct Picture {
    int size = 0;
    std::vector<bool> opaque;
    std::vector<uint32_t> colour;
    bool Opaque(int x, int y) const { return opaque[static_cast<size_t>(y * size + x)]; }
    uint32_t Colour(int x, int y) const { return colour[static_cast<size_t>(y * size + x)]; }
    RECT Bounds() const {
        RECT r = {size, size, -1, -1};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (Opaque(x, y)) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x);
                    r.bottom = std::max<LONG>(r.bottom, y);
                }
        return r;
    }
};

Picture Draw(HICON icon, int size) {
    Canvas magenta(size, size), green(size, size);
    magenta.Fill(RGB(255, 0, 255));
    green.Fill(RGB(0, 255, 0));
    DrawIconEx(magenta.Dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    DrawIconEx(green.Dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    Picture picture;
    picture.size = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            picture.opaque.push_back(magenta.Pixel(x, y) == green.Pixel(x, y));
            picture.colour.push_back(magenta.Pixel(x, y));
        }
    return picture;
}

struct IconFacts {
    bool isIcon = false;
    POINT hotSpot = {};
    int width = 0, height = 0;
};

IconFacts Facts(HICON icon) {
    ICONINFO info = {};
    IconFacts facts;
    if (!GetIconInfo(icon, &info)) return facts;
    facts.isIcon = info.fIcon != FALSE;
    facts.hotSpot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    BITMAP bitmap = {};
    GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    facts.width = bitmap.bmWidth;
    facts.height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return facts;
}

bool Dark(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) < 80 && ((rgb >> 8) & 0xFF) < 80 && (rgb & 0xFF) < 80;
}

TEST(AppPointers, PointingHandHasItsHotSpotAtTheFingertip) {
    HCURSOR cursor = forms::LoadAppCursor(IDC_HAND_POINT);
    ASSERT_NE(cursor, nullptr);
    const IconFacts facts = Facts(cursor);
    EXPECT_FALSE(facts.isIcon);
    EXPECT_EQ(facts.width, 32);
    EXPECT_EQ(facts.height, 32);
    const Picture picture = Draw(cursor, 32);
    const POINT hot = facts.hotSpot;
    // The fingertip is the top of the picture, and the hot spot is on it.
    EXPECT_TRUE(picture.Opaque(hot.x, hot.y));
    EXPECT_EQ(picture.Bounds().top, hot.y);
    // The finger is narrow there: a few pixels either side are transparent.
    EXPECT_FALSE(picture.Opaque(hot.x - 3, hot.y + 2));
    EXPECT_FALSE(picture.Opaque(hot.x + 4, hot.y + 2));
}

TEST(AppPointers, OpenHandHasItsHotSpotAtItsCentre) {
    HCURSOR cursor = forms::LoadAppCursor(IDC_HAND_OPEN);
    ASSERT_NE(cursor, nullptr);
    const IconFacts facts = Facts(cursor);
    EXPECT_FALSE(facts.isIcon);
    EXPECT_EQ(facts.width, 32);
    const Picture picture = Draw(cursor, 32);
    const RECT bounds = picture.Bounds();
    const POINT hot = facts.hotSpot;
    EXPECT_NEAR(hot.x, (bounds.left + bounds.right) / 2, 2);
    EXPECT_NEAR(hot.y, (bounds.top + bounds.bottom) / 2, 2);
    // Inside the palm.
    EXPECT_TRUE(picture.Opaque(hot.x, hot.y));
    EXPECT_EQ(picture.Colour(hot.x, hot.y), 0xFFFFFFu);
}

TEST(AppPointers, SplitPointerHasItsHotSpotBetweenTheBars) {
    HCURSOR cursor = forms::LoadAppCursor(IDC_SPLIT_LR);
    ASSERT_NE(cursor, nullptr);
    const IconFacts facts = Facts(cursor);
    EXPECT_FALSE(facts.isIcon);
    EXPECT_EQ(facts.width, 32);
    const Picture picture = Draw(cursor, 32);
    const RECT bounds = picture.Bounds();
    const POINT hot = facts.hotSpot;
    EXPECT_NEAR(hot.x, (bounds.left + bounds.right) / 2, 1);
    EXPECT_NEAR(hot.y, (bounds.top + bounds.bottom) / 2, 1);
    // A gap between two dark bar edges, the whole height of the bars.
    for (int y = bounds.top; y <= bounds.bottom; ++y) EXPECT_FALSE(picture.Opaque(hot.x, y)) << y;
    EXPECT_TRUE(Dark(picture.Colour(hot.x - 1, hot.y)) && picture.Opaque(hot.x - 1, hot.y));
    EXPECT_TRUE(Dark(picture.Colour(hot.x + 1, hot.y)) && picture.Opaque(hot.x + 1, hot.y));
    // Arrows reach out far to both sides.
    EXPECT_LE(bounds.left, hot.x - 10);
    EXPECT_GE(bounds.right, hot.x + 10);
}

TEST(AppPointers, ThePointersAreDistinct) {
    HCURSOR hand = forms::LoadAppCursor(IDC_HAND_POINT);
    HCURSOR open = forms::LoadAppCursor(IDC_HAND_OPEN);
    HCURSOR split = forms::LoadAppCursor(IDC_SPLIT_LR);
    EXPECT_NE(hand, open);
    EXPECT_NE(hand, split);
    EXPECT_NE(open, split);
    EXPECT_EQ(forms::LoadAppCursor(9999), nullptr);
}

TEST(AppIcon, LoadsAtEachSize) {
    for (int size : {16, 32, 48}) {
        HICON icon = forms::LoadAppIcon(size);
        ASSERT_NE(icon, nullptr) << size;
        const IconFacts facts = Facts(icon);
        EXPECT_TRUE(facts.isIcon);
        EXPECT_EQ(facts.width, size);
        EXPECT_EQ(facts.height, size);
        // A page with transparent corners and a coloured inside.
        const Picture picture = Draw(icon, size);
        EXPECT_FALSE(picture.Opaque(0, 0)) << size;
        EXPECT_FALSE(picture.Opaque(size - 1, 0)) << size;
        EXPECT_TRUE(picture.Opaque(size / 2, size / 2)) << size;
        EXPECT_TRUE(picture.Opaque(size / 2, size * 7 / 8)) << size;
    }
}

}  // namespace
