#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pelmaro {

// Restores scrambled index lines into a caller's buffer, byte for byte as pelrida::UnscrambleIndexLine
// does (a line is read up to its first NUL), without allocating: a line is its bytes mirrored about
// the middle, each raised by a key that repeats every three columns. The keys of a line depend only
// on (n mod 97) + (n mod 89), so the key patterns of the 185 possible sums are made once.
class IndexLineRestorer
{
public:
    IndexLineRestorer();

    // Restores line lineNo into out, which must hold at least line.size() bytes; returns the restored
    // length (the line up to its first NUL). A caller that knows the line holds no NUL says so.
    std::size_t Restore(std::int32_t lineNo, std::string_view line, char *out, bool mayHoldNul = true) const;

private:
    // For each key sum, its three keys repeated: pattern[t] = k[t mod 3], long enough to read sixteen
    // keys from any of the first three places.
    std::array<std::array<std::uint8_t, 24>, 185> patterns_{};
};

} // namespace pelmaro
