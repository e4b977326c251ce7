// Win32 only: writing lines to standard error.
#include "platform/win32/standard_error.h"

#include <windows.h>

#include <mutex>
#include <string>

namespace kelmo::win32 {

void write_error_line(std::string_view line) {
  static std::mutex lock;
  const std::lock_guard guard(lock);
  HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return;
  std::string piece(line);
  piece += '\n';
  const char* next = piece.data();
  DWORD left = static_cast<DWORD>(piece.size());
  // A pipe may take less than all at once; the rest follows at once after it.
  while (left > 0) {
    DWORD written = 0;
    if (!WriteFile(stream, next, left, &written, nullptr) || written == 0) return;
    next += written;
    left -= written;
  }
}

}  // namespace kelmo::win32
