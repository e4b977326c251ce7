#pragma once

#include <windows.h>

#include <cwchar>
#include <string>
#include <string_view>

// The tests compare this output byte for byte, so it goes out as UTF-8 with LF line
// ends, written straight to the handle: no console code page, no CRLF translation.
inline void write_utf8(HANDLE out, std::wstring_view text) {
  if (text.empty()) return;
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                      nullptr, nullptr);
  DWORD written = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

inline void print_line(std::wstring_view label, std::wstring_view value) {
  write_utf8(GetStdHandle(STD_OUTPUT_HANDLE), std::wstring(label) + L": " + std::wstring(value) + L"\n");
}

// Reports a failed call with its HRESULT or Win32 code and gives the exit status 2.
inline int fail(std::wstring_view what, long code) {
  wchar_t hex[16];
  swprintf(hex, 16, L"0x%08lX", static_cast<unsigned long>(code));
  write_utf8(GetStdHandle(STD_ERROR_HANDLE), std::wstring(what) + L" failed: " + hex + L"\n");
  return 2;
}
