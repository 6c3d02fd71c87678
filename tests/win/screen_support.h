// Looking at what the screen shows: a bitmap to draw into, reference fonts
// and renderings of the expected Unicode text, ink boxes and glyph checks.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace screentest {

// The faces the stand-in "ABC Sans Serif" is made from (the build's input).
constexpr char kLiberationDir[] = "Z:/usr/share/fonts/truetype/liberation2/";

inline std::string WinPath(const std::string& unixPath) {
    return unixPath.size() > 0 && unixPath[0] == '/' ? "Z:" + unixPath : unixPath;
}

inline std::wstring Utf16(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

inline std::string Utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

struct GdiDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;

inline Font MakeFont(const char* face, int height, int weight, BYTE charset) {
    return Font(CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face));
}

// A white 32-bit top-down bitmap selected into a memory DC.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        Fill(RGB(255, 255, 255));
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(COLORREF colour) {
        GdiFlush();
        const uint32_t bgr = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = bgr;
    }
    // 0x00RRGGBB.
    uint32_t Pixel(int x, int y) const {
        GdiFlush();
        return bits_[y * width_ + x] & 0xFFFFFF;
    }
    std::vector<uint32_t> Pixels() const {
        GdiFlush();
        std::vector<uint32_t> out(bits_, bits_ + width_ * height_);
        for (auto& p : out) p &= 0xFFFFFF;
        return out;
    }
    bool HasInk() const {
        for (uint32_t p : Pixels())
            if (p != 0xFFFFFF) return true;
        return false;
    }

    // Writes the picture as a 24-bit BMP file.
    bool SaveBmp(const std::string& path) const {
        const int stride = (width_ * 3 + 3) & ~3;
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER info = {};
        info.biSize = sizeof info;
        info.biWidth = width_;
        info.biHeight = height_;
        info.biPlanes = 1;
        info.biBitCount = 24;
        info.biSizeImage = static_cast<DWORD>(stride * height_);
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + info.biSizeImage;
        std::vector<uint8_t> rows(info.biSizeImage);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const uint32_t p = Pixel(x, height_ - 1 - y);
                uint8_t* out = &rows[static_cast<size_t>(y * stride + x * 3)];
                out[0] = p & 0xFF;
                out[1] = (p >> 8) & 0xFF;
                out[2] = (p >> 16) & 0xFF;
            }
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info, sizeof info, 1, f) == 1 &&
                  std::fwrite(rows.data(), rows.size(), 1, f) == 1;
        return std::fclose(f) == 0 && ok;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

inline void DrawA(Canvas& canvas, HFONT font, int x, int y, const std::string& bytes) {
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    TextOutA(canvas.Dc(), x, y, bytes.data(), static_cast<int>(bytes.size()));
    SelectObject(canvas.Dc(), old);
}

inline void DrawW(Canvas& canvas, HFONT font, int x, int y, const std::wstring& text) {
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    TextOutW(canvas.Dc(), x, y, text.data(), static_cast<int>(text.size()));
    SelectObject(canvas.Dc(), old);
}

inline std::string FaceOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    return face;
}

// The pixels of a rectangle of a device context, 0x00RRGGBB, row by row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

inline Pixels Grab(HDC dc, const RECT& r) {
    Canvas canvas(r.right - r.left, r.bottom - r.top);
    BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), dc, r.left, r.top, SRCCOPY);
    return Pixels{canvas.Width(), canvas.Height(), canvas.Pixels()};
}

inline bool SaveBmp(const Pixels& p, const std::string& path) {
    Canvas canvas(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.At(x, y);
            SetPixel(canvas.Dc(), x, y, RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        }
    return canvas.SaveBmp(path);
}

// What a window draws of itself (WM_PRINT), client area and frame.
inline Pixels PrintOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    Canvas canvas(r.right - r.left, r.bottom - r.top);
    PrintWindow(hwnd, canvas.Dc(), 0);
    return Pixels{canvas.Width(), canvas.Height(), canvas.Pixels()};
}

// The text's ink: the pixels that differ from the background, cropped to
// their bounding box.  Two drawings of the same text in the same font have
// the same ink whatever their colours.
struct Ink {
    RECT box = {0, 0, 0, 0};  // in the source picture; empty when no ink
    int width = 0, height = 0;
    std::vector<bool> mask;
    bool Empty() const { return mask.empty(); }
    bool operator==(const Ink& o) const { return width == o.width && height == o.height && mask == o.mask; }
};

// The most frequent colour of an area: the background a text is drawn on.
inline uint32_t BackgroundOf(const Pixels& p, RECT area = {0, 0, -1, -1}) {
    if (area.right < 0) area = {0, 0, p.width, p.height};
    std::map<uint32_t, int> counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) ++counts[p.At(x, y)];
    uint32_t best = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) best = colour, most = n;
    return best;
}

inline Ink InkOf(const Pixels& p, uint32_t background, RECT area = {0, 0, -1, -1}) {
    if (area.right < 0) area = {0, 0, p.width, p.height};
    RECT box = {area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (p.At(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    Ink ink;
    if (box.right <= box.left) return ink;
    ink.box = box;
    ink.width = box.right - box.left;
    ink.height = box.bottom - box.top;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) ink.mask.push_back(p.At(x, y) != background);
    return ink;
}

// The ink of a text drawn in a font: the reference rendering.
inline Ink ReferenceInk(HFONT font, const std::wstring& text) {
    Canvas canvas(1200, 80);
    DrawW(canvas, font, 8, 8, text);
    return InkOf(Pixels{canvas.Width(), canvas.Height(), canvas.Pixels()}, 0xFFFFFF);
}

// Whether the ink appears somewhere in the picture, pixel for pixel: every
// pixel of its mask differs from the background there and every other pixel
// of its box is background.
inline bool Contains(const Pixels& p, uint32_t background, const Ink& ink) {
    if (ink.Empty()) return false;
    for (int oy = 0; oy + ink.height <= p.height; ++oy)
        for (int ox = 0; ox + ink.width <= p.width; ++ox) {
            bool same = true;
            for (int y = 0; same && y < ink.height; ++y)
                for (int x = 0; same && x < ink.width; ++x)
                    same = (p.At(ox + x, oy + y) != background) == ink.mask[static_cast<size_t>(y * ink.width + x)];
            if (same) return true;
        }
    return false;
}

// A picture of the ink as text, for failure messages.
inline std::string Show(const Ink& ink) {
    std::string out = std::to_string(ink.width) + "x" + std::to_string(ink.height) + "\n";
    if (ink.height > 40 || ink.width > 200) return out;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) out += ink.mask[static_cast<size_t>(y * ink.width + x)] ? '#' : '.';
        out += '\n';
    }
    return out;
}

// The characters of a text that the font draws as its missing-glyph box
// (font links included, as GDI draws them): each is drawn alone and compared
// with a code point no font has.
inline std::wstring MissingGlyphs(HFONT font, const std::wstring& text) {
    const auto inkOf = [&](wchar_t c) {
        Canvas canvas(60, 60);
        DrawW(canvas, font, 8, 8, std::wstring(1, c));
        return canvas.Pixels();
    };
    const auto notdef = inkOf(0x0378);  // unassigned
    std::wstring missing;
    for (const wchar_t c : text)
        if (c > 0x7F && c != 0xA0 && inkOf(c) == notdef) missing += c;
    return missing;
}

inline std::string Hex(const std::wstring& text) {
    std::string out;
    char buf[12];
    for (const wchar_t c : text) {
        std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// The font a window draws with.
inline HFONT FontOfWindow(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

}  // namespace screentest
