// The RTF reader: one scanner (tokens, groups, destinations, font and colour tables, where
// paragraphs, cells and rows end) that feeds either output of ReaderOutputs.h, the document model or
// the plain text.

#include "CodePages.h"
#include "Encoding.h"
#include "ReaderOutputs.h"
#include "RichText.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelrida::rtf {
namespace {

using reader::CharState;
using reader::DocumentOutput;
using reader::Output;
using reader::PlainTextOutput;
using reader::Tables;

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

class Reader
{
public:
    // Reads a whole document (the source begins with "{") into `out`; false when it breaks a
    // reader limit.
    bool Read(std::string_view source, Output &out)
    {
        out_ = &out;
        s_ = source;
        Begin();
        return ReadTokens(false) && Finish();
    }

    // Reads the beginning of a document: every token that what follows cannot change. `tail` gets
    // the rest of `header` (a control word or symbol that could go on past its end). False when
    // the header breaks a reader limit or already ends the document.
    bool ReadHeader(std::string_view header, std::string &tail, Output &out)
    {
        out_ = &out;
        s_ = header;
        Begin();
        const bool read = ReadTokens(true) && !stack_.empty();
        tail.assign(s_.substr(std::min(pos_, s_.size())));
        s_ = {};
        pos_ = 0;
        return read;
    }

    // Goes on from the state that ReadHeader left with the rest of the document (the tail first),
    // into a copy of the output that the header went to.
    bool ReadRest(std::string_view rest, Output &out)
    {
        out_ = &out;
        s_ = rest;
        pos_ = 0;
        out_->Reserve(rest.size());
        return ReadTokens(false) && Finish();
    }

    // The fonts and colours read, for the document; the reader is spent.
    Tables &ReadTables() { return tables_; }

private:
    using Handler = void (*)(Reader &, const WordCall &);

    struct ControlWordEntry
    {
        std::string_view word;
        Handler handler;
        bool beforeSkipping = false;
    };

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

    bool Finish()
    {
        if (!stack_.empty()) {
            DropSurrogate();
            FinishDocument(); // unterminated groups: the document ends with the source
        }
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

    void FlushFontName()
    {
        if (pendingFont_.nameBytes.empty())
            return;
        pendingFont_.name +=
            DecodeCodePage(pendingFont_.nameBytes, CodePageOfFont(pendingFont_.font, tables_.codePage));
        pendingFont_.nameBytes.clear();
    }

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
        const auto at =
            std::lower_bound(tables_.fontIndex.begin(), tables_.fontIndex.end(), pendingFont_.number,
                             [](const std::pair<int, int> &e, int number) { return e.first < number; });
        if (at == tables_.fontIndex.end() || at->first != pendingFont_.number) {
            tables_.fontIndex.insert(at, {pendingFont_.number, static_cast<int>(tables_.fonts.size())});
            tables_.fonts.push_back(pendingFont_.font);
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

    void FinishColor()
    {
        if (colorPending_) {
            tables_.colorIndex.push_back(static_cast<int>(tables_.colors.size()) + 1);
            tables_.colors.push_back(colorValue_);
        } else {
            tables_.colorIndex.push_back(0); // an empty entry is the automatic colour
        }
        colorPending_ = false;
        colorValue_ = Color{};
    }

    // Text and structure.
    int CodePageOfCurrentFont()
    {
        const int number = tables_.FontNumberOf(St().chr);
        if (number != lastFontNumber_ || tables_.codePage != lastDocCodePage_) {
            const int index = tables_.FontIndexOf(number);
            lastCodePage_ = index < 0
                                ? CodePageOfCharset(kDefaultCharset, tables_.codePage)
                                : CodePageOfFont(tables_.fonts[static_cast<size_t>(index)], tables_.codePage);
            lastFontNumber_ = number;
            lastDocCodePage_ = tables_.codePage;
        }
        return lastCodePage_;
    }

    void Flush()
    {
        if (pending_.empty())
            return;
        out_->Text(pending_, CodePageOfCurrentFont(), St().chr, tables_);
        pending_.clear();
    }

    void AppendChar(char32_t c) { out_->Char(c, St().chr, tables_); }

    void FinishParagraph() { out_->FinishParagraph(St().para, St().chr, tables_); }

    void EndParagraph()
    {
        FinishParagraph();
        if (St().inTable) {
            out_->ParagraphToCell();
        } else {
            CommitRow();
            out_->ParagraphToBlocks();
        }
    }

    void EndCell()
    {
        FinishParagraph();
        out_->ParagraphToCell();
        out_->CellToRow(rowEdges_);
    }

    void EndRow()
    {
        if (!out_->ParagraphEmpty() || !out_->CellEmpty())
            EndCell();
        CommitRow();
    }

    // Ends the row being built, also one that a \row never closed.
    void CommitRow()
    {
        if (!out_->CellEmpty())
            out_->CellToRow(rowEdges_);
        if (out_->RowToTable())
            rowEdges_.clear();
    }

    void FinishDocument()
    {
        if (St().dest == Dest::Text)
            Flush();
        FinishParagraph();
        if (St().inTable && !out_->ParagraphEmpty())
            EndCell();
        CommitRow();
        out_->LastParagraph();
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::vector<GroupState> stack_;
    Tables tables_;
    PendingFont pendingFont_;
    size_t fontGroupDepth_ = 0;
    Color colorValue_;
    bool colorPending_ = false;
    std::string pending_;
    int unicodeSkipLeft_ = 0;
    char32_t highSurrogate_ = 0;
    int lastFontNumber_ = INT_MIN + 1;
    int lastDocCodePage_ = 0;
    int lastCodePage_ = 1252;
    std::vector<int> rowEdges_;
    Output *out_ = nullptr; // where the read in progress goes
};

// Every control word the reader knows, sorted by name, with what it does. Words not in the table
// are ignored. The handlers marked true run before the skipping rules: \bin must skip its data
// and \u must start its fallback count in every destination.
const Reader::ControlWordEntry *Reader::FindControlWord(std::string_view word)
{
    constexpr Handler paragraphEnd = [](Reader &r, const WordCall &) {
        r.Content([&r] { r.EndParagraph(); });
    };
    constexpr Handler destinationSkipped = [](Reader &r, const WordCall &) { r.St().dest = Dest::Skip; };
    constexpr Handler underline = [](Reader &r, const WordCall &c) { r.St().chr.underline = c.On(); };
    constexpr Handler fontFamily = [](Reader &r, const WordCall &c) {
        if (r.St().dest == Dest::FontTable)
            r.pendingFont_.font.family = std::string(c.word.substr(1));
    };
    static constexpr ControlWordEntry kWords[] = {
        {"annotation", destinationSkipped},
        {"ansi", [](Reader &r, const WordCall &) { r.tables_.codePage = 1252; }},
        {"ansicpg", [](Reader &r, const WordCall &c) { if (c.hasParam && c.value > 0) r.tables_.codePage = c.value; }},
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
        {"deff", [](Reader &r, const WordCall &c) { if (c.hasParam) r.tables_.defaultFont = c.value; }},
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
        {"mac", [](Reader &r, const WordCall &) { r.tables_.codePage = 10000; }},
        {"nonshppict", destinationSkipped},
        {"objdata", destinationSkipped},
        {"object", destinationSkipped},
        {"operator", destinationSkipped},
        {"page", paragraphEnd},
        {"panose", destinationSkipped},
        {"par", paragraphEnd},
        {"pard", [](Reader &r, const WordCall &) { r.St().para = ParaFormat{}; r.St().inTable = false; }},
        {"pc", [](Reader &r, const WordCall &) { r.tables_.codePage = 437; }},
        {"pca", [](Reader &r, const WordCall &) { r.tables_.codePage = 850; }},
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
    static_assert(
        std::is_sorted(std::begin(kWords), std::end(kWords),
                       [](const ControlWordEntry &a, const ControlWordEntry &b) { return a.word < b.word; }));
    static_assert(std::adjacent_find(std::begin(kWords), std::end(kWords),
                                     [](const ControlWordEntry &a, const ControlWordEntry &b) {
                                         return a.word == b.word;
                                     }) == std::end(kWords));
    // Where the words of each first letter stand in the table, so a lookup compares only those.
    static constexpr auto kLetterRanges = [] {
        std::array<std::pair<std::uint16_t, std::uint16_t>, 26> ranges{};
        for (size_t i = 0; i < std::size(kWords); ++i) {
            auto &range = ranges[static_cast<size_t>(kWords[i].word[0] - 'a')];
            if (range.second == 0)
                range.first = static_cast<std::uint16_t>(i);
            range.second = static_cast<std::uint16_t>(i + 1);
        }
        return ranges;
    }();
    const unsigned char first = static_cast<unsigned char>(word[0]);
    if (first < 'a' || first > 'z')
        return nullptr;
    const auto [begin, end] = kLetterRanges[first - 'a'];
    for (size_t i = begin; i < end; ++i) {
        const std::string_view candidate = kWords[i].word;
        if (candidate.size() == word.size() &&
            std::equal(candidate.begin() + 1, candidate.end(), word.begin() + 1))
            return &kWords[i];
    }
    return nullptr;
}

// A reader with the output it reads into. Copies of one left after a header read the bodies.
template <typename Out> struct ReadState
{
    Reader reader;
    Out out;

    bool Read(std::string_view source) { return reader.Read(source, out); }

    bool ReadHeader(std::string_view header, std::string &tail)
    {
        return reader.ReadHeader(header, tail, out);
    }

    // Reads a body after the header, the header's unread tail first; false when the document breaks
    // a reader limit. `joined` is room for tail and body together.
    bool ReadBody(const std::string &tail, std::string_view body, std::string &joined)
    {
        if (!tail.empty()) {
            joined.clear();
            joined.reserve(tail.size() + body.size());
            joined.append(tail).append(body);
            body = joined;
        }
        return reader.ReadRest(body, out);
    }

    // What the output made of the document read; spent after it.
    auto Take() { return out.Take(reader.ReadTables()); }
};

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
    ReadState<DocumentOutput> state;
    if (!state.Read(rtfSource))
        return false;
    out = state.Take();
    return true;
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
    if (BeginsAsRtf(rtfSource)) {
        ReadState<PlainTextOutput> state; // straight to plain text, without the document model
        if (state.Read(rtfSource))
            return state.Take();
    }
    return PlainText(PlainTextDocument(rtfSource));
}

namespace {

// The document read whole, as the output makes it: what a body read after its header must give.
template <typename Out> auto ReadWhole(std::string_view source)
{
    if constexpr (std::is_same_v<Out, DocumentOutput>)
        return LoadDocument(source);
    else
        return PlainTextOfRtf(source);
}

} // namespace

struct ParsedRtfHeader::State
{
    std::string header;
    bool read = false; // false: the header alone is not the beginning of a readable document
    ReadState<DocumentOutput> document;
    ReadState<PlainTextOutput> plainText;
    std::string tail;

    template <typename Out> const ReadState<Out> &AfterHeader() const
    {
        if constexpr (std::is_same_v<Out, DocumentOutput>)
            return document;
        else
            return plainText;
    }

    // ReadWhole(header + body), the header read once.
    template <typename Out> auto Body(std::string_view body) const
    {
        if (read) {
            ReadState<Out> state = AfterHeader<Out>();
            std::string joined;
            if (state.ReadBody(tail, body, joined))
                return state.Take();
        }
        // The whole source decides: plain text, a header that ends the document, a broken limit.
        return ReadWhole<Out>(header + std::string(body));
    }
};

ParsedRtfHeader::ParsedRtfHeader(std::string_view header)
{
    auto state = std::make_shared<State>();
    state->header.assign(header);
    std::string plainTail;
    state->read = BeginsAsRtf(header) && state->document.ReadHeader(header, state->tail) &&
                  state->plainText.ReadHeader(header, plainTail);
    state_ = std::move(state);
}

Document ParsedRtfHeader::LoadBody(std::string_view body) const
{
    return state_->Body<DocumentOutput>(body);
}

std::string ParsedRtfHeader::PlainTextOfBody(std::string_view body) const
{
    return state_->Body<PlainTextOutput>(body);
}

struct RtfBodyReader::State
{
    ReadState<PlainTextOutput> body;
    std::string joined;
    std::string wholeText;
};

RtfBodyReader::RtfBodyReader(const ParsedRtfHeader &header)
    : header_(header.state_), state_(std::make_unique<State>())
{
}

RtfBodyReader::~RtfBodyReader() = default;

std::string_view RtfBodyReader::PlainTextOfBody(std::string_view body)
{
    const ParsedRtfHeader::State &header = *header_;
    if (header.read) {
        // Assigned, not built: the reader's strings and vectors keep their room from the last body.
        state_->body = header.plainText;
        if (state_->body.ReadBody(header.tail, body, state_->joined))
            return state_->body.out.Written();
    }
    state_->wholeText = ReadWhole<PlainTextOutput>(header.header + std::string(body));
    return state_->wholeText;
}

} // namespace pelrida::rtf
