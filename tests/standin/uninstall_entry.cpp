/*
 * Creates or opens the per-user uninstall key for KELMO and writes two REG_SZ values into it.
 * UniqueKey closes the key when the function returns.
 */
#include "uninstall_entry.h"

#include <windows.h>

#include "unique_handle.h"

namespace {

bool set_text(HKEY key, const wchar_t* name, const std::wstring& text) {
  // REG_SZ sizes are in bytes and include the terminating NUL, hence size + 1 wide characters.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        bytes) == ERROR_SUCCESS;
}

}  // namespace

bool write_uninstall_entry(const std::wstring& version) {
  UniqueKey key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER,
                      L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KELMO", 0,
                      nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, key.receive(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // && stops after a failed DisplayName, so DisplayVersion is written only if the name was.
  return set_text(key.get(), L"DisplayName", L"KELMO") &&
         set_text(key.get(), L"DisplayVersion", version);
}
