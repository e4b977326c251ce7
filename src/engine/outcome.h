#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

namespace kelmo {

// Success, or the one message that tells the user what went wrong.
using Outcome = std::expected<void, std::string>;

// The two choices of an install; both on unless the user clears them.
struct Options {
  bool autostart = true;  // start the application with Windows
  bool desktop = true;    // put a shortcut on the desktop
};

// Receives "prepare", "install", "configure" and "done" as the install reaches them.
using PhaseSink = std::function<void(std::string_view phase)>;

}  // namespace kelmo
