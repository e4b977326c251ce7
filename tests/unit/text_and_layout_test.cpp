/*
 * Checks the UTF-16/UTF-8 converters and the layout helpers that build the install folder, the
 * executable path and the temporary payload name. Lone surrogates are either replaced or rejected
 * depending on the converter. The install folder falls back to a relative one whenever
 * LOCALAPPDATA is unusable.
 */
#include <gtest/gtest.h>

#include "engine/layout.h"
#include "engine/text.h"
#include "support/fake_os.h"

namespace kelmo {
namespace {

// The high surrogate is followed by 'b' rather than a low surrogate, so it is unpaired.
const std::u16string kLone = std::u16string(u"C:\\Users\\a") + char16_t(0xD800) + u"b";

TEST(Text, ConvertsBothWaysAndTreatsLoneSurrogatesByPolicy) {
  const std::u16string accented = u"C:\\Users\\joão\\Área \U0001F600";
  // One surrogate pair becomes a single four-byte UTF-8 sequence, and converting back restores the
  // original units.
  EXPECT_EQ(to_utf8_lossy(accented), "C:\\Users\\joão\\Área \xF0\x9F\x98\x80");
  EXPECT_EQ(to_utf16(to_utf8_lossy(accented)), accented);
  EXPECT_EQ(to_utf8_strict(accented).value(), to_utf8_lossy(accented));

  // The lossy converter puts the replacement character in place of the surrogate; "b" is a
  // separate literal so it is not read as part of the hex escape.
  EXPECT_EQ(to_utf8_lossy(kLone), "C:\\Users\\a\xEF\xBF\xBD" "b");
  EXPECT_EQ(to_utf8_strict(kLone).error(), "invalid utf-16: lone surrogate found");
  // Both a high surrogate at the end and a low surrogate with no high one before it are rejected.
  const std::u16string trailing_high = std::u16string(u"x") + char16_t(0xDBFF);
  const std::u16string lone_low = std::u16string(u"x") + char16_t(0xDC00);
  EXPECT_FALSE(to_utf8_strict(trailing_high));
  EXPECT_FALSE(to_utf8_strict(lone_low));
  EXPECT_FALSE(is_well_formed(lone_low));
}

TEST(Layout, JoinsFolderAndNameByTheOneRule) {
  struct Case {
    std::u16string folder;
    std::u16string expected;
  };
  // An empty folder gives the bare name. A folder already ending in a slash or backslash is joined
  // directly, as is an ASCII letter followed by a colon. "1:" is not such a drive, so it gets a
  // backslash.
  const Case cases[] = {
      {u"", u"kelmo.exe"},
      {u"C:\\Users\\user\\AppData\\Local\\KELMO", u"C:\\Users\\user\\AppData\\Local\\KELMO\\kelmo.exe"},
      {u"C:\\Temp\\", u"C:\\Temp\\kelmo.exe"},
      {u"C:/Temp/", u"C:/Temp/kelmo.exe"},
      {u"C:", u"C:kelmo.exe"},
      {u"z:", u"z:kelmo.exe"},
      {u"1:", u"1:\\kelmo.exe"},
      {u"KELMO", u"KELMO\\kelmo.exe"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(join_path(c.folder, u"kelmo.exe"), c.expected) << to_utf8_lossy(c.folder);
  }
}

TEST(Layout, InstallFolderFollowsLocalAppDataOrFallsBackToRelative) {
  struct Case {
    const char* what;
    std::optional<std::u16string> local_app_data;
    std::u16string install_dir;
  };
  // A missing, empty or ill-formed LOCALAPPDATA falls back to the relative "KELMO"; a trailing
  // backslash is not doubled.
  const Case cases[] = {
      {"set", u"C:\\Users\\user\\AppData\\Local", u"C:\\Users\\user\\AppData\\Local\\KELMO"},
      {"trailing backslash", u"C:\\Users\\user\\AppData\\Local\\",
       u"C:\\Users\\user\\AppData\\Local\\KELMO"},
      {"missing", std::nullopt, u"KELMO"},
      {"empty", u"", u"KELMO"},
      {"lone surrogate", kLone, u"KELMO"},
  };
  for (const auto& c : cases) {
    testing::FakeOs os;
    // The variable is erased first so the fake's own value cannot leak into the cases that leave
    // it unset.
    os.environment.erase(u"LOCALAPPDATA");
    if (c.local_app_data) os.environment[u"LOCALAPPDATA"] = *c.local_app_data;
    EXPECT_EQ(install_dir(os), c.install_dir) << c.what;
    EXPECT_EQ(app_exe_path(os), c.install_dir + u"\\kelmo.exe") << c.what;
  }
}

TEST(Layout, TemporaryPayloadNameCarriesTheProcessId) {
  EXPECT_EQ(temp_payload_file_name(4712), u"kelmo-payload-4712.exe");
  EXPECT_EQ(temp_payload_file_name(0), u"kelmo-payload-0.exe");
  // The largest 32-bit process id is printed in full as unsigned.
  EXPECT_EQ(temp_payload_file_name(4294967295u), u"kelmo-payload-4294967295.exe");
}

}  // namespace
}  // namespace kelmo
