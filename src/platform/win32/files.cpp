// Win32 only: writing the payload file, deleting it, and asking whether a path exists.
#include <windows.h>

#include "platform/win32/error_text.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_os.h"

namespace kelmo::win32 {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// mingw-w64 declares these only for newer target versions than we name; the
// values are Windows' documented ones (Windows 10 1809 on).
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
struct DispositionInfoEx {
  DWORD Flags;
};
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;
constexpr DWORD kDispositionIgnoreReadOnly = 0x10;

class Win32WritableFile final : public WritableFile {
 public:
  explicit Win32WritableFile(UniqueFile file) : file_(std::move(file)) {}

  OsResult<std::size_t> write(std::span<const std::byte> bytes) override {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
    if (!WriteFile(file_.get(), bytes.data(), size, &written, nullptr)) {
      return std::unexpected(last_os_error());
    }
    return written;
  }

 private:
  UniqueFile file_;
};

// A leftover file is cut to nothing before it is written again: first by its
// allocation, which some file systems refuse, then by its end.
bool empty_file(HANDLE file, DWORD& error) {
  FILE_ALLOCATION_INFO allocation{};
  if (SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation)) {
    return true;
  }
  FILE_END_OF_FILE_INFO end{};
  if (SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end)) return true;
  error = GetLastError();
  return false;
}

}  // namespace

OsResult<std::unique_ptr<WritableFile>> Win32Os::open_for_writing(std::u16string_view path) {
  UniqueFile file(CreateFileW(wide(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS, 0,
                              nullptr));
  if (!file) return std::unexpected(last_os_error());
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    DWORD error = ERROR_SUCCESS;
    if (!empty_file(file.get(), error)) return std::unexpected(os_error(error));
  }
  return std::make_unique<Win32WritableFile>(std::move(file));
}

OsResult<void> Win32Os::delete_file(std::u16string_view path) {
  const std::wstring wide_path = wide(path);
  if (DeleteFileW(wide_path.c_str())) return {};
  DWORD error = GetLastError();
  if (error != ERROR_ACCESS_DENIED) return std::unexpected(os_error(error));

  // Access denied is what a read-only file gives; POSIX-semantics disposition
  // removes it anyway. The open takes the link itself, not what it points to.
  UniqueFile file(CreateFileW(wide_path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) return std::unexpected(last_os_error());
  DispositionInfoEx disposition{kDispositionDelete | kDispositionPosixSemantics |
                                 kDispositionIgnoreReadOnly};
  if (!SetFileInformationByHandle(file.get(), kFileDispositionInfoEx, &disposition,
                                  sizeof disposition)) {
    return std::unexpected(last_os_error());
  }
  return {};
}

bool Win32Os::exists(std::u16string_view path) {
  const std::wstring wide_path = wide(path);
  // No access rights are needed to read a file's information, and backup
  // semantics lets the same open work for a folder.
  UniqueFile file(CreateFileW(wide_path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file) {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(file.get(), &information) != FALSE;
  }
  DWORD error = GetLastError();
  if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return false;
  // A file locked against opening can still be listed in its folder.
  WIN32_FIND_DATAW found{};
  UniqueFind search(FindFirstFileExW(wide_path.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0));
  return static_cast<bool>(search);
}

}  // namespace kelmo::win32
