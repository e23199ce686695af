// The one reader of the programs' bitmap files: whole bitmaps of every variant load, and a bitmap
// that does not hold all the pixel data its header promises loads as nothing.

#include <BitmapFiles.h>
#include <WindowsBitmap.h>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTest>

using pelrida::testing::BitmapFile;
using pelrida::testing::BitmapPixelOffset;
using pelrida::testing::PutLe32;
using pelrida::testing::TestBitmap;

// Lets a TestBitmap travel through the data tables as a QVariant. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(TestBitmap)

namespace {

// Copies nothing, so the array must outlive the view. The length is passed along because bitmap
// data is full of zero bytes.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The variants that load, by name.
const std::pair<const char *, TestBitmap> Variants[] = {
    {"1 bit", TestBitmap(1)},
    {"4 bits", TestBitmap(4)},
    {"8 bits", TestBitmap(8)},
    {"16 bits", TestBitmap(16)},
    {"24 bits", TestBitmap(24)},
    {"32 bits", TestBitmap(32)},
    {"4 bits RLE", TestBitmap(4, 2)},
    {"8 bits RLE", TestBitmap(8, 1)},
    {"16 bits, bit fields", TestBitmap(16, 3)},
    {"32 bits, bit fields", TestBitmap(32, 3)},
    {"8 bits, old header", TestBitmap(8, 0, 12)},
    {"24 bits, old header", TestBitmap(24, 0, 12)},
    {"24 bits, version 5 header", TestBitmap(24, 0, 124)},
    {"odd width, 24 bits", TestBitmap(24, 0, 40, 7)},
    {"odd width, 4 bits RLE", TestBitmap(4, 2, 40, 7)},
};

bool isRed(const QImage &picture, int x, int y)
{
    // Red, to the 5 bits of a 16-bit pixel.
    const QColor pixel = picture.pixelColor(x, y);
    // Five bits of full red, 31, widen to at least 31 * 8 = 248 = 0xF8, so a reader may fill the
    // low three bits as it likes. Green and blue are zero at any depth.
    return pixel.red() >= 0xF8 && pixel.green() == 0 && pixel.blue() == 0;
}

} // namespace

class WindowsBitmapTest : public QObject
{
    Q_OBJECT

private slots:
    void WholeBitmapsLoad_data()
    {
        QTest::addColumn<TestBitmap>("bitmap");
        for (const auto &[name, bitmap] : Variants)
            QTest::newRow(name) << bitmap;
    }
    void WholeBitmapsLoad()
    {
        QFETCH(TestBitmap, bitmap);
        const QByteArray file = BitmapFile(bitmap);
        // The check and the reader are asked separately here and in the tests below, so that the
        // two cannot come to disagree about the same bytes.
        QVERIFY(pelrida::HoldsWholeBitmap(view(file)));
        const QImage picture = pelrida::ReadWindowsBitmap(view(file));
        QCOMPARE(picture.size(), QSize(bitmap.Width, bitmap.Height));
        // The far corner shows up mistakes in the row length: at a width of 7 and 24 bits, a row
        // has 21 bytes of pixels but takes 24 in the file.
        for (const QPoint at : {QPoint(0, 0), QPoint(bitmap.Width - 1, bitmap.Height - 1), QPoint(3, 3)})
            QVERIFY2(isRed(picture, at.x(), at.y()), qPrintable(picture.pixelColor(at).name()));
    }

    // Each variant cut at each place; the sizes in the headers are set to the cut length too, so
    // that they cannot tell.
    void BitmapsCutShortLoadAsNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        for (const auto &[name, bitmap] : Variants) {
            const QByteArray whole = BitmapFile(bitmap);
            // Everything after the headers and any colour table. With 54 bytes before the pixels
            // and 192 of them, "half the pixels" cuts at 54 + 96 = 150 and "one byte short" at
            // 245.
            const int pixels = int(whole.size()) - BitmapPixelOffset(bitmap);
            const std::pair<const char *, int> cuts[] = {
                {"file header only", 14},
                {"headers only", BitmapPixelOffset(bitmap)},
                {"cut to 100 bytes", 100},
                {"half the pixels", BitmapPixelOffset(bitmap) + pixels / 2},
                {"one byte short", int(whole.size()) - 1},
            };
            for (const auto &[cut, length] : cuts) {
                // The run-length encoded ones end with their end-of-bitmap code, which is the
                // only thing the last cut takes; they are cut into their last run instead.
                const bool runLengths = bitmap.Compression == 1 || bitmap.Compression == 2;
                // length is already one short here, so this takes five bytes off the file in all.
                const int at = runLengths && length == whole.size() - 1 ? length - 4 : length;
                // A small variant may have 100 bytes or fewer, and "cut to 100 bytes" would then
                // leave it whole and loadable.
                if (at >= whole.size())
                    continue;
                QByteArray file = whole.left(at);
                // The second size field takes bytes 34 to 37, so a file needs 38 bytes to hold it.
                // The cut after the file header keeps its old sizes.
                if (file.size() >= 38) {
                    PutLe32(file, 2, unsigned(file.size()));
                    PutLe32(file, 34, unsigned(std::max(0, int(file.size()) - BitmapPixelOffset(bitmap))));
                }
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, cut))) << file;
            }
        }
    }
    void BitmapsCutShortLoadAsNothing()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!pelrida::HoldsWholeBitmap(view(file)));
        QVERIFY(pelrida::ReadWindowsBitmap(view(file)).isNull());
    }

    // Run-length encoded streams: what counts as whole. The picture is 4 x 3 pixels of 8 bits.
    void RunLengthStreams_data()
    {
        // A stream is whole when it ends with the end-of-bitmap code or has filled every row;
        // pixels it passes over are left at index 0. One that breaks off sooner is refused.
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("rows");       // the colour indexes, top row first, when whole
        // The explicit length is needed, as the text would otherwise end at its first zero byte.
        const QByteArray row("\x04\x01\0\0", 4); // four pixels of index 1, end of line
        QTest::newRow("every row, end of bitmap")
            << row + row + row + QByteArray("\0\1", 2) << true << "111111111111";
        QTest::newRow("every row, no end of bitmap") << row + row + row << true << "111111111111";
        QTest::newRow("the last row full, no end of line")
            << row + row + QByteArray("\x04\x01", 2) << true << "111111111111";
        // Rows are stored from the bottom up, so the single row given is the last one shown.
        QTest::newRow("end of bitmap after one row") << row + QByteArray("\0\1", 2) << true << "000000001111";
        // One pixel at x = 0 of the bottom row, then a move by 2 to the right and 1 up, from x = 1
        // to x = 3, and one pixel there. From the top the rows are 0000, 0001 and 1000.
        QTest::newRow("a move skips pixels")
            << QByteArray("\x01\x01\0\x02\x02\x01\x01\x01\0\1", 10) << true << "000000011000";
        // The code 0, 3 announces three pixels given one by one. Three is odd, so a zero byte pads
        // them to an even length; the run after it adds the fourth pixel.
        QTest::newRow("pixels as they stand, padded")
            << QByteArray("\0\x03\x01\x01\x01\0\x01\x01\0\1", 10) << true << "000000001111";
        QTest::newRow("two rows, no end") << row + row << false << "";
        // Three of the last row's four pixels: without an end-of-bitmap code a single missing
        // pixel makes the stream incomplete.
        QTest::newRow("the last row short, no end") << row + row + QByteArray("\x03\x01", 2) << false << "";
        QTest::newRow("cut inside pixels as they stand") << QByteArray("\0\x03\x01\x01", 4) << false << "";
        QTest::newRow("cut inside a move") << row + QByteArray("\0\x02\x01", 3) << false << "";
        QTest::newRow("cut after an escape") << row + QByteArray("\0", 1) << false << "";
        QTest::newRow("nothing") << QByteArray() << false << "";
    }
    void RunLengthStreams()
    {
        QFETCH(QByteArray, stream);
        QFETCH(bool, whole);
        QFETCH(QString, rows);
        TestBitmap bitmap(8, 1, 40, 4, 3);
        // Replaces the pixel data with the row's stream, while the headers still describe 4 x 3
        // pixels.
        bitmap.Pixels = stream;
        const QByteArray file = BitmapFile(bitmap);
        QCOMPARE(pelrida::HoldsWholeBitmap(view(file)), whole);
        const QImage picture = pelrida::ReadWindowsBitmap(view(file));
        QCOMPARE(picture.isNull(), !whole);
        QString shown;
        // A null picture has no rows, so the refused streams leave the text empty, as their rows
        // expect. The indexes used are 0 and 1, one digit for each pixel. pixelIndex needs a
        // picture that has kept its colour table.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                shown += QString::number(picture.pixelIndex(x, y));
        QCOMPARE(shown, rows);
    }

    // What the header says, and where it lies.
    void Headers_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("loads");
        const QByteArray whole = BitmapFile(TestBitmap());
        // Most rows start from a fresh copy of the same good file and change a field or two, so a
        // refusal can be put down to that change.
        QByteArray sizesZero = whole;
        PutLe32(sizesZero, 2, 0);
        PutLe32(sizesZero, 34, 0);
        QTest::newRow("file and pixel sizes zero") << sizesZero << true;
        QByteArray sizesLarge = whole;
        // 1 GiB in both fields, far more than the file has, and it still loads: what counts is the
        // data present, not the sizes stated.
        PutLe32(sizesLarge, 2, 1u << 30);
        PutLe32(sizesLarge, 34, 1u << 30);
        QTest::newRow("file and pixel sizes too large") << sizesLarge << true;
        QByteArray offsetBack = whole;
        // Offset 0 would have the headers read as pixels. The picture must still come out red, so
        // such an offset is not followed.
        PutLe32(offsetBack, 10, 0);
        QTest::newRow("pixel offset into the header") << offsetBack << true;
        QByteArray offsetPast = whole;
        PutLe32(offsetPast, 10, unsigned(whole.size()));
        QTest::newRow("pixel offset past the pixels") << offsetPast << false;
        QByteArray offsetOne = whole;
        // The headers take 14 + 40 = 54 bytes. Starting at 55 leaves the last row one byte short,
        // which is enough to refuse the file.
        PutLe32(offsetOne, 10, 14 + 40 + 1);
        QTest::newRow("pixel offset one byte on") << offsetOne << false;
        QByteArray topDown = whole;
        // The default bitmap is 6 rows high. A negative height means the same number of rows
        // stored from the top down.
        PutLe32(topDown, 22, unsigned(-6));
        QTest::newRow("top-down rows") << topDown << true;
        QByteArray jpeg = whole;
        PutLe32(jpeg, 30, 4);
        QTest::newRow("JPEG inside") << jpeg << false;
        QByteArray planes = whole;
        planes[26] = 2;
        QTest::newRow("two planes") << planes << false;
        QByteArray noWidth = whole;
        PutLe32(noWidth, 18, 0);
        QTest::newRow("no width") << noWidth << false;
        QByteArray noHeight = whole;
        PutLe32(noHeight, 22, 0);
        QTest::newRow("no height") << noHeight << false;
        QByteArray header52 = whole;
        PutLe32(header52, 14, 52);
        QTest::newRow("header of 52 bytes") << header52 << false;
        QByteArray colours = BitmapFile(TestBitmap(8));
        // Pixels of 8 bits can choose among 256 colours at most, so 257 is refused.
        PutLe32(colours, 46, 257);
        QTest::newRow("more than 256 colours") << colours << false;
        // Compression 1 is the run-length code for 8-bit pixels and does not go with 24 bits.
        QByteArray rle = BitmapFile(TestBitmap(24, 1));
        QTest::newRow("run lengths of 24 bits") << rle << false;
        QByteArray huge = BitmapFile(TestBitmap(8, 1, 40, 1, 1));
        // 16384 x 16384 is 268,435,456 pixels, 256 MiB at one byte each, claimed by a stream made
        // for a single pixel.
        PutLe32(huge, 18, 16384);
        PutLe32(huge, 22, 16384);
        QTest::newRow("a short stream naming a huge picture") << huge << false;
        QTest::newRow("no bitmap") << QByteArray("BM this is no bitmap") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A good picture that Qt itself could load; it is refused because this reader takes
        // bitmaps alone.
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
        QTest::newRow("a PNG picture") << png << false;
    }
    void Headers()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, loads);
        const QImage picture = pelrida::ReadWindowsBitmap(view(file));
        QCOMPARE(!picture.isNull(), loads);
        // Asked only of files that load, because a null picture has no pixel to read.
        if (loads)
            QVERIFY(isRed(picture, 0, 0));
    }

    void EveryBitmapThatShipsLoadsWhole()
    {
        const QDir content(QStringLiteral(PELMARO_CONTENT_DIR));
        const QStringList shipped = content.entryList({QStringLiteral("*.bmp")}, QDir::Files);
        // Guards against a wrong or empty folder, with which the loop would pass without having
        // checked anything.
        QVERIFY(shipped.size() >= 10);
        for (const QString &name : shipped) {
            // Qt's own reader supplies the picture to compare with.
            const QImage expected(content.filePath(name));
            const QImage picture =
                pelrida::ReadWindowsBitmapFile(QFile::encodeName(content.filePath(name)).toStdString());
            QVERIFY2(!picture.isNull(), qPrintable(name));
            // Both are brought to one format first, so that pictures kept at different depths are
            // compared by their colours.
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                     expected.convertToFormat(QImage::Format_RGB32));
        }
    }

    void FilesAreReadWholeAndOnlyRegularOnes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        const QByteArray whole = BitmapFile(TestBitmap());
        QFile file(dir.filePath(QStringLiteral("whole.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(whole) == whole.size());
        // Writes are buffered, so the file must be closed before it is read back by its path.
        file.close();
        QCOMPARE(pelrida::ReadWindowsBitmapFile(folder + "/whole.bmp").size(), QSize(10, 6));
        // Cut to 100 bytes the file keeps its headers but not all its pixels. It must give a null
        // picture, as a missing file and a folder do below.
        QVERIFY(QFile::resize(dir.filePath(QStringLiteral("whole.bmp")), 100));
        QVERIFY(pelrida::ReadWindowsBitmapFile(folder + "/whole.bmp").isNull());
        QVERIFY(pelrida::ReadWindowsBitmapFile(folder + "/missing.bmp").isNull());
        QVERIFY(pelrida::ReadWindowsBitmapFile(folder).isNull());
    }
};

QTEST_MAIN(WindowsBitmapTest)

#include "WindowsBitmapTest.moc"
