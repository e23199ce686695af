#pragma once

#include <string>
#include <string_view>

// Small text helpers on single-byte Windows-1253 strings.
namespace pelrida {

// A blank is any character with a code from 0 to 32: the space and the control codes.
constexpr bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// The text without its leading and trailing blanks (views into the argument).
std::string_view trimView(std::string_view s);
std::string_view trimLeftView(std::string_view s);
std::string_view trimRightView(std::string_view s);

// The same, as new strings.
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);

// ASCII lower case: "A" to "Z" become "a" to "z"; every other byte, Greek capitals included, stays.
constexpr char asciiLowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string asciiLower(std::string_view s);

// Windows-1253 lower case: A-Z to a-z, the capitals Α..Ω (C1..D9) to α..ω (E1..F9), Ά Έ Ή Ί Ό Ύ Ώ
// (A2 B8 B9 BA BC BE BF) to ά έ ή ί ό ύ ώ (DC DD DE DF FC FD FE), Ϊ Ϋ (DA DB) to ϊ ϋ (FA FB). This is
// exactly the Unicode lower case of every byte of the code page whose lower-case form the code page
// holds; the unassigned D2 and every other byte stay unchanged.
char cp1253LowerChar(char c);
std::string cp1253Lower(std::string_view s);

} // namespace pelrida
