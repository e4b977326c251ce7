#pragma once

#include "engine/outcome.h"

namespace kelmo {

// Installs with no window, reporting "fase: " and "erro: " lines on standard
// error; gives the process's exit code, 0 or 1.
int run_silent(Options options);

}  // namespace kelmo
