#pragma once

#include <vector>

namespace pelrida {

// Positions of a shown document (one position per character, paragraph or line break) mapped to
// positions in the control's plain text (rtf::PlainText) and back. A break is one position in the
// shown document and two (CR LF) in the plain text; a table cell's end and other shown marks may
// have no plain text at all.
class RichTextPositionMap
{
public:
    // The plain-text position of a shown position: within a stretch of one-to-one text the same
    // offset; inside a mark of other length its start at the mark's first position, else its end.
    int ToPlain(int documentPosition) const;
    // The shown position of a plain-text position, by the same rule the other way round.
    int ToDocument(int plainPosition) const;

    // Records, in increasing positions while the document is filled, a stretch of documentLength
    // shown positions that stands for plainLength plain-text positions.
    void Add(int documentPosition, int plainPosition, int documentLength, int plainLength);
    void Clear() { segments_.clear(); }

private:
    struct Segment
    {
        int document, plain, documentLength, plainLength;
    };
    std::vector<Segment> segments_;
};

} // namespace pelrida
