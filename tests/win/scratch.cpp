// Win32 only: scratch folders and keys for the Windows tests.
#include "scratch.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace kelmo::testing {
namespace {

// Process id plus a per-process counter keeps names distinct across parallel test processes and
// across objects in one process; the counter is atomic for threads.
std::u16string unique_suffix() {
  static std::atomic<int> counter{0};
  std::wstring text = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
  return {text.begin(), text.end()};
}

std::wstring wide(const std::u16string& text) { return {text.begin(), text.end()}; }

}  // namespace

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  // The temp path from GetTempPathW already ends in a backslash.
  path_ = std::u16string(temp, temp + length) + u"kelmo-test-" + unique_suffix();
  CreateDirectoryW(wide(path_).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Read-only leftovers would stop remove_all.
  for (auto& entry : std::filesystem::recursive_directory_iterator(wide(path_), ignored)) {
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(wide(path_), ignored);
}

ScratchKey::ScratchKey() : path_(u"Software\\KelmoTest\\" + unique_suffix()) {}

// Deletes the key with all its subkeys under the current user.
ScratchKey::~ScratchKey() { RegDeleteTreeW(HKEY_CURRENT_USER, wide(path_).c_str()); }

}  // namespace kelmo::testing
