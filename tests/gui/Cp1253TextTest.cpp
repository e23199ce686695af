// The widget boundary's conversion against the published code page: an entry field's text to the
// bytes the engine gets, and the engine's bytes to the text an entry field shows. Only the
// character that Windows-1253 cannot hold becomes "?".

#include "Cp1253Text.h"
#include "MainLexFixture.h"
#include "PublishedCp1253.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

using pelmaro::forms::FromCp1253;
using pelmaro::forms::ToCp1253;

namespace {

// A field that holds a text of any length, as the entry fields hold what is typed or shown.
void putInto(QLineEdit &field, const QString &text)
{
    field.setMaxLength(static_cast<int>(text.size()) + 1);
    field.setText(text);
}

QString codeOf(char32_t c)
{
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class Cp1253TextTest : public QObject
{
    Q_OBJECT

private slots:
    void typedTextKeepsEveryHoldableCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected");
        // The é has no place in Windows-1253 and becomes one "?". The next row checks that the
        // text after such a character is still converted.
        QTest::newRow("café") << QStringLiteral("café") << QByteArray("caf?");
        QTest::newRow("café then more") << QStringLiteral("café au lait") << QByteArray("caf? au lait");
        QTest::newRow("naïve") << QStringLiteral("naïve") << QByteArray("na?ve");
        QTest::newRow("polytonic") << QStringLiteral("ἀγορά") << QByteArray("?\xE3\xEF\xF1\xDC");
        // The emoji takes two UTF-16 units in a QString but is one character, so it must give one
        // "?", not two.
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        // U+0081, U+00AA and U+FEFF have no byte in Windows-1253, so each becomes "?" while the
        // letters between them stay.
        QTest::newRow("C1 and BOM") << QStringLiteral("\u0081x\u00AAy\uFEFFz") << QByteArray("?x?y?z");
        QTest::newRow("Greek") << QStringLiteral("Φόρος «ευρώ»")
                               << QByteArray("\xD6\xFC\xF1\xEF\xF2 \xAB\xE5\xF5\xF1\xFE\xBB");
    }

    void typedTextKeepsEveryHoldableCharacter()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        QLineEdit field;
        putInto(field, typed);
        QCOMPARE(field.text(), typed);
        QCOMPARE(QByteArray::fromStdString(ToCp1253(field.text())), expected);
    }

    // The whole BMP in one field's text, so a conversion that goes wrong after one character is seen:
    // each character becomes its published byte, or "?".
    void everyBmpCharacterInAFieldGivesItsPublishedByte()
    {
        QString all;
        std::vector<char32_t> codes;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            all.append(QChar(static_cast<char16_t>(c)));
            codes.push_back(c);
        }
        QLineEdit field;
        // Not shown, so that no font is looked for each script of the BMP; the text is the same.
        field.setEchoMode(QLineEdit::NoEcho);
        putInto(field, all);
        QCOMPARE(field.text().size(), all.size());
        const std::string bytes = ToCp1253(field.text());
        QCOMPARE(bytes.size(), codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int published = PublishedCp1253Byte(codes[i]);
            const int expected = published < 0 ? '?' : published;
            const int got = static_cast<unsigned char>(bytes[i]);
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("%1 gives byte %2, published %3")
                                     .arg(codeOf(codes[i]))
                                     .arg(got, 2, 16, QLatin1Char('0'))
                                     .arg(expected, 2, 16, QLatin1Char('0'))));
        }
    }

    // Every byte shown in a field: its published character, U+FFFD for an unassigned byte.
    void everyByteInAFieldShowsItsPublishedCharacter()
    {
        std::string bytes;
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
        QLineEdit field;
        putInto(field, FromCp1253(bytes));
        const QString shown = field.text();
        QCOMPARE(shown.size(), 256);
        for (int b = 0; b < 256; ++b) {
            const char16_t got = shown.at(b).unicode();
            if (got != PublishedCp1253Char(b))
                QFAIL(qPrintable(QStringLiteral("byte %1 shows %2, published %3")
                                     .arg(b, 2, 16, QLatin1Char('0'))
                                     .arg(codeOf(got), codeOf(PublishedCp1253Char(b)))));
        }
        QCOMPARE(QByteArray::fromStdString(ToCp1253(field.text())),
                 QByteArray::fromStdString(ToCp1253(FromCp1253(bytes))));
    }

    // What a field shows of the engine's Greek text goes back to the engine as the same bytes.
    void GreekTextShownAndReadBackIsTheSameBytes()
    {
        const std::string greek = "\xD6\xFC\xF1\xEF\xF2 \xA2 \xFA\xC0 \xAB\xE5\xF5\xF1\xFE\xBB \xB4";
        QLineEdit field;
        field.setText(FromCp1253(greek));
        QCOMPARE(field.text(), QStringLiteral("Φόρος Ά ϊΐ «ευρώ» ΄"));
        QCOMPARE(QByteArray::fromStdString(ToCp1253(field.text())), QByteArray::fromStdString(greek));
    }

    void leadingBlanksGo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("none") << QStringLiteral("tax") << QStringLiteral("tax");
        QTest::newRow("only blanks") << QStringLiteral(" \t\u0001 ") << QString();
        QTest::newRow("control codes and space")
            << QString(QChar(0)) + QStringLiteral("\u001F tax ") << QStringLiteral("tax ");
        QTest::newRow("inner and trailing stay") << QStringLiteral("  a b  ") << QStringLiteral("a b  ");
        QTest::newRow("no-break space is no blank")
            << QStringLiteral("\u00A0tax") << QStringLiteral("\u00A0tax");
        QTest::newRow("code 0x120 is no blank") << QStringLiteral("\u0120x") << QStringLiteral("\u0120x");
    }

    void leadingBlanksGo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(pelmaro::forms::WithoutLeadingBlanks(typed), kept);
    }
};

PELMARO_GUI_TEST_MAIN(Cp1253TextTest)
#include "Cp1253TextTest.moc"
