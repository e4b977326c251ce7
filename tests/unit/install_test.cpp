/*
 * Drives run_install against FakeOs, which journals every operation, can fail the nth fallible
 * call with a chosen error code, and simulates the payload installer. InstallRun wraps one run: it
 * hooks the fake's run callback to snapshot the temporary payload file as the payload starts, and
 * it records each phase the sink reports. The tests check the ordered journal, the Run registry
 * value and desktop link left behind, and the Portuguese message for each failure point. They also
 * cover short writes, leftovers and the folder layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include <string>
#include <vector>

#include "engine/install.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "support/fake_os.h"
#include "support/outcome_text.h"

namespace kelmo {
namespace {

using testing::FakeOs;
using testing::Op;

// The temporary payload path run_install is expected to use, named with process id 4712 as
// temp_payload_file_name builds it.
const std::u16string kTempPayload = u"C:\\Users\\user\\AppData\\Local\\Temp\\kelmo-payload-4712.exe";
const std::u16string kAppExe = u"C:\\Users\\user\\AppData\\Local\\KELMO\\kelmo.exe";
// The Run value is the executable path wrapped in double quotes.
const std::u16string kRunData = u"\"" + kAppExe + u"\"";
const std::u16string kLink = u"C:\\Users\\user\\Desktop\\KELMO.lnk";
// Phases a full success reports, in order; failure expectations use prefixes of this list.
const std::vector<std::string> kAllPhases = {"prepare", "install", "configure", "done"};

// Copies each char as one byte with no terminator, so the 25-character payload below gives the
// journal's "write 25".
std::vector<std::byte> bytes_of(std::string_view text) {
  std::vector<std::byte> bytes;
  for (char c : text) bytes.push_back(static_cast<std::byte>(c));
  return bytes;
}

// Runs an install against the fake and keeps what the sink heard.
struct InstallRun {
  FakeOs os;
  std::vector<std::byte> payload = bytes_of("MZ stand-in payload bytes");
  std::vector<std::string> phases;
  std::vector<std::byte> payload_file_when_started;

  // Keeps the fake's existing run callback and wraps it, so the payload simulation still happens;
  // the snapshot is taken before delegating, so it shows the file exactly as the payload saw it.
  Outcome run(Options options = {}) {
    auto payload_run = os.on_run;
    os.on_run = [this, payload_run](FakeOs& fake, const ChildProcess& child) {
      if (child.program == kTempPayload) payload_file_when_started = fake.files[kTempPayload].bytes;
      return payload_run(fake, child);
    };
    return run_install(os, payload, options, [this](std::string_view phase) {
      phases.emplace_back(phase);
    });
  }
  // Looks up the (kRunKey, "KELMO") registry entry; nullopt means the install never set it.
  std::optional<std::u16string> run_value() const {
    auto found = os.registry.find({std::u16string(kRunKey), u"KELMO"});
    if (found == os.registry.end()) return std::nullopt;
    return found->second;
  }
};

TEST(Install, SucceedsThroughEveryStepInOrder) {
  InstallRun install;
  ASSERT_TRUE(install.run());

  EXPECT_EQ(install.phases, kAllPhases);
  // The payload is written and closed before taskkill runs, then comes a 400 ms pause, the silent
  // payload run, deletion of the temp file, the check that the app exists, and only then the
  // registry value and the link.
  const std::vector<std::string> expected_journal = {
      "open C:\\Users\\user\\AppData\\Local\\Temp\\kelmo-payload-4712.exe",
      "write 25",
      "close C:\\Users\\user\\AppData\\Local\\Temp\\kelmo-payload-4712.exe",
      "run \"taskkill\" /F /IM kelmo.exe",
      "pause 400",
      "run \"C:\\Users\\user\\AppData\\Local\\Temp\\kelmo-payload-4712.exe\" /S",
      "delete C:\\Users\\user\\AppData\\Local\\Temp\\kelmo-payload-4712.exe",
      "exists C:\\Users\\user\\AppData\\Local\\KELMO\\kelmo.exe",
      "set value KELMO",
      "desktop folder",
      "save link C:\\Users\\user\\Desktop\\KELMO.lnk",
  };
  EXPECT_EQ(install.os.journal, expected_journal);

  ASSERT_EQ(install.os.started.size(), 2u);
  // The journal shows the command line "taskkill", but the started program is the full path under
  // the system folder.
  EXPECT_EQ(install.os.started[0].program, u"C:\\Windows\\system32\\taskkill.exe");
  EXPECT_EQ(install.os.started[1].program, kTempPayload);
  // The file the payload ran from held exactly the payload bytes.
  EXPECT_EQ(install.payload_file_when_started, install.payload);
  EXPECT_FALSE(install.os.files.contains(kTempPayload));

  EXPECT_EQ(install.run_value(), kRunData);
  ASSERT_TRUE(install.os.links.contains(kLink));
  const ShellLink& link = install.os.links[kLink];
  EXPECT_EQ(link.target, kAppExe);
  EXPECT_EQ(link.working_directory, u"C:\\Users\\user\\AppData\\Local\\KELMO");
  EXPECT_EQ(link.description, u"KELMO \u2014 Nimbela para Windows");
  EXPECT_EQ(link.icon_path, kAppExe);
}

// Every fallible operation fails in turn; each failure point gives its one
// message and phases, and leaves what it should behind.
TEST(Install, EachFailurePointGivesItsMessagePhasesAndLeftovers) {
  // What one failure point should produce: phases reached, the message, and which of the temp
  // file, Run value and link remain.
  struct Expectation {
    std::vector<std::string> phases;
    std::string message;  // empty: the failure is ignored and the install succeeds
    bool temp_file_left = false;
    bool run_value = false;
    bool link = false;
  };
  // fail_any below injects error 5, so every message embeds the fake's text for that code.
  const std::string denied = FakeOs::error_text(5);
  const std::string prepare = "Não foi possível preparar os arquivos: " + denied;
  const std::vector<std::string> p = {"prepare"};
  const std::vector<std::string> pi = {"prepare", "install"};
  const std::vector<std::string> pic = {"prepare", "install", "configure"};
  // Keys are an operation name and which call of it failed, so run_and_wait#1 is taskkill, whose
  // failure is ignored, and run_and_wait#2 is the payload. A failed delete_file still succeeds but
  // leaves the temp file; a failed write leaves the partly written one.
  const std::map<std::string, Expectation> expected = {
      {"temp_folder#1", {p, prepare}},
      {"open_for_writing#1", {p, prepare}},
      {"write#1", {p, prepare, true}},
      {"system_folder#1", {kAllPhases, "", false, true, true}},
      {"run_and_wait#1", {kAllPhases, "", false, true, true}},
      {"run_and_wait#2", {pi, "Falha ao iniciar a instalação: " + denied}},
      {"delete_file#1", {kAllPhases, "", true, true, true}},
      {"exists#1", {pi, "A instalação não deixou o KELMO no lugar esperado."}},
      {"set_value#1", {pic, "Não foi possível ajustar a inicialização com o Windows."}},
      {"desktop_folder#1",
       {pic, "Atalho na área de trabalho: " + FakeOs::com_error_text(5), false, true}},
      {"save_shell_link#1",
       {pic, "Atalho na área de trabalho: " + FakeOs::com_error_text(5), false, true}},
  };

  std::set<std::string> hit;
  // Each pass fails the nth fallible call of a fresh run; once no fault fires, the run made fewer
  // than nth calls and must succeed, which ends the loop.
  for (int nth = 1;; ++nth) {
    InstallRun install;
    install.os.fail_any(nth, 5);
    const Outcome outcome = install.run();
    const auto fired = install.os.fault_fired();
    if (!fired) {
      EXPECT_TRUE(outcome);
      break;
    }
    const std::string where = std::string(op_name(fired->first)) + "#" + std::to_string(fired->second);
    hit.insert(where);
    // Every fired point must be in the table, so comparing sizes afterwards proves each table
    // entry was reached.
    ASSERT_TRUE(expected.contains(where)) << "unexpected failure point " << where;
    const Expectation& e = expected.at(where);
    EXPECT_EQ(install.phases, e.phases) << where;
    // An empty expected message means the failure is ignored and the outcome succeeds.
    if (e.message.empty()) {
      EXPECT_TRUE(outcome) << where;
    } else {
      EXPECT_EQ(testing::message_of(outcome), e.message) << where;
    }
    EXPECT_EQ(install.os.files.contains(kTempPayload), e.temp_file_left) << where;
    EXPECT_EQ(install.run_value().has_value(), e.run_value) << where;
    EXPECT_EQ(install.os.links.contains(kLink), e.link) << where;
  }
  EXPECT_EQ(hit.size(), expected.size());
}

TEST(Install, PayloadExitCodesAreReportedAsSignedNumbers) {
  struct Case {
    std::uint32_t exit_code;
    std::string message;
  };
  // The exit code is read as signed 32-bit: 4294967295 gives -1 and 0x80000000 gives -2147483648.
  // Any non-zero code, 3010 included, is a failure.
  const Case cases[] = {
      {2, "A instalação terminou com o código 2."},
      {4294967295u, "A instalação terminou com o código -1."},
      {0x80000000u, "A instalação terminou com o código -2147483648."},
      {3010, "A instalação terminou com o código 3010."},
  };
  for (const auto& c : cases) {
    InstallRun install;
    install.os.payload_exit_code = c.exit_code;
    EXPECT_EQ(testing::message_of(install.run()), c.message);
    EXPECT_EQ(install.phases, (std::vector<std::string>{"prepare", "install"}));
    // Even after a failed payload run the temp file is deleted and no Run value is written.
    EXPECT_FALSE(install.os.files.contains(kTempPayload));
    EXPECT_FALSE(install.run_value());
  }
}

TEST(Install, PayloadThatLeavesNoApplicationFails) {
  InstallRun install;
  // With no application left behind, the exists check is what fails the install.
  install.os.payload_installs_app = false;
  EXPECT_EQ(testing::message_of(install.run()), "A instalação não deixou o KELMO no lugar esperado.");
  EXPECT_EQ(install.phases, (std::vector<std::string>{"prepare", "install"}));
}

TEST(Install, WritesThePayloadWholeThroughShortWritesAndOverLeftovers) {
  InstallRun install;
  // A 200-byte leftover sits at the temp path, and writes take at most 4 bytes. The snapshot
  // matching the 25-byte payload shows the old, longer contents did not survive.
  install.os.files[kTempPayload] = {.bytes = bytes_of(std::string(200, 'x'))};
  install.os.largest_write = 4;
  ASSERT_TRUE(install.run());
  EXPECT_EQ(install.payload_file_when_started, install.payload);
  const auto writes = std::ranges::count_if(install.os.journal, [](const std::string& line) {
    return line.starts_with("write ");
  });
  // 25 bytes at four per write is six full writes plus one of a single byte, so 7.
  EXPECT_EQ(writes, 7);  // 25 bytes, four at a time
}

TEST(Install, WriteThatTakesNothingStopsWithoutLooping) {
  InstallRun install;
  // A write that accepts zero bytes must end the install with an error instead of retrying
  // forever.
  install.os.largest_write = 0;
  EXPECT_EQ(testing::message_of(install.run()),
            "Não foi possível preparar os arquivos: failed to write whole buffer");
  EXPECT_EQ(install.phases, (std::vector<std::string>{"prepare"}));
  EXPECT_TRUE(install.os.files.contains(kTempPayload));  // partly written, left behind
}

TEST(Install, ReadOnlyLeftoverCannotBePrepared) {
  InstallRun install;
  // A read-only leftover cannot be opened for writing. Its bytes stay untouched and no process,
  // not even taskkill, is started.
  install.os.files[kTempPayload] = {.bytes = bytes_of("old"), .read_only = true};
  EXPECT_EQ(testing::message_of(install.run()),
            "Não foi possível preparar os arquivos: Acesso negado. (os error 5)");
  EXPECT_EQ(install.os.files[kTempPayload].bytes, bytes_of("old"));
  EXPECT_TRUE(install.os.started.empty());
}

TEST(Install, WithoutLocalAppDataTheRelativeFolderIsUsedThroughout) {
  InstallRun install;
  install.os.environment.erase(u"LOCALAPPDATA");
  ASSERT_TRUE(install.run());
  // Without LOCALAPPDATA the relative KELMO folder is used for the exists check, the Run value and
  // the link alike.
  EXPECT_EQ(std::count(install.os.journal.begin(), install.os.journal.end(),
                       "exists KELMO\\kelmo.exe"),
            1);
  EXPECT_EQ(install.run_value(), u"\"KELMO\\kelmo.exe\"");
  EXPECT_EQ(install.os.links[kLink].target, u"KELMO\\kelmo.exe");
  EXPECT_EQ(install.os.links[kLink].working_directory, u"KELMO");
}

TEST(Install, UserFolderWithAccentsReachesValueAndLinkUnchanged) {
  InstallRun install;
  // Non-ASCII user folders must pass into the Run value and link path without any loss in
  // conversion.
  install.os.environment[u"LOCALAPPDATA"] = u"C:\\Users\\joão\\AppData\\Local";
  install.os.desktop = u"C:\\Users\\joão\\Área de Trabalho";
  ASSERT_TRUE(install.run());
  const std::u16string exe = u"C:\\Users\\joão\\AppData\\Local\\KELMO\\kelmo.exe";
  EXPECT_EQ(install.run_value(), u"\"" + exe + u"\"");
  const std::u16string link = u"C:\\Users\\joão\\Área de Trabalho\\KELMO.lnk";
  ASSERT_TRUE(install.os.links.contains(link));
  EXPECT_EQ(install.os.links[link].target, exe);
}

}  // namespace
}  // namespace kelmo
