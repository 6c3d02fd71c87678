#include "userdates_win/date_store.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cwctype>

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

// Held while a copy of the program reads, merges and writes the file, so
// that two saves never interleave.  The lock file goes when its handle
// closes, also when the process dies.  A save of the other copy takes a few
// milliseconds; the window's thread waits for it at most 100 ms, and a lock
// still held then makes the save Busy, to be tried again later.
class SaveLock {
public:
    explicit SaveLock(const std::wstring& path) {
        const std::wstring name = path + L".lock";
        for (int attempt = 0;; ++attempt) {
            file_ = Open(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                     nullptr));
            if (file_) return;
            error_ = GetLastError();
            // A lock file held, or one being deleted as its holder closes it.
            if (error_ != ERROR_SHARING_VIOLATION && error_ != ERROR_ACCESS_DENIED) return;
            if (attempt == kAttempts - 1) break;
            Sleep(kPause);
        }
        // Access is also denied in a read-only folder, where there is no lock
        // file to wait for: the write then says why it fails.  A lock file
        // being deleted is there (Windows denies even its attributes).
        if (error_ == ERROR_ACCESS_DENIED && GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES &&
            IsMissing(GetLastError()))
            return;
        busy_ = true;
    }
    bool Held() const noexcept { return static_cast<bool>(file_); }
    // Another copy holds the lock.
    bool Busy() const noexcept { return busy_; }

private:
    static constexpr int kAttempts = 6;
    static constexpr DWORD kPause = 20;  // 5 pauses: 100 ms
    FileHandle file_;
    DWORD error_ = 0;
    bool busy_ = false;
};

constexpr char kUnknownEncoding[] =
    "không nhận ra bảng mã của tệp (Oskadel đọc tệp UTF-8, và UTF-16 có dấu thứ tự byte như Notepad lưu "
    "\"Unicode\")";

// "ngay-ky-niem.tsv.tmp1234" -> 1234 for the file "ngay-ky-niem.tsv" and the
// suffix ".tmp"; 0 when the name is not such a temporary.
DWORD TemporaryOwner(const std::wstring& name, const std::wstring& file, const wchar_t* suffix) {
    const std::wstring prefix = file + suffix;
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 10) return 0;
    if (CompareStringOrdinal(name.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                             static_cast<int>(prefix.size()), TRUE) != CSTR_EQUAL)
        return 0;
    unsigned long long pid = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9') return 0;
        pid = pid * 10 + static_cast<unsigned>(name[i] - L'0');
    }
    return pid <= 0xFFFFFFFFull ? static_cast<DWORD>(pid) : 0;
}

// Whether a process of that id is running (another copy of the program, or
// whatever process the id now belongs to: its file is then left for a later
// sweep).
bool ProcessRunning(DWORD pid) {
    if (pid == GetCurrentProcessId()) return false;  // a sweep runs before this process saves
    FileHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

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

namespace {

// Moves `from` over `to`.  A file that another program has open for a moment
// (an indexer, a virus scanner, another copy reading it; Wine refuses the
// move over any open file) is tried again for up to 200 ms before the move
// fails.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
    constexpr int kAttempts = 11;
    constexpr DWORD kPause = 20;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD e = GetLastError();
        if ((e != ERROR_ACCESS_DENIED && e != ERROR_SHARING_VIOLATION && e != ERROR_LOCK_VIOLATION) ||
            attempt == kAttempts) {
            SetLastError(e);
            return false;
        }
        Sleep(kPause);
    }
}

}  // namespace

unsigned long WriteFileAtomically(const std::wstring& path, std::string_view bytes, bool keepBackup) {
    if (const DWORD e = EnsureFolder(FolderOf(path))) return e;
    // A folder of that name is no file to replace (Windows would only say
    // that access is denied).
    if (const DWORD a = GetFileAttributesW(path.c_str()); a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY))
        return kErrorIsAFolder;
    if (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) return kErrorIsAFolder;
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
        bool copied = CopyFileW(path.c_str(), backupTemp.c_str(), FALSE) &&
                      SetFileAttributesW(backupTemp.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Flushed like the file itself, before it moves in.
        if (copied) {
            FileHandle copy = Open(CreateFileW(backupTemp.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
            copied = copy && FlushFileBuffers(copy.get());
        }
        if (copied) SetFileAttributesW(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!copied || !MoveOver(backupTemp, backup)) {
            const DWORD e = GetLastError();
            DeleteFileW(backupTemp.c_str());
            DeleteFileW(temp.c_str());
            return e;
        }
    }
    if (!MoveOver(temp, path)) {
        const DWORD e = GetLastError();
        DeleteFileW(temp.c_str());
        return e;
    }
    return 0;
}

int SweepAbandonedTemporaries(const std::wstring& path) {
    const std::wstring folder = FolderOf(path);
    const std::wstring file = path.substr(folder.empty() ? 0 : folder.size() + 1);
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW((path + L".*tmp*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring name = found.cFileName;
        DWORD pid = TemporaryOwner(name, file, L".tmp");
        if (!pid) pid = TemporaryOwner(name, file, L".baktmp");
        if (!pid || ProcessRunning(pid)) continue;
        const std::wstring full = folder.empty() ? name : folder + L"\\" + name;
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DeleteFileW(full.c_str())) ++removed;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return removed;
}

std::string SaveErrorReason(unsigned long error, const std::wstring& path) {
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
        case kErrorIsAFolder:
            return "đó là một thư mục, không phải một tệp; hãy cho tên một tệp trong thư mục đó";
        case ERROR_DIRECTORY:
            return "một phần của đường dẫn là một tệp, không phải một thư mục";
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return "tên tệp không hợp lệ";
        case ERROR_NOT_READY:
            return "ổ đĩa chưa sẵn sàng (chưa có đĩa trong ổ?)";
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return "không tới được thư mục mạng đó";
        case ERROR_INVALID_DRIVE:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND: {
            // A drive letter the machine does not have, or a folder that is
            // not there.
            if (path.size() >= 2 && path[1] == L':' && iswalpha(path[0])) {
                const std::wstring root = path.substr(0, 2) + L"\\";
                if (GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR)
                    return "không có ổ đĩa " + forms::WideToUtf8(path.substr(0, 2));
            }
            if (error == ERROR_INVALID_DRIVE) return "không có ổ đĩa đó";
            if (FolderOf(path).empty()) return "không có thư mục hoặc ổ đĩa đó";
            return "không có thư mục " + forms::WideToUtf8(FolderOf(path));
        }
        default:
            break;
    }
    const std::string system = ErrorText(error);
    return system.empty() ? "lỗi hệ thống " + std::to_string(error)
                          : "lỗi hệ thống " + std::to_string(error) + ": " + system;
}

std::string SaveErrorMessage(unsigned long error, const std::wstring& path) {
    return "Không lưu được tệp " + forms::WideToUtf8(path) + ": " + SaveErrorReason(error, path) +
           ". Các ngày vẫn còn trong chương trình; hãy lưu lại khi đã khắc phục.";
}

bool DateStore::Absorb(const userdates::StoreText& text) {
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
    backupDates_ = -1;
    // Read between two saves of another copy: Wine refuses to move a new file
    // over one that another process has open, even for reading.  A copy
    // saving for longer than the lock's wait is read without it (the file is
    // whole at every moment).
    const SaveLock lock(path_);
    std::string bytes;
    const DWORD e = ReadAll(path_, bytes);
    if (e && !IsMissing(e)) {
        message_ = "Không đọc được tệp " + forms::WideToUtf8(path_) + ": " + ErrorText(e) + " (lỗi " + std::to_string(e) +
                   "). Oskadel không ghi đè lên tệp đó.";
        return false;
    }
    if (e) {
        // A save never leaves the file missing (the new file replaces the
        // old one in one step): a missing file beside its backup was deleted
        // or moved away, by the user or another program.  That is said, and
        // the user may take the backup back.
        std::string backup;
        if (ReadAll(path_ + L".bak", backup) == 0) {
            const userdates::StoreText text = userdates::StoreText::Parse(backup);
            if (text.Encoding() != userdates::StoreEncoding::Unknown) {
                backupDates_ = static_cast<int>(text.Dates().size());
                message_ = "Tệp " + forms::WideToUtf8(path_) + " không còn nữa (đã bị xoá hoặc chuyển đi). Bản sao lưu " +
                           forms::WideToUtf8(path_ + L".bak") + " còn " + std::to_string(backupDates_) + " ngày.";
            }
        }
        base_.clear();
        dates_.clear();
        return true;
    }
    const userdates::StoreText text = userdates::StoreText::Parse(bytes);
    if (text.Encoding() == userdates::StoreEncoding::Unknown) {
        message_ = "Không đọc được tệp " + forms::WideToUtf8(path_) + ": " + kUnknownEncoding +
                   ". Oskadel không ghi đè lên tệp đó.";
        return false;
    }
    return Absorb(text);
}

bool DateStore::RestoreBackup() {
    std::string bytes;
    if (const DWORD e = ReadAll(path_ + L".bak", bytes)) {
        message_ = "Không đọc được tệp " + forms::WideToUtf8(path_ + L".bak") + ": " + ErrorText(e) + " (lỗi " +
                   std::to_string(e) + ").";
        return false;
    }
    if (const DWORD w = WriteFileAtomically(path_, bytes, false)) {
        message_ = SaveErrorMessage(w, path_);
        return false;
    }
    return Load();
}

bool DateStore::Save() {
    busy_ = false;
    if (const DWORD f = EnsureFolder(FolderOf(path_))) {
        message_ = SaveErrorMessage(f, path_);
        return false;
    }
    // A folder that cannot hold the lock file cannot hold the new file
    // either: the write below says why.
    SaveLock lock(path_);
    if (lock.Busy()) {
        busy_ = true;
        message_ = "Một bản Oskadel khác đang lưu tệp " + forms::WideToUtf8(path_) +
                   ". Oskadel sẽ tự lưu lại sau giây lát; các ngày vẫn còn trong chương trình.";
        return false;
    }
    std::string bytes;
    const DWORD e = ReadAll(path_, bytes);
    if (e && !IsMissing(e)) {
        message_ = "Không đọc được tệp " + forms::WideToUtf8(path_) + " trước khi lưu: " + ErrorText(e) + " (lỗi " +
                   std::to_string(e) + "). Các ngày vẫn còn trong chương trình.";
        return false;
    }
    if (e) bytes.clear();
    const userdates::StoreText current = userdates::StoreText::Parse(bytes);
    if (current.Encoding() == userdates::StoreEncoding::Unknown) {
        message_ = "Không lưu được tệp " + forms::WideToUtf8(path_) + ": " + kUnknownEncoding +
                   ". Oskadel không ghi đè lên tệp đó; các ngày vẫn còn trong chương trình.";
        return false;
    }
    const userdates::StoreText merged = userdates::Merge(current, base_, dates_);
    const std::string out = merged.Serialize();
    if (out != bytes || !FileExists(path_)) {
        if (const DWORD w = WriteFileAtomically(path_, out, true)) {
            message_ = SaveErrorMessage(w, path_);
            return false;
        }
    }
    backupDates_ = -1;
    return Absorb(userdates::StoreText::Parse(out));
}

std::string DateStore::TakeMessage() { return std::exchange(message_, std::string()); }

}  // namespace userdates_win
