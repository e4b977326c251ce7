/*
 * Applies the two install options once the application is in place: startup registration first,
 * then the desktop shortcut only when asked. The first failure ends the run with a user message,
 * and a shortcut failure keeps its Windows text after the prefix.
 */
#include "engine/configure.h"

#include "engine/layout.h"
#include "engine/os.h"
#include "engine/shortcut.h"
#include "engine/text.h"

namespace kelmo {

bool apply_startup_registration(Os& os, bool autostart, std::string_view exe_text) {
  if (autostart) {
    // The stored data is the path in double quotes, so a path with blanks still reads as one
    // program.
    const std::u16string data = to_utf16("\"" + std::string(exe_text) + "\"");
    return os.set_user_string_value(kRunKey, kRunValueName, data).has_value();
  }
  auto deleted = os.delete_user_value(kRunKey, kRunValueName);
  // A missing value already means no autostart, so kErrorFileNotFound counts as success; any other
  // delete error fails.
  return deleted || deleted.error().code == kErrorFileNotFound;
}

Outcome configure(Os& os, Options options, std::u16string_view app_exe,
                  std::u16string_view folder) {
  // Lossy conversion: a lone surrogate in either path becomes U+FFFD here instead of failing.
  const std::string exe_text = to_utf8_lossy(app_exe);
  const std::string folder_text = to_utf8_lossy(folder);

  if (!apply_startup_registration(os, options.autostart, exe_text)) {
    return std::unexpected("Não foi possível ajustar a inicialização com o Windows.");
  }
  if (options.desktop) {
    if (auto made = create_desktop_shortcut(os, exe_text, folder_text); !made) {
      return std::unexpected("Atalho na área de trabalho: " + made.error());
    }
  }
  return {};
}

}  // namespace kelmo
