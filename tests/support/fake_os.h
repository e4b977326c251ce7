#pragma once
// An in-memory Windows for the engine's tests: files, registry, shell links and
// child processes as plain data, a journal of what was done, and faults on
// demand. Any fallible operation can be made to fail at its Nth use, by kind
// or across all kinds, with a chosen Windows error code.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/os.h"

namespace kelmo::testing {

enum class Op {
  temp_folder,
  system_folder,
  open_for_writing,
  write,
  delete_file,
  exists,
  run_and_wait,
  set_value,
  delete_value,
  desktop_folder,
  save_shell_link,
};
const char* op_name(Op op);

class FakeOs final : public Os {
 public:
  struct File {
    std::vector<std::byte> bytes;
    bool read_only = false;
    bool folder = false;
  };
  using ValueKey = std::pair<std::u16string, std::u16string>;  // (key, value name)

  FakeOs();

  // The machine's state, free to read and seed.
  std::map<std::u16string, std::u16string> environment;
  std::u16string temp = u"C:\\Users\\user\\AppData\\Local\\Temp\\";
  std::uint32_t pid = 4712;
  std::u16string system = u"C:\\Windows\\system32";
  std::u16string desktop = u"C:\\Users\\user\\Desktop";
  std::map<std::u16string, File> files;
  std::map<ValueKey, std::u16string> registry;
  std::map<std::u16string, ShellLink> links;
  std::vector<ChildProcess> started;
  std::vector<std::string> journal;  // one line per operation, in order
  std::size_t largest_write = SIZE_MAX;  // a write takes at most this many bytes
  // What a started child does; by default taskkill finds nothing (exit 128) and
  // any other existing program acts as a well-behaved payload.
  std::function<OsResult<std::uint32_t>(FakeOs&, const ChildProcess&)> on_run;
  std::uint32_t payload_exit_code = 0;
  bool payload_installs_app = true;

  // Faults.
  void fail(Op op, std::uint32_t code, int nth = 1);
  void fail_any(int nth, std::uint32_t code);  // the Nth fallible call of any kind
  int fallible_calls() const { return calls_; }
  // Which operation a fault hit, and at its how-manyth use.
  std::optional<std::pair<Op, int>> fault_fired() const { return fired_; }

  // The texts this fake gives for a code, as Windows would word them.
  static std::string error_text(std::uint32_t code);
  static std::string com_error_text(std::uint32_t hresult);

  std::optional<std::u16string> environment_variable(std::u16string_view name) override;
  OsResult<std::u16string> temp_folder() override;
  std::uint32_t process_id() override { return pid; }
  OsResult<std::u16string> system_folder() override;
  OsResult<std::unique_ptr<WritableFile>> open_for_writing(std::u16string_view path) override;
  OsResult<void> delete_file(std::u16string_view path) override;
  bool exists(std::u16string_view path) override;
  OsResult<std::uint32_t> run_and_wait(const ChildProcess& child) override;
  void pause(std::chrono::milliseconds duration) override;
  OsResult<void> set_user_string_value(std::u16string_view key, std::u16string_view name,
                                       std::u16string_view data) override;
  OsResult<void> delete_user_value(std::u16string_view key, std::u16string_view name) override;
  OsResult<std::u16string> desktop_folder() override;
  OsResult<void> save_shell_link(const ShellLink& link, std::u16string_view path) override;

  // Used by the fake's open files.
  std::optional<OsError> fault(Op op);
  void note(std::string line) { journal.push_back(std::move(line)); }

 private:
  struct Planned {
    Op op;
    int nth;
    std::uint32_t code;
  };
  std::vector<Planned> planned_;
  std::map<Op, int> seen_;
  int calls_ = 0;
  int any_nth_ = 0;
  std::uint32_t any_code_ = 0;
  std::optional<std::pair<Op, int>> fired_;
};

}  // namespace kelmo::testing
