// Win32 only: the Desktop folder and shell link files, through COM.
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "platform/win32/error_text.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_os.h"

namespace kelmo::win32 {

// The shell allocates the path with the COM allocator; CoTaskMemString frees it on each way out,
// and narrow_units copies its units unchanged.
OsResult<std::u16string> Win32Os::desktop_folder() {
  // The shell's objects need COM on this thread. A thread already initialised,
  // in either apartment model, goes on as it is; COM stays initialised after.
  (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CoTaskMemString path;
  HRESULT result = SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, path.put());
  if (FAILED(result)) return std::unexpected(com_error(result));
  return narrow_units(path.get());
}

// Builds a link object in memory, sets its four properties and saves it through IPersistFile; the
// first failing step returns its error and nothing is saved. CoCreateInstance needs COM on the
// calling thread, which this method does not initialise itself.
OsResult<void> Win32Os::save_shell_link(const ShellLink& link, std::u16string_view path) {
  com_ptr<IShellLinkW> shell_link;
  HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    shell_link.put_void());
  if (FAILED(result)) return std::unexpected(com_error(result));
  // A success that still leaves no object is reported with the text for S_OK.
  if (!shell_link) return std::unexpected(com_error(S_OK));

  if (result = shell_link->SetPath(wide(link.target).c_str()); FAILED(result)) {
    return std::unexpected(com_error(result));
  }
  if (result = shell_link->SetWorkingDirectory(wide(link.working_directory).c_str());
      FAILED(result)) {
    return std::unexpected(com_error(result));
  }
  if (result = shell_link->SetDescription(wide(link.description).c_str()); FAILED(result)) {
    return std::unexpected(com_error(result));
  }
  // Index 0 picks the first icon in the named file.
  if (result = shell_link->SetIconLocation(wide(link.icon_path).c_str(), 0); FAILED(result)) {
    return std::unexpected(com_error(result));
  }

  com_ptr<IPersistFile> file;
  result = shell_link->QueryInterface(IID_IPersistFile, file.put_void());
  if (FAILED(result)) return std::unexpected(com_error(result));
  // Same guard for the second interface, reported as a null pointer.
  if (!file) return std::unexpected(com_error(E_POINTER));
  if (result = file->Save(wide(path).c_str(), TRUE); FAILED(result)) {
    return std::unexpected(com_error(result));
  }
  return {};
}

}  // namespace kelmo::win32
