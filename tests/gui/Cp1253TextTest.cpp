// The widget boundary's conversion: the forms convert exactly as the core does, and only the
// character that Windows-1253 cannot hold becomes "?".

#include "Cp1253Text.h"
#include "Encoding.h"

#include <QTest>

using pelmaro::forms::FromCp1253;
using pelmaro::forms::ToCp1253;

class Cp1253TextTest : public QObject
{
    Q_OBJECT

private slots:
    void typedTextKeepsEveryHoldableCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("café") << QStringLiteral("café") << QByteArray("caf?");
        QTest::newRow("café then more") << QStringLiteral("café au lait") << QByteArray("caf? au lait");
        QTest::newRow("naïve") << QStringLiteral("naïve") << QByteArray("na?ve");
        QTest::newRow("polytonic") << QStringLiteral("ἀγορά") << QByteArray("?\xE3\xEF\xF1\xDC");
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        QTest::newRow("C1 and BOM") << QStringLiteral("\u0081x\u00AAy\uFEFFz") << QByteArray("?x?y?z");
        QTest::newRow("Greek") << QStringLiteral("Φόρος «ευρώ»")
                               << QByteArray("\xD6\xFC\xF1\xEF\xF2 \xAB\xE5\xF5\xF1\xFE\xBB");
    }

    void typedTextKeepsEveryHoldableCharacter()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(ToCp1253(typed)), expected);
    }

    // The whole BMP in one text, so a conversion that goes wrong after one character is seen.
    void everyBmpCharacterAsTheCoreConverts()
    {
        QString all;
        std::u32string codes;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            all.append(QChar(static_cast<char16_t>(c)));
            codes.push_back(c);
        }
        const std::string converted = ToCp1253(all);
        QCOMPARE(converted.size(), codes.size());
        QVERIFY(converted == pelrida::Utf32ToCp1253(codes));
    }

    void everyByteShownAsTheCoreDecodes()
    {
        std::string bytes;
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
        const QString shown = FromCp1253(bytes);
        QCOMPARE(shown.size(), 256);
        const std::u16string core = pelrida::Cp1253ToUtf16(bytes);
        for (int b = 0; b < 256; ++b)
            QCOMPARE(shown.at(b).unicode(), core[static_cast<size_t>(b)]);
        QCOMPARE(shown.at(0xE1), QChar(u'α'));
        QCOMPARE(shown.at(0xD2), QChar(u'\uFFFD'));
        QVERIFY(ToCp1253(FromCp1253("\xD6\xFC\xF1\xEF\xF2")) == "\xD6\xFC\xF1\xEF\xF2");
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

QTEST_GUILESS_MAIN(Cp1253TextTest)
#include "Cp1253TextTest.moc"
