#pragma once
// Win32 only. The engine's OS interface on real Windows; each area's methods live
// in a file of their own (environment, files, processes, registry, shell_link).

#include "engine/os.h"

namespace kelmo::win32 {

class Win32Os final : public Os {
 public:
  std::optional<std::u16string> environment_variable(std::u16string_view name) override;
  OsResult<std::u16string> temp_folder() override;
  std::uint32_t process_id() override;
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
};

}  // namespace kelmo::win32
