// The RTF reader: a tokenizer and group-state machine that builds the document model.

#include "CodePages.h"
#include "Encoding.h"
#include "RichText.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pelrida::rtf {
namespace {

constexpr int kDefaultFont = INT_MIN; // "the document's default font" (\deff), resolved late
constexpr int kMaxUnicodeSkip = 1 << 20;

// Where the text of the current group goes: Text gathers it for the document, FontTable for font
// names, ColorTable looks only for the semicolons that end entries, and Skip drops it.
enum class Dest
{
    Text,
    Skip,
    FontTable,
    ColorTable
};

// Formatting in the document's own numbers. Resolve turns them into model indexes when text is
// written, so a font or colour number may be set before its table entry is known.
struct CharState
{
    int fontNumber = kDefaultFont;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int colorNumber = 0;
};

// What a group inherits and gives back: OpenGroup copies the whole struct and CloseGroup drops the
// copy, which restores the outer formatting. State that must outlive a group, such as the code
// page and the tables, belongs in Reader instead.
struct GroupState
{
    CharState chr;
    ParaFormat para;
    bool inTable = false;
    int unicodeSkip = 1;
    Dest dest = Dest::Text;
};

// A font table entry under construction. Its name passes through two stages: nameBytes holds raw
// bytes until FlushFontName decodes them into name, so that a change of character set in the
// middle of an entry affects only the bytes after it.
struct PendingFont
{
    bool active = false;
    int number = 0;
    Font font;
    std::string nameBytes;
    std::u32string name;
};

// A control word as read: its name and its parameter.
struct WordCall
{
    std::string_view word;
    bool hasParam = false;
    int value = 0;

    // A toggle word (\b, \i, \ul ...) is on unless its parameter is 0.
    bool On() const { return !hasParam || value != 0; }
};

class Reader;
using Handler = void (*)(Reader &, const WordCall &);

// One row of the control word table. With beforeSkipping set, ControlWord runs the handler before
// it looks at the fallback count and the destination, so the handler must deal with both itself.
struct ControlWordEntry
{
    std::string_view word;
    Handler handler;
    bool beforeSkipping = false;
};

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The table is computed at compile time; signed entries let -1 mark a byte that is no hex digit.
// 'e' and 'E' both give 14.
int HexValue(unsigned char c)
{
    static constexpr auto kValues = [] {
        std::array<signed char, 256> v{};
        for (int i = 0; i < 256; ++i)
            v[static_cast<size_t>(i)] = i >= '0' && i <= '9'   ? static_cast<signed char>(i - '0')
                                        : i >= 'a' && i <= 'f' ? static_cast<signed char>(i - 'a' + 10)
                                        : i >= 'A' && i <= 'F' ? static_cast<signed char>(i - 'A' + 10)
                                                               : static_cast<signed char>(-1);
        return v;
    }();
    return kValues[c];
}

// ReadTokens splits the source and hands each token to the group, text or control handlers. Text
// bytes gather in pending_ and are decoded by Flush, which has to run before formatting,
// destination or structure changes. The model goes through cur_, cellParagraphs_, row_ and doc_;
// plain reading goes through paraText_, cellText_, rowText_ and plainText_ with the same steps. An
// instance reads one document, and a copy can go on from the same point independently.
class Reader
{
public:
    // With `plainText`, the reader makes only the control's plain text (ReadPlain, ReadRestPlain),
    // without the document model.
    explicit Reader(std::string_view source, bool plainText = false) : s_(source), plain_(plainText) {}

    // Finish is the one place that assigns `out`, so when ReadTokens breaks a limit the short
    // circuit leaves it untouched.
    bool Read(Document &out)
    {
        Begin();
        return ReadTokens(false) && Finish(out);
    }

    bool ReadPlain(std::string &out)
    {
        Begin();
        return ReadTokens(false) && FinishPlain(out);
    }

    // Reads the beginning of a document: every token that what follows cannot change. `tail` gets
    // the rest of `header` (a control word or symbol that could go on past its end). False when
    // the header breaks a reader limit or already ends the document.
    bool ReadHeader(std::string_view header, std::string &tail)
    {
        s_ = header;
        Begin();
        // An empty stack means that the header closed its document group, so it is a whole
        // document and nothing can be read on from it.
        const bool read = ReadTokens(true) && !stack_.empty();
        // The tail is copied before the view is dropped. substr throws for a start beyond the
        // size, hence the minimum.
        tail.assign(s_.substr(std::min(pos_, s_.size())));
        // The caller's header may not live as long as this reader, which is kept and copied, so no
        // view of it stays behind.
        s_ = {};
        pos_ = 0;
        return read;
    }

    // Goes on from the state that ReadHeader left with the rest of the document (the tail first).
    bool ReadRest(std::string_view rest, Document &out)
    {
        // Begin is not called here: the document group is already on the stack, and a second one
        // would leave the document open after its last brace. Reading starts at 0 because the
        // opening brace was consumed with the header.
        s_ = rest;
        pos_ = 0;
        return ReadTokens(false) && Finish(out);
    }

    bool ReadRestPlain(std::string_view rest, std::string &out)
    {
        s_ = rest;
        pos_ = 0;
        plainText_.reserve(rest.size()); // the plain text is about as long as the source, mostly shorter
        return ReadTokens(false) && FinishPlain(out);
    }

private:
    void Begin()
    {
        stack_.reserve(64);
        // The source begins with "{": the document group.
        pos_ = 1;
        stack_.push_back(GroupState{});
    }

    // Reads tokens to the end of the source or of the document group; false when a limit is
    // broken. With `header`, stops before a control sequence that reaches the end of the source.
    bool ReadTokens(bool header)
    {
        // The stack becomes empty when the document group closes, so bytes after its brace are not
        // read.
        while (pos_ < s_.size() && !stack_.empty()) {
            unsigned char c = static_cast<unsigned char>(s_[pos_]);
            switch (c) {
            case '{':
                ++pos_;
                if (!OpenGroup())
                    return false;
                break;
            case '}':
                ++pos_;
                CloseGroup();
                break;
            case '\\':
                // A false return has not moved pos_, so the general path below reads the same
                // backslash again.
                if (EscapedTextBytes(header))
                    break;
                // Stopping leaves pos_ on the backslash, and ReadHeader returns the rest as the
                // tail. A header that ends in "\fs2" must wait, since a body beginning with "4 "
                // makes it "\fs24 ".
                if (header && ControlSequenceEnd() >= s_.size())
                    return true;
                ++pos_;
                ControlSequence();
                break;
            case '\r':
            case '\n':
            case '\0':
                ++pos_;
                break;
            default:
                TextBytes(); // text split at the end of a header reads as the whole would
                break;
            }
        }
        return true;
    }

    // The common case of a description's text: a run of \'hh escapes in the text destination,
    // read at once.
    bool EscapedTextBytes(bool header)
    {
        // Fallback skipping, a waiting high surrogate and the other destinations need a decision
        // for each byte, which ByteOfEscape makes.
        if (unicodeSkipLeft_ > 0 || highSurrogate_ != 0 || St().dest != Dest::Text)
            return false;
        // With a header, an escape that ends the source is left for the rest to complete.
        const size_t limit = header ? s_.size() - 1 : s_.size();
        size_t p = pos_;
        // An escape takes four bytes: \'e1 gives 14 * 16 + 1 = 225. The bytes join pending_
        // undecoded, so the two halves of a double-byte character, written as two escapes, are
        // decoded together.
        while (p + 4 <= limit && s_[p] == '\\' && s_[p + 1] == '\'') {
            const int hi = HexValue(static_cast<unsigned char>(s_[p + 2]));
            const int lo = HexValue(static_cast<unsigned char>(s_[p + 3]));
            // A malformed escape is left where it stands; ControlSymbol drops it after the good
            // ones before it have been taken.
            if (hi < 0 || lo < 0)
                break;
            if (const int b = hi * 16 + lo; b != 0) // as ByteOfEscape: no NUL in the text
                pending_ += static_cast<char>(b);
            p += 4;
        }
        if (p == pos_)
            return false;
        pos_ = p;
        return true;
    }

    bool Finish(Document &out)
    {
        // An empty stack means that CloseGroup has already finished the document. The calls below
        // read St(), which needs at least one group.
        if (!stack_.empty()) {
            DropSurrogate();
            FinishDocument(); // unterminated groups: the document ends with the source
        }
        out = std::move(doc_);
        return true;
    }

    bool FinishPlain(std::string &out)
    {
        // The same ending as in Finish: a document group that was closed has been finished
        // already, an open one ends here.
        if (!stack_.empty()) {
            DropSurrogate();
            FinishDocument();
        }
        out = std::move(plainText_);
        return true;
    }

    // Where the control sequence at pos_ ends, as ControlSequence reads it; the source's size when
    // it reaches the end, since more bytes could make it longer (letters, digits, its delimiter,
    // the data of \bin).
    size_t ControlSequenceEnd() const
    {
        const size_t n = s_.size();
        size_t p = pos_ + 1;
        // A backslash alone at the end says nothing yet about the sequence, so it counts as
        // unfinished.
        if (p >= n)
            return n;
        // A symbol is the backslash and one character, a hex escape has two digits more: from the
        // quote at p it ends at p + 3.
        if (!IsLetter(static_cast<unsigned char>(s_[p])))
            return std::min(n, s_[p] == '\'' ? p + 3 : p + 1);
        const size_t start = p;
        while (p < n && IsLetter(static_cast<unsigned char>(s_[p])))
            ++p;
        const std::string_view word = s_.substr(start, p - start);
        // A minus sign that ends the header is taken too, since the body may begin with the digits
        // that belong to it.
        if (p < n && s_[p] == '-')
            ++p;
        std::uint64_t value = 0;
        while (p < n && s_[p] >= '0' && s_[p] <= '9') {
            // The value stops growing once it reaches 2^40, so a long row of digits cannot
            // overflow, while p still passes all of them.
            if (value < (std::uint64_t{1} << 40))
                value = value * 10 + static_cast<unsigned>(s_[p] - '0');
            ++p;
        }
        if (p >= n)
            return n;
        // A space that ends the word can be the last byte of the header; p then equals n, and the
        // word is left for the tail although it is complete.
        if (s_[p] == ' ')
            ++p;
        // The data length is compared with what remains before it is added, so a huge count cannot
        // wrap p around.
        if (word == "bin")
            return value >= n - p ? n : p + static_cast<size_t>(value);
        return p;
    }

private:
    // Needs an open group. The reference must not be kept across a push or pop of the stack.
    GroupState &St() { return stack_.back(); }

    // Ends what belongs to the outer group before the copy is made: a lone surrogate, the gathered
    // text and an unfinished fallback count. Returns false, the reader's one failure, when the
    // nesting limit is reached.
    bool OpenGroup()
    {
        DropSurrogate();
        if (St().dest == Dest::Text)
            Flush();
        unicodeSkipLeft_ = 0;
        // The document group counts as well: with kMaxGroupDepth groups open, one more brace makes
        // the whole read fail.
        if (stack_.size() >= kMaxGroupDepth)
            return false;
        // The copy also carries the destination, so a group nested in a skipped one is skipped
        // too.
        stack_.push_back(stack_.back());
        return true;
    }

    void CloseGroup()
    {
        unicodeSkipLeft_ = 0;
        DropSurrogate();
        Dest dest = St().dest;
        // The text must be flushed before the pop, while the formatting it was written under is
        // still on top of the stack.
        if (dest == Dest::Text)
            Flush();
        // FinishDocument reads the group's state, so the last group is popped after it; the empty
        // stack then ends ReadTokens.
        if (stack_.size() == 1) {
            FinishDocument();
            stack_.pop_back();
            return;
        }
        // In {\fonttbl{\f0 Arial}} inside the document group, \f0 is met with three groups open,
        // so fontGroupDepth_ is 3. Closing the entry leaves two, and the test below finishes the
        // font without a semicolon.
        stack_.pop_back();
        // A font entry ends with its ";" or, failing that, with the group it began in.
        if (pendingFont_.active && stack_.size() < fontGroupDepth_)
            FinishFont();
    }

    // Plain text bytes: the fast path gathers a whole stretch at once.
    void TextBytes()
    {
        size_t start = pos_;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0')
                break;
            ++pos_;
        }
        std::string_view bytes = s_.substr(start, pos_ - start);
        while (!bytes.empty() && unicodeSkipLeft_ > 0) {
            bytes.remove_prefix(1);
            --unicodeSkipLeft_;
        }
        if (bytes.empty())
            return;
        DropSurrogate();
        switch (St().dest) {
        case Dest::Text:
            pending_.append(bytes);
            break;
        case Dest::FontTable:
            FontTableText(bytes);
            break;
        case Dest::ColorTable:
            // Anything but a semicolon is ignored here; the components themselves arrive as
            // control words.
            for (char c : bytes)
                if (c == ';')
                    FinishColor();
            break;
        case Dest::Skip:
            break;
        }
    }

    // Handles one byte written as an escape or an escaped brace or backslash. The whole escape
    // counts as a single fallback character, however many source bytes it took.
    void ByteOfEscape(unsigned char b)
    {
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        DropSurrogate();
        switch (St().dest) {
        case Dest::Text:
            // The control's text holds no NUL character, as a raw NUL byte of the source is none.
            if (b != 0)
                pending_.push_back(static_cast<char>(b));
            break;
        case Dest::FontTable: {
            char c = static_cast<char>(b);
            FontTableText(std::string_view(&c, 1));
            break;
        }
        case Dest::ColorTable:
            if (b == ';')
                FinishColor();
            break;
        case Dest::Skip:
            break;
        }
    }

    void ControlSequence()
    {
        // Entered with pos_ just past the backslash; a backslash that ends the source does
        // nothing.
        if (pos_ >= s_.size())
            return;
        unsigned char c = static_cast<unsigned char>(s_[pos_]);
        // pos_ moves past the symbol first, because ControlSymbol reads the digits of a hex escape
        // from there.
        if (!IsLetter(c)) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        size_t start = pos_;
        while (pos_ < s_.size() && IsLetter(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        std::string_view word = s_.substr(start, pos_ - start);
        bool hasParam = false;
        bool negative = false;
        std::int64_t value = 0;
        // A minus sign belongs to the word only when a digit follows: "\b-5" has the parameter -5,
        // while "\b-x" is \b followed by the text "-x".
        if (pos_ < s_.size() && s_[pos_] == '-' && pos_ + 1 < s_.size() && s_[pos_ + 1] >= '0' &&
            s_[pos_ + 1] <= '9') {
            negative = true;
            ++pos_;
        }
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            hasParam = true;
            // Digits after the cap are consumed without being added, so they neither overflow the
            // value nor turn up as text.
            if (value < (std::int64_t{1} << 40))
                value = value * 10 + (s_[pos_] - '0');
            ++pos_;
        }
        // One space ends the word and is no text; a second one is.
        if (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
        // The lower bound is INT_MIN + 1, so that no parameter can be taken for kDefaultFont,
        // which is INT_MIN.
        value = std::clamp<std::int64_t>(negative ? -value : value, INT_MIN + 1, INT_MAX);
        ControlWord(word, hasParam, static_cast<int>(value));
    }

    void ControlSymbol(unsigned char c)
    {
        switch (c) {
        case '\'': {
            // A digit missing at the end of the source is -1, just as a character that is no hex
            // digit.
            int hi = pos_ < s_.size() ? HexValue(static_cast<unsigned char>(s_[pos_])) : -1;
            int lo = pos_ + 1 < s_.size() ? HexValue(static_cast<unsigned char>(s_[pos_ + 1])) : -1;
            if (hi < 0 || lo < 0) {
                // A broken escape: take the digits that are there and drop it.
                if (hi >= 0)
                    ++pos_;
                return;
            }
            pos_ += 2;
            ByteOfEscape(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        case '\\':
        case '{':
        case '}':
            ByteOfEscape(c);
            return;
        case '*':
            // The rest of this group is dropped until its brace closes: ControlWord then runs only
            // the handlers marked beforeSkipping, so even a word that the table knows has no
            // effect.
            St().dest = Dest::Skip;
            return;
        case '\r':
        case '\n':
            // A backslash before a line end acts as \par. With CR LF the CR ends the paragraph,
            // and ReadTokens passes over the LF, so there is one break and not two.
            Content([this] { EndParagraph(); });
            return;
        case '~':
            Char(U'\u00A0');
            return;
        case '_':
            // The non-breaking hyphen becomes an ordinary one, so the text no longer forbids a
            // break there.
            Char(U'-');
            return;
        default: // \- (optional hyphen), \: , \| and unknown symbols
            // A symbol without output of its own still uses up one fallback character.
            if (unicodeSkipLeft_ > 0)
                --unicodeSkipLeft_;
            return;
        }
    }

    // A control word that produces content in the text destination.
    template <typename F> void Content(F action)
    {
        // The word as a whole stands for one fallback character and then does nothing.
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        if (St().dest != Dest::Text)
            return;
        // Text that came before goes out first, then the action. The flush matters for a backslash
        // before a line end, which does not pass through ControlWord and its flush.
        DropSurrogate();
        Flush();
        action();
    }

    // A high surrogate that no low surrogate follows stands for an unknown character.
    void DropSurrogate()
    {
        // Called ahead of text, content and group changes, so the replacement character takes the
        // place and the formatting of the surrogate.
        if (highSurrogate_ == 0)
            return;
        highSurrogate_ = 0;
        PutChar(U'\uFFFD');
    }

    void Char(char32_t ch)
    {
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        DropSurrogate();
        PutChar(ch);
    }

    // Writes a character without looking at the fallback count, which UnicodeChar needs for the
    // character itself. Gathered bytes are flushed first to keep the order; in the skipped and
    // colour table destinations the character is lost.
    void PutChar(char32_t ch)
    {
        if (St().dest == Dest::Text) {
            Flush();
            AppendChar(ch);
        } else if (St().dest == Dest::FontTable && pendingFont_.active) {
            // Name bytes read so far must be decoded before the character is added, or it would
            // end up ahead of them.
            FlushFontName();
            pendingFont_.name.push_back(ch);
        }
    }

    // Defined below the class, where Reader is complete; being a member, it gives its handlers
    // access to the private members.
    static const ControlWordEntry *FindControlWord(std::string_view word);

    // The order decides: handlers marked beforeSkipping, then the fallback count, then the skipped
    // destination, and last the flush and the ordinary handler. An unknown word goes through the
    // same steps and just has no handler.
    void ControlWord(std::string_view w, bool hasParam, int n)
    {
        const WordCall call{w, hasParam, n};
        const ControlWordEntry *entry = FindControlWord(w);
        if (entry && entry->beforeSkipping) {
            entry->handler(*this, call);
            return;
        }
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        GroupState &st = St();
        if (st.dest == Dest::Skip)
            return;
        // In "abc\b def" the "abc" is still in pending_ here; without the flush it would be
        // written in bold.
        if (st.dest == Dest::Text)
            Flush();
        if (entry)
            entry->handler(*this, call);
    }

    // Binary data: never text, skipped whole (bounded by the source).
    void BinaryData(const WordCall &c)
    {
        // A missing, zero or negative length means no data.
        const size_t len = c.hasParam && c.value > 0 ? static_cast<size_t>(c.value) : 0;
        pos_ += std::min(len, s_.size() - pos_);
        // The word and its data together count as one fallback character.
        if (unicodeSkipLeft_ > 0)
            --unicodeSkipLeft_;
    }

    // The member pointer lets \red, \green and \blue share this code; 300 becomes 255 and -1
    // becomes 0. colorPending_ marks the entry as a real colour, so black written with three zeros
    // differs from an empty entry.
    void ColorComponent(std::uint8_t Color::*component, int value)
    {
        colorValue_.*component = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        colorPending_ = true;
    }

    // \f has two meanings: in the font table it begins an entry, elsewhere it selects the font of
    // the following text.
    void FontWord(const WordCall &c)
    {
        GroupState &st = St();
        if (st.dest != Dest::FontTable) {
            st.chr.fontNumber = c.hasParam ? c.value : 0;
            return;
        }
        // Stores an entry that no semicolon ended; the next line would otherwise wipe it out.
        FinishFont();
        pendingFont_ = PendingFont{};
        pendingFont_.active = true;
        pendingFont_.number = c.value;
        // Remembers how many groups were open, so that CloseGroup can tell when the entry's own
        // group has gone.
        fontGroupDepth_ = stack_.size();
    }

    // A missing, zero or negative size falls back to 24 half-points; larger ones are capped at
    // 3276. \fs in the font table is ignored.
    void FontSize(const WordCall &c)
    {
        if (St().dest != Dest::FontTable)
            St().chr.halfPoints = c.hasParam && c.value > 0 ? std::min(c.value, 3276) : 24;
    }

    // The name bytes read so far are decoded in the code page that held until now.
    void FontCharset(const WordCall &c)
    {
        if (St().dest != Dest::FontTable)
            return;
        FlushFontName();
        pendingFont_.font.charset = c.value;
    }

    void FontCodePage(const WordCall &c)
    {
        // A parameter of 0 is ignored, since 0 in the font means that no code page was named and
        // the character set decides.
        if (St().dest != Dest::FontTable || !c.hasParam || c.value <= 0)
            return;
        FlushFontName();
        pendingFont_.font.codePage = c.value;
    }

    void UnicodeChar(int n)
    {
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        // The parameter is a signed 16-bit number in many documents: -3913 stands for -3913 +
        // 65536 = 61623. Below -32768 it stands for no character and becomes U+FFFD.
        char32_t ch = n < 0 ? static_cast<char32_t>(n + 65536) : static_cast<char32_t>(n);
        if (n < -32768 || ch > 0x10FFFF)
            ch = U'\uFFFD';
        // The waiting half is taken out at once; the branches below either join it, replace it
        // with U+FFFD or store a new one.
        const char32_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            if (high != 0)
                PutChar(U'\uFFFD');
            highSurrogate_ = ch;
        } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
            PutChar(high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (ch - 0xDC00) : U'\uFFFD');
        } else {
            if (high != 0)
                PutChar(U'\uFFFD');
            if (ch != 0) // no NUL character in the text; its fallback is skipped all the same
                PutChar(ch);
        }
        unicodeSkipLeft_ = St().unicodeSkip;
    }

    // Font table.
    void FontTableText(std::string_view bytes)
    {
        // A semicolon ends the entry; bytes outside an entry, such as spaces between two groups,
        // are dropped.
        for (char c : bytes) {
            if (c == ';') {
                FinishFont();
                continue;
            }
            if (pendingFont_.active)
                pendingFont_.nameBytes.push_back(c);
        }
    }

    // Decodes the gathered name bytes in the code page that the entry has at this moment, so it
    // must run before its character set or code page changes.
    void FlushFontName()
    {
        if (pendingFont_.nameBytes.empty())
            return;
        pendingFont_.name +=
            DecodeCodePage(pendingFont_.nameBytes, CodePageOfFont(pendingFont_.font, codePage_));
        pendingFont_.nameBytes.clear();
    }

    // Completes the entry, if one is open, and adds it to the model. Being idle without an entry,
    // it can be called at each point where one might end.
    void FinishFont()
    {
        if (!pendingFont_.active)
            return;
        FlushFontName();
        std::u32string name = pendingFont_.name;
        while (!name.empty() && name.back() == U' ')
            name.pop_back();
        size_t first = name.find_first_not_of(U' ');
        name = first == std::u32string::npos ? std::u32string() : name.substr(first);
        for (char32_t ch : name)
            AppendUtf8(pendingFont_.font.name, ch);
        // fontIndex_ stays sorted by inserting at the lower bound, which FontIndexOf relies on.
        // When a number is defined twice, the first definition stays.
        const auto at =
            std::lower_bound(fontIndex_.begin(), fontIndex_.end(), pendingFont_.number,
                             [](const std::pair<int, int> &e, int number) { return e.first < number; });
        if (at == fontIndex_.end() || at->first != pendingFont_.number) {
            // The index is taken before the font is appended, so size() is the position it is
            // about to get.
            fontIndex_.insert(at, {pendingFont_.number, static_cast<int>(doc_.fonts.size())});
            doc_.fonts.push_back(pendingFont_.font);
        }
        pendingFont_ = PendingFont{};
        lastFontNumber_ = INT_MIN + 1; // the cache may name a font that was not defined then
    }

    // Colour table.
    void EnterColorTable()
    {
        St().dest = Dest::ColorTable;
        colorPending_ = false;
        colorValue_ = Color{};
    }

    // Adds one entry to colorIndex_ for each semicolon. A table ";\red255\green0\blue0;" gives 0
    // and 1 there and one colour in the model, so \cf1 becomes colour 1, which is doc_.colors[0].
    void FinishColor()
    {
        if (colorPending_) {
            colorIndex_.push_back(static_cast<int>(doc_.colors.size()) + 1);
            doc_.colors.push_back(colorValue_);
        } else {
            colorIndex_.push_back(0); // an empty entry is the automatic colour
        }
        colorPending_ = false;
        colorValue_ = Color{};
    }

    // The model's index of a font number of the font table, or -1 when the table has no such font.
    int FontIndexOf(int number) const
    {
        const auto at = std::lower_bound(fontIndex_.begin(), fontIndex_.end(), number,
                                         [](const std::pair<int, int> &e, int n) { return e.first < n; });
        return at != fontIndex_.end() && at->first == number ? at->second : -1;
    }

    // Text and structure.
    CharFormat Resolve(const CharState &c)
    {
        // Translates the current numbers into the model's format; a font number that the table
        // does not define gives -1.
        CharFormat f;
        int number = c.fontNumber == kDefaultFont ? defaultFont_ : c.fontNumber;
        f.font = FontIndexOf(number);
        f.halfPoints = c.halfPoints;
        f.bold = c.bold;
        f.italic = c.italic;
        f.underline = c.underline;
        // A colour number outside the table falls back to 0, the automatic colour.
        f.color = c.colorNumber >= 0 && c.colorNumber < static_cast<int>(colorIndex_.size())
                      ? colorIndex_[static_cast<size_t>(c.colorNumber)]
                      : 0;
        return f;
    }

    int CodePageOfCurrentFont()
    {
        int number = St().chr.fontNumber == kDefaultFont ? defaultFont_ : St().chr.fontNumber;
        // The last answer is reused while font number and document code page stay the same; this
        // runs at each flush of text, mostly with the same font.
        if (number != lastFontNumber_ || codePage_ != lastDocCodePage_) {
            const int index = FontIndexOf(number);
            // An undefined font uses the default character set, which leads to the document's code
            // page.
            lastCodePage_ = index < 0 ? CodePageOfCharset(kDefaultCharset, codePage_)
                                      : CodePageOfFont(doc_.fonts[static_cast<size_t>(index)], codePage_);
            lastFontNumber_ = number;
            lastDocCodePage_ = codePage_;
        }
        return lastCodePage_;
    }

    // Returns the text of the last run when its format equals the current one, else of a new run,
    // so neighbouring text of equal format shares a run. The reference holds until another run is
    // added or the paragraph is moved.
    std::u32string &RunText()
    {
        CharFormat f = Resolve(St().chr);
        if (cur_.runs.empty() || !(cur_.runs.back().format == f))
            cur_.runs.push_back(Run{f, {}});
        return cur_.runs.back().text;
    }

    // Decodes the gathered bytes under the current formatting and empties pending_. Callers run it
    // before they change anything that the bytes depend on.
    void Flush()
    {
        if (pending_.empty())
            return;
        int cp = CodePageOfCurrentFont();
        if (plain_) {
            FlushPlain(cp);
            return;
        }
        std::u32string &text = RunText();
        // A character may take two bytes here, so the stretch is decoded as a whole and not byte
        // by byte.
        if (IsDoubleByteCodePage(cp)) {
            text += DecodeCodePage(pending_, cp);
        } else {
            // The table pointer is kept between flushes, which avoids the lock and the lookup in
            // the table cache. The initial 0 differs from the code pages that come here, so the
            // first flush fetches a table.
            if (cp != tableCodePage_) {
                table_ = &ByteTableOf(cp);
                tableCodePage_ = cp;
            }
            const ByteTable &table = *table_;
            // The string grows once to its final size and is then filled in place, one character
            // for each byte.
            size_t old = text.size();
            text.resize(old + pending_.size());
            char32_t *out = text.data() + old;
            for (unsigned char b : pending_)
                *out++ = table[b];
        }
        pending_.clear();
    }

    void AppendChar(char32_t c)
    {
        if (plain_)
            AppendPlainChar(c);
        else
            RunText().push_back(c);
    }

    bool ParagraphEmpty() const { return plain_ ? paraText_.empty() : cur_.IsEmpty(); }
    // Plain reading counts paragraphs instead of testing cellText_, because a cell with one empty
    // paragraph has no text and yet is not empty.
    bool CellEmpty() const { return plain_ ? cellParagraphCount_ == 0 : cellParagraphs_.empty(); }

    void FinishParagraph(Paragraph &p)
    {
        if (plain_)
            return;
        // A paragraph takes the formatting in force at its mark, also when a word changed it after
        // the text had begun.
        p.format = St().para;
        p.endFormat = Resolve(St().chr);
        // Drop runs that hold no text (a format change with nothing written under it).
        std::erase_if(p.runs, [](const Run &r) { return r.text.empty(); });
    }

    // Files the finished paragraph: with \intbl in force it joins the current cell, otherwise it
    // becomes a block or a line of its own.
    void EndParagraph()
    {
        FinishParagraph(cur_);
        if (St().inTable) {
            AddCellParagraph();
        } else {
            // An unfinished row has to go out first, so that it stands ahead of this paragraph.
            // Clearing tableOpen_ makes a later row start a new table.
            CommitRow();
            tableOpen_ = false;
            if (plain_)
                AddPlainLine(paraText_);
            else
                doc_.blocks.emplace_back(std::move(cur_));
        }
        // The paragraph may have been moved from, so it is replaced before the next text is
        // written.
        cur_ = Paragraph{};
        paraText_.clear();
    }

    void AddCellParagraph()
    {
        if (plain_) {
            // The break goes before the second and later paragraphs, so a cell does not end with
            // one.
            if (cellParagraphCount_++ > 0)
                cellText_ += "\r\n";
            cellText_ += paraText_;
            paraText_.clear();
        } else {
            cellParagraphs_.push_back(std::move(cur_));
            cur_ = Paragraph{};
        }
    }

    // Moves the paragraphs gathered for a cell into the row.
    void AddCell()
    {
        // As with paragraphs, the separator precedes the second and later cells, and it is the
        // count that decides, so empty cells keep their tabs.
        if (plain_) {
            if (rowCellCount_++ > 0)
                rowText_ += '\t';
            rowText_ += cellText_;
            cellText_.clear();
            cellParagraphCount_ = 0;
            return;
        }
        TableCell cell;
        size_t index = row_.cells.size();
        // Edges are matched by cell position; with two \cellx words and three cells, the third
        // gets 0.
        cell.rightEdge = index < rowEdges_.size() ? rowEdges_[index] : 0;
        cell.paragraphs = std::move(cellParagraphs_);
        cellParagraphs_.clear();
        row_.cells.push_back(std::move(cell));
    }

    // Adds the current paragraph even when it is empty, so a cell that \cell ends without text
    // still holds one paragraph.
    void EndCell()
    {
        FinishParagraph(cur_);
        AddCellParagraph();
        AddCell();
    }

    void EndRow()
    {
        // Text after the last \cell becomes one more cell instead of being lost or slipping into
        // the next row.
        if (!ParagraphEmpty() || !CellEmpty())
            EndCell();
        CommitRow();
    }

    // Ends the row being built, also one that a \row never closed.
    void CommitRow()
    {
        // Paragraphs that no \cell closed form the row's last cell.
        if (!CellEmpty())
            AddCell();
        if (plain_) {
            // EndParagraph calls this for ordinary paragraphs too; without cells it must return
            // here, before the edges are cleared and the table is marked open.
            if (rowCellCount_ == 0)
                return;
            AddPlainLine(rowText_); // a row is a line of the plain text, as a paragraph is
            rowText_.clear();
            rowCellCount_ = 0;
        } else {
            if (row_.cells.empty())
                return;
            // Rows that follow one another share a table; an ordinary paragraph in between has
            // cleared tableOpen_, so the next row opens a new one.
            if (!tableOpen_ || doc_.blocks.empty() || !std::holds_alternative<Table>(doc_.blocks.back()))
                doc_.blocks.emplace_back(Table{});
            std::get<Table>(doc_.blocks.back()).rows.push_back(std::move(row_));
            row_ = TableRow{};
        }
        // The edges belong to the row just stored; the next row has to bring its own \cellx words.
        rowEdges_.clear();
        tableOpen_ = true;
    }

    // Flushes the last text and closes whatever is open: paragraph, cell, row. It reads the state
    // of the current group, so it must run while the stack still holds one.
    void FinishDocument()
    {
        if (St().dest == Dest::Text)
            Flush();
        FinishParagraph(cur_);
        // Last text inside a table belongs to a cell; it is moved there before CommitRow stores
        // the row.
        if (St().inTable && !ParagraphEmpty()) {
            EndCell();
        }
        CommitRow();
        // The paragraph mark that ends the document is not part of it: an empty last paragraph
        // after another block is dropped.
        if (plain_) {
            // "{\rtf1 abc\par}" leaves an empty paragraph after a line, so the text is just "abc".
            // A document without content still gets one empty line, as the model gets one empty
            // paragraph.
            if (!paraText_.empty() || !plainHasLines_)
                AddPlainLine(paraText_);
            paraText_.clear();
        } else if (!cur_.IsEmpty() || doc_.blocks.empty()) {
            doc_.blocks.emplace_back(std::move(cur_));
        }
        cur_ = Paragraph{};
    }

    // Plain text made directly: lines (paragraphs and table rows) separated by CR LF, characters
    // in Windows-1253 as PlainText gives them.
    void FlushPlain(int cp)
    {
        if (IsDoubleByteCodePage(cp)) {
            for (char32_t c : DecodeCodePage(pending_, cp))
                AppendPlainChar(c);
        } else {
            if (cp != plainTableCodePage_) {
                plainTable_ = &PlainBytesOf(cp);
                plainTableCodePage_ = cp;
            }
            const std::array<char, 256> &table = *plainTable_;
            // Bytes are translated in place on the assumption that each gives one byte; the loop
            // also notes whether a line break turned up.
            const size_t old = paraText_.size();
            paraText_.resize(old + pending_.size());
            char *out = paraText_.data() + old;
            bool lineBreak = false;
            for (unsigned char b : pending_) {
                *out = table[b];
                lineBreak |= *out++ == static_cast<char>(kLineBreakChar);
            }
            if (lineBreak) { // rare: a vertical tab byte is a line break, CR LF in the plain text
                // CR LF takes two bytes where the first pass left room for one, so its output is
                // cut off and the same bytes are translated again by appending.
                paraText_.resize(old);
                for (unsigned char b : pending_) {
                    const char c = table[b];
                    if (c == static_cast<char>(kLineBreakChar))
                        paraText_ += "\r\n";
                    else
                        paraText_ += c;
                }
            }
        }
        pending_.clear();
    }

    void AppendPlainChar(char32_t c)
    {
        if (c == kLineBreakChar) {
            paraText_ += "\r\n";
            return;
        }
        const int b = Cp1253ByteOf(c);
        paraText_ += b < 0 ? '?' : static_cast<char>(b);
    }

    void AddPlainLine(const std::string &line)
    {
        // The flag and not plainText_.empty() decides, because the first line may be empty: an
        // empty paragraph followed by "x" must give CR LF and "x".
        if (plainHasLines_)
            plainText_ += "\r\n";
        plainText_ += line;
        plainHasLines_ = true;
    }

    // A view that the reader does not own; the source has to outlive the reading calls.
    std::string_view s_;
    bool plain_ = false;
    size_t pos_ = 0;
    // The open groups, innermost last; empty once the document group has closed.
    std::vector<GroupState> stack_;
    Document doc_;
    int codePage_ = 1252;
    int defaultFont_ = 0;
    std::vector<std::pair<int, int>> fontIndex_; // font number -> model index, sorted by number
    PendingFont pendingFont_;
    size_t fontGroupDepth_ = 0;
    // Maps a colour number of the document to the model's colour plus one; 0 is the automatic
    // colour.
    std::vector<int> colorIndex_;
    Color colorValue_;
    bool colorPending_ = false;
    // Text bytes not yet decoded; all of them belong to the formatting and code page in force now.
    std::string pending_;
    int unicodeSkipLeft_ = 0;
    char32_t highSurrogate_ = 0;
    int lastFontNumber_ = INT_MIN + 1;
    int lastDocCodePage_ = 0;
    int lastCodePage_ = 1252;
    // Points into the process-wide table cache, not into this object, so copies of the reader can
    // share it.
    const ByteTable *table_ = nullptr;
    int tableCodePage_ = 0;
    Paragraph cur_;
    std::vector<Paragraph> cellParagraphs_;
    TableRow row_;
    std::vector<int> rowEdges_;
    bool tableOpen_ = false;
    // Plain-text reading.
    std::string plainText_;
    bool plainHasLines_ = false;
    std::string paraText_;
    std::string cellText_;
    size_t cellParagraphCount_ = 0;
    std::string rowText_;
    size_t rowCellCount_ = 0;
    const std::array<char, 256> *plainTable_ = nullptr;
    int plainTableCodePage_ = 0;
};

// Every control word the reader knows, sorted by name, with what it does. Words not in the table
// are ignored. The handlers marked true run before the skipping rules: \bin must skip its data
// and \u must start its fallback count in every destination.
const ControlWordEntry *Reader::FindControlWord(std::string_view word)
{
    // Shared by \par, \page and \sect, so a page or section break ends the paragraph and leaves no
    // other trace.
    constexpr Handler paragraphEnd = [](Reader &r, const WordCall &) {
        r.Content([&r] { r.EndParagraph(); });
    };
    // Changes only the current group, so text is read again as before once its brace closes.
    constexpr Handler destinationSkipped = [](Reader &r, const WordCall &) { r.St().dest = Dest::Skip; };
    constexpr Handler underline = [](Reader &r, const WordCall &c) { r.St().chr.underline = c.On(); };
    // The family is the word without its first letter: "fswiss" gives "swiss".
    constexpr Handler fontFamily = [](Reader &r, const WordCall &c) {
        if (r.St().dest == Dest::FontTable)
            r.pendingFont_.font.family = std::string(c.word.substr(1));
    };
    // New words must go in at their sorted place and begin with a lowercase letter, since the
    // ranges below are indexed by that letter.
    static constexpr ControlWordEntry kWords[] = {
        {"annotation", destinationSkipped},
        {"ansi", [](Reader &r, const WordCall &) { r.codePage_ = 1252; }},
        {"ansicpg", [](Reader &r, const WordCall &c) { if (c.hasParam && c.value > 0) r.codePage_ = c.value; }},
        {"atnauthor", destinationSkipped},
        {"atnid", destinationSkipped},
        {"atnref", destinationSkipped},
        {"atntime", destinationSkipped},
        {"atrfend", destinationSkipped},
        {"atrfstart", destinationSkipped},
        {"author", destinationSkipped},
        {"b", [](Reader &r, const WordCall &c) { r.St().chr.bold = c.On(); }},
        {"bin", [](Reader &r, const WordCall &c) { r.BinaryData(c); }, true},
        {"bkmkend", destinationSkipped},
        {"bkmkstart", destinationSkipped},
        {"blue", [](Reader &r, const WordCall &c) { r.ColorComponent(&Color::blue, c.value); }},
        {"bullet", [](Reader &r, const WordCall &) { r.Char(U'\u2022'); }},
        {"buptim", destinationSkipped},
        {"cell", [](Reader &r, const WordCall &) { r.Content([&r] { r.EndCell(); }); }},
        {"cellx", [](Reader &r, const WordCall &c) { r.rowEdges_.push_back(c.value); }},
        {"cf", [](Reader &r, const WordCall &c) { r.St().chr.colorNumber = std::max(0, c.value); }},
        {"colorschememapping", destinationSkipped},
        {"colortbl", [](Reader &r, const WordCall &) { r.EnterColorTable(); }},
        {"comment", destinationSkipped},
        {"cpg", [](Reader &r, const WordCall &c) { r.FontCodePage(c); }},
        {"creatim", destinationSkipped},
        {"datastore", destinationSkipped},
        {"deff", [](Reader &r, const WordCall &c) { if (c.hasParam) r.defaultFont_ = c.value; }},
        {"do", destinationSkipped},
        {"doccomm", destinationSkipped},
        {"emdash", [](Reader &r, const WordCall &) { r.Char(U'\u2014'); }},
        {"emspace", [](Reader &r, const WordCall &) { r.Char(U'\u2003'); }},
        {"endash", [](Reader &r, const WordCall &) { r.Char(U'\u2013'); }},
        {"enspace", [](Reader &r, const WordCall &) { r.Char(U'\u2002'); }},
        {"f", [](Reader &r, const WordCall &c) { r.FontWord(c); }},
        {"falt", destinationSkipped},
        {"fbidi", fontFamily},
        {"fcharset", [](Reader &r, const WordCall &c) { r.FontCharset(c); }},
        {"fdecor", fontFamily},
        {"fi", [](Reader &r, const WordCall &c) { if (r.St().dest != Dest::FontTable) r.St().para.firstIndent = c.value; }},
        {"fldinst", destinationSkipped},
        {"fmodern", fontFamily},
        {"fname", destinationSkipped},
        {"fnil", fontFamily},
        {"fonttbl", [](Reader &r, const WordCall &) { if (r.St().dest != Dest::FontTable) r.St().dest = Dest::FontTable; }},
        {"footer", destinationSkipped},
        {"footerf", destinationSkipped},
        {"footerl", destinationSkipped},
        {"footerr", destinationSkipped},
        {"footnote", destinationSkipped},
        {"fprq", [](Reader &r, const WordCall &c) { if (r.St().dest == Dest::FontTable) r.pendingFont_.font.pitch = c.value; }},
        {"froman", fontFamily},
        {"fs", [](Reader &r, const WordCall &c) { r.FontSize(c); }},
        {"fscript", fontFamily},
        {"fswiss", fontFamily},
        {"ftech", fontFamily},
        {"ftncn", destinationSkipped},
        {"ftnsep", destinationSkipped},
        {"ftnsepc", destinationSkipped},
        {"generator", destinationSkipped},
        {"green", [](Reader &r, const WordCall &c) { r.ColorComponent(&Color::green, c.value); }},
        {"header", destinationSkipped},
        {"headerf", destinationSkipped},
        {"headerl", destinationSkipped},
        {"headerr", destinationSkipped},
        {"i", [](Reader &r, const WordCall &c) { r.St().chr.italic = c.On(); }},
        {"info", destinationSkipped},
        {"intbl", [](Reader &r, const WordCall &) { r.St().inTable = true; }},
        {"keywords", destinationSkipped},
        {"latentstyles", destinationSkipped},
        {"ldblquote", [](Reader &r, const WordCall &) { r.Char(U'\u201C'); }},
        {"li", [](Reader &r, const WordCall &c) { r.St().para.leftIndent = c.value; }},
        {"line", [](Reader &r, const WordCall &) { r.Content([&r] { r.AppendChar(kLineBreakChar); }); }},
        {"listoverridetable", destinationSkipped},
        {"listtable", destinationSkipped},
        {"listtext", destinationSkipped},
        {"lquote", [](Reader &r, const WordCall &) { r.Char(U'\u2018'); }},
        {"mac", [](Reader &r, const WordCall &) { r.codePage_ = 10000; }},
        {"nonshppict", destinationSkipped},
        {"objdata", destinationSkipped},
        {"object", destinationSkipped},
        {"operator", destinationSkipped},
        {"page", paragraphEnd},
        {"panose", destinationSkipped},
        {"par", paragraphEnd},
        {"pard", [](Reader &r, const WordCall &) { r.St().para = ParaFormat{}; r.St().inTable = false; }},
        {"pc", [](Reader &r, const WordCall &) { r.codePage_ = 437; }},
        {"pca", [](Reader &r, const WordCall &) { r.codePage_ = 850; }},
        {"pgdsctbl", destinationSkipped},
        {"pict", destinationSkipped},
        {"plain", [](Reader &r, const WordCall &) { r.St().chr = CharState{}; }},
        {"pn", destinationSkipped},
        {"pntext", destinationSkipped},
        {"pntxta", destinationSkipped},
        {"pntxtb", destinationSkipped},
        {"printim", destinationSkipped},
        {"private", destinationSkipped},
        {"qc", [](Reader &r, const WordCall &) { r.St().para.alignment = Alignment::Center; }},
        {"qj", [](Reader &r, const WordCall &) { r.St().para.alignment = Alignment::Justify; }},
        {"ql", [](Reader &r, const WordCall &) { r.St().para.alignment = Alignment::Left; }},
        {"qr", [](Reader &r, const WordCall &) { r.St().para.alignment = Alignment::Right; }},
        {"rdblquote", [](Reader &r, const WordCall &) { r.Char(U'\u201D'); }},
        {"red", [](Reader &r, const WordCall &c) { r.ColorComponent(&Color::red, c.value); }},
        {"revtbl", destinationSkipped},
        {"revtim", destinationSkipped},
        {"ri", [](Reader &r, const WordCall &c) { r.St().para.rightIndent = c.value; }},
        {"row", [](Reader &r, const WordCall &) { r.Content([&r] { r.EndRow(); }); }},
        {"rquote", [](Reader &r, const WordCall &) { r.Char(U'\u2019'); }},
        {"rsidtbl", destinationSkipped},
        {"rxe", destinationSkipped},
        {"sa", [](Reader &r, const WordCall &c) { r.St().para.spaceAfter = c.value; }},
        {"sb", [](Reader &r, const WordCall &c) { r.St().para.spaceBefore = c.value; }},
        {"sect", paragraphEnd},
        {"shp", destinationSkipped},
        {"shpinst", destinationSkipped},
        {"sl", [](Reader &r, const WordCall &c) { r.St().para.lineSpacing = c.value; }},
        {"sp", destinationSkipped},
        {"stylesheet", destinationSkipped},
        {"subject", destinationSkipped},
        {"tab", [](Reader &r, const WordCall &) { r.Char(kTabChar); }},
        {"tc", destinationSkipped},
        {"template", destinationSkipped},
        {"themedata", destinationSkipped},
        {"title", destinationSkipped},
        {"trowd", [](Reader &r, const WordCall &) { r.rowEdges_.clear(); }},
        {"txe", destinationSkipped},
        {"u", [](Reader &r, const WordCall &c) { r.UnicodeChar(c.value); }, true},
        {"uc", [](Reader &r, const WordCall &c) { r.St().unicodeSkip = std::clamp(c.value, 0, kMaxUnicodeSkip); }},
        {"ul", underline},
        {"uld", underline},
        {"uldash", underline},
        {"uldashd", underline},
        {"uldashdd", underline},
        {"uldb", underline},
        {"ulhwave", underline},
        {"ulldash", underline},
        {"ulnone", [](Reader &r, const WordCall &) { r.St().chr.underline = false; }},
        {"ulth", underline},
        {"ulthd", underline},
        {"ulthdash", underline},
        {"ulthdashd", underline},
        {"ulthdashdd", underline},
        {"ulthldash", underline},
        {"ululdbwave", underline},
        {"ulw", underline},
        {"ulwave", underline},
        {"upr", destinationSkipped},
        {"userprops", destinationSkipped},
        {"xe", destinationSkipped},
        {"xmlnstbl", destinationSkipped},
    };
    // The letter ranges need the words of one letter side by side; a word out of order stops the
    // build.
    static_assert(
        std::is_sorted(std::begin(kWords), std::end(kWords),
                       [](const ControlWordEntry &a, const ControlWordEntry &b) { return a.word < b.word; }));
    // Comparing neighbours finds each duplicate, because the table is sorted. The lookup would
    // only ever reach the first of two equal words.
    static_assert(std::adjacent_find(std::begin(kWords), std::end(kWords),
                                     [](const ControlWordEntry &a, const ControlWordEntry &b) {
                                         return a.word == b.word;
                                     }) == std::end(kWords));
    // Where the words of each first letter stand in the table, so a lookup compares only those.
    static constexpr auto kLetterRanges = [] {
        // Each pair is a half-open range of table positions. An end of 0 means that the letter has
        // not been met yet; a letter without words keeps 0, 0, and its loop does not run.
        std::array<std::pair<std::uint16_t, std::uint16_t>, 26> ranges{};
        for (size_t i = 0; i < std::size(kWords); ++i) {
            auto &range = ranges[static_cast<size_t>(kWords[i].word[0] - 'a')];
            if (range.second == 0)
                range.first = static_cast<std::uint16_t>(i);
            range.second = static_cast<std::uint16_t>(i + 1);
        }
        return ranges;
    }();
    // ControlSequence passes at least one letter, so word[0] exists.
    const unsigned char first = static_cast<unsigned char>(word[0]);
    // Names are compared with their case, and a word that begins with a capital is unknown.
    if (first < 'a' || first > 'z')
        return nullptr;
    const auto [begin, end] = kLetterRanges[first - 'a'];
    for (size_t i = begin; i < end; ++i) {
        const std::string_view candidate = kWords[i].word;
        // The range already settles the first letter, so the comparison starts at the second,
        // after a quick test of the length.
        if (candidate.size() == word.size() &&
            std::equal(candidate.begin() + 1, candidate.end(), word.begin() + 1))
            return &kWords[i];
    }
    return nullptr;
}

} // namespace

bool BeginsAsRtf(std::string_view source)
{
    // substr shortens itself at the end of the source, so a source of fewer than five bytes simply
    // compares unequal.
    return source.substr(0, 5) == "{\\rtf";
}

bool ReadRtf(std::string_view rtfSource, Document &out)
{
    if (!BeginsAsRtf(rtfSource))
        return false;
    Reader reader(rtfSource);
    return reader.Read(out);
}

Document PlainTextDocument(std::string_view cp1253Text)
{
    Document doc;
    const ByteTable &table = ByteTableOf(1253);
    Paragraph para;
    auto finish = [&] {
        doc.blocks.emplace_back(std::move(para));
        para = Paragraph{};
    };
    for (size_t i = 0; i < cp1253Text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp1253Text[i]);
        if (c == '\r' || c == '\n') {
            // CR LF is one break, so the LF is passed over together with its CR; "a\r\n\nb" gives
            // "a", an empty paragraph and "b".
            if (c == '\r' && i + 1 < cp1253Text.size() && cp1253Text[i + 1] == '\n')
                ++i;
            finish();
            continue;
        }
        if (c == 0)
            continue; // text never holds NUL, as in the rich-text reader
        // The run is made with the first character, so an empty line stays a paragraph without
        // runs.
        if (para.runs.empty())
            para.runs.push_back(Run{});
        para.runs.back().text.push_back(table[c]);
    }
    // The text after the last break is a paragraph too, even when it is empty: "" gives one
    // paragraph and "a\r\n" gives two.
    finish();
    return doc;
}

Document LoadDocument(std::string_view source)
{
    Document doc;
    if (ReadRtf(source, doc))
        return doc;
    // Reached when the source does not begin as RTF or breaks a limit; the markup itself then
    // becomes the text.
    return PlainTextDocument(source);
}

std::string PlainTextOfRtf(std::string_view rtfSource)
{
    // Read straight to plain text, without the document model.
    std::string plain;
    if (BeginsAsRtf(rtfSource) && Reader(rtfSource, true).ReadPlain(plain))
        return plain;
    // The fallback goes through the model, so a source taken as text gets the same line ends and
    // NUL rule as in LoadDocument.
    return PlainText(PlainTextDocument(rtfSource));
}

// Both kinds of reader as they stand after the header, plus the header itself for the cases that
// need the whole source. Nothing changes it once the constructor has stored it.
struct ParsedRtfHeader::State
{
    std::string header;
    bool read = false; // false: the header alone is not the beginning of a readable document
    Reader reader{std::string_view()};
    Reader plainReader{std::string_view(), true};
    std::string tail;
};

ParsedRtfHeader::ParsedRtfHeader(std::string_view header)
{
    auto state = std::make_shared<State>();
    state->header.assign(header);
    std::string plainTail;
    // Where reading stops does not depend on the kind of output, so both readers leave the same
    // tail and one copy is enough.
    state->read = BeginsAsRtf(header) && state->reader.ReadHeader(header, state->tail) &&
                  state->plainReader.ReadHeader(header, plainTail);
    state_ = std::move(state);
}

Document ParsedRtfHeader::LoadBody(std::string_view body) const
{
    const State &st = *state_;
    if (!st.read) // the whole source decides (plain text, a header that ends the document, ...)
        return LoadDocument(st.header + std::string(body));
    // Reading changes the reader, so each call works on its own copy; the shared one stays as the
    // header left it for the next body and for other threads.
    Reader reader = st.reader;
    std::string joined;
    if (!st.tail.empty()) {
        // The unfinished end of the header is put before the body to complete its last control
        // sequence. `joined` is declared outside this block because body views it until the
        // reading is done.
        joined.reserve(st.tail.size() + body.size());
        joined.append(st.tail).append(body);
        body = joined;
    }
    Document doc;
    if (reader.ReadRest(body, doc))
        return doc;
    // The stored header already contains the tail, and body may now begin with it, so the tail is
    // cut off again to keep it from appearing twice.
    return PlainTextDocument(st.header + std::string(body.substr(st.tail.size())));
}

std::string ParsedRtfHeader::PlainTextOfBody(std::string_view body) const
{
    const State &st = *state_;
    if (!st.read)
        return PlainTextOfRtf(st.header + std::string(body));
    // The same steps as in LoadBody, starting from the reader that makes only plain text, so no
    // document model is built for the body.
    Reader reader = st.plainReader;
    std::string joined;
    if (!st.tail.empty()) {
        joined.reserve(st.tail.size() + body.size());
        joined.append(st.tail).append(body);
        body = joined;
    }
    std::string plain;
    if (reader.ReadRestPlain(body, plain))
        return plain;
    return PlainText(PlainTextDocument(st.header + std::string(body.substr(st.tail.size()))));
}

} // namespace pelrida::rtf
