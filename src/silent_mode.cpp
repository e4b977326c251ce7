/*
 * Runs the install with no window, using the Windows OS layer and the built-in payload, and writes
 * each phase and any failure as a line on standard error.
 */
#include "silent_mode.h"

#include <string>

#include "engine/install.h"
#include "payload/payload.h"
#include "platform/win32/standard_error.h"
#include "platform/win32/win32_os.h"

namespace kelmo {

int run_silent(Options options) {
  win32::Win32Os os;
  auto report_phase = [](std::string_view phase) {
    win32::write_error_line("fase: " + std::string(phase));
  };
  auto installed = run_install(os, embedded_payload(), options, report_phase);
  if (!installed) {
    win32::write_error_line("erro: " + installed.error());
    return 1;
  }
  return 0;
}

}  // namespace kelmo
