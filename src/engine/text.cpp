/*
 * Converts between UTF-16 and UTF-8 without any library. next_code_point decodes one code point or
 * flags an unpaired surrogate with kLone. The lossy, strict and well-formedness functions differ
 * only in what they do with that flag: replace it, fail, or answer false. to_utf16 decodes UTF-8
 * byte by byte and replaces each ill-formed sequence with U+FFFD.
 */
#include "engine/text.h"

namespace kelmo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_high(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes the shortest form; callers never pass kLone, since the lossy path swaps it for U+FFFD and
// the strict one returns first.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 gives 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one code point at text[i], advancing i; an unpaired surrogate gives
// nothing (std::nullopt-like sentinel) so each caller picks its own policy.
constexpr char32_t kLone = 0xFFFFFFFF;
char32_t next_code_point(std::u16string_view text, std::size_t& i) {
  char16_t u = text[i++];
  if (is_high(u)) {
    if (i < text.size() && is_low(text[i])) {
      char16_t low = text[i++];
      // D83D DE00 gives (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
      return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00);
    }
    // A high surrogate at the end, or before a unit that is not low; i is not advanced past that
    // unit, so it is decoded on its own.
    return kLone;
  }
  if (is_low(u)) return kLone;
  return u;
}

}  // namespace

std::string to_utf8_lossy(std::u16string_view text) {
  std::string out;
  // One byte per unit is the least the output can need; longer output grows the string.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = next_code_point(text, i);
    append_utf8(out, c == kLone ? kReplacement : c);
  }
  return out;
}

std::expected<std::string, std::string> to_utf8_strict(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = next_code_point(text, i);
    if (c == kLone) return std::unexpected("invalid utf-16: lone surrogate found");
    append_utf8(out, c);
  }
  return out;
}

bool is_well_formed(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (next_code_point(text, i) == kLone) return false;
  }
  return true;
}

std::u16string to_utf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  auto continuation = [&](std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    char32_t c = kReplacement;
    // A lead byte without all its continuation bytes keeps length 1, so only that byte becomes
    // U+FFFD and decoding resumes at the next byte; a stray continuation byte goes the same way.
    std::size_t length = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0 && continuation(i + 1)) {
      c = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
      length = 2;
      // Overlong forms such as C0 80 for NUL decode below 0x80 and are replaced, yet both bytes
      // are consumed.
      if (c < 0x80) c = kReplacement;
    } else if ((b & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
      c = ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      length = 3;
      // Encoded surrogates are refused as well as overlong three-byte forms, so the output never
      // holds a lone surrogate.
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    } else if ((b & 0xF8) == 0xF0 && continuation(i + 1) && continuation(i + 2) &&
               continuation(i + 3)) {
      c = ((b & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) |
          (text[i + 3] & 0x3F);
      length = 4;
      // Overlong four-byte forms and values past the Unicode range (lead bytes F5 to F7) are
      // replaced.
      if (c < 0x10000 || c > 0x10FFFF) c = kReplacement;
    }
    i += length;
    // Code points above 0xFFFF become a surrogate pair: 0x1F600 minus 0x10000 is 0xF600, giving
    // D83D DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace kelmo
