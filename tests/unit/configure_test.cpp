/*
 * Runs configure, apply_startup_registration and create_desktop_shortcut against a fresh FakeOs
 * per case. Each test then checks the registry value, the saved links and the journal. Faults
 * planned on single operations show which failures end the run and what stays written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/configure.h"
#include "engine/layout.h"
#include "engine/shortcut.h"
#include "support/fake_os.h"
#include "support/outcome_text.h"

namespace kelmo {
namespace {

using testing::FakeOs;
using testing::Op;

const std::u16string kExe = u"C:\\Users\\user\\AppData\\Local\\KELMO\\kelmo.exe";
const std::u16string kFolder = u"C:\\Users\\user\\AppData\\Local\\KELMO";
const std::u16string kLink = u"C:\\Users\\user\\Desktop\\KELMO.lnk";
// The value named KELMO under kRunKey, where the autostart entry lives.
const FakeOs::ValueKey kRunValue{std::u16string(kRunKey), u"KELMO"};

// An earlier install left a value and a link; the options decide what stays.
TEST(Configure, OptionsActUnequallyOnEarlierEntries) {
  struct Case {
    bool autostart;
    bool desktop;
    bool earlier;  // an earlier value and link exist
    std::optional<std::u16string> value_after;
    std::u16string link_target_after;  // empty: no link
  };
  // The expected value is the exe path in double quotes.
  const std::u16string fresh = u"\"" + kExe + u"\"";
  // The rows show that autostart off removes an earlier value, while desktop off leaves an earlier
  // link untouched rather than deleting it.
  const Case cases[] = {
      {true, true, true, fresh, kExe},
      {true, false, true, fresh, u"old.exe"},
      {false, true, true, std::nullopt, kExe},
      {false, false, true, std::nullopt, u"old.exe"},
      {false, false, false, std::nullopt, u""},
      {true, false, false, fresh, u""},
  };
  for (const auto& c : cases) {
    FakeOs os;
    if (c.earlier) {
      os.registry[kRunValue] = u"\"old.exe\"";
      os.links[kLink] = {.target = u"old.exe"};
    }
    ASSERT_TRUE(configure(os, {.autostart = c.autostart, .desktop = c.desktop}, kExe, kFolder));
    auto value = os.registry.find(kRunValue);
    EXPECT_EQ(value == os.registry.end() ? std::nullopt : std::optional(value->second), c.value_after);
    EXPECT_EQ(os.links.contains(kLink) ? os.links[kLink].target : u"", c.link_target_after);
    // With desktop off, no "desktop folder" line may appear, so the shell was never asked for the
    // folder.
    if (!c.desktop) {
      EXPECT_EQ(std::count(os.journal.begin(), os.journal.end(), "desktop folder"), 0) << "shell touched";
    }
  }
}

TEST(Configure, RemovingTheEntryFailsOnlyForRealErrors) {
  struct Case {
    std::uint32_t code;
    bool succeeds;
  };
  // An absent value already means no entry, so file not found counts as success; access denied
  // does not.
  for (const Case c : {Case{kErrorFileNotFound, true}, Case{kErrorAccessDenied, false}}) {
    FakeOs os;
    os.fail(Op::delete_value, c.code);
    EXPECT_EQ(apply_startup_registration(os, false, "C:\\kelmo.exe"), c.succeeds) << c.code;
  }
}

TEST(Configure, ShortcutFailureKeepsTheEntryAlreadyWritten) {
  FakeOs os;
  // The expected message is the label, the fake's COM text, and the code in hex.
  os.fail(Op::save_shell_link, 0x80070005);
  EXPECT_EQ(testing::message_of(configure(os, {}, kExe, kFolder)),
            "Atalho na área de trabalho: Falha simulada. (0x80070005)");
  // The value written before the shortcut failed is not rolled back.
  EXPECT_TRUE(os.registry.contains(kRunValue));
}

TEST(Shortcut, DesktopPathIsDecodedStrictlyAndJoinedAsGiven) {
  struct Case {
    std::u16string desktop;
    std::string message;    // empty: success
    std::u16string link;
  };
  // A trailing backslash is kept and another added, giving a double separator. A lone low
  // surrogate fails the strict decode, and no link is saved.
  const Case cases[] = {
      {u"D:\\Redirected\\Desktop", "", u"D:\\Redirected\\Desktop\\KELMO.lnk"},
      {u"C:\\Desk\\", "", u"C:\\Desk\\\\KELMO.lnk"},
      {std::u16string(u"C:\\Desk") + char16_t(0xDC01), "invalid utf-16: lone surrogate found", u""},
  };
  for (const auto& c : cases) {
    FakeOs os;
    os.desktop = c.desktop;
    auto made = create_desktop_shortcut(os, "C:\\a\\kelmo.exe", "C:\\a");
    if (c.message.empty()) {
      ASSERT_TRUE(made);
      ASSERT_EQ(os.links.size(), 1u);
      EXPECT_EQ(os.links.begin()->first, c.link);
    } else {
      EXPECT_EQ(testing::message_of(made), c.message);
      EXPECT_TRUE(os.links.empty());
    }
  }
}

}  // namespace
}  // namespace kelmo
