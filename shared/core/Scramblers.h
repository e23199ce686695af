#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The three scramblers of the data files, each a pair of inverse byte transforms:
// - index lines, keyed by the 1-based line number in the index file;
// - the description file, one byte stream keyed by the 1-based byte position, so that any slice
//   restores on its own;
// - the user-entry files, keyed by the 1-based position of the character in its line or block.
// Every routine reads its input up to the first NUL and returns a result of exactly that length;
// on an internal failure (out of memory) it returns the empty string.
namespace pelrida {

// Key constants. The program, the developer build and every data file must use these values.
namespace scramblekeys {

// Index lines: s = (n mod M1) + (n mod M2); three key values are the last three places of s in base
// IndexKeyBase, each reduced modulo IndexKeyModulus. Key values are 0..5, so a scrambled line of
// printable text (codes 32..255) holds bytes from 27 up: never NUL, LF, CR or Ctrl-Z.
inline constexpr std::int32_t IndexLineModulus1 = 97;
inline constexpr std::int32_t IndexLineModulus2 = 89;
inline constexpr std::int32_t IndexKeyBase = 6;
inline constexpr std::uint8_t IndexKeyModulus = 6;

// Description stream: key of the byte at position p is (p mod P1) + C1, i.e. 1..13; bytes of the band
// 1..242 (which holds CR, LF and all of ASCII) are rotated within it.
inline constexpr std::int32_t ZizedarPosModulus = 13;
inline constexpr std::int32_t ZizedarKeyOffset = 1;
inline constexpr std::uint8_t ZizedarBandLow = 1;
inline constexpr std::uint8_t ZizedarBandHigh = 242;

// User text: key of the character at position j is (j mod P2) + C2, i.e. 3..9; the band 32..255 holds
// the space, digits, Latin and Greek letters and every character of an RTF escape, and no control code.
inline constexpr std::int32_t UserPosModulus = 7;
inline constexpr std::int32_t UserKeyOffset = 3;
inline constexpr std::uint8_t UserBandLow = 32;
inline constexpr std::uint8_t UserBandHigh = 255;

} // namespace scramblekeys

// The three key values k0, k1, k2 of index line LineNo (indexed by position mod 3).
std::array<std::uint8_t, 3> indexLineKeys(std::int32_t LineNo);

// Restores an index line read as line LineNo (1-based) of its file.
std::string UnscrambleIndexLine(std::int32_t LineNo, std::string_view Line);

// Scrambles an index line to be written as line LineNo; exact inverse of UnscrambleIndexLine.
std::string ScrambleIndexLine(std::int32_t LineNo, std::string_view Line);

// True when a byte lies in the description band, the bytes that the description scrambler rotates.
// Bytes outside it pass both directions unchanged, so they still restore exactly, but unscrambled.
constexpr bool inZizedarBand(unsigned char c)
{
    return c >= scramblekeys::ZizedarBandLow && c <= scramblekeys::ZizedarBandHigh;
}

// The description-stream transform of one byte at 1-based file position Pos.
unsigned char scrambleZizedarByte(std::int64_t Pos, unsigned char x);
unsigned char unscrambleZizedarByte(std::int64_t Pos, unsigned char y);

// Restores a slice of the description file whose first byte stands at 1-based position StartPos.
std::string UnscrambleZizedarText(std::int64_t StartPos, std::string_view S);

// Scrambles a slice of the description stream whose first byte goes to 1-based position StartPos;
// the developer build applies it to the whole file with StartPos 1.
std::string ScrambleZizedarText(std::int64_t StartPos, std::string_view S);

// Scrambles (Unscramble false) or restores (Unscramble true) a user-entry line or description block.
std::string ScrambleUserText(std::string_view S, bool Unscramble);

} // namespace pelrida
