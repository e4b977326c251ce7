/*
 * Runs the contract tests against whatever world make_contract_world returns. Each test seeds
 * state through the world, acts only through the Os interface, and checks the outcome through the
 * world again. Each test gets a fresh world, and file builds paths inside that world's scratch
 * folder.
 */
#include <gtest/gtest.h>

#include "support/os_contract.h"

namespace kelmo::testing {
namespace {

// Copies each char as one byte, with no terminator.
std::vector<std::byte> bytes_of(std::string_view text) {
  std::vector<std::byte> bytes;
  for (char c : text) bytes.push_back(static_cast<std::byte>(c));
  return bytes;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class OsContract : public ::testing::Test {
 protected:
  std::unique_ptr<OsContractWorld> world = make_contract_world();
  // os is taken from world, which works only because world is declared first and members
  // initialise in declaration order.
  Os& os = world->os();
  std::u16string file(std::u16string_view name) { return world->scratch_folder() + u"\\" + std::u16string(name); }
};

TEST_F(OsContract, WritesAFreshFileAndEmptiesALeftoverBeforeWriting) {
  // The same steps run for a new path and for one holding 4096 bytes. A leftover longer than the
  // new content must be cut, not overwritten in place.
  for (bool leftover : {false, true}) {
    const std::u16string path = file(leftover ? u"leftover.bin" : u"fresh.bin");
    if (leftover) world->put_file(path, bytes_of(std::string(4096, 'o')), false);
    {
      auto opened = os.open_for_writing(path);
      ASSERT_TRUE(opened) << opened.error().text;
      const auto payload = bytes_of("MZ new content");
      auto written = (*opened)->write(payload);
      ASSERT_TRUE(written) << written.error().text;
      EXPECT_EQ(*written, payload.size());
    }
    EXPECT_EQ(world->read_file(path), bytes_of("MZ new content")) << leftover;
  }
}

TEST_F(OsContract, ReadOnlyLeftoverIsRefusedWithAccessDeniedButCanBeDeleted) {
  const std::u16string path = file(u"kelmo-payload-1.exe");
  world->put_file(path, bytes_of("old"), true);
  if (!world->enforces_read_only(path)) {
    GTEST_SKIP() << "this system lets the file be written (Wine run as root ignores read-only)";
  }
  auto opened = os.open_for_writing(path);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().code, kErrorAccessDenied);
  // Beyond the code, the text must end with the numeric suffix the engine's messages carry.
  EXPECT_TRUE(ends_with(opened.error().text, " (os error 5)")) << opened.error().text;
  EXPECT_EQ(world->read_file(path), bytes_of("old"));

  auto deleted = os.delete_file(path);
  // Invalid parameter on delete is taken as a system lacking that deletion mode, and the rest of
  // the test is skipped.
  if (!deleted && deleted.error().code == kErrorInvalidParameter) {
    GTEST_SKIP() << "this system has no POSIX-semantics deletion (before Windows 10 1809, or Wine 8)";
  }
  EXPECT_TRUE(deleted) << deleted.error().text;
  EXPECT_FALSE(os.exists(path));
}

TEST_F(OsContract, ExistsForFilesAndFoldersOnly) {
  const std::u16string path = file(u"kelmo.exe");
  world->put_file(path, bytes_of("MZ"), false);
  EXPECT_TRUE(os.exists(path));
  EXPECT_TRUE(os.exists(world->scratch_folder()));
  EXPECT_FALSE(os.exists(file(u"missing.exe")));
  // A path under a missing folder is also reported absent, not as an error.
  EXPECT_FALSE(os.exists(file(u"missing\\kelmo.exe")));

  ASSERT_TRUE(os.delete_file(path));
  EXPECT_FALSE(os.exists(path));
  // A second delete of the same path must fail with file not found.
  auto again = os.delete_file(path);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().code, kErrorFileNotFound);
}

TEST_F(OsContract, StringValuesAreSetReplacedAndDeleted) {
  const std::u16string key = world->scratch_key();
  ASSERT_TRUE(os.set_user_string_value(key, u"KELMO", u"\"C:\\old.exe\""));
  // The second set replaces the first, and non-ASCII characters must survive the round trip.
  ASSERT_TRUE(os.set_user_string_value(key, u"KELMO", u"\"C:\\Usuários\\joão\\kelmo.exe\""));
  EXPECT_EQ(world->read_user_value(key, u"KELMO"), u"\"C:\\Usuários\\joão\\kelmo.exe\"");

  ASSERT_TRUE(os.delete_user_value(key, u"KELMO"));
  EXPECT_EQ(world->read_user_value(key, u"KELMO"), std::nullopt);
  auto absent = os.delete_user_value(key, u"KELMO");
  ASSERT_FALSE(absent);
  EXPECT_EQ(absent.error().code, kErrorFileNotFound);
}

TEST_F(OsContract, ChildExitCodesArriveWholeAndMissingProgramsFailWithTheirCode) {
  // The three codes include 0, the largest 32-bit value, and 2. Code 2 equals the file-not-found
  // code, so a successful run must still return it as a value rather than as an error.
  for (std::uint32_t code : {0u, 2u, 4294967295u}) {
    auto ran = os.run_and_wait(world->child_exiting_with(code));
    ASSERT_TRUE(ran) << ran.error().text;
    EXPECT_EQ(*ran, code);
  }
  const std::u16string missing = file(u"missing.exe");
  // A missing program with arguments fails to start, with file not found and the matching text
  // suffix.
  auto ran = os.run_and_wait({missing, u"\"" + missing + u"\" /S"});
  ASSERT_FALSE(ran);
  EXPECT_EQ(ran.error().code, kErrorFileNotFound);
  EXPECT_TRUE(ends_with(ran.error().text, " (os error 2)")) << ran.error().text;
}

TEST_F(OsContract, EnvironmentAndFolders) {
  EXPECT_EQ(os.environment_variable(u"KELMO_SURELY_NOT_SET"), std::nullopt);
  auto temp = os.temp_folder();
  ASSERT_TRUE(temp);
  ASSERT_FALSE(temp->empty());
  // The temp folder comes with a trailing backslash, unlike the scratch folder.
  EXPECT_EQ(temp->back(), u'\\');
  auto system = os.system_folder();
  ASSERT_TRUE(system);
  EXPECT_FALSE(system->empty());
}

}  // namespace
}  // namespace kelmo::testing
