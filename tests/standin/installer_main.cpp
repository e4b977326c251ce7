// Stands in for KELMO's real installer, the setup's payload: run with "/S" it puts
// kelmo.exe where the real one would and records the installed version. Environment
// variables (README.md) make it fail in the ways the setup has to report.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "app_image.h"
#include "install_files.h"
#include "run_log.h"
#include "running_copies.h"
#include "settings.h"
#include "uninstall_entry.h"
#include "unique_handle.h"

namespace {

// Exit codes of the stand-in's own, as opposed to the one a test asks for.
constexpr int kUsage = 1;
constexpr int kApplicationRunning = 3;
constexpr int kInstallFailed = 4;
constexpr int kMalformedSetting = ERROR_INVALID_PARAMETER;

bool started_silently() {
  int count = 0;
  UniqueArgv args(CommandLineToArgvW(GetCommandLineW(), &count));
  return args && count == 2 && std::wcscmp(args.get()[1], L"/S") == 0;
}

int install(bool with_application, const std::wstring& version) {
  if (with_application) {
    const std::wstring folder = install_folder();
    if (!create_folder_tree(folder) || !write_whole_file(folder + L"\\kelmo.exe", app_image())) {
      return kInstallFailed;
    }
  }
  return write_uninstall_entry(version) ? 0 : kInstallFailed;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Logged before anything is checked, so a test sees a wrong command line too.
  append_run_log(L"KELMO_STANDIN_LOG");
  if (!started_silently()) return kUsage;

  const NumberSetting delay = number_setting(L"KELMO_STANDIN_DELAY_MS", MAXDWORD - 1);
  const NumberSetting exit_code = number_setting(L"KELMO_STANDIN_EXIT_CODE", MAXDWORD);
  if (delay.state == NumberSetting::State::malformed ||
      exit_code.state == NumberSetting::State::malformed) {
    return kMalformedSetting;
  }

  if (delay.state == NumberSetting::State::valid) Sleep(static_cast<DWORD>(delay.value));

  if (flag_setting(L"KELMO_STANDIN_FAIL_IF_RUNNING") && application_is_running()) {
    return kApplicationRunning;
  }

  // A requested exit code replaces the work, so a failing run leaves nothing behind
  // that a later check could mistake for success.
  if (exit_code.state == NumberSetting::State::valid) {
    return static_cast<int>(static_cast<UINT>(exit_code.value));
  }

  return install(!flag_setting(L"KELMO_STANDIN_SKIP_APP"),
                 environment_value(L"KELMO_STANDIN_VERSION").value_or(L"1.0.0"));
}
