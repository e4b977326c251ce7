#pragma once

#include <string>

// Records the installed version where the setup looks it up: the per-user
// uninstall entry of KELMO, values DisplayName and DisplayVersion.
bool write_uninstall_entry(const std::wstring& version);
