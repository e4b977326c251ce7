// Win32 only: string values under HKEY_CURRENT_USER.
#include <windows.h>

#include "platform/win32/error_text.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_os.h"

namespace kelmo::win32 {
namespace {

// Opens the key under HKEY_CURRENT_USER with write access, creating it and any missing parents, in
// an owner that closes it on every way out. Both callers go through it, so deleting a value also
// leaves the key in place.
OsResult<UniqueKey> create_user_key(std::u16string_view key) {
  UniqueKey opened;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, wide(key).c_str(), 0, nullptr,
                                   REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, opened.put(), nullptr);
  // Registry calls return their Win32 code as the status rather than setting the thread's last
  // error, so the status is converted directly.
  if (status != ERROR_SUCCESS) return std::unexpected(os_error(static_cast<DWORD>(status)));
  return opened;
}

}  // namespace

OsResult<void> Win32Os::set_user_string_value(std::u16string_view key, std::u16string_view name,
                                              std::u16string_view data) {
  auto opened = create_user_key(key);
  if (!opened) return std::unexpected(opened.error());
  // Example: data "abc" is 3 UTF-16 units plus the NUL, so 4 × 2 = 8 bytes are written.
  const std::wstring wide_data = wide(data);
  // REG_SZ data counts its terminating NUL.
  const auto bytes = static_cast<DWORD>((wide_data.size() + 1) * sizeof(wchar_t));
  LSTATUS status = RegSetValueExW(opened->get(), wide(name).c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(wide_data.c_str()), bytes);
  if (status != ERROR_SUCCESS) return std::unexpected(os_error(static_cast<DWORD>(status)));
  return {};
}

OsResult<void> Win32Os::delete_user_value(std::u16string_view key, std::u16string_view name) {
  auto opened = create_user_key(key);
  if (!opened) return std::unexpected(opened.error());
  // A value that does not exist comes back as an error, not as success.
  LSTATUS status = RegDeleteValueW(opened->get(), wide(name).c_str());
  if (status != ERROR_SUCCESS) return std::unexpected(os_error(static_cast<DWORD>(status)));
  return {};
}

}  // namespace kelmo::win32
