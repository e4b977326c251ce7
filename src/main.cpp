// The entry point: picks silent or window mode from the command line and owns
// the process's exit code.
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/arguments.h"
#include "engine/text.h"
#include "platform/win32/owners.h"
#include "platform/win32/standard_error.h"
#include "silent_mode.h"

namespace {

constexpr int kStartupFailed = 101;

struct ArgvTraits {
  using Value = LPWSTR*;
  static Value invalid() { return nullptr; }
  static void release(Value v) { LocalFree(v); }
};

// Every element of the command line, the program's own name first, as UTF-8;
// nothing when an element is not valid Unicode.
std::optional<std::vector<std::string>> command_line_arguments() {
  int count = 0;
  kelmo::win32::Owner<ArgvTraits> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv) return std::nullopt;
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    const std::wstring_view element(argv.get()[i]);
    auto text = kelmo::to_utf8_strict(std::u16string(element.begin(), element.end()));
    if (!text) return std::nullopt;
    arguments.push_back(std::move(*text));
  }
  return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A setup usually runs from the Downloads folder, where a planted DLL would be
  // loaded by name: from here on, only the system folder is searched.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

  auto arguments = command_line_arguments();
  if (!arguments) {
    kelmo::win32::write_error_line("argumento da linha de comando não é texto Unicode válido");
    return kStartupFailed;
  }

  const kelmo::RunRequest request = kelmo::parse_arguments(*arguments);
  if (request.mode == kelmo::RunMode::silent) return kelmo::run_silent(request.options);

  kelmo::win32::write_error_line("falha ao iniciar o instalador: o modo com janela ainda não existe");
  return kStartupFailed;
}
