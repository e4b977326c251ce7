// Win32 only: what the OS contract cannot see from outside, checked against
// Windows itself: error texts, registry value types and sizes, shell links.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <thread>

#include "engine/configure.h"
#include "engine/layout.h"
#include "engine/shortcut.h"
#include "engine/text.h"
#include "platform/win32/error_text.h"
#include "platform/win32/owners.h"
#include "platform/win32/win32_os.h"

namespace kelmo {
namespace {

using win32::com_ptr;
using win32::CoTaskMemString;

std::wstring wide(std::u16string_view text) { return {text.begin(), text.end()}; }
// Converts a NUL-terminated wide string to UTF-8, replacing any lone surrogate.
std::string utf8(const wchar_t* text) {
  return to_utf8_lossy(std::u16string(text, text + wcslen(text)));
}

TEST(Win32ErrorText, SystemWordsThenTheCode) {
  for (DWORD code : {2ul, 5ul}) {
    const std::string text = win32::os_error(code).text;
    const std::string tail = " (os error " + std::to_string(code) + ")";
    ASSERT_GT(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    // No whitespace before the code suffix shows the system message's trailing line break was
    // trimmed.
    const char before = text[text.size() - tail.size() - 1];
    EXPECT_FALSE(std::isspace(static_cast<unsigned char>(before))) << text;
  }
  const std::string denied = win32::com_error(E_ACCESSDENIED).text;
  ASSERT_GT(denied.size(), 13u) << denied;
  // " (0x80070005)" is 13 characters: a space, parentheses and ten hex-prefixed digits.
  EXPECT_EQ(denied.substr(denied.size() - 13), " (0x80070005)") << denied;
}

struct RunValue {
  DWORD type = 0;
  DWORD size = 0;
  std::wstring data;
};

// Gives nullopt when the Run key cannot be opened or the value is absent; size is the byte count
// as stored.
std::optional<RunValue> read_run_value() {
  win32::UniqueKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(kRunKey).c_str(), 0, KEY_READ, key.put()) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  RunValue value;
  // Zero-filled, so the data stays terminated even if the stored value lacks a NUL.
  wchar_t data[512]{};
  value.size = sizeof data;
  if (RegQueryValueExW(key.get(), L"KELMO", nullptr, &value.type, reinterpret_cast<BYTE*>(data),
                       &value.size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.data = data;
  return value;
}

TEST(Win32Registration, RunValueIsAQuotedStringCountingItsNul) {
  win32::Win32Os os;
  const std::string exe = "C:\\Users\\joão\\AppData\\Local\\KELMO\\kelmo.exe";
  ASSERT_TRUE(apply_startup_registration(os, true, exe));
  auto value = read_run_value();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
  const std::u16string units = to_utf16(exe);
  // Two quotes plus the NUL add three units of two bytes each to the path's UTF-16 length.
  EXPECT_EQ(value->size, 2 * (units.size() + 3));
  EXPECT_EQ(value->data, L"\"" + wide(units) + L"\"");

  ASSERT_TRUE(apply_startup_registration(os, false, exe));
  EXPECT_FALSE(read_run_value());
  // Removing an already absent value must still succeed.
  EXPECT_TRUE(apply_startup_registration(os, false, exe)) << "absent value must not fail";
}

struct LinkSeen {
  std::string target, working_directory, description, icon, arguments;
  int icon_index = -1;
};

// Needs COM initialised on the calling thread; it loads the link file and reads each property back
// as UTF-8.
LinkSeen read_link(const std::u16string& path) {
  LinkSeen seen;
  com_ptr<IShellLinkW> link;
  EXPECT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IShellLinkW, link.put_void()));
  com_ptr<IPersistFile> file;
  EXPECT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void()));
  EXPECT_HRESULT_SUCCEEDED(file->Load(wide(path).c_str(), STGM_READ));
  wchar_t text[MAX_PATH * 2]{};
  // SLGP_RAWPATH returns the stored path without expanding environment variables.
  link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
  seen.target = utf8(text);
  link->GetWorkingDirectory(text, MAX_PATH * 2);
  seen.working_directory = utf8(text);
  link->GetDescription(text, MAX_PATH * 2);
  seen.description = utf8(text);
  link->GetIconLocation(text, MAX_PATH * 2, &seen.icon_index);
  seen.icon = utf8(text);
  // Cleared so empty arguments read as "", not as the icon path still in the buffer.
  text[0] = 0;
  link->GetArguments(text, MAX_PATH * 2);
  seen.arguments = utf8(text);
  return seen;
}

std::u16string desktop_link_path() {
  CoTaskMemString desktop;
  // The desktop path is owned by CoTaskMemString, which frees it.
  EXPECT_HRESULT_SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, desktop.put()));
  std::wstring path = std::wstring(desktop.get()) + L"\\KELMO.lnk";
  return {path.begin(), path.end()};
}

// Runs the step on a thread whose COM is already a multithreaded apartment,
// then on a fresh one, each time replacing the link the run before left.
TEST(Win32Shortcut, LinkReadsBackWithEveryPropertyOnAnyApartment) {
  const std::string folder = "C:\\Users\\joão\\AppData\\Local\\KELMO";
  const std::string target = folder + "\\kelmo.exe";
  // Each run uses a fresh thread: the first is already in a multithreaded apartment when the step
  // starts, the second has no COM at all, and the second run overwrites the first run's link.
  for (bool multithreaded : {true, false}) {
    Outcome made;
    std::thread worker([&] {
      if (multithreaded) CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      win32::Win32Os os;
      made = create_desktop_shortcut(os, target, folder);
    });
    worker.join();
    ASSERT_TRUE(made) << made.error();
  }
  // The main thread joins a single-threaded apartment only to read the link back.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const LinkSeen seen = read_link(desktop_link_path());
  EXPECT_EQ(seen.target, target);
  EXPECT_EQ(seen.working_directory, folder);
  EXPECT_EQ(seen.description, "KELMO \u2014 Nimbela para Windows");
  EXPECT_EQ(seen.icon, target);
  // The icon is the first one in the target executable.
  EXPECT_EQ(seen.icon_index, 0);
  EXPECT_EQ(seen.arguments, "");
}

}  // namespace
}  // namespace kelmo
