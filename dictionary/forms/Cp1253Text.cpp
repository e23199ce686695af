#include "Cp1253Text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace pelmaro::forms {

QString FromCp1253(std::string_view bytes)
{
    // Opening the converter costs more than converting a headword, so one is kept per thread.
    thread_local QStringDecoder decoder("windows-1253");
    decoder.resetState();
    if (!decoder.isValid())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToCp1253(const QString &text)
{
    QStringEncoder encoder("windows-1253");
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    if (!encoder.isValid()) {
        for (const QChar c : text)
            out.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
        return out;
    }
    const QByteArray whole = encoder.encode(text);
    if (!encoder.hasError())
        return std::string(whole.constData(), static_cast<std::size_t>(whole.size()));
    encoder.resetState();
    // Character by character, so that one the code page cannot hold becomes "?" (the encoder
    // itself would give 0x1A). A surrogate pair is one character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray bytes = encoder.encode(QStringView(text).mid(i, length));
        if (encoder.hasError() || bytes.isEmpty()) {
            out.push_back('?');
            encoder.resetState();
        } else {
            out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        i += length - 1;
    }
    return out;
}

} // namespace pelmaro::forms
