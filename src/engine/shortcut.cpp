#include "engine/shortcut.h"

#include <string>

#include "engine/layout.h"
#include "engine/os.h"
#include "engine/text.h"

namespace kelmo {

Outcome create_desktop_shortcut(Os& os, std::string_view target, std::string_view working_directory) {
  auto desktop = os.desktop_folder();
  if (!desktop) return std::unexpected(desktop.error().text);
  // A path Windows hands back with a lone surrogate cannot be named faithfully.
  auto desktop_text = to_utf8_strict(*desktop);
  if (!desktop_text) return std::unexpected(desktop_text.error());

  const ShellLink link{
      .target = to_utf16(target),
      .working_directory = to_utf16(working_directory),
      .description = u"KELMO \u2014 Nimbela para Windows",
      .icon_path = to_utf16(target),
  };
  // Windows gives the Desktop path without a trailing separator; it is used as given.
  const std::string link_path = *desktop_text + "\\" + std::string(kShortcutFileName);
  if (auto saved = os.save_shell_link(link, to_utf16(link_path)); !saved) {
    return std::unexpected(saved.error().text);
  }
  return {};
}

}  // namespace kelmo
