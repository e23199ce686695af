/*
 * Keeps a list of matching stretches of two texts and converts a position in either to the other
 * by binary search. Add must be called in increasing positions, because both searches rely on that
 * order; a position before the first stretch gives 0.
 */
#include "PositionMap.h"

#include <algorithm>

namespace pelrida {

void RichTextPositionMap::Add(int documentPosition, int plainPosition, int documentLength, int plainLength)
{
    if (!segments_.empty()) {
        Segment &last = segments_.back();
        // Adjoining one-to-one stretches merge: (0, 0, 3, 3) followed by (3, 3, 4, 4) becomes (0,
        // 0, 7, 7). A break of lengths 1 and 2 stays separate.
        const bool oneToOne = documentLength == plainLength && last.documentLength == last.plainLength;
        if (oneToOne && last.document + last.documentLength == documentPosition &&
            last.plain + last.plainLength == plainPosition) {
            last.documentLength += documentLength;
            last.plainLength += plainLength;
            return;
        }
    }
    segments_.push_back({documentPosition, plainPosition, documentLength, plainLength});
}

int RichTextPositionMap::ToPlain(int documentPosition) const
{
    auto it = std::upper_bound(segments_.begin(), segments_.end(), documentPosition,
                               [](int pos, const Segment &s) { return pos < s.document; });
    if (it == segments_.begin())
        return 0;
    const Segment &s = *(it - 1);
    const int offset = documentPosition - s.document;
    if (offset >= s.documentLength)
        return s.plain + s.plainLength;
    if (s.documentLength == s.plainLength)
        return s.plain + offset;
    return offset == 0 ? s.plain : s.plain + s.plainLength;
}

int RichTextPositionMap::ToDocument(int plainPosition) const
{
    // The last segment that starts at or before the position is used, so marks without plain text
    // at the same start give way to the segment after them.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), plainPosition,
                               [](int pos, const Segment &s) { return pos < s.plain; });
    if (it == segments_.begin())
        return 0;
    const Segment &s = *(it - 1);
    const int offset = plainPosition - s.plain;
    if (offset >= s.plainLength)
        return s.document + s.documentLength;
    if (s.documentLength == s.plainLength)
        return s.document + offset;
    return offset == 0 ? s.document : s.document + s.documentLength;
}

} // namespace pelrida
