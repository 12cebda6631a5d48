/*
 * Steps through UTF-8 text and classifies its characters with ICU. The functions that take a whole
 * string advance by the length Utf8CharAt returns. Where that is 0, the checks fail at once, while
 * the counting functions move on one byte, so their loops always end.
 */
#include "runtime/text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstdint>

namespace rt {

size_t Utf8CharAt(std::string_view s, size_t i, char32_t* cp) {
  if (i >= s.size()) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  const auto length = static_cast<int32_t>(s.size() > INT32_MAX ? INT32_MAX : s.size());
  auto at = static_cast<int32_t>(i);
  if (at >= length) return 0;
  const int32_t start = at;
  UChar32 c = 0;
  // Moves at past the sequence and sets c negative when it is malformed, so at - start is the
  // length: 2 for U+00E9.
  U8_NEXT(bytes, at, length, c);
  if (c < 0) return 0;
  if (cp) *cp = static_cast<char32_t>(c);
  return static_cast<size_t>(at - start);
}

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = Utf8CharAt(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

size_t Utf8Count(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    const size_t len = Utf8CharAt(s, i);
    // "a", a stray 0xFF and "b" count as three.
    i += len == 0 ? 1 : len;
  }
  return n;
}

size_t Utf8LastStart(std::string_view s) {
  size_t last = 0;
  for (size_t i = 0; i < s.size();) {
    last = i;
    const size_t len = Utf8CharAt(s, i);
    i += len == 0 ? 1 : len;
  }
  return last;
}

bool IsControl(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_CONTROL_CHAR; }

bool IsVisible(char32_t cp) { return u_isgraph(static_cast<UChar32>(cp)) != 0; }

bool ShowsSomething(std::string_view s) {
  bool shows = false;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const size_t len = Utf8CharAt(s, i, &cp);
    // The loop does not stop at the first visible character, because a broken byte further on must
    // still fail the text.
    if (len == 0) return false;
    shows = shows || IsVisible(cp);
    i += len;
  }
  return shows;
}

bool PlainText(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const size_t len = Utf8CharAt(s, i, &cp);
    if (len == 0 || IsControl(cp)) return false;
    i += len;
  }
  return true;
}

}  // namespace rt
