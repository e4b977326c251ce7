#pragma once
// Win32 only. Every text handed to Windows is a NUL-terminated UTF-16 copy made
// for that one call; wchar_t is 16 bits wide with mingw-w64 as with MSVC.

#include <string>
#include <string_view>

namespace kelmo::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string narrow_units(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

}  // namespace kelmo::win32
