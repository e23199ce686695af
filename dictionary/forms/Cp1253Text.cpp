/*
 * Converts dictionary text between Windows-1253 bytes and QString, and strips leading blanks from
 * field text.
 */
#include "Cp1253Text.h"

#include "ComparisonKeys.h"
#include "Encoding.h"

namespace pelmaro::forms {

QString FromCp1253(std::string_view bytes)
{
    const auto &table = pelrida::Cp1253ToUtf16Table();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    // Through unsigned char, since a signed char would make bytes from 0x80 up negative indexes.
    for (const char b : bytes)
        *out++ = QChar(table[static_cast<unsigned char>(b)]);
    return text;
}

std::string ToCp1253(const QString &text)
{
    return pelrida::Utf16ToCp1253(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                      static_cast<std::size_t>(text.size())));
}

QString WithoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    // The range is tested before narrowing: U+0120 cut to a char would be 0x20, a space.
    while (i < text.size() && text.at(i).unicode() < 0x80 &&
           pelrida::isBlank(static_cast<char>(text.at(i).unicode())))
        ++i;
    return text.mid(i);
}

} // namespace pelmaro::forms
