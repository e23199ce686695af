// The RTF reader: a tokenizer and group-state machine that builds the document model.

#include "CodePages.h"
#include "Encoding.h"
#include "RichText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelrida::rtf {
namespace {

constexpr int kDefaultFont = INT_MIN; // "the document's default font" (\deff), resolved late
constexpr int kMaxUnicodeSkip = 1 << 20;

enum class Dest
{
    Text,
    Skip,
    FontTable,
    ColorTable
};

struct CharState
{
    int fontNumber = kDefaultFont;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int colorNumber = 0;
};

struct GroupState
{
    CharState chr;
    ParaFormat para;
    bool inTable = false;
    int unicodeSkip = 1;
    Dest dest = Dest::Text;
};

struct PendingFont
{
    bool active = false;
    int number = 0;
    Font font;
    std::string nameBytes;
    std::u32string name;
};

// Control words that open a destination whose content is not part of the text.
bool IsSkippedDestination(std::string_view w)
{
    static const std::string_view kNames[] = {"annotation",
                                              "atnauthor",
                                              "atnid",
                                              "atnref",
                                              "atntime",
                                              "atrfend",
                                              "atrfstart",
                                              "author",
                                              "bkmkend",
                                              "bkmkstart",
                                              "buptim",
                                              "colorschememapping",
                                              "comment",
                                              "creatim",
                                              "datastore",
                                              "do",
                                              "doccomm",
                                              "falt",
                                              "fldinst",
                                              "fname",
                                              "footer",
                                              "footerf",
                                              "footerl",
                                              "footerr",
                                              "footnote",
                                              "ftncn",
                                              "ftnsep",
                                              "ftnsepc",
                                              "generator",
                                              "header",
                                              "headerf",
                                              "headerl",
                                              "headerr",
                                              "info",
                                              "keywords",
                                              "latentstyles",
                                              "listoverridetable",
                                              "listtable",
                                              "listtext",
                                              "nonshppict",
                                              "objdata",
                                              "object",
                                              "operator",
                                              "panose",
                                              "pgdsctbl",
                                              "pict",
                                              "pn",
                                              "pntext",
                                              "pntxta",
                                              "pntxtb",
                                              "printim",
                                              "private",
                                              "revtbl",
                                              "revtim",
                                              "rsidtbl",
                                              "rxe",
                                              "shp",
                                              "shpinst",
                                              "sp",
                                              "stylesheet",
                                              "subject",
                                              "tc",
                                              "template",
                                              "themedata",
                                              "title",
                                              "txe",
                                              "upr",
                                              "userprops",
                                              "xe",
                                              "xmlnstbl"};
    return std::binary_search(std::begin(kNames), std::end(kNames), w);
}

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader
{
public:
    explicit Reader(std::string_view source) : s_(source) {}

    bool Read(Document &out)
    {
        stack_.reserve(64);
        // The source begins with "{": the document group.
        pos_ = 1;
        stack_.push_back(GroupState{});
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
                ++pos_;
                ControlSequence();
                break;
            case '\r':
            case '\n':
            case '\0':
                ++pos_;
                break;
            default:
                TextBytes();
                break;
            }
        }
        if (!stack_.empty()) {
            DropSurrogate();
            FinishDocument(); // unterminated groups: the document ends with the source
        }
        out = std::move(doc_);
        return true;
    }

private:
    GroupState &St() { return stack_.back(); }

    bool OpenGroup()
    {
        DropSurrogate();
        if (St().dest == Dest::Text)
            Flush();
        unicodeSkipLeft_ = 0;
        if (stack_.size() >= kMaxGroupDepth)
            return false;
        stack_.push_back(stack_.back());
        return true;
    }

    void CloseGroup()
    {
        unicodeSkipLeft_ = 0;
        DropSurrogate();
        Dest dest = St().dest;
        if (dest == Dest::Text)
            Flush();
        if (stack_.size() == 1) {
            FinishDocument();
            stack_.pop_back();
            return;
        }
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
            for (char c : bytes)
                if (c == ';')
                    FinishColor();
            break;
        case Dest::Skip:
            break;
        }
    }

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
        if (pos_ >= s_.size())
            return;
        unsigned char c = static_cast<unsigned char>(s_[pos_]);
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
        if (pos_ < s_.size() && s_[pos_] == '-' && pos_ + 1 < s_.size() && s_[pos_ + 1] >= '0' &&
            s_[pos_ + 1] <= '9') {
            negative = true;
            ++pos_;
        }
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            hasParam = true;
            if (value < (std::int64_t{1} << 40))
                value = value * 10 + (s_[pos_] - '0');
            ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
        value = std::clamp<std::int64_t>(negative ? -value : value, INT_MIN + 1, INT_MAX);
        ControlWord(word, hasParam, static_cast<int>(value));
    }

    void ControlSymbol(unsigned char c)
    {
        switch (c) {
        case '\'': {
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
            St().dest = Dest::Skip;
            return;
        case '\r':
        case '\n':
            Content([this] { EndParagraph(); });
            return;
        case '~':
            Char(U'\u00A0');
            return;
        case '_':
            Char(U'-');
            return;
        default: // \- (optional hyphen), \: , \| and unknown symbols
            if (unicodeSkipLeft_ > 0)
                --unicodeSkipLeft_;
            return;
        }
    }

    // A control word that produces content in the text destination.
    template <typename F> void Content(F action)
    {
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        if (St().dest != Dest::Text)
            return;
        DropSurrogate();
        Flush();
        action();
    }

    // A high surrogate that no low surrogate follows stands for an unknown character.
    void DropSurrogate()
    {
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

    void PutChar(char32_t ch)
    {
        if (St().dest == Dest::Text) {
            Flush();
            AppendChar(ch);
        } else if (St().dest == Dest::FontTable && pendingFont_.active) {
            FlushFontName();
            pendingFont_.name.push_back(ch);
        }
    }

    void ControlWord(std::string_view w, bool hasParam, int n)
    {
        if (w == "bin") {
            // Binary data: never text, skipped whole (bounded by the source).
            size_t len = hasParam && n > 0 ? static_cast<size_t>(n) : 0;
            pos_ += std::min(len, s_.size() - pos_);
            if (unicodeSkipLeft_ > 0)
                --unicodeSkipLeft_;
            return;
        }
        if (w == "u") {
            UnicodeChar(n);
            return;
        }
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        GroupState &st = St();
        if (st.dest == Dest::Skip)
            return;
        if (st.dest == Dest::Text)
            Flush();
        const int param = hasParam ? n : 1;
        switch (w[0]) {
        case 'a':
            if (w == "ansicpg" && hasParam && n > 0)
                codePage_ = n;
            else if (w == "ansi")
                codePage_ = 1252;
            return;
        case 'b':
            if (w == "b")
                st.chr.bold = param != 0;
            else if (w == "bullet")
                Char(U'\u2022');
            else if (w == "blue")
                colorValue_.blue = static_cast<std::uint8_t>(std::clamp(n, 0, 255)), colorPending_ = true;
            return;
        case 'c':
            if (w == "cf")
                st.chr.colorNumber = std::max(0, n);
            else if (w == "cell")
                Content([this] { EndCell(); });
            else if (w == "cellx")
                rowEdges_.push_back(n);
            else if (w == "colortbl")
                EnterColorTable();
            return;
        case 'd':
            if (w == "deff" && hasParam)
                defaultFont_ = n;
            return;
        case 'e':
            if (w == "emdash")
                Char(U'\u2014');
            else if (w == "endash")
                Char(U'\u2013');
            else if (w == "emspace")
                Char(U'\u2003');
            else if (w == "enspace")
                Char(U'\u2002');
            return;
        case 'f':
            FWord(w, hasParam, n);
            return;
        case 'i':
            if (w == "i")
                st.chr.italic = param != 0;
            else if (w == "intbl")
                st.inTable = true;
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        case 'l':
            if (w == "line")
                Content([this] { AppendChar(kLineBreakChar); });
            else if (w == "li")
                st.para.leftIndent = n;
            else if (w == "ldblquote")
                Char(U'\u201C');
            else if (w == "lquote")
                Char(U'\u2018');
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        case 'm':
            if (w == "mac")
                codePage_ = 10000;
            return;
        case 'p':
            if (w == "par")
                Content([this] { EndParagraph(); });
            else if (w == "pard") {
                st.para = ParaFormat{};
                st.inTable = false;
            } else if (w == "plain")
                st.chr = CharState{};
            else if (w == "pc")
                codePage_ = 437;
            else if (w == "pca")
                codePage_ = 850;
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        case 'q':
            if (w == "ql")
                st.para.alignment = Alignment::Left;
            else if (w == "qc")
                st.para.alignment = Alignment::Center;
            else if (w == "qr")
                st.para.alignment = Alignment::Right;
            else if (w == "qj")
                st.para.alignment = Alignment::Justify;
            return;
        case 'r':
            if (w == "ri")
                st.para.rightIndent = n;
            else if (w == "row")
                Content([this] { EndRow(); });
            else if (w == "rquote")
                Char(U'\u2019');
            else if (w == "rdblquote")
                Char(U'\u201D');
            else if (w == "red")
                colorValue_.red = static_cast<std::uint8_t>(std::clamp(n, 0, 255)), colorPending_ = true;
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        case 's':
            if (w == "sb")
                st.para.spaceBefore = n;
            else if (w == "sa")
                st.para.spaceAfter = n;
            else if (w == "sl")
                st.para.lineSpacing = n;
            else if (w == "sect")
                Content([this] { EndParagraph(); });
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        case 't':
            if (w == "tab")
                Char(kTabChar);
            else if (w == "trowd")
                rowEdges_.clear();
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        case 'u':
            if (w == "uc")
                st.unicodeSkip = std::clamp(n, 0, kMaxUnicodeSkip);
            else if (w == "ul")
                st.chr.underline = param != 0;
            else if (w == "ulnone")
                st.chr.underline = false;
            else if (w.size() > 2 && w.substr(0, 2) == "ul" && w != "ulc")
                st.chr.underline = param != 0; // dotted, double, word, wave, ... underlines
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        case 'g':
            if (w == "green")
                colorValue_.green = static_cast<std::uint8_t>(std::clamp(n, 0, 255)), colorPending_ = true;
            else if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        default:
            if (IsSkippedDestination(w))
                st.dest = Dest::Skip;
            return;
        }
    }

    void FWord(std::string_view w, bool hasParam, int n)
    {
        GroupState &st = St();
        if (st.dest == Dest::FontTable) {
            if (w == "f") {
                FinishFont();
                pendingFont_ = PendingFont{};
                pendingFont_.active = true;
                pendingFont_.number = n;
                fontGroupDepth_ = stack_.size();
            } else if (w == "fcharset") {
                FlushFontName();
                pendingFont_.font.charset = n;
            } else if (w == "fprq") {
                pendingFont_.font.pitch = n;
            } else if (w == "fnil" || w == "froman" || w == "fswiss" || w == "fmodern" || w == "fscript" ||
                       w == "fdecor" || w == "ftech" || w == "fbidi") {
                pendingFont_.font.family = std::string(w.substr(1));
            } else if (IsSkippedDestination(w)) {
                st.dest = Dest::Skip;
            }
            return;
        }
        if (w == "f")
            st.chr.fontNumber = hasParam ? n : 0;
        else if (w == "fs")
            st.chr.halfPoints = hasParam && n > 0 ? std::min(n, 3276) : 24;
        else if (w == "fi")
            st.para.firstIndent = n;
        else if (w == "fonttbl")
            st.dest = Dest::FontTable;
        else if (IsSkippedDestination(w))
            st.dest = Dest::Skip;
    }

    void UnicodeChar(int n)
    {
        if (unicodeSkipLeft_ > 0) {
            --unicodeSkipLeft_;
            return;
        }
        char32_t ch = n < 0 ? static_cast<char32_t>(n + 65536) : static_cast<char32_t>(n);
        if (n < -32768 || ch > 0x10FFFF)
            ch = U'\uFFFD';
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
        int cp = CodePageOfCharset(pendingFont_.font.charset, codePage_);
        pendingFont_.name += DecodeCodePage(pendingFont_.nameBytes, cp);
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
        if (fontIndex_.find(pendingFont_.number) == fontIndex_.end()) {
            fontIndex_[pendingFont_.number] = static_cast<int>(doc_.fonts.size());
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

    // Text and structure.
    CharFormat Resolve(const CharState &c)
    {
        CharFormat f;
        int number = c.fontNumber == kDefaultFont ? defaultFont_ : c.fontNumber;
        auto it = fontIndex_.find(number);
        f.font = it == fontIndex_.end() ? -1 : it->second;
        f.halfPoints = c.halfPoints;
        f.bold = c.bold;
        f.italic = c.italic;
        f.underline = c.underline;
        f.color = c.colorNumber >= 0 && c.colorNumber < static_cast<int>(colorIndex_.size())
                      ? colorIndex_[static_cast<size_t>(c.colorNumber)]
                      : 0;
        return f;
    }

    int CodePageOfCurrentFont()
    {
        int number = St().chr.fontNumber == kDefaultFont ? defaultFont_ : St().chr.fontNumber;
        if (number != lastFontNumber_ || codePage_ != lastDocCodePage_) {
            auto it = fontIndex_.find(number);
            int charset = it == fontIndex_.end() ? kDefaultCharset
                                                 : doc_.fonts[static_cast<size_t>(it->second)].charset;
            lastCodePage_ = CodePageOfCharset(charset, codePage_);
            lastFontNumber_ = number;
            lastDocCodePage_ = codePage_;
        }
        return lastCodePage_;
    }

    std::u32string &RunText()
    {
        CharFormat f = Resolve(St().chr);
        if (cur_.runs.empty() || !(cur_.runs.back().format == f))
            cur_.runs.push_back(Run{f, {}});
        return cur_.runs.back().text;
    }

    void Flush()
    {
        if (pending_.empty())
            return;
        int cp = CodePageOfCurrentFont();
        std::u32string &text = RunText();
        if (IsDoubleByteCodePage(cp)) {
            text += DecodeCodePage(pending_, cp);
        } else {
            if (cp != tableCodePage_) {
                table_ = &ByteTableOf(cp);
                tableCodePage_ = cp;
            }
            const ByteTable &table = *table_;
            size_t old = text.size();
            text.resize(old + pending_.size());
            char32_t *out = text.data() + old;
            for (unsigned char b : pending_)
                *out++ = table[b];
        }
        pending_.clear();
    }

    void AppendChar(char32_t c) { RunText().push_back(c); }

    void FinishParagraph(Paragraph &p)
    {
        p.format = St().para;
        p.endFormat = Resolve(St().chr);
        // Drop runs that hold no text (a format change with nothing written under it).
        std::erase_if(p.runs, [](const Run &r) { return r.text.empty(); });
    }

    void EndParagraph()
    {
        FinishParagraph(cur_);
        if (St().inTable) {
            cellParagraphs_.push_back(std::move(cur_));
        } else {
            CommitRow();
            tableOpen_ = false;
            doc_.blocks.emplace_back(std::move(cur_));
        }
        cur_ = Paragraph{};
    }

    void EndCell()
    {
        FinishParagraph(cur_);
        cellParagraphs_.push_back(std::move(cur_));
        cur_ = Paragraph{};
        TableCell cell;
        size_t index = row_.cells.size();
        cell.rightEdge = index < rowEdges_.size() ? rowEdges_[index] : 0;
        cell.paragraphs = std::move(cellParagraphs_);
        cellParagraphs_.clear();
        row_.cells.push_back(std::move(cell));
    }

    void EndRow()
    {
        if (!cur_.IsEmpty() || !cellParagraphs_.empty())
            EndCell();
        CommitRow();
    }

    // Ends the row being built, also one that a \row never closed.
    void CommitRow()
    {
        if (!cellParagraphs_.empty()) {
            TableCell cell;
            size_t index = row_.cells.size();
            cell.rightEdge = index < rowEdges_.size() ? rowEdges_[index] : 0;
            cell.paragraphs = std::move(cellParagraphs_);
            cellParagraphs_.clear();
            row_.cells.push_back(std::move(cell));
        }
        if (row_.cells.empty())
            return;
        if (!tableOpen_ || doc_.blocks.empty() || !std::holds_alternative<Table>(doc_.blocks.back()))
            doc_.blocks.emplace_back(Table{});
        std::get<Table>(doc_.blocks.back()).rows.push_back(std::move(row_));
        row_ = TableRow{};
        rowEdges_.clear();
        tableOpen_ = true;
    }

    void FinishDocument()
    {
        if (St().dest == Dest::Text)
            Flush();
        FinishParagraph(cur_);
        if (St().inTable && !cur_.IsEmpty()) {
            EndCell();
        }
        CommitRow();
        // The paragraph mark that ends the document is not part of it: an empty last paragraph
        // after another block is dropped.
        if (!cur_.IsEmpty() || doc_.blocks.empty())
            doc_.blocks.emplace_back(std::move(cur_));
        cur_ = Paragraph{};
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::vector<GroupState> stack_;
    Document doc_;
    int codePage_ = 1252;
    int defaultFont_ = 0;
    std::unordered_map<int, int> fontIndex_;
    PendingFont pendingFont_;
    size_t fontGroupDepth_ = 0;
    std::vector<int> colorIndex_;
    Color colorValue_;
    bool colorPending_ = false;
    std::string pending_;
    int unicodeSkipLeft_ = 0;
    char32_t highSurrogate_ = 0;
    int lastFontNumber_ = INT_MIN + 1;
    int lastDocCodePage_ = 0;
    int lastCodePage_ = 1252;
    const ByteTable *table_ = nullptr;
    int tableCodePage_ = 0;
    Paragraph cur_;
    std::vector<Paragraph> cellParagraphs_;
    TableRow row_;
    std::vector<int> rowEdges_;
    bool tableOpen_ = false;
};

} // namespace

bool BeginsAsRtf(std::string_view source)
{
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
            if (c == '\r' && i + 1 < cp1253Text.size() && cp1253Text[i + 1] == '\n')
                ++i;
            finish();
            continue;
        }
        if (c == 0)
            continue; // text never holds NUL, as in the rich-text reader
        if (para.runs.empty())
            para.runs.push_back(Run{});
        para.runs.back().text.push_back(table[c]);
    }
    finish();
    return doc;
}

Document LoadDocument(std::string_view source)
{
    Document doc;
    if (ReadRtf(source, doc))
        return doc;
    return PlainTextDocument(source);
}

std::string PlainTextOfRtf(std::string_view rtfSource)
{
    return PlainText(LoadDocument(rtfSource));
}

} // namespace pelrida::rtf
