/*
 * Reads environment variables as strings, bounded numbers and flags. The number and flag readers
 * both go through environment_value, which grows its buffer until the value fits.
 */
#include "settings.h"

#include <windows.h>

std::optional<std::wstring> environment_value(const wchar_t* name) {
  std::wstring value(64, L'\0');
  for (;;) {
    // A zero return means either an unset variable or a set but empty one. Only
    // ERROR_ENVVAR_NOT_FOUND means unset, which is why the last error is cleared first.
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::wstring();
    }
    // On success n excludes the NUL, so it is always below the buffer size.
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(n);  // n counts the NUL when the buffer was too small
  }
}

NumberSetting number_setting(const wchar_t* name, std::uint64_t max) {
  const auto text = environment_value(name);
  if (!text) return {};
  NumberSetting setting{NumberSetting::State::malformed, 0};
  // More than 20 digits cannot fit a uint64_t, so such text is refused before any arithmetic.
  if (text->empty() || text->size() > 20) return setting;
  std::uint64_t value = 0;
  for (const wchar_t c : *text) {
    if (c < L'0' || c > L'9') return setting;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - L'0');
    // Overflow is checked before multiplying. With max 100, "100" passes (value 10, digit 0:
    // 100/10 = 10), but "101" fails (value 10, digit 1: 99/10 = 9 < 10).
    if (value > (max - digit) / 10) return setting;
    value = value * 10 + digit;
  }
  return {NumberSetting::State::valid, value};
}

bool flag_setting(const wchar_t* name) {
  const auto text = environment_value(name);
  return text && *text == L"1";
}
