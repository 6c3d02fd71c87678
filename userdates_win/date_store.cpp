#include "userdates_win/date_store.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "forms/handles.h"
#include "forms/text.h"

namespace userdates_win {

namespace {

using FileHandle = forms::UniqueKernelHandle;

struct CoTaskTraits {
    static void Close(PWSTR p) noexcept { CoTaskMemFree(p); }
};

FileHandle Open(HANDLE h) { return forms::OwnFile(h); }

bool FileExists(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// Creates a folder and the folders above it that are missing.
DWORD EnsureFolder(const std::wstring& folder) {
    if (folder.empty() || (folder.size() == 2 && folder[1] == L':')) return 0;
    const DWORD a = GetFileAttributesW(folder.c_str());
    if (a != INVALID_FILE_ATTRIBUTES) return (a & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ERROR_DIRECTORY;
    if (const DWORD e = EnsureFolder(FolderOf(folder))) return e;
    if (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    return GetLastError();
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return GetLastError();
        if (written == 0) return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return 0;
}

// Reads a whole file.  ERROR_FILE_NOT_FOUND (or PATH_NOT_FOUND) when it is
// not there.  Others may read, write or replace it meanwhile.
DWORD ReadAll(const std::wstring& path, std::string& bytes) {
    FileHandle file = Open(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    bytes.clear();
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return GetLastError();
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return 0;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The file, or its backup when a save was cut off between keeping the backup
// and moving the new file in (the file is then missing, the backup whole).
DWORD ReadStore(const std::wstring& path, std::string& bytes) {
    const DWORD e = ReadAll(path, bytes);
    if (!IsMissing(e)) return e;
    const DWORD b = ReadAll(path + L".bak", bytes);
    return b == 0 ? 0 : e;
}

// Held while a copy of the program reads, merges and writes the file, so
// that two saves never interleave.  The lock file goes when its handle
// closes, also when the process dies.
class SaveLock {
public:
    explicit SaveLock(const std::wstring& path) {
        const std::wstring name = path + L".lock";
        for (int attempt = 0; attempt < 250; ++attempt) {
            file_ = Open(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                     nullptr));
            if (file_) return;
            error_ = GetLastError();
            if (error_ != ERROR_SHARING_VIOLATION && error_ != ERROR_ACCESS_DENIED) return;
            Sleep(20);
        }
    }
    bool Held() const noexcept { return static_cast<bool>(file_); }
    DWORD Error() const noexcept { return error_; }

private:
    FileHandle file_;
    DWORD error_ = 0;
};

std::string ErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    return forms::WideToUtf8(text);
}

}  // namespace

std::wstring ChooseDateStorePath(const std::wstring& programFolder, const std::wstring& appDataFolder) {
    const std::wstring name = forms::Utf8ToWide(userdates::kStoreFileName);
    const std::wstring beside = programFolder + L"\\" + name;
    if (!programFolder.empty() && FileExists(beside)) return beside;
    return appDataFolder + L"\\Oskadel\\" + name;
}

std::wstring DefaultDateStorePath() {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (n < exe.size()) {
            exe.resize(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    std::wstring appData;
    PWSTR folder = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder)))
        appData = folder;
    forms::UniqueHandle<PWSTR, CoTaskTraits> owner(folder);
    return ChooseDateStorePath(FolderOf(exe), appData);
}

unsigned long WriteFileAtomically(const std::wstring& path, std::string_view bytes, bool keepBackup) {
    if (const DWORD e = EnsureFolder(FolderOf(path))) return e;
    // A read-only file stays as it is (Windows would refuse to replace it;
    // some file systems would not).
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
    const std::wstring temp = path + L".tmp" + std::to_wstring(GetCurrentProcessId());
    {
        FileHandle file = Open(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return GetLastError();
        DWORD e = WriteAll(file.get(), bytes);
        if (!e && !FlushFileBuffers(file.get())) e = GetLastError();
        if (e) {
            file.reset();
            DeleteFileW(temp.c_str());
            return e;
        }
    }
    // The previous version stays as the backup.  It is written the same way,
    // so that a backup is always whole too.
    if (keepBackup && FileExists(path)) {
        const std::wstring backupTemp = path + L".baktmp" + std::to_wstring(GetCurrentProcessId());
        const std::wstring backup = path + L".bak";
        // The copy takes the file's attributes; a read-only backup would
        // block the next save's move.
        const bool copied = CopyFileW(path.c_str(), backupTemp.c_str(), FALSE) &&
                            SetFileAttributesW(backupTemp.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (copied) SetFileAttributesW(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!copied ||
            !MoveFileExW(backupTemp.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD e = GetLastError();
            DeleteFileW(backupTemp.c_str());
            DeleteFileW(temp.c_str());
            return e;
        }
    }
    if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD e = GetLastError();
        DeleteFileW(temp.c_str());
        return e;
    }
    return 0;
}

std::string SaveErrorReason(unsigned long error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_FILE_READ_ONLY:
            return "tệp hoặc thư mục của nó chỉ cho đọc";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "đĩa đã đầy";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "một chương trình khác đang giữ tệp";
        default:
            break;
    }
    const std::string system = ErrorText(error);
    return system.empty() ? "lỗi " + std::to_string(error) : system + " (lỗi " + std::to_string(error) + ")";
}

std::string SaveErrorMessage(unsigned long error, const std::wstring& path) {
    return "Không lưu được tệp " + forms::WideToUtf8(path) + ": " + SaveErrorReason(error) +
           ". Các ngày vẫn còn trong chương trình; hãy lưu lại khi đã khắc phục.";
}

bool DateStore::Absorb(const std::string& bytes) {
    const userdates::StoreText text = userdates::StoreText::Parse(bytes);
    std::vector<int> fresh;
    for (const userdates::StoreText::Line& l : text.Lines()) {
        if (!l.unreadable || std::find(reported_.begin(), reported_.end(), l.kept) != reported_.end()) continue;
        reported_.push_back(l.kept);
        fresh.push_back(l.number);
    }
    if (!fresh.empty()) message_ = userdates::UnreadableLinesMessage(fresh, forms::WideToUtf8(path_));
    base_ = text.Dates();
    dates_ = base_;
    return true;
}

bool DateStore::Load() {
    std::string bytes;
    const DWORD e = ReadStore(path_, bytes);
    if (e && !IsMissing(e)) {
        message_ = "Không đọc được tệp " + forms::WideToUtf8(path_) + ": " + ErrorText(e) + " (lỗi " + std::to_string(e) +
                   "). Oskadel không ghi đè lên tệp đó.";
        return false;
    }
    if (e) bytes.clear();
    return Absorb(bytes);
}

bool DateStore::Save() {
    if (const DWORD f = EnsureFolder(FolderOf(path_))) {
        message_ = SaveErrorMessage(f, path_);
        return false;
    }
    SaveLock lock(path_);
    if (!lock.Held()) {
        // A folder that cannot hold the lock file cannot hold the new file
        // either: the write below says why.
        if (lock.Error() == ERROR_SHARING_VIOLATION) {
            message_ = SaveErrorMessage(ERROR_SHARING_VIOLATION, path_);
            return false;
        }
    }
    std::string bytes;
    const DWORD e = ReadStore(path_, bytes);
    if (e && !IsMissing(e)) {
        message_ = "Không đọc được tệp " + forms::WideToUtf8(path_) + " trước khi lưu: " + ErrorText(e) + " (lỗi " +
                   std::to_string(e) + "). Các ngày vẫn còn trong chương trình.";
        return false;
    }
    if (e) bytes.clear();
    const userdates::StoreText merged = userdates::Merge(userdates::StoreText::Parse(bytes), base_, dates_);
    const std::string out = merged.Serialize();
    if (out != bytes || !FileExists(path_)) {
        if (const DWORD w = WriteFileAtomically(path_, out, true)) {
            message_ = SaveErrorMessage(w, path_);
            return false;
        }
    }
    return Absorb(out);
}

std::string DateStore::TakeMessage() { return std::exchange(message_, std::string()); }

}  // namespace userdates_win
