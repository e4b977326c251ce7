/*
 * Presents the bytes between two externally defined symbols, begin inclusive and end exclusive, as
 * one span.
 */
#include "payload/payload.h"

extern "C" const std::byte kelmo_payload_begin[];
extern "C" const std::byte kelmo_payload_end[];

namespace kelmo {

std::span<const std::byte> embedded_payload() { return {kelmo_payload_begin, kelmo_payload_end}; }

}  // namespace kelmo
