#pragma once
// Text as UTF-8: the one way the runtime and the game step through characters, check typed or
// stored text and tell whether a text shows anything. Decoding and character classes come from
// ICU, so every caller agrees on what a character is.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The length in bytes of the whole, valid character that starts at s[i]; 0 when the bytes there
// are not one (a stray continuation byte, a cut or overlong sequence, a surrogate), or i is past
// the end. cp gets the character when given.
size_t Utf8CharAt(std::string_view s, size_t i, char32_t* cp = nullptr);
bool ValidUtf8(std::string_view s);
// Characters of valid text (each invalid byte counts as one).
size_t Utf8Count(std::string_view s);
// Where the last character starts (0 for an empty text); a broken tail goes byte by byte.
size_t Utf8LastStart(std::string_view s);

// A control character (C0, DEL, C1: TAB, NUL, ESC ...), never typed into a name.
bool IsControl(char32_t cp);
// A character that draws something: not a space, a control, a format character (U+200B) or an
// unassigned code point.
bool IsVisible(char32_t cp);
// Valid text with at least one visible character.
bool ShowsSomething(std::string_view s);
// Valid text without control characters.
bool PlainText(std::string_view s);

}  // namespace rt
