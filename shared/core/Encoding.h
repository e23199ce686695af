#pragma once

#include <string>
#include <string_view>

// Code-page conversions for the parts of the system that run without Qt (engine, rich text, tools, tests).
// They use the C library's iconv tables; no table is written by hand.
namespace pelrida {

// Windows-1253 bytes to UTF-8. Bytes that the code page leaves unassigned become U+FFFD.
std::string Cp1253ToUtf8(std::string_view cp1253);

// UTF-8 to Windows-1253 bytes. A character the code page cannot hold becomes "?", as the
// system's ANSI conversion gives; malformed UTF-8 bytes become "?" too.
std::string Utf8ToCp1253(std::string_view utf8);

// Bytes of the given Windows code page (874, 932, 936, 949, 950, 1250-1258) or 437/850 to UTF-32.
// An unknown code page is read as Windows-1252. Unassigned bytes become U+FFFD.
std::u32string DecodeCodePage(std::string_view bytes, int codePage);

// One UTF-32 character to UTF-8 (invalid code points become U+FFFD).
void AppendUtf8(std::string &out, char32_t c);

// UTF-32 to Windows-1253 bytes; characters the code page cannot hold become "?".
std::string Utf32ToCp1253(std::u32string_view text);

} // namespace pelrida
