#pragma once

#include <array>
#include <string>
#include <string_view>

// Code-page conversions for the whole system: the engine, rich text, tools and tests, and the forms
// at the widget boundary. They use the C library's iconv tables; no table is written by hand.
//
// Windows-1253 is the code page as published for it: the bytes 0x81, 0x88, 0x8A, 0x8C-0x90, 0x98,
// 0x9A, 0x9C-0x9F, 0xAA, 0xD2 and 0xFF are unassigned. They read as U+FFFD, and no character
// (not the C1 controls U+0080-U+009F, not U+00AA, not U+FEFF) is written as one of them.
namespace pelrida {

// Windows-1253 bytes to UTF-8. Bytes that the code page leaves unassigned become U+FFFD.
std::string Cp1253ToUtf8(std::string_view cp1253);

// UTF-8 to Windows-1253 bytes. A character the code page cannot hold becomes "?", as the
// system's ANSI conversion gives; malformed UTF-8 bytes become "?" too.
std::string Utf8ToCp1253(std::string_view utf8);

// The UTF-16 code unit of every Windows-1253 byte (every character of the code page lies in the
// BMP); unassigned bytes are U+FFFD. For converting many short texts, such as list rows, quickly.
const std::array<char16_t, 256> &Cp1253ToUtf16Table();

// Windows-1253 bytes to UTF-16 through Cp1253ToUtf16Table().
std::u16string Cp1253ToUtf16(std::string_view cp1253);

// UTF-16 to Windows-1253 bytes. Each character the code page cannot hold becomes one "?": a
// surrogate pair is one character, and so is a lone surrogate.
std::string Utf16ToCp1253(std::u16string_view utf16);

// Bytes of the given Windows code page (874, 932, 936, 949, 950, 1250-1258) or 437/850 to UTF-32.
// An unknown code page is read as Windows-1252. Unassigned bytes become U+FFFD.
std::u32string DecodeCodePage(std::string_view bytes, int codePage);

// One UTF-32 character to UTF-8 (invalid code points become U+FFFD).
void AppendUtf8(std::string &out, char32_t c);

// UTF-32 to Windows-1253 bytes; characters the code page cannot hold become "?".
std::string Utf32ToCp1253(std::u32string_view text);

// The Windows-1253 byte of one character, or -1 when the code page cannot hold it.
int Cp1253ByteOf(char32_t c);

} // namespace pelrida
