#pragma once

#include <string>

#include "engine/outcome.h"

namespace kelmo::testing {

// The message of a failed outcome, or "" for success, to compare in one line.
inline std::string message_of(const Outcome& outcome) { return outcome ? "" : outcome.error(); }

}  // namespace kelmo::testing
