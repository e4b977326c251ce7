#pragma once

// When the variable `log_variable` names a file, appends one UTF-8 line to it: the
// process's command line exactly as Windows hands it over, a TAB, and the current
// folder. Tests read it to see how, and from where, the setup started this process.
// Best effort: a log that cannot be written is silently skipped, and the test that
// asked for it then fails on the missing line.
void append_run_log(const wchar_t* log_variable);
