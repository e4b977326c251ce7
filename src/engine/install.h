#pragma once

#include <cstddef>
#include <span>

#include "engine/outcome.h"

namespace kelmo {

class Os;

// Writes the payload to the temporary folder, ends running copies of the
// application, runs the payload silently, checks that it left the application in
// place and applies the options. Blocks until done; reports each phase to the sink.
Outcome run_install(Os& os, std::span<const std::byte> payload, Options options,
                    const PhaseSink& report);

}  // namespace kelmo
