/*
 * Backs the contract tests with FakeOs. Seeding and inspecting go straight to the fake's files and
 * registry maps. Child processes are simulated by an on_run hook that looks the program path up in
 * a table of exit codes filled by child_exiting_with, so any other path fails with file not found.
 */
#include <string>

#include "support/fake_os.h"
#include "support/os_contract.h"

namespace kelmo::testing {
namespace {

class FakeWorld final : public OsContractWorld {
 public:
  FakeWorld() {
    // Marked as a folder, so exists finds it and open_for_writing refuses it.
    os_.files[scratch_folder()] = {.folder = true};
    os_.on_run = [this](FakeOs& os, const ChildProcess& child) -> OsResult<std::uint32_t> {
      // The stored code is returned as is, so the full 32-bit range reaches the caller.
      if (auto code = exit_codes_.find(child.program); code != exit_codes_.end()) return code->second;
      return std::unexpected(OsError{kErrorFileNotFound, os.error_text(kErrorFileNotFound)});
    };
  }
  Os& os() override { return os_; }
  std::u16string scratch_folder() override { return u"C:\\scratch"; }
  std::u16string scratch_key() override { return u"Software\\KelmoContract"; }
  void put_file(const std::u16string& path, const std::vector<std::byte>& bytes,
                bool read_only) override {
    os_.files[path] = {.bytes = bytes, .read_only = read_only};
  }
  // The fake's open_for_writing refuses every read-only file, so the read-only test never skips
  // here.
  bool enforces_read_only(const std::u16string&) override { return true; }
  std::optional<std::vector<std::byte>> read_file(const std::u16string& path) override {
    auto found = os_.files.find(path);
    if (found == os_.files.end()) return std::nullopt;
    return found->second.bytes;
  }
  std::optional<std::u16string> read_user_value(const std::u16string& key,
                                                const std::u16string& name) override {
    auto found = os_.registry.find({key, name});
    if (found == os_.registry.end()) return std::nullopt;
    return found->second;
  }
  ChildProcess child_exiting_with(std::uint32_t code) override {
    // Each call names a new program after the current table size: C:\child-a.exe first, then
    // child-b, and so on.
    std::u16string program = u"C:\\child-" + std::u16string(1, char16_t(u'a' + exit_codes_.size())) + u".exe";
    exit_codes_[program] = code;
    return {program, u"\"" + program + u"\""};
  }

 private:
  FakeOs os_;
  std::map<std::u16string, std::uint32_t> exit_codes_;
};

}  // namespace

std::unique_ptr<OsContractWorld> make_contract_world() { return std::make_unique<FakeWorld>(); }

}  // namespace kelmo::testing
