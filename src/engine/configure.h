#pragma once

#include <string>
#include <string_view>

#include "engine/outcome.h"

namespace kelmo {

class Os;

// Writes or removes the start-with-Windows entry, then creates the desktop
// shortcut when asked. Clearing `desktop` leaves an earlier shortcut alone.
Outcome configure(Os& os, Options options, std::u16string_view app_exe,
                  std::u16string_view folder);

// Sets the Run value to the quoted executable, or removes it (absence is fine).
bool apply_startup_registration(Os& os, bool autostart, std::string_view exe_text);

}  // namespace kelmo
