#include "engine/install.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/configure.h"
#include "engine/layout.h"
#include "engine/os.h"
#include "engine/text.h"

namespace kelmo {
namespace {

constexpr std::string_view kPrepareFailed = "Não foi possível preparar os arquivos: ";
constexpr std::string_view kStartFailed = "Falha ao iniciar a instalação: ";
constexpr std::string_view kNotInPlace = "A instalação não deixou o KELMO no lugar esperado.";
constexpr std::chrono::milliseconds kPauseAfterEndingCopies{400};
// One write call takes at most a DWORD's worth of bytes.
constexpr std::size_t kLargestWrite = 0xFFFFFFFF;

// The program in double quotes, then each argument after one blank. None of the
// arguments used here holds a blank, tab or quote, so none needs quoting.
std::u16string command_line(std::u16string_view program,
                            std::initializer_list<std::u16string_view> arguments) {
  std::u16string line = u"\"" + std::u16string(program) + u"\"";
  for (auto argument : arguments) {
    line += u' ';
    line += argument;
  }
  return line;
}

std::expected<void, std::string> write_all(WritableFile& file, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    auto written = file.write(bytes.first(std::min(bytes.size(), kLargestWrite)));
    if (!written) return std::unexpected(written.error().text);
    if (*written == 0) return std::unexpected("failed to write whole buffer");
    bytes = bytes.subspan(std::min(*written, bytes.size()));
  }
  return {};
}

Outcome write_payload(Os& os, std::u16string_view path, std::span<const std::byte> payload) {
  auto file = os.open_for_writing(path);
  if (!file) return std::unexpected(std::string(kPrepareFailed) + file.error().text);
  // The file is closed when `file` goes out of scope, on failure as on success;
  // a partly written file stays behind.
  if (auto written = write_all(**file, payload); !written) {
    return std::unexpected(std::string(kPrepareFailed) + written.error());
  }
  return {};
}

// Every failure here is ignored: nothing running, taskkill missing, whatever.
void end_running_copies(Os& os) {
  auto system = os.system_folder();
  if (!system) return;
  (void)os.run_and_wait({join_path(*system, u"taskkill.exe"),
                         command_line(u"taskkill", {u"/F", u"/IM", kAppExeName})});
}

std::string exit_code_message(std::uint32_t exit_code) {
  return "A instalação terminou com o código " +
         std::to_string(static_cast<std::int32_t>(exit_code)) + ".";
}

}  // namespace

Outcome run_install(Os& os, std::span<const std::byte> payload, Options options,
                    const PhaseSink& report) {
  report("prepare");
  auto temp = os.temp_folder();
  if (!temp) return std::unexpected(std::string(kPrepareFailed) + temp.error().text);
  const std::u16string payload_path = join_path(*temp, temp_payload_file_name(os.process_id()));
  if (auto written = write_payload(os, payload_path, payload); !written) return written;

  end_running_copies(os);
  os.pause(kPauseAfterEndingCopies);

  report("install");
  auto exit_code = os.run_and_wait({payload_path, command_line(payload_path, {u"/S"})});
  (void)os.delete_file(payload_path);
  if (!exit_code) return std::unexpected(std::string(kStartFailed) + exit_code.error().text);
  if (*exit_code != 0) return std::unexpected(exit_code_message(*exit_code));
  const std::u16string folder = install_dir(os);
  const std::u16string app_exe = join_path(folder, kAppExeName);
  if (!os.exists(app_exe)) return std::unexpected(std::string(kNotInPlace));

  report("configure");
  if (auto configured = configure(os, options, app_exe, folder); !configured) {
    return configured;
  }

  report("done");
  return {};
}

}  // namespace kelmo
