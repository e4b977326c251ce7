// Win32 only: the OS contract's world on real Windows (or Wine).
#include <windows.h>

#include <vector>

#include "platform/win32/owners.h"
#include "platform/win32/win32_os.h"
#include "scratch.h"
#include "support/os_contract.h"

namespace kelmo::testing {
namespace {

using win32::UniqueFile;

// Copies unit by unit; wchar_t and char16_t are both 16 bits on Windows.
std::wstring wide(const std::u16string& text) { return {text.begin(), text.end()}; }

std::u16string own_path() {
  // 32768 wide characters is enough for long paths; the result keeps only the returned length.
  std::vector<wchar_t> buffer(32768);
  DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  return {buffer.data(), buffer.data() + length};
}

// Backs the OS contract tests with a real Win32Os, a scratch folder and a scratch key made per
// world and removed when it is destroyed.
class Win32World final : public OsContractWorld {
 public:
  Os& os() override { return os_; }
  std::u16string scratch_folder() override { return folder_.path(); }
  std::u16string scratch_key() override { return key_.path(); }

  void put_file(const std::u16string& path, const std::vector<std::byte>& bytes,
                bool read_only) override {
    {
      UniqueFile file(CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
      DWORD written = 0;
      WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    if (read_only) SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY);
  }

  // Read-only counts as enforced when opening the file for writing fails.
  bool enforces_read_only(const std::u16string& path) override {
    UniqueFile file(CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    return !file;
  }

  std::optional<std::vector<std::byte>> read_file(const std::u16string& path) override {
    UniqueFile file(CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    if (!file) return std::nullopt;
    // Sized by GetFileSize, then cut to the bytes ReadFile actually delivered.
    std::vector<std::byte> bytes(GetFileSize(file.get(), nullptr));
    DWORD read = 0;
    ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
  }

  std::optional<std::u16string> read_user_value(const std::u16string& key,
                                                const std::u16string& name) override {
    wchar_t data[1024];
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, wide(key).c_str(), wide(name).c_str(), RRF_RT_REG_SZ,
                     nullptr, data, &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    // The size is in bytes and counts the terminating NUL, so it is halved and one unit dropped;
    // values over 1024 wide characters give nullopt.
    return std::u16string(data, data + size / sizeof(wchar_t) - 1);
  }

  // The child is this test binary started with --exit-with N, which its wmain answers by exiting
  // with N; the command line quotes the path.
  ChildProcess child_exiting_with(std::uint32_t code) override {
    const std::u16string self = own_path();
    std::wstring number = std::to_wstring(code);
    return {self, u"\"" + self + u"\" --exit-with " + std::u16string(number.begin(), number.end())};
  }

 private:
  win32::Win32Os os_;
  ScratchFolder folder_;
  ScratchKey key_;
};

}  // namespace

std::unique_ptr<OsContractWorld> make_contract_world() { return std::make_unique<Win32World>(); }

}  // namespace kelmo::testing
