// Win32 only: looks up the system's words for error codes.
#include "platform/win32/error_text.h"

#include <oleauto.h>
#include "platform/win32/restricted_error_info.h"

#include <array>
#include <optional>

#include "engine/error_text.h"
#include "engine/text.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"

namespace kelmo::win32 {
namespace {

// Lets Owner free a BSTR with SysFreeString; a null BSTR is the empty state.
struct BstrTraits {
  using Value = BSTR;
  static Value invalid() { return nullptr; }
  static void release(Value v) { SysFreeString(v); }
};
using UniqueBstr = Owner<BstrTraits>;

// Bit 28 is the customer bit of an HRESULT; here it marks a code whose words come from ntdll.
constexpr DWORD kNtStatusFacilityBit = 0x10000000;

// Codes with bit 28 set are NTSTATUS values whose words live in ntdll's table.
DWORD lookup_flags(DWORD& code, HMODULE& source) {
  DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  if (code & kNtStatusFacilityBit) {
    if (HMODULE ntdll = GetModuleHandleW(L"NTDLL.DLL")) {
      // The bit is cleared only when ntdll is found: 0xD0000022 is looked up as 0xC0000022, and
      // without ntdll the code goes unchanged to the system table.
      code &= ~kNtStatusFacilityBit;
      flags |= FORMAT_MESSAGE_FROM_HMODULE;
      source = ntdll;
    }
  }
  return flags;
}

// Works on a copy, so the text os_error builds shows the caller's code, not the stripped one.
SystemMessage system_message(DWORD code) {
  HMODULE source = nullptr;
  DWORD lookup_code = code;
  DWORD flags = lookup_flags(lookup_code, source);
  std::array<wchar_t, 2048> buffer{};
  DWORD length = FormatMessageW(flags, source, lookup_code, 0, buffer.data(),
                                static_cast<DWORD>(buffer.size()), nullptr);
  // GetLastError is read straight after the call, before anything else can change it.
  if (length == 0) return {.text = std::nullopt, .lookup_error = GetLastError()};
  return {.text = narrow_units({buffer.data(), length})};
}

// Unlike system_message, lets the system allocate the buffer and yields an empty string on any
// failure, which windows_error_text turns into the bare code.
std::string system_description(DWORD code) {
  HMODULE source = nullptr;
  DWORD lookup_code = code;
  DWORD flags = lookup_flags(lookup_code, source) | FORMAT_MESSAGE_ALLOCATE_BUFFER;
  LocalString text;
  DWORD length = FormatMessageW(flags, source, lookup_code, 0,
                                reinterpret_cast<LPWSTR>(text.put()), 0, nullptr);
  if (length == 0 || !text) return {};
  return to_utf8_lossy(narrow_units({text.get(), length}));
}

std::string bstr_text(const UniqueBstr& text) {
  if (!text) return {};
  // SysStringLen gives the length in units, so the whole string is converted.
  return to_utf8_lossy(narrow_units({text.get(), SysStringLen(text.get())}));
}

// The description a failed call left in the thread's COM error object; absent
// when the thread holds none.
std::optional<std::string> error_object_description() {
  com_ptr<IErrorInfo> info;
  // Only S_OK goes on, since S_FALSE means the thread holds no error object; GetErrorInfo also
  // takes the object off the thread.
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return std::nullopt;
  com_ptr<IRestrictedErrorInfo> restricted;
  if (SUCCEEDED(info->QueryInterface(kIidRestrictedErrorInfo, restricted.put_void())) &&
      restricted) {
    UniqueBstr description, restricted_description, capability;
    HRESULT code = S_OK;
    if (SUCCEEDED(restricted->GetErrorDetails(description.put(), &code,
                                              restricted_description.put(), capability.put()))) {
      // The restricted description is preferred, then the plain one; when both are empty or the
      // call fails, the IErrorInfo description below is tried.
      if (auto text = bstr_text(restricted_description); !text.empty()) return text;
      if (auto text = bstr_text(description); !text.empty()) return text;
    }
  }
  UniqueBstr description;
  if (SUCCEEDED(info->GetDescription(description.put()))) return bstr_text(description);
  // An empty string is still a value: com_error then uses it instead of the system table and gives
  // the bare hex code.
  return std::string();
}

}  // namespace

// The text is built from the caller's code, so an NTSTATUS keeps bit 28 in "(os error N)".
OsError os_error(DWORD code) { return {code, os_error_text(code, system_message(code))}; }

// Only meaningful straight after the failing call, before anything resets the thread's last error.
OsError last_os_error() { return os_error(GetLastError()); }

OsError com_error(HRESULT result) {
  // The HRESULT's bits are kept as unsigned, so E_ACCESSDENIED is 0x80070005 in both the code and
  // the text.
  const auto code = static_cast<DWORD>(result);
  auto description = error_object_description();
  // The error object's words are preferred when the thread holds one; otherwise the system table
  // is asked for the code.
  return {code, windows_error_text(code, description ? *description : system_description(code))};
}

}  // namespace kelmo::win32
