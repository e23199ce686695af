/*
 * Scrambles and restores the bytes of three kinds of text with keys that depend on position.
 * Description and user text go through lookup tables built at compile time, one row per key, while
 * index lines swap mirrored characters and shift them by keys taken from the line number. The
 * public routines are thin wrappers that pick a table or a sign for one shared worker, so both
 * directions use the same keys. Restoring works only with the line number or start position used
 * for scrambling.
 */
#include "Scramblers.h"

namespace pelrida {

namespace {

using namespace scramblekeys;

// Text never holds a NUL; a caller's buffer may, and everything from it on is ignored.
std::string_view uptoNul(std::string_view s)
{
    const auto nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

// Remainder in 0..m-1 also for a negative position, so no key ever leaves its documented range.
constexpr std::int64_t floorMod(std::int64_t n, std::int64_t m)
{
    const std::int64_t r = n % m;
    return r < 0 ? r + m : r;
}

// Per-phase byte tables of a band rotation: phase i has the key (i + offset), i = position mod modulus.
template <int Modulus> struct RotationTables
{
    unsigned char scramble[Modulus][256];
    unsigned char restore[Modulus][256];
};

// Fills both directions together, so that restore[phase] undoes scramble[phase] for all 256 bytes;
// a byte outside the band maps to itself. Band 1..242 with key 5: 240 becomes 245, passes 242 and
// drops by the width 242 to 3; back, 3 - 5 = -2 is below 1 and rises to 240.
template <int Modulus>
constexpr RotationTables<Modulus> makeRotationTables(int offset, int low, int high, bool wrapByte)
{
    RotationTables<Modulus> t{};
    const int width = high - low + 1;
    for (int phase = 0; phase < Modulus; ++phase) {
        const int key = phase + offset;
        for (int x = 0; x < 256; ++x) {
            const bool inBand = x >= low && x <= high;
            int y = x;
            int z = x;
            if (inBand) {
                // A band that reaches 255 must not wrap at 256 here: with key 9, 255 gives 264,
                // which the next test brings back to 40, whereas a wrapped 8 would slip past that
                // test.
                y = wrapByte ? (x + key) % 256 : x + key;
                if (y > high)
                    y -= width;
                z = x - key;
                if (z < low)
                    z += width;
            }
            t.scramble[phase][x] = static_cast<unsigned char>(y);
            t.restore[phase][x] = static_cast<unsigned char>(z);
        }
    }
    return t;
}

constexpr auto zizedarTables =
    makeRotationTables<ZizedarPosModulus>(ZizedarKeyOffset, ZizedarBandLow, ZizedarBandHigh, true);
constexpr auto userTables =
    makeRotationTables<UserPosModulus>(UserKeyOffset, UserBandLow, UserBandHigh, false);

static_assert(ZizedarBandLow > 0 && ZizedarBandLow <= '\n' && ZizedarBandHigh >= '\r');
// With the largest key below the band width, one subtraction or addition of the width is enough to
// return to the band.
static_assert(ZizedarPosModulus - 1 + ZizedarKeyOffset < ZizedarBandHigh - ZizedarBandLow + 1);
// The largest sum is 242 + 13 = 255, so the wrap at 256 never changes a value of this band.
static_assert(ZizedarBandHigh + ZizedarPosModulus - 1 + ZizedarKeyOffset < 256);
static_assert(UserPosModulus - 1 + UserKeyOffset < UserBandHigh - UserBandLow + 1);
static_assert(UserBandLow == ' ' && UserBandHigh == 255);
static_assert(IndexKeyModulus <= 6, "scrambled printable index bytes must stay above Ctrl-Z");

// The phase is computed once and then stepped, which spares a division per byte. A slice starting
// at position 14 begins in phase 14 mod 13 = 1, just where a pass from position 1 would be.
template <int Modulus>
std::string applyTable(const unsigned char (&table)[Modulus][256], std::int64_t startPos, std::string_view s)
{
    try {
        s = uptoNul(s);
        std::string out(s.size(), '\0');
        int phase = static_cast<int>(floorMod(startPos, Modulus));
        for (std::size_t i = 0; i < s.size(); ++i) {
            out[i] = static_cast<char>(table[phase][static_cast<unsigned char>(s[i])]);
            if (++phase == Modulus)
                phase = 0;
        }
        return out;
    } catch (...) {
        return {};
    }
}

// Pairs position j with 2h - j (1-based, h = len div 2) and shifts both by the key of j:
// sign +1 restores, -1 scrambles.
std::string transformIndexLine(std::int32_t lineNo, std::string_view line, int sign)
{
    try {
        line = uptoNul(line);
        const auto k = indexLineKeys(lineNo);
        std::string r(line);
        const std::size_t h = line.size() / 2;
        for (std::size_t j = 1; j <= h; ++j) {
            const int key = sign * k[j % 3];
            // For six characters, h is 3: positions 1 and 5 swap, 2 and 4 swap, 3 pairs with
            // itself and 6 stays. An odd length leaves its last two characters alone.
            const std::size_t mate = 2 * h - j;
            // Both reads come from the untouched line, not from r; otherwise the second assignment
            // would pick up the character just written.
            r[j - 1] = static_cast<char>(static_cast<unsigned char>(line[mate - 1]) + key);
            r[mate - 1] = static_cast<char>(static_cast<unsigned char>(line[j - 1]) + key);
        }
        return r;
    } catch (...) {
        return {};
    }
}

} // namespace

std::array<std::uint8_t, 3> indexLineKeys(std::int32_t LineNo)
{
    const std::int64_t s = floorMod(LineNo, IndexLineModulus1) + floorMod(LineNo, IndexLineModulus2);
    const std::int64_t b = IndexKeyBase;
    const auto k2 = static_cast<std::uint8_t>((s / (b * b)) % IndexKeyModulus);
    const auto k1 = static_cast<std::uint8_t>(((s % (b * b)) / b) % IndexKeyModulus);
    const auto k0 = static_cast<std::uint8_t>((s % b) % IndexKeyModulus);
    return {k0, k1, k2};
}

std::string UnscrambleIndexLine(std::int32_t LineNo, std::string_view Line)
{
    return transformIndexLine(LineNo, Line, +1);
}

std::string ScrambleIndexLine(std::int32_t LineNo, std::string_view Line)
{
    return transformIndexLine(LineNo, Line, -1);
}

unsigned char scrambleZizedarByte(std::int64_t Pos, unsigned char x)
{
    return zizedarTables.scramble[floorMod(Pos, ZizedarPosModulus)][x];
}

unsigned char unscrambleZizedarByte(std::int64_t Pos, unsigned char y)
{
    return zizedarTables.restore[floorMod(Pos, ZizedarPosModulus)][y];
}

std::string UnscrambleZizedarText(std::int64_t StartPos, std::string_view S)
{
    return applyTable(zizedarTables.restore, StartPos, S);
}

std::string ScrambleZizedarText(std::int64_t StartPos, std::string_view S)
{
    return applyTable(zizedarTables.scramble, StartPos, S);
}

// Counting starts at 1, so the first character has key 4 and "A" becomes "E". A piece cut from the
// middle of a scrambled text would therefore meet the wrong keys.
std::string ScrambleUserText(std::string_view S, bool Unscramble)
{
    return applyTable(Unscramble ? userTables.restore : userTables.scramble, 1, S);
}

} // namespace pelrida
