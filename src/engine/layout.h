#pragma once
// Every name and path the setup shares with the installed application and with
// Windows. Paths are computed afresh from the environment at each call.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelmo {

class Os;

inline constexpr std::string_view kAppVersion = "1.0.0";

inline constexpr std::u16string_view kLocalAppDataVariable = u"LOCALAPPDATA";
inline constexpr std::u16string_view kInstallFolderName = u"KELMO";
inline constexpr std::u16string_view kAppExeName = u"kelmo.exe";

inline constexpr std::u16string_view kRunKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::u16string_view kRunValueName = u"KELMO";
inline constexpr std::u16string_view kUninstallKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KELMO";
inline constexpr std::u16string_view kDisplayVersionValueName = u"DisplayVersion";

inline constexpr std::string_view kShortcutFileName = "KELMO.lnk";

// The name alone when the folder is empty; no separator after a
// trailing "\" or "/" or a bare drive such as "C:"; one backslash otherwise.
std::u16string join_path(std::u16string_view folder, std::u16string_view name);

// LOCALAPPDATA\KELMO; the relative "KELMO" when the variable is missing, empty or
// not well-formed UTF-16.
std::u16string install_dir(Os& os);
std::u16string app_exe_path(Os& os);

// "kelmo-payload-<pid>.exe": the process id keeps two running setups apart.
std::u16string temp_payload_file_name(std::uint32_t process_id);

}  // namespace kelmo
