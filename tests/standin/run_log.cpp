/*
 * Builds one log line from the raw command line and the current folder, converts it from UTF-16 to
 * UTF-8, and appends it to the file named by an environment variable. Both helpers return an empty
 * string when Windows gives nothing usable, so a failed lookup shows as an empty field rather than
 * an error.
 */
#include "run_log.h"

#include <windows.h>

#include <string>

#include "settings.h"
#include "unique_handle.h"

namespace {

std::wstring current_folder() {
  // Asked with no buffer, Windows returns the length including the NUL. Asked again with a buffer,
  // it returns the length without the NUL, so n < needed means success. If the folder grew between
  // the calls, n is not below needed and the result is left empty.
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring folder(needed, L'\0');
  const DWORD n = GetCurrentDirectoryW(needed, folder.data());
  folder.resize(n < needed ? n : 0);
  return folder;
}

std::string to_utf8(const std::wstring& text) {
  if (text.empty()) return {};
  // The explicit size, rather than -1, keeps the NUL out of the count, so out holds exactly the
  // converted bytes.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

}  // namespace

void append_run_log(const wchar_t* log_variable) {
  const auto path = environment_value(log_variable);
  if (!path || path->empty()) return;

  const std::string line =
      to_utf8(std::wstring(GetCommandLineW()) + L'\t' + current_folder() + L'\n');

  // FILE_APPEND_DATA alone makes every write land at the end, so two processes
  // logging to the same file do not overwrite each other's lines.
  UniqueFile file(CreateFileW(path->c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  DWORD written = 0;
  WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
