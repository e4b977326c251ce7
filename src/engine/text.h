#pragma once
// Conversions between the UTF-16 of Windows paths and the UTF-8 used for text
// everywhere else. Windows strings may hold unpaired surrogates, so there are two
// ways back to UTF-8: a lossy one that never fails and a strict one that does.

#include <expected>
#include <string>
#include <string_view>

namespace kelmo {

// Each unpaired surrogate becomes U+FFFD.
std::string to_utf8_lossy(std::u16string_view text);

// Fails with "invalid utf-16: lone surrogate found" on an unpaired surrogate.
std::expected<std::string, std::string> to_utf8_strict(std::u16string_view text);

// Input is well-formed UTF-8 produced inside the program; ill-formed bytes become U+FFFD.
std::u16string to_utf16(std::string_view text);

bool is_well_formed(std::u16string_view text);

}  // namespace kelmo
