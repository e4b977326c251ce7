/*
 * Turns the command line into a run request: window mode unless "--silent" is present, and then
 * each option stays on unless its "--no-" flag appears.
 */
#include "engine/arguments.h"

#include <algorithm>

namespace kelmo {

RunRequest parse_arguments(std::span<const std::string> arguments) {
  auto given = [&](std::string_view flag) {
    return std::ranges::find(arguments, flag) != arguments.end();
  };
  // Without "--silent" the defaults apply, so the "--no-" flags alone change nothing.
  if (!given("--silent")) return {};
  return {RunMode::silent, {.autostart = !given("--no-autostart"), .desktop = !given("--no-desktop")}};
}

}  // namespace kelmo
