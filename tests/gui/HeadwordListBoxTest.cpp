// The headword list box's rows: texts made from the Windows-1253 rows when they are shown.

#include "MainLexFixture.h"

#include <Cp1253Text.h>
#include <Encoding.h>
#include <HeadwordListBox.h>

#include <QApplication>
#include <QTest>

// Compares the row texts with what FromCp1253 makes of the same bytes, first byte by byte and then
// for a whole row. The second test puts rows in with SetRows and AppendRows and follows their
// order, numbers and selection through a removal and a clear, reading them both through the list
// box and through its model.
class HeadwordListBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void RowTextIsTheConvertersTextForEveryByte()
    {
        // Every character the code page holds, its unassigned bytes included, and a whole row.
        for (int b = 0; b < 256; ++b) {
            // Built from a count and a character, so byte 0 gives a string of one character and
            // not an empty one.
            const std::string byte(1, static_cast<char>(b));
            QCOMPARE(HeadwordText(byte), pelmaro::forms::FromCp1253(byte));
        }
        const std::string row = pelrida::Utf8ToCp1253("ΐ κόστος-Ϋ cost *");
        QCOMPARE(HeadwordText(row), pelmaro::forms::FromCp1253(row));
        QCOMPARE(HeadwordText(""), QString());
    }

    void RowsShowTheEnginesRowsInOrder()
    {
        HeadwordListBox list(16);
        list.SetRows({{pelrida::Utf8ToCp1253("κόστος"), 2}, {"costing *", 5}});
        list.AppendRows({{"wage", 9}});
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.RowText(0), QStringLiteral("κόστος"));
        QCOMPARE(list.model()->data(list.model()->index(1, 0)).toString(), QStringLiteral("costing *"));
        QCOMPARE(list.Row(2).EntryNo, 9);
        QCOMPARE(list.SelectedRow(), -1);
        list.setCurrentRow(2);
        QCOMPARE(list.SelectedRow(), 2);
        list.RemoveRow(0);
        QCOMPARE(list.RowText(0), QStringLiteral("costing *"));
        // The selection stays on "wage", whose index falls from 2 to 1 when row 0 goes.
        QCOMPARE(list.SelectedRow(), 1);
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.SelectedRow(), -1);
    }
};

PELMARO_GUI_TEST_MAIN(HeadwordListBoxTest)
#include "HeadwordListBoxTest.moc"
