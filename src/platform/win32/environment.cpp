// Win32 only: the environment, the temporary and system folders, the process id
// and the pause.
#include <windows.h>

#include <vector>

#include "platform/win32/error_text.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_os.h"

namespace kelmo::win32 {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;  // Windows 10 1803 on
#endif

// Calls a "fill this buffer" API until the buffer is large enough. The API gives
// the length written, or the size needed (with its NUL) when the buffer is short.
template <class Fill>
OsResult<std::u16string> read_growing(Fill fill) {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    DWORD length = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      DWORD error = GetLastError();
      if (error != ERROR_SUCCESS) return std::unexpected(os_error(error));
      return std::u16string();
    }
    if (length < buffer.size()) return narrow_units({buffer.data(), length});
    buffer.resize(length);
  }
}

using GetTempPath2Function = DWORD(WINAPI*)(DWORD, LPWSTR);

// GetTempPath2W exists from Windows 11 and recent Windows 10 builds on; older
// systems have only GetTempPathW.
GetTempPath2Function find_get_temp_path2() {
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (!kernel32) return nullptr;
  return reinterpret_cast<GetTempPath2Function>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "GetTempPath2W")));
}

}  // namespace

std::optional<std::u16string> Win32Os::environment_variable(std::u16string_view name) {
  const std::wstring wide_name = wide(name);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    DWORD length = GetEnvironmentVariableW(wide_name.c_str(), buffer.data(),
                                           static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::u16string();
    }
    if (length < buffer.size()) return narrow_units({buffer.data(), length});
    buffer.resize(length);
  }
}

OsResult<std::u16string> Win32Os::temp_folder() {
  static const GetTempPath2Function get_temp_path2 = find_get_temp_path2();
  if (get_temp_path2) {
    return read_growing([](LPWSTR buffer, DWORD size) { return get_temp_path2(size, buffer); });
  }
  return read_growing([](LPWSTR buffer, DWORD size) { return GetTempPathW(size, buffer); });
}

std::uint32_t Win32Os::process_id() { return GetCurrentProcessId(); }

OsResult<std::u16string> Win32Os::system_folder() {
  return read_growing([](LPWSTR buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

void Win32Os::pause(std::chrono::milliseconds duration) {
  // A high-resolution timer keeps the pause close to its length; Sleep may
  // overshoot by a scheduler tick.
  UniqueHandle timer(CreateWaitableTimerExW(nullptr, nullptr,
                                            CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
  if (timer) {
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(duration.count()) * 10'000;  // relative, 100 ns units
    if (SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE) &&
        WaitForSingleObject(timer.get(), INFINITE) == WAIT_OBJECT_0) {
      return;
    }
  }
  Sleep(static_cast<DWORD>(duration.count()));
}

}  // namespace kelmo::win32
