// Win32 only: running a child process and waiting for it.
#include <windows.h>

#include "platform/win32/error_text.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_os.h"

namespace kelmo::win32 {

OsResult<std::uint32_t> Win32Os::run_and_wait(const ChildProcess& child) {
  const std::wstring program = wide(child.program);
  std::wstring command_line = wide(child.command_line);  // CreateProcessW may write to it

  // The child shares our standard handles, so in silent mode whatever it prints
  // goes where our own output goes; a missing handle is passed on as null.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                      CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup,
                      &started)) {
    return std::unexpected(last_os_error());
  }
  UniqueHandle process(started.hProcess);
  UniqueHandle thread(started.hThread);
  thread.reset();

  if (WaitForSingleObject(process.get(), INFINITE) == WAIT_FAILED) {
    return std::unexpected(last_os_error());
  }
  DWORD exit_code = 0;
  if (!GetExitCodeProcess(process.get(), &exit_code)) return std::unexpected(last_os_error());
  return exit_code;
}

}  // namespace kelmo::win32
