#pragma once
// The operating system as the install procedure needs it: a handful of tasks,
// not system calls, so that the procedure reads as its steps and can run against
// an in-memory fake. The Win32 implementation is the only code that talks to
// Windows; errors carry the Windows code and its text, and the engine composes
// the user's message around them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelmo {

struct OsError {
  std::uint32_t code = 0;  // a Win32 error code, or an HRESULT for COM and shell calls
  std::string text;        // the complete OS or Windows error text for that code
};

template <class T>
using OsResult = std::expected<T, OsError>;

// Windows error codes the engine reasons about.
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorAccessDenied = 5;

// An open file being written; closed when destroyed.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // One write at the current position; gives the number of bytes written, which
  // may be fewer than asked for. At most 4,294,967,295 bytes are passed at once.
  virtual OsResult<std::size_t> write(std::span<const std::byte> bytes) = 0;
};

// A program to run: the full path it is started from and its whole command line.
struct ChildProcess {
  std::u16string program;
  std::u16string command_line;
};

struct ShellLink {
  std::u16string target;
  std::u16string working_directory;
  std::u16string description;
  std::u16string icon_path;  // icon index 0
};

class Os {
 public:
  virtual ~Os() = default;

  // Absent when the variable does not exist; the value may hold lone surrogates.
  virtual std::optional<std::u16string> environment_variable(std::u16string_view name) = 0;
  // The current user's temporary folder, ending in a backslash.
  virtual OsResult<std::u16string> temp_folder() = 0;
  virtual std::uint32_t process_id() = 0;
  virtual OsResult<std::u16string> system_folder() = 0;

  // Opens a file for writing, creating it, or emptying it when it already exists.
  virtual OsResult<std::unique_ptr<WritableFile>> open_for_writing(std::u16string_view path) = 0;
  // Deletes a file; a read-only one too. Links are deleted, not what they point to.
  virtual OsResult<void> delete_file(std::u16string_view path) = 0;
  // Whether a file or folder of that name exists; any error counts as absent.
  virtual bool exists(std::u16string_view path) = 0;

  // Runs a program without a window, sharing the setup's standard handles and
  // environment, waits for it without limit and gives its exit code.
  virtual OsResult<std::uint32_t> run_and_wait(const ChildProcess& child) = 0;
  virtual void pause(std::chrono::milliseconds duration) = 0;

  // String values under HKEY_CURRENT_USER; setting creates the key when missing.
  virtual OsResult<void> set_user_string_value(std::u16string_view key, std::u16string_view name,
                                               std::u16string_view data) = 0;
  // Fails with kErrorFileNotFound when there is no such value.
  virtual OsResult<void> delete_user_value(std::u16string_view key, std::u16string_view name) = 0;

  // The current user's Desktop folder as Windows reports it. Errors carry an
  // HRESULT and its Windows error text; so do those of save_shell_link.
  virtual OsResult<std::u16string> desktop_folder() = 0;
  // Writes a shell link file, replacing one of that name.
  virtual OsResult<void> save_shell_link(const ShellLink& link, std::u16string_view path) = 0;
};

}  // namespace kelmo
