#include "shell/yeartable_resource.h"

#include <windows.h>

#include "base/errors.h"

namespace shell {

std::string ResourceYearTable::Read(int number) const {
    auto notFound = [number] {
        return base::AppError("Resource with identifier '" + std::to_string(number) + "' not found", 326);
    };
    if (number < 0 || number > 0xFFFF) throw notFound();
    // String tables are stored in blocks of 16: block n holds strings 16(n-1) to 16n-1,
    // each a length-prefixed run of UTF-16 units.
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC block = FindResourceW(module, MAKEINTRESOURCEW(number / 16 + 1), reinterpret_cast<LPCWSTR>(RT_STRING));
    if (!block) throw notFound();
    const HGLOBAL data = LoadResource(module, block);
    const auto* p = data ? static_cast<const WCHAR*>(LockResource(data)) : nullptr;
    if (!p) throw notFound();
    const WCHAR* end = p + SizeofResource(module, block) / sizeof(WCHAR);
    for (int i = 0; i < number % 16 && p < end; ++i) p += 1 + *p;
    if (p >= end || *p == 0) throw notFound();
    const size_t length = *p++;
    if (p + length > end) throw notFound();
    std::string out(length, '\0');
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<char>(p[i] & 0xFF);
    return out;
}

}  // namespace shell
