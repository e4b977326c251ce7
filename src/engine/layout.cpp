/*
 * Builds the installer's paths from the environment at each call: install_dir reads LOCALAPPDATA
 * through Os and joins the install folder name, app_exe_path adds the executable name, and
 * join_path decides whether a backslash is needed.
 */
#include "engine/layout.h"

#include "engine/os.h"
#include "engine/text.h"

namespace kelmo {
namespace {

bool is_bare_drive(std::u16string_view folder) {
  // Only a letter followed by a colon counts, so "C:" joined with "kelmo.exe" gives "C:kelmo.exe"
  // with no backslash.
  if (folder.size() != 2 || folder[1] != u':') return false;
  char16_t letter = folder[0];
  return (letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z');
}

}  // namespace

std::u16string join_path(std::u16string_view folder, std::u16string_view name) {
  std::u16string joined(folder);
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/' && !is_bare_drive(folder)) {
    joined += u'\\';
  }
  joined += name;
  return joined;
}

std::u16string install_dir(Os& os) {
  std::u16string base = os.environment_variable(kLocalAppDataVariable).value_or(u"");
  // A missing and an ill-formed value both end as an empty base, so join_path returns the folder
  // name alone.
  if (!is_well_formed(base)) base.clear();
  return join_path(base, kInstallFolderName);
}

std::u16string app_exe_path(Os& os) { return join_path(install_dir(os), kAppExeName); }

std::u16string temp_payload_file_name(std::uint32_t process_id) {
  return u"kelmo-payload-" + to_utf16(std::to_string(process_id)) + u".exe";
}

}  // namespace kelmo
