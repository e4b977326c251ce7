#pragma once
// Win32 only. Turns Windows error codes and HRESULTs into the error value the
// engine composes its messages from.

#include <windows.h>

#include "engine/os.h"

namespace kelmo::win32 {

// The OS error text of a Windows error code, with the system's own words.
OsError os_error(DWORD code);
// Same, for the calling thread's last error; read it before any other call.
OsError last_os_error();
// The Windows error text of a failed COM or shell call: the thread's COM error
// object if it holds one, else the system message table.
OsError com_error(HRESULT result);

}  // namespace kelmo::win32
