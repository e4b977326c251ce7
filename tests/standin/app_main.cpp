// Stands in for the installed application, kelmo.exe: it records how it was started
// and can stay alive on request, which is all the setup's tests need of it.
#include <windows.h>

#include "run_log.h"
#include "settings.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  append_run_log(L"KELMO_APP_LOG");

  const NumberSetting wait = number_setting(L"KELMO_APP_WAIT_MS", UINT64_MAX);
  if (wait.state == NumberSetting::State::malformed) return ERROR_INVALID_PARAMETER;
  if (wait.state == NumberSetting::State::valid) {
    // Anything Sleep cannot express in one call means "until someone ends us".
    Sleep(wait.value >= INFINITE ? INFINITE : static_cast<DWORD>(wait.value));
  }
  return 0;
}
