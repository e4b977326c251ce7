#pragma once

#include <cstddef>
#include <span>

namespace kelmo {

// The embedded installer, read in place: no copy is ever made.
std::span<const std::byte> embedded_payload();

}  // namespace kelmo
