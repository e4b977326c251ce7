#pragma once
// Win32 only. Lines for the process's standard error, which a GUI program
// started without redirection does not have.

#include <string_view>

namespace kelmo::win32 {

// Writes the line and a line feed in one piece under a process-wide lock, so no
// two lines interleave. Without a standard error handle the line is dropped; a
// failed write is dropped too, since losing a progress line must not stop the
// install.
void write_error_line(std::string_view line);

}  // namespace kelmo::win32
