// UTF-8 as the runtime reads it: whole valid characters, controls, and whether a text shows.
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Utf8CharAt judges just the character at the given position, while ValidUtf8 judges the whole
// text. That is why "a\xff" has a first character of length 1 and is still invalid.
TEST(Utf8, CharactersAreWholeAndValid) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text;
    size_t first;  // length of the character at 0; 0: not one
    bool valid;
  } cases[] = {
      {"ASCII", "Ab", 1, true},
      {"two bytes", "\xc3\xa9", 2, true},
      {"three bytes", "\xe2\x80\x8b", 3, true},
      {"four bytes", "\xf0\x9f\x98\x80", 4, true},
      {"NUL is a character", "\0"s, 1, true},
      {"a stray continuation byte", "\x80", 0, false},
      {"cut short", "\xe2\x80", 0, false},
      {"overlong slash", "\xc0\xaf", 0, false},
      {"overlong NUL", "\xc0\x80", 0, false},
      {"an encoded surrogate", "\xed\xa0\x80", 0, false},
      {"past the last code point", "\xf4\x90\x80\x80", 0, false},
      {"0xFF", "\xff", 0, false},
      {"valid, then broken", "a\xff", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rt::Utf8CharAt(c.text, 0), c.first);
    EXPECT_EQ(rt::ValidUtf8(c.text), c.valid);
  }
  EXPECT_EQ(rt::Utf8CharAt("ab", 2), 0u) << "past the end";
  // A broken byte counts as one, so "a", the two-byte character and 0xFF make 3.
  EXPECT_EQ(rt::Utf8Count("a\xc3\xa9\xff"), 3u);
  // The result is a byte offset: the last character here takes bytes 1 and 2. With a stray byte
  // added at offset 3, that byte is the last start.
  EXPECT_EQ(rt::Utf8LastStart("a\xc3\xa9"), 1u);
  EXPECT_EQ(rt::Utf8LastStart("a\xc3\xa9\x80"), 3u) << "a broken tail goes byte by byte";
  EXPECT_EQ(rt::Utf8LastStart(""), 0u);
}

// The two checks are independent, and a name needs both: empty text is plain but shows nothing,
// while an escape sequence shows its "[31m" but is not plain. Broken UTF-8 fails both, even with
// readable letters around it.
TEST(Utf8, ANameMustShowSomethingAndHoldNoControls) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text;
    bool shows, plain;
  } cases[] = {
      {"a name", "Anna", true, true},
      {"Cyrillic", "\xd0\x96\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0", true, true},
      {"inner spaces", "Anna Lee", true, true},
      {"empty", "", false, true},
      {"spaces", "   ", false, true},
      {"a no-break space", "\xc2\xa0", false, true},
      {"a zero-width space", "\xe2\x80\x8b", false, true},
      {"a TAB", "\t", false, false},
      {"a TAB in a name", "An\tna", true, false},
      {"NUL", "\0"s, false, false},
      {"ESC", "\x1b[31m", true, false},
      {"C1 control", "\xc2\x85", false, false},
      {"broken UTF-8", "An\xffna", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rt::ShowsSomething(c.text), c.shows);
    EXPECT_EQ(rt::PlainText(c.text), c.plain);
  }
}

}  // namespace
