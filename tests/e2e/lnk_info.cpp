// lnk-info PATH.lnk
// Loads a shell link the way Explorer would and prints what it points at, one
// property per line ("target: ...", "working folder: ...", "description: ...",
// "icon: ...", "icon index: ...", "arguments: ..."), so the end-to-end tests can
// check the setup's desktop shortcut without parsing the file format themselves.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "platform/win32/owners.h"
#include "utf8_out.h"

namespace {

// Far larger than any path the tests produce; a truncated text would fail the check.
constexpr int kTextUnits = 4096;

int print_link(const wchar_t* path) {
  kelmo::win32::com_ptr<IShellLinkW> link;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.put_void());
  if (FAILED(hr)) return fail(L"CoCreateInstance(ShellLink)", hr);
  kelmo::win32::com_ptr<IPersistFile> file;
  hr = link->QueryInterface(IID_IPersistFile, file.put_void());
  if (FAILED(hr)) return fail(L"QueryInterface(IPersistFile)", hr);
  hr = file->Load(path, STGM_READ);
  if (FAILED(hr)) return fail(L"IPersistFile::Load", hr);

  std::wstring text(kTextUnits, L'\0');
  auto take = [&text] { return std::wstring(text.c_str()); };

  // The raw path: the text stored in the link, not one re-derived from its item list.
  hr = link->GetPath(text.data(), kTextUnits, nullptr, SLGP_RAWPATH);
  if (FAILED(hr)) return fail(L"GetPath", hr);
  print_line(L"target", take());

  text.assign(kTextUnits, L'\0');
  hr = link->GetWorkingDirectory(text.data(), kTextUnits);
  if (FAILED(hr)) return fail(L"GetWorkingDirectory", hr);
  print_line(L"working folder", take());

  text.assign(kTextUnits, L'\0');
  hr = link->GetDescription(text.data(), kTextUnits);
  if (FAILED(hr)) return fail(L"GetDescription", hr);
  print_line(L"description", take());

  text.assign(kTextUnits, L'\0');
  int icon_index = -1;
  hr = link->GetIconLocation(text.data(), kTextUnits, &icon_index);
  if (FAILED(hr)) return fail(L"GetIconLocation", hr);
  print_line(L"icon", take());
  print_line(L"icon index", std::to_wstring(icon_index));

  text.assign(kTextUnits, L'\0');
  hr = link->GetArguments(text.data(), kTextUnits);
  if (FAILED(hr)) return fail(L"GetArguments", hr);
  print_line(L"arguments", take());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    write_utf8(GetStdHandle(STD_ERROR_HANDLE), L"usage: lnk-info PATH.lnk\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int status = print_link(argv[1]);
  CoUninitialize();
  return status;
}
