#pragma once

#include <span>
#include <string>

#include "engine/outcome.h"

namespace kelmo {

enum class RunMode { window, silent };

struct RunRequest {
  RunMode mode = RunMode::window;
  Options options;  // meaningful in silent mode only; the page decides otherwise
};

// Every element counts, the program's own name too, and only when it equals a
// flag exactly: "--SILENT", "-silent" or "--silent=1" select nothing.
RunRequest parse_arguments(std::span<const std::string> arguments);

}  // namespace kelmo
