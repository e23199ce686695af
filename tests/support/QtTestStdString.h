#pragma once

#include <QByteArray>
#include <QTest>

#include <string>

// QCOMPARE of std::string (paths, the engine's Windows-1253 bytes) shows both texts when they
// differ: printable ASCII as it is, every other byte as \xNN, so that no byte is lost or garbled.
template <> inline char *QTest::toString<std::string>(const std::string &text)
{
    QByteArray shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"')
            shown += c;
        else
            shown += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    shown += '"';
    return qstrdup(shown.constData());
}
