// reg-value SUBKEY NAME
// Prints one value under HKEY_CURRENT_USER exactly as stored: "type: ...",
// "bytes: ..." (the stored size) and "data: ..." (text types as UTF-8, cut at the
// first NUL). Exits 3 when the value does not exist. `reg query` is no substitute: it
// prints through the console code page, which turns "joão" into "joao", and it
// hides the stored size.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/owners.h"
#include "utf8_out.h"

namespace {

std::wstring type_name(DWORD type) {
  switch (type) {
    case REG_SZ: return L"REG_SZ";
    case REG_EXPAND_SZ: return L"REG_EXPAND_SZ";
    case REG_MULTI_SZ: return L"REG_MULTI_SZ";
    case REG_DWORD: return L"REG_DWORD";
    case REG_BINARY: return L"REG_BINARY";
    default: return L"type " + std::to_wstring(type);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    write_utf8(GetStdHandle(STD_ERROR_HANDLE), L"usage: reg-value SUBKEY NAME\n");
    return 2;
  }
  DWORD type = 0;
  DWORD size = 0;
  // RegGetValueW would supply a NUL that the stored data lacks; RegQueryValueExW
  // reports the bytes as they were written.
  kelmo::win32::UniqueKey key;
  LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, argv[1], 0, KEY_QUERY_VALUE, key.put());
  if (status == ERROR_FILE_NOT_FOUND) return 3;
  if (status != ERROR_SUCCESS) return fail(L"RegOpenKeyExW", status);
  std::vector<BYTE> data;
  do {
    status = RegQueryValueExW(key.get(), argv[2], nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) break;
    data.assign(size + sizeof(wchar_t), 0);  // room for a NUL of our own
    status = RegQueryValueExW(key.get(), argv[2], nullptr, &type, data.data(), &size);
  } while (status == ERROR_MORE_DATA);
  if (status == ERROR_FILE_NOT_FOUND) return 3;
  if (status != ERROR_SUCCESS) return fail(L"RegQueryValueExW", status);

  print_line(L"type", type_name(type));
  print_line(L"bytes", std::to_wstring(size));
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    data.resize(size + sizeof(wchar_t), 0);
    print_line(L"data", std::wstring(reinterpret_cast<const wchar_t*>(data.data())));
  }
  return 0;
}
