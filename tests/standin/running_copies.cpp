/*
 * Walks a snapshot of all processes and compares each image name to kelmo.exe without regard to
 * case. A snapshot that cannot be taken counts as not running.
 */
#include "running_copies.h"

#include <windows.h>
#include <tlhelp32.h>

#include "unique_handle.h"

bool application_is_running() {
  UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (_wcsicmp(entry.szExeFile, L"kelmo.exe") == 0) return true;
  }
  return false;
}
