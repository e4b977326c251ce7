/*
 * Computes the install folder, creates it with its parents and writes a file there, in the order
 * the installer calls them.
 */
#include "install_files.h"

#include <windows.h>

#include "settings.h"
#include "unique_handle.h"

std::wstring install_folder() {
  const std::wstring base = environment_value(L"LOCALAPPDATA").value_or(L"");
  if (base.empty()) return L"KELMO";
  const wchar_t last = base.back();
  const bool bare_drive = base.size() == 2 && last == L':';
  if (last == L'\\' || last == L'/' || bare_drive) return base + L"KELMO";
  return base + L"\\KELMO";
}

bool create_folder_tree(const std::wstring& folder) {
  // Earlier components may be a drive ("C:") or folders we may not create but can
  // pass through, so only the final component's outcome counts.
  for (std::size_t i = 1; i < folder.size(); ++i) {
    // The index starts at 1, so a leading separator never yields an empty prefix; each prefix's
    // own result is ignored.
    if (folder[i] == L'\\' || folder[i] == L'/') {
      CreateDirectoryW(folder.substr(0, i).c_str(), nullptr);
    }
  }
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool write_whole_file(const std::wstring& path, std::span<const unsigned char> bytes) {
  // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps other opens out while it is
  // written.
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
    // A write of zero bytes ends the loop with failure instead of repeating forever.
    if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}
