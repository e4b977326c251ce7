/*
 * Checks the two error-text formatters. os_error_text trims trailing whitespace from the system
 * message, including non-ASCII spaces, and appends the code as a signed 32-bit number. If the
 * lookup failed or its text is not valid UTF-16, it falls back to an English sentence.
 * windows_error_text appends the HRESULT in eight upper-case hex digits.
 */
#include <gtest/gtest.h>

#include "engine/error_text.h"

namespace kelmo {
namespace {

TEST(OsErrorText, AppendsTheSignedCodeToTheTrimmedSystemMessage) {
  struct Case {
    std::uint32_t code;
    SystemMessage message;
    std::string expected;
  };
  // As a signed 32-bit value 0xC0000005 is -(0x100000000 - 0xC0000005) = -1073741819, which is the
  // number shown.
  const Case cases[] = {
      {5, {.text = u"Acesso negado.\r\n"}, "Acesso negado. (os error 5)"},
      {2, {.text = u"Not found. \t\r\n\u00A0\u3000"}, "Not found. (os error 2)"},
      {0xC0000005, {.text = u"Access violation.\r\n"}, "Access violation. (os error -1073741819)"},
      {87, {.text = std::nullopt, .lookup_error = 317},
       "OS Error 87 (FormatMessageW() returned error 317) (os error 87)"},
      {87, {.text = std::u16string(u"bad ") + char16_t(0xDC00)},
       "OS Error 87 (FormatMessageW() returned invalid UTF-16) (os error 87)"},
  };
  for (const auto& c : cases) EXPECT_EQ(os_error_text(c.code, c.message), c.expected);
}

TEST(WindowsErrorText, ShowsTheHResultAsEightUpperCaseHexDigits) {
  EXPECT_EQ(windows_error_text(0x80004003, "Invalid pointer\r\n"), "Invalid pointer (0x80004003)");
  EXPECT_EQ(windows_error_text(0x80070005, "Acesso negado. "), "Acesso negado. (0x80070005)");
  EXPECT_EQ(windows_error_text(0, "Êxito."), "Êxito. (0x00000000)");
  // An empty or whitespace-only message leaves only the hex code, with no parentheses.
  EXPECT_EQ(windows_error_text(0x8000FFFF, ""), "0x8000FFFF");
  EXPECT_EQ(windows_error_text(0x1, " \r\n"), "0x00000001");
}

}  // namespace
}  // namespace kelmo
