/*
 * Turns the authoring text into the index and description files, and scrambled indexes into letter
 * tables. buildZizedarText works purely in memory: it gathers lines into entries, has buildEntry
 * cut each one apart, and then lays out both indexes from the collected entries. BuildZizedarFiles
 * puts the result on disk, and the two scramble routines read those files back, so they have to
 * run after it, as RunDataBuild does. computeLetterRanges starts from the scrambled indexes, and
 * letterRangesSource prints its tables as C++. Entry numbers, body offsets and line numbers tie
 * the files together, so a change in how one is counted must be made on the reading side too.
 */
#include "DataBuild.h"

#include "ComparisonKeys.h"
#include "DataFiles.h"
#include "Scramblers.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace pelrida {

namespace {

// Each shorter opening marker is also a part of the longer ones, so they must be searched for from
// longest to shortest, each search beginning behind the previous match.
constexpr std::string_view EntryStart = "[[[[";
constexpr std::string_view GreekStart = "[[[";
constexpr std::string_view BodyStart = "[[";
constexpr std::string_view EntryEnd = "]]]]";
constexpr std::string_view CrLf = "\r\n";

[[noreturn]] void fail(const std::string &message)
{
    throw DataBuildError(message);
}

[[noreturn]] void failAtLine(std::size_t lineNo, const std::string &message)
{
    fail("line " + std::to_string(lineNo) + ": " + message);
}

std::string readSource(const std::string &path)
{
    auto content = readWholeFile(path);
    if (!content)
        fail("cannot read " + path);
    // The dereferenced optional is not a plain local variable, so without the move the whole file
    // content would be copied.
    return std::move(*content);
}

void writeFile(const std::string &path, std::string_view content)
{
    // Binary mode keeps the CR LF pairs and every byte offset exactly as built; text mode on
    // Windows would write an extra CR.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f)
        fail("cannot create " + path);
    const bool written = std::fwrite(content.data(), 1, content.size(), f.get()) == content.size();
    // Buffered data may reach the disk only on closing, so the result of fclose counts as well.
    // release() takes the handle from the pointer first, otherwise it would be closed twice.
    const bool closed = std::fclose(f.release()) == 0;
    if (!written || !closed)
        fail("cannot write " + path);
}

// The part of s after the first occurrence of marker; nothing when s does not hold it.
std::optional<std::string_view> after(std::string_view s, std::string_view marker)
{
    const auto at = s.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    // A marker at the very end of s gives an empty view, which is different from the "nothing" of
    // a missing marker.
    return s.substr(at + marker.size());
}

std::string hexByte(unsigned char c)
{
    // The high four bits pick the first digit and the low four the second: 0xAB gives digits[10]
    // and digits[11], "0xAB".
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

// Every byte must lie in the band that the description scrambler restores exactly.
void checkDescriptionBytes(std::size_t lineNo, std::string_view what, std::string_view bytes)
{
    for (const char c : bytes) {
        if (!inZizedarBand(static_cast<unsigned char>(c)))
            failAtLine(lineNo, std::string(what) + " holds the byte " +
                                   hexByte(static_cast<unsigned char>(c)) +
                                   ", which the description file cannot hold (write it as an RTF escape)");
    }
}

// An index line is read back line by line, so a headword may hold no control character.
void checkHeadwordBytes(std::size_t lineNo, std::string_view what, std::string_view headword)
{
    for (const char c : headword) {
        // The cast matters: where char is signed, a Greek byte such as 0xC1 is negative and would
        // be reported as a control character.
        if (static_cast<unsigned char>(c) < 0x20)
            failAtLine(lineNo, std::string(what) + " \"" + std::string(headword) +
                                   "\" holds the control character " +
                                   hexByte(static_cast<unsigned char>(c)));
    }
}

// The Greek headwords of the Greek part: separated by ";", each trimmed, empty ones left out.
std::vector<std::string> splitGreekHeadwords(std::string_view part)
{
    std::vector<std::string> headwords;
    while (true) {
        const auto semicolon = part.find(';');
        // Without a further semicolon the position is npos, and substr then takes all that is
        // left. "a; ;b" gives the pieces "a", "" and "b", hence two headwords.
        const std::string_view piece = trimBlanks(part.substr(0, semicolon));
        if (!piece.empty())
            headwords.emplace_back(piece.substr(0, GreekHeadwordWidth));
        if (semicolon == std::string_view::npos)
            break;
        part.remove_prefix(semicolon + 1);
    }
    return headwords;
}

// One complete entry E (its lines joined) that started on line lineNo.
BuildEntry buildEntry(std::size_t lineNo, std::string_view header, std::string_view entryText,
                      const PlainTextFunction &plainText, std::string &bodyText)
{
    // Body: after "[[[[", after "[[[", after "[[", before "]]]]".
    const auto afterEntry = after(entryText, EntryStart);
    // The search goes on behind "[[[[", since "[[[" would otherwise match inside it.
    // "[[[[a[[[b[[c]]]]" is reduced to "a[[[b[[c]]]]", then "b[[c]]]]", then "c]]]]", which leaves
    // the body "c".
    const auto afterGreek = afterEntry ? after(*afterEntry, GreekStart) : std::nullopt;
    const auto afterBody = afterGreek ? after(*afterGreek, BodyStart) : std::nullopt;
    if (!afterGreek)
        failAtLine(lineNo, "the entry lacks \"[[[\" after its English headword");
    if (!afterBody)
        failAtLine(lineNo, "the entry lacks \"[[\" after its Greek headword");
    const auto end = afterBody->find(EntryEnd);
    if (end == std::string_view::npos)
        failAtLine(lineNo, "the entry lacks \"]]]]\" after its description");
    std::string_view body = afterBody->substr(0, end);
    // At most one of these cases applies, and only once: a body that starts with a blank and then
    // ".\" loses the blank and keeps the ".\".
    if (body.empty())
        body = " ";
    else if (isBlank(body.front()))
        body.remove_prefix(1);
    else if (body.substr(0, 2) == ".\\")
        body.remove_prefix(2);
    // A body of one blank, or of just ".\", would become empty; a body is at least one byte long.
    bodyText = body.empty() ? std::string(" ") : std::string(body);
    // This limit also makes the cast of the length to 16 bits further down lossless, as 31000 is
    // below 65535.
    if (bodyText.size() > MaxBodyLength)
        failAtLine(lineNo, "the description is " + std::to_string(bodyText.size()) + " bytes long; at most " +
                               std::to_string(MaxBodyLength) + " are allowed");
    checkDescriptionBytes(lineNo, "the description", bodyText);

    // Headwords from the plain text of the header and the entry as one document.
    std::string document = "{";
    // The header is stored without its first "{", so the brace is supplied here and closed after
    // the entry. Each entry thus becomes a complete RTF document of its own.
    document += header;
    document += CrLf;
    document += trimLeadingBlanks(entryText);
    document += "}";
    const std::string plain = plainText(document);
    const std::string_view p = trimLeadingBlanks(plain);
    // Plain text that still begins with "{\rtf" shows that the converter handed the markup back as
    // ordinary characters; headwords cut from it would contain RTF code.
    if (p.substr(0, 5) == "{\\rtf")
        failAtLine(lineNo, "the entry is not read as rich text");
    // The markers are looked for a second time, now in the converted text, because headwords are
    // stored as plain characters while the body keeps its RTF form.
    const auto plainEnglish = after(p, EntryStart);
    if (!plainEnglish)
        failAtLine(lineNo, "the plain text of the entry lacks \"[[[[\"");
    const auto greekAt = plainEnglish->find(GreekStart);
    if (greekAt == std::string_view::npos)
        failAtLine(lineNo, "the plain text of the entry lacks \"[[[\"");
    const std::string_view plainGreek = plainEnglish->substr(greekAt + GreekStart.size());
    const auto bodyAt = plainGreek.find(BodyStart);
    if (bodyAt == std::string_view::npos)
        failAtLine(lineNo, "the plain text of the entry lacks \"[[\"");

    BuildEntry entry;
    // Trimming comes before cutting, so leading blanks do not use up the column width. The
    // assignment copies the characters, which is needed because the views point into plain, and
    // that ends with this function.
    entry.Headword = trimBlanks(plainEnglish->substr(0, greekAt)).substr(0, EnglishHeadwordWidth);
    checkHeadwordBytes(lineNo, "the English headword", entry.Headword);
    // An empty Greek part is no error; the entry then simply adds no line to the Greek index.
    entry.GreekHeadwords = splitGreekHeadwords(plainGreek.substr(0, bodyAt));
    for (const auto &greek : entry.GreekHeadwords)
        checkHeadwordBytes(lineNo, "the Greek headword", greek);
    entry.Length = static_cast<std::uint16_t>(bodyText.size());
    return entry;
}

} // namespace

// Reads the source line by line with at most one entry open at a time. Descriptions and offsets
// grow during this pass; the indexes are made afterwards, when all entries are known. The first
// error ends the build with an exception.
ZizedarBuild buildZizedarText(std::string_view source, const PlainTextFunction &plainText)
{
    TextLineReader reader(source);
    std::string_view header;
    if (!reader.next(header))
        fail("the authoring text is empty; its first line must be the 603-character RTF header");
    // Offsets are counted from the constant FirstBodyOffset, which is only right while the header
    // has this fixed length.
    if (header.size() != RtfHeaderLength)
        failAtLine(1, "the RTF header is " + std::to_string(header.size()) +
                          " characters long; the description file needs exactly " +
                          std::to_string(RtfHeaderLength));
    checkDescriptionBytes(1, "the RTF header", header);

    ZizedarBuild build;
    build.Zizedar.reserve(source.size() + 2);
    build.Zizedar += header;
    build.Zizedar += CrLf;
    // Kept in 64 bits so that the sum can pass the column limit and be compared with it before it
    // is narrowed to 32 bits.
    std::int64_t offset = FirstBodyOffset;

    std::string entryText;
    std::string body;
    std::size_t entryLine = 0; // line on which the open entry started; 0 when none is open
    std::size_t lineNo = 1;
    std::string_view line;
    while (reader.next(line)) {
        ++lineNo;
        const bool starts = line.find(EntryStart) != std::string_view::npos;
        if (starts) {
            // An entry must be closed before the next line holding "[[[[", so the end of one entry
            // and the start of another cannot share a line.
            if (entryLine != 0)
                failAtLine(entryLine, "the entry that starts here lacks \"]]]]\" before the next entry");
            entryLine = lineNo;
            entryText.assign(line);
        } else if (entryLine != 0) {
            // Lines are joined with nothing between them, so a space wanted at a line break must
            // be present in one of the two lines. Lines outside an entry are passed over.
            entryText += line;
        }
        // A line that opened an entry is tested too, so an entry may stand complete on a single
        // line.
        if (line.find(EntryEnd) == std::string_view::npos)
            continue;
        if (entryLine == 0)
            failAtLine(lineNo, "\"]]]]\" ends an entry that no \"[[[[\" started");
        // Tested before the entry is built, which keeps Number within 1 to 25000 and so within 16
        // bits.
        if (build.Entries.size() == static_cast<std::size_t>(MaxBuildEntries))
            failAtLine(entryLine, "more than " + std::to_string(MaxBuildEntries) + " entries");

        BuildEntry entry = buildEntry(entryLine, header, entryText, plainText, body);
        if (offset > MaxOffsetColumn)
            failAtLine(entryLine, "the description file grows beyond the 8-digit offset column");
        entry.Number = static_cast<std::uint16_t>(build.Entries.size() + 1);
        entry.Offset = static_cast<std::int32_t>(offset);
        // The 2 stands for the CR LF written after the body: a 10-byte body moves the next offset
        // on by 12. It must stay in step with the two appends below.
        offset += static_cast<std::int64_t>(body.size()) + 2;
        build.Zizedar += body;
        build.Zizedar += CrLf;
        build.Entries.push_back(std::move(entry));
        entryLine = 0;
        entryText.clear();
    }
    if (entryLine != 0)
        failAtLine(entryLine,
                   "the entry that starts here lacks \"]]]]\" before the end of the authoring text");

    build.EnglishIndex.reserve(build.Entries.size() * (EnglishIndexLineLength + 2));
    // One sortable line of the Greek index. The key is computed once here instead of in every
    // comparison of the sort.
    struct GreekLine
    {
        std::string Key;
        std::uint16_t Id;
        // Points into build.Entries, so that vector and its headwords must not change until the
        // Greek index is written.
        const std::string *Headword;
    };
    std::vector<GreekLine> greekLines;
    for (const BuildEntry &entry : build.Entries) {
        // English lines keep the order of the authoring text; nothing sorts them here.
        build.EnglishIndex +=
            formatEnglishIndexLine(entry.Number, entry.Headword, entry.Offset, entry.Length);
        build.EnglishIndex += CrLf;
        for (const std::string &greek : entry.GreekHeadwords)
            greekLines.push_back({GreekSearchKey(greek, 1), entry.Number, &greek});
    }
    if (greekLines.size() > static_cast<std::size_t>(MaxGreekHeadwords))
        fail("the authoring text holds " + std::to_string(greekLines.size()) + " Greek headwords; at most " +
             std::to_string(MaxGreekHeadwords) + " can be loaded");
    // Headwords with equal keys, such as those differing only in accents, keep their order from
    // the authoring text, so the same source gives the same file. Keys compare byte by byte as
    // unsigned values.
    std::stable_sort(greekLines.begin(), greekLines.end(),
                     [](const GreekLine &a, const GreekLine &b) { return a.Key < b.Key; });
    build.GreekIndex.reserve(greekLines.size() * (GreekIndexLineLength + 2));
    for (const GreekLine &greek : greekLines) {
        build.GreekIndex += formatGreekIndexLine(greek.Id, *greek.Headword);
        build.GreekIndex += CrLf;
    }
    return build;
}

void BuildZizedarFiles(const std::string &SourceFile, const std::string &IndexFile,
                       const std::string &ZizedarFile, const std::string &GreekIndexFile,
                       const PlainTextFunction &plainText, const MessageFunction &showMessage)
{
    const std::string source = readSource(SourceFile);
    ZizedarBuild build;
    try {
        // The build is finished in memory before any file is opened for writing, so an error in
        // the authoring text leaves the files of an earlier build as they were.
        build = buildZizedarText(source, plainText);
    } catch (const DataBuildError &e) {
        fail(SourceFile + ", " + e.what());
    }
    writeFile(IndexFile, build.EnglishIndex);
    writeFile(ZizedarFile, build.Zizedar);
    writeFile(GreekIndexFile, build.GreekIndex);
    // Calling an empty std::function would throw, so a caller may pass none to get no message.
    if (showMessage)
        showMessage("ok");
}

void ScrambleIndexFile(const std::string &Source, const std::string &Dest)
{
    const std::string source = readSource(Source);
    std::string out;
    out.reserve(source.size() + source.size() / 64 + 2);
    TextLineReader reader(source);
    std::string_view line;
    std::int32_t lineNo = 0;
    while (reader.next(line)) {
        ++lineNo;
        const std::string scrambled = ScrambleIndexLine(lineNo, line);
        // The result must still be one text line of the same length. A CR or LF in it would split
        // the line on reading and shift the number, and thus the unscrambling, of every line after
        // it. The explicit length 4 is needed because the set contains a zero byte.
        if (scrambled.size() != line.size() ||
            scrambled.find_first_of(std::string_view("\r\n\x1A\0", 4)) != std::string::npos)
            fail(Source + ", line " + std::to_string(lineNo) +
                 ": the line holds a character that cannot be scrambled into a text line");
        out += scrambled;
        out += CrLf;
    }
    writeFile(Dest, out);
}

void ScrambleZizedarFile(const std::string &Source, const std::string &Dest,
                         const MessageFunction &showMessage)
{
    const std::string source = readSource(Source);
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Covers the whole file, header and line ends included, before anything is written. The
        // reported position counts from 1.
        if (!inZizedarBand(static_cast<unsigned char>(source[i])))
            fail(Source + ", byte " + std::to_string(i + 1) + ": " +
                 hexByte(static_cast<unsigned char>(source[i])) +
                 " lies outside the bytes that the description file can hold");
    }
    writeFile(Dest, ScrambleZizedarText(1, source));
    if (showMessage)
        showMessage("ok");
}

void RunDataBuild(const std::string &SourceFile, const std::string &Folder,
                  const PlainTextFunction &plainText, const MessageFunction &showMessage,
                  const PathResolver &resolve)
{
    // An empty resolver means that paths are used as given.
    const auto resolved = [&resolve](std::string path) { return resolve ? resolve(path) : path; };
    // Joins Folder and name with exactly one added slash where needed: "x" and "x/" both give
    // "x/data/...". An empty Folder leaves the name relative. SourceFile is not joined to Folder.
    const auto in = [&Folder, &resolved](std::string_view name) {
        std::string path = Folder;
        if (!path.empty() && path.back() != '/')
            path += '/';
        return resolved(path += name);
    };
    // The work files must be complete before the steps below, which read them from disk. A
    // developer sees "ok" twice, once here and once after the last step.
    BuildZizedarFiles(resolved(SourceFile), in(EnglishIndexWorkFileName), in(ZizedarWorkFileName),
                      in(GreekIndexWorkFileName), plainText, showMessage);
    ScrambleIndexFile(in(EnglishIndexWorkFileName), in(EnglishIndexFileName));
    ScrambleIndexFile(in(GreekIndexWorkFileName), in(GreekIndexFileName));
    ScrambleZizedarFile(in(ZizedarWorkFileName), in(ZizedarFileName), showMessage);
}

void CheckCharacterRange(const std::string &File, const MessageFunction &showMessage)
{
    const std::string content = readSource(File);
    // With these starting values an empty file shows "200  -  0", and a file whose bytes all lie
    // above 200 still shows 200 as the lowest.
    int lowest = 200;
    int highest = 0;
    TextLineReader reader(content);
    std::string_view line;
    while (reader.next(line)) {
        for (const char c : line) {
            const int code = static_cast<unsigned char>(c);
            highest = std::max(highest, code);
            lowest = std::min(lowest, code);
        }
    }
    if (showMessage)
        showMessage(std::to_string(lowest) + "  -  " + std::to_string(highest));
}

char englishHeadwordLetter(std::string_view Headword, std::uint8_t MatchStart)
{
    const std::string_view h = trimLeadingBlanks(Headword);
    // Columns count from 1 after the leading blanks are gone: "to abandon" with MatchStart 4 reads
    // index 3, the "a".
    const std::size_t column = MatchStart == 0 ? 1 : MatchStart;
    if (column > h.size())
        return '\0';
    const char c = h[column - 1];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char greekHeadwordLetter(std::string_view Headword)
{
    // The key has already folded case and accents and dropped leading digits, so "12Άλφα" gives
    // "α". A headword of Latin letters alone has an empty key.
    const std::string key = GreekSearchKey(trimLeadingBlanks(Headword), 1);
    return key.empty() ? '\0' : key.front();
}

namespace {

template <std::size_t N>
void noteLetter(std::array<TLetterRange, N> &ranges, std::array<bool, N> &seen, int index, int lineNo)
{
    // Headwords that begin with no letter of the table arrive with an index outside it and are
    // left out of the ranges.
    if (index < 0 || index >= static_cast<int>(N))
        return;
    auto &range = ranges[static_cast<std::size_t>(index)];
    const auto line = static_cast<std::uint16_t>(lineNo);
    // The first hit must overwrite the default range. Taking the minimum against its First of 1
    // would keep First at 1 for good.
    if (!seen[static_cast<std::size_t>(index)]) {
        seen[static_cast<std::size_t>(index)] = true;
        range.First = line;
        range.Last = line;
    } else {
        range.First = std::min(range.First, line);
        range.Last = std::max(range.Last, line);
    }
}

} // namespace

LetterRangeTables computeLetterRanges(const std::string &EnglishIndexFile, const std::string &GreekIndexFile)
{
    LetterRangeTables tables;
    std::array<bool, EnglishLetterCount> englishSeen{};
    std::array<bool, GreekLetterCount> greekSeen{};

    const std::string english = readSource(EnglishIndexFile);
    TextLineReader englishLines(english);
    std::string_view line;
    while (englishLines.next(line)) {
        // The counter is raised before use because it is also the 1-based number the line was
        // scrambled with.
        ++tables.EnglishLines;
        // noteLetter narrows line numbers to 16 bits, so a larger one must be stopped here or it
        // would wrap round to a small number.
        if (tables.EnglishLines > 0xFFFF)
            fail(EnglishIndexFile + ": more lines than a letter table can count");
        const std::string restored = UnscrambleIndexLine(tables.EnglishLines, line);
        EnglishIndexLine fields;
        if (!parseEnglishIndexLine(restored, fields))
            fail(EnglishIndexFile + ", line " + std::to_string(tables.EnglishLines) +
                 ": not an English index line");
        const char letter = englishHeadwordLetter(fields.Headword, fields.MatchStart);
        // "c" gives index 2. A digit such as "3" gives 51 - 97 = -46, and a missing letter gives
        // -97; noteLetter ignores both.
        noteLetter(tables.English, englishSeen, letter - 'a', tables.EnglishLines);
    }

    const std::string greek = readSource(GreekIndexFile);
    TextLineReader greekLines(greek);
    while (greekLines.next(line)) {
        ++tables.GreekLines;
        if (tables.GreekLines > 0xFFFF)
            fail(GreekIndexFile + ": more lines than a letter table can count");
        const std::string restored = UnscrambleIndexLine(tables.GreekLines, line);
        GreekIndexLine fields;
        if (!parseGreekIndexLine(restored, fields))
            fail(GreekIndexFile + ", line " + std::to_string(tables.GreekLines) + ": not a Greek index line");
        // Without the cast to unsigned char a Greek byte such as 0xE1 would be -31 where char is
        // signed, and its index would fall outside the table.
        const auto letter = static_cast<unsigned char>(greekHeadwordLetter(fields.Headword));
        noteLetter(tables.Greek, greekSeen, static_cast<int>(letter) - GreekFirstLetter, tables.GreekLines);
    }
    return tables;
}

std::string letterRangesSource(const LetterRangeTables &tables)
{
    std::string out;
    out += "// Generated by pelmaro-databuild from the shipped index files (" +
           std::to_string(tables.EnglishLines) + " English lines,\n// " + std::to_string(tables.GreekLines) +
           " Greek lines). Regenerate it after every change of the authoring text:\n"
           "//   cmake --build <build> --target update-letter-ranges\n";
    out += "#include \"LetterRanges.h\"\n\nnamespace pelrida {\n\n";
    // Writes one element as a comment line and a pair, for example "// a" above "{12, 55},".
    // Elements are matched by position when compiled, so the loops must run in index order.
    const auto record = [&out](const TLetterRange &r, const std::string &comment) {
        out += "    // " + comment + "\n    {" + std::to_string(r.First) + ", " + std::to_string(r.Last) +
               "},\n";
    };
    out += "const std::array<TLetterRange, EnglishLetterCount> EnglishLetterRanges = {{\n";
    for (int i = 0; i < EnglishLetterCount; ++i)
        record(tables.English[static_cast<std::size_t>(i)], std::string(1, static_cast<char>('a' + i)));
    out += "}};\n\n";
    out += "const std::array<TLetterRange, GreekLetterCount> GreekLetterRanges = {{\n";
    // Greek letters are labelled by their byte value, which keeps the generated source in plain
    // ASCII.
    for (int i = 0; i < GreekLetterCount; ++i)
        record(tables.Greek[static_cast<std::size_t>(i)],
               hexByte(static_cast<unsigned char>(GreekFirstLetter + i)));
    out += "}};\n\n} // namespace pelrida\n";
    return out;
}

} // namespace pelrida
