#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Tests steer the stand-ins through environment variables that the setup passes on
// unchanged to its child processes.

std::optional<std::wstring> environment_value(const wchar_t* name);

struct NumberSetting {
  enum class State { absent, valid, malformed };
  State state = State::absent;
  std::uint64_t value = 0;
};

// A decimal number with no sign, no blanks and at most `max`; anything else is
// malformed, so that a typo in a test shows up instead of being read as 0.
NumberSetting number_setting(const wchar_t* name, std::uint64_t max);

// Set means exactly "1".
bool flag_setting(const wchar_t* name);
