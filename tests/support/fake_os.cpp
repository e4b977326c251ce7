/*
 * Implements FakeOs. Most fallible operations first note a journal line, then ask fault whether a
 * planned failure hits this call, and only then change the in-memory maps. Open files are FakeFile
 * objects that append into the shared files map and journal their close. Codes 2, 5 and 112 get
 * canned Portuguese texts; all others go through the engine's formatter.
 */
#include "support/fake_os.h"

#include <algorithm>

#include "engine/error_text.h"
#include "engine/layout.h"
#include "engine/text.h"

namespace kelmo::testing {
namespace {

// These two operations get HRESULT-style texts from com_error_text; every other op gets a Windows
// error text.
bool is_com_op(Op op) { return op == Op::desktop_folder || op == Op::save_shell_link; }

class FakeFile final : public WritableFile {
 public:
  FakeFile(FakeOs& os, std::u16string path) : os_(os), path_(std::move(path)) {}
  // Close is journaled on destruction, so tests see where the engine drops the file relative to
  // other steps.
  ~FakeFile() override { os_.note("close " + to_utf8_lossy(path_)); }

  OsResult<std::size_t> write(std::span<const std::byte> bytes) override {
    os_.note("write " + std::to_string(bytes.size()));
    if (auto error = os_.fault(Op::write)) return std::unexpected(*error);
    // largest_write models short writes. With largest_write 3, a 10-byte write appends 3 bytes and
    // returns 3, and the caller must write the rest.
    const std::size_t taken = std::min(bytes.size(), os_.largest_write);
    // The path is looked up on each write, and operator[] recreates an entry that was erased
    // meanwhile.
    auto& content = os_.files[path_].bytes;
    content.insert(content.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    return taken;
  }

 private:
  FakeOs& os_;
  std::u16string path_;
};

bool ends_with(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

const char* op_name(Op op) {
  switch (op) {
    case Op::temp_folder: return "temp_folder";
    case Op::system_folder: return "system_folder";
    case Op::open_for_writing: return "open_for_writing";
    case Op::write: return "write";
    case Op::delete_file: return "delete_file";
    case Op::exists: return "exists";
    case Op::run_and_wait: return "run_and_wait";
    case Op::set_value: return "set_value";
    case Op::delete_value: return "delete_value";
    case Op::desktop_folder: return "desktop_folder";
    case Op::save_shell_link: return "save_shell_link";
  }
  return "?";
}

FakeOs::FakeOs() {
  environment[u"LOCALAPPDATA"] = u"C:\\Users\\user\\AppData\\Local";
  on_run = [](FakeOs& os, const ChildProcess& child) -> OsResult<std::uint32_t> {
    // taskkill is recognised by path suffix and exits 128 whether or not it is in the files map.
    if (ends_with(child.program, u"\\taskkill.exe")) return 128;
    if (!os.files.contains(child.program)) {
      return std::unexpected(OsError{kErrorFileNotFound, error_text(kErrorFileNotFound)});
    }
    // A started payload leaves an empty file at app_exe_path(os) unless payload_installs_app is
    // cleared.
    if (os.payload_installs_app) os.files[app_exe_path(os)] = {};
    return os.payload_exit_code;
  };
}

std::string FakeOs::error_text(std::uint32_t code) {
  std::u16string words;
  switch (code) {
    case 2: words = u"O sistema não pode encontrar o arquivo especificado.\r\n"; break;
    case 5: words = u"Acesso negado.\r\n"; break;
    case 112: words = u"Não há espaço suficiente no disco.\r\n"; break;
    // Codes without a canned text are formatted with no message text and lookup error 317.
    default: return os_error_text(code, {.text = std::nullopt, .lookup_error = 317});
  }
  return os_error_text(code, {.text = words});
}

std::string FakeOs::com_error_text(std::uint32_t hresult) {
  return windows_error_text(hresult, "Falha simulada.\r\n");
}

// Plans accumulate. Each names an op, its Nth use counted by kind, and the code to fail with.
void FakeOs::fail(Op op, std::uint32_t code, int nth) { planned_.push_back({op, nth, code}); }

// Only one across-all-kinds fault is kept; a later call replaces it.
void FakeOs::fail_any(int nth, std::uint32_t code) {
  any_nth_ = nth;
  any_code_ = code;
}

std::optional<OsError> FakeOs::fault(Op op) {
  // Both counters advance on every call, faulted or not. After fail(Op::write, 5, 2), the first
  // write passes and the second fails with code 5.
  const int nth_of_kind = ++seen_[op];
  const int nth_overall = ++calls_;
  std::optional<std::uint32_t> code;
  if (nth_overall == any_nth_) code = any_code_;
  // Per-kind plans are checked after the overall one, and later matches overwrite code. When
  // several hit the same call, the last matching plan decides.
  for (const auto& plan : planned_) {
    if (plan.op == op && plan.nth == nth_of_kind) code = plan.code;
  }
  if (!code) return std::nullopt;
  // Only the most recent fault is remembered.
  fired_ = {op, nth_of_kind};
  note(std::string("fault ") + op_name(op));
  return OsError{*code, is_com_op(op) ? com_error_text(*code) : error_text(*code)};
}

std::optional<std::u16string> FakeOs::environment_variable(std::u16string_view name) {
  auto found = environment.find(std::u16string(name));
  if (found == environment.end()) return std::nullopt;
  return found->second;
}

OsResult<std::u16string> FakeOs::temp_folder() {
  if (auto error = fault(Op::temp_folder)) return std::unexpected(*error);
  return temp;
}

OsResult<std::u16string> FakeOs::system_folder() {
  if (auto error = fault(Op::system_folder)) return std::unexpected(*error);
  return system;
}

OsResult<std::unique_ptr<WritableFile>> FakeOs::open_for_writing(std::u16string_view path) {
  note("open " + to_utf8_lossy(path));
  if (auto error = fault(Op::open_for_writing)) return std::unexpected(*error);
  std::u16string key(path);
  // An existing writable file is emptied before writing. A folder or read-only file gives access
  // denied and keeps its bytes.
  if (auto found = files.find(key); found != files.end()) {
    if (found->second.read_only || found->second.folder) {
      return std::unexpected(OsError{kErrorAccessDenied, error_text(kErrorAccessDenied)});
    }
    found->second.bytes.clear();
  } else {
    files[key] = {};
  }
  // FakeFile keeps a reference to this FakeOs, so it must not outlive it.
  return std::make_unique<FakeFile>(*this, key);
}

OsResult<void> FakeOs::delete_file(std::u16string_view path) {
  note("delete " + to_utf8_lossy(path));
  if (auto error = fault(Op::delete_file)) return std::unexpected(*error);
  // Deleting a path that is absent gives file not found.
  if (files.erase(std::u16string(path)) == 0) {
    return std::unexpected(OsError{kErrorFileNotFound, error_text(kErrorFileNotFound)});
  }
  return {};
}

bool FakeOs::exists(std::u16string_view path) {
  note("exists " + to_utf8_lossy(path));
  // exists has no error channel, so an injected fault reads as the path being absent.
  if (fault(Op::exists)) return false;
  return files.contains(std::u16string(path));
}

OsResult<std::uint32_t> FakeOs::run_and_wait(const ChildProcess& child) {
  note("run " + to_utf8_lossy(child.command_line));
  // The child is recorded before the fault check, so started also lists runs that failed to start.
  started.push_back(child);
  if (auto error = fault(Op::run_and_wait)) return std::unexpected(*error);
  return on_run(*this, child);
}

// No real wait happens; the duration is only journaled.
void FakeOs::pause(std::chrono::milliseconds duration) {
  note("pause " + std::to_string(duration.count()));
}

OsResult<void> FakeOs::set_user_string_value(std::u16string_view key, std::u16string_view name,
                                             std::u16string_view data) {
  note("set value " + to_utf8_lossy(name));
  if (auto error = fault(Op::set_value)) return std::unexpected(*error);
  registry[{std::u16string(key), std::u16string(name)}] = std::u16string(data);
  return {};
}

OsResult<void> FakeOs::delete_user_value(std::u16string_view key, std::u16string_view name) {
  note("delete value " + to_utf8_lossy(name));
  if (auto error = fault(Op::delete_value)) return std::unexpected(*error);
  // Deleting a value that is absent gives file not found.
  if (registry.erase({std::u16string(key), std::u16string(name)}) == 0) {
    return std::unexpected(OsError{kErrorFileNotFound, error_text(kErrorFileNotFound)});
  }
  return {};
}

OsResult<std::u16string> FakeOs::desktop_folder() {
  note("desktop folder");
  if (auto error = fault(Op::desktop_folder)) return std::unexpected(*error);
  return desktop;
}

OsResult<void> FakeOs::save_shell_link(const ShellLink& link, std::u16string_view path) {
  note("save link " + to_utf8_lossy(path));
  if (auto error = fault(Op::save_shell_link)) return std::unexpected(*error);
  // Saving to an existing path replaces the earlier link.
  links[std::u16string(path)] = link;
  return {};
}

}  // namespace kelmo::testing
