/*
 * Checks parse_arguments over a table of argument lists. Only an exact, case-sensitive --silent
 * element selects silent mode, and repeats change nothing. --no-autostart and --no-desktop act in
 * any position, including the first element, but only when silent mode is selected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/arguments.h"

namespace kelmo {
namespace {

TEST(Arguments, SelectModeAndOptionsByWholeCaseSensitiveElements) {
  struct Case {
    std::vector<std::string> arguments;
    RunMode mode;
    bool autostart;
    bool desktop;
  };
  const auto window = RunMode::window;
  const auto silent = RunMode::silent;
  const Case cases[] = {
      {{"kelmo-setup.exe"}, window, true, true},
      {{}, window, true, true},
      {{"setup.exe", "/S", "-v"}, window, true, true},
      {{"setup.exe", "--silent"}, silent, true, true},
      {{"setup.exe", "x", "y", "--silent"}, silent, true, true},
      {{"setup.exe", "--silent", "--silent"}, silent, true, true},
      {{"setup.exe", "--no-autostart", "--silent"}, silent, false, true},
      {{"setup.exe", "--silent", "--no-desktop", "--no-desktop"}, silent, true, false},
      {{"setup.exe", "--no-desktop", "--silent", "--no-autostart"}, silent, false, false},
      {{"setup.exe", "--no-autostart", "--no-desktop"}, window, true, true},
      {{"setup.exe", "--SILENT"}, window, true, true},
      {{"setup.exe", "-silent"}, window, true, true},
      {{"setup.exe", "/silent"}, window, true, true},
      {{"setup.exe", "--silent=1"}, window, true, true},
      {{"setup.exe", "--silent", "--No-Desktop", "--no-autostart=yes"}, silent, true, true},
      // The program's own name counts like any other element.
      {{"--silent"}, silent, true, true},
      {{"--no-autostart", "--silent"}, silent, false, true},
  };
  // Each row is parsed on its own; shown joins its arguments with spaces so a failing row names
  // itself.
  for (const auto& c : cases) {
    const RunRequest request = parse_arguments(c.arguments);
    std::string shown;
    for (const auto& a : c.arguments) shown += a + " ";
    EXPECT_EQ(request.mode, c.mode) << shown;
    // Options are compared only in silent mode. So rows without --silent list true, true even when
    // they pass the opt-out flags.
    if (c.mode == silent) {
      EXPECT_EQ(request.options.autostart, c.autostart) << shown;
      EXPECT_EQ(request.options.desktop, c.desktop) << shown;
    }
  }
}

}  // namespace
}  // namespace kelmo
