#pragma once

#include <string_view>

#include "engine/outcome.h"

namespace kelmo {

class Os;

// Writes "KELMO.lnk" to the current user's desktop, pointing at `target` and
// starting in `working_directory`; an earlier link of that name is replaced.
// A failure gives the Windows error text with no prefix of its own.
Outcome create_desktop_shortcut(Os& os, std::string_view target, std::string_view working_directory);

}  // namespace kelmo
