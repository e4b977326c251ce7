/*
 * Formats Windows failures for messages. os_error_text puts the system's words, trimmed of
 * trailing white space, before "(os error N)", and uses fallback wording when the lookup failed or
 * gave ill-formed UTF-16. windows_error_text puts a trimmed description before the code in eight
 * hex digits.
 */
#include "engine/error_text.h"

#include <array>
#include <cstdio>

#include "engine/text.h"

namespace kelmo {
namespace {

std::string signed_decimal(std::uint32_t code) {
  // Reinterprets the bits as signed, so 0x80070005 prints as -2147024891.
  return std::to_string(static_cast<std::int32_t>(code));
}

bool ends_with_white_space(const std::string& s, std::size_t& cut) {
  // The system's messages end in CR LF and sometimes a blank; the table below
  // covers every Unicode white-space character, encoded as UTF-8.
  static constexpr std::array<std::string_view, 25> kWhite = {
      "\t", "\n", "\v", "\f", "\r", " ",
      "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
      "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
      "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
      "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
      "\xE3\x80\x80"};
  for (auto w : kWhite) {
    // The first entry matching the end wins, and trim_end_white_space calls again until none
    // matches: "Done.\r\n " loses the blank, then LF, then CR.
    if (s.size() >= w.size() && s.compare(s.size() - w.size(), w.size(), w) == 0) {
      cut = w.size();
      return true;
    }
  }
  return false;
}

std::string trim_end_white_space(std::string s) {
  std::size_t cut = 0;
  while (ends_with_white_space(s, cut)) s.resize(s.size() - cut);
  return s;
}

}  // namespace

std::string os_error_text(std::uint32_t code, const SystemMessage& message) {
  std::string words;
  if (!message.text) {
    words = "OS Error " + signed_decimal(code) + " (FormatMessageW() returned error " +
            signed_decimal(message.lookup_error) + ")";
  } else if (auto utf8 = to_utf8_strict(*message.text)) {
    words = trim_end_white_space(std::move(*utf8));
  } else {
    words = "OS Error " + signed_decimal(code) + " (FormatMessageW() returned invalid UTF-16)";
  }
  return words + " (os error " + signed_decimal(code) + ")";
}

std::string windows_error_text(std::uint32_t hresult, std::string_view description) {
  // Only ASCII white space is trimmed here, unlike the Unicode set used for system messages.
  std::size_t end = description.find_last_not_of(" \t\n\v\f\r");
  description = end == std::string_view::npos ? std::string_view{} : description.substr(0, end + 1);
  // Eleven chars hold "0x", eight upper-case hex digits and the NUL; 0x80004005 prints as
  // "0x80004005".
  std::array<char, 11> code{};
  std::snprintf(code.data(), code.size(), "0x%08X", static_cast<unsigned>(hresult));
  // An all-blank description counts as none and gives the bare code.
  if (description.empty()) return code.data();
  return std::string(description) + " (" + code.data() + ")";
}

}  // namespace kelmo
