#pragma once
// The two forms in which a Windows failure is appended to a message. The lookup of
// the system's words is the OS layer's job; the form is shared so that the fake OS
// and the Win32 layer produce the same texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelmo {

// What the system message table answered for an error code.
struct SystemMessage {
  std::optional<std::u16string> text;  // absent when the lookup itself failed
  std::uint32_t lookup_error = 0;      // the lookup's own error code when it failed
};

// "<system message> (os error <code>)", with the fallbacks for a failed lookup
// or a message that is not well-formed UTF-16. Codes print as signed 32-bit.
std::string os_error_text(std::uint32_t code, const SystemMessage& message);

// "<description> (0xXXXXXXXX)", or the code alone when there is no description.
std::string windows_error_text(std::uint32_t hresult, std::string_view description);

}  // namespace kelmo
