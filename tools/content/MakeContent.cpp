// Makes the publisher's catalogue (title items, descriptions and pictures in content/), the
// copyright text and the pictures of the two programs' designs, into a source tree:
//   pelmaro-make-content <source folder>
// Run it after changing the texts or the drawings below, and commit what it writes.

#include "Encoding.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <vector>

namespace {

struct Title
{
    QString Name;
    QString Author;
    QString Tagline;
    QStringList Paragraphs;
    QString Details;
    QColor Cover;
    QColor CoverAccent;
};

// The publisher and its titles are fictional.
const std::vector<Title> &Titles()
{
    // Built on the first call and shared from then on, so references into the list stay valid
    // until the program ends. The position in the list becomes the number in the file names: the
    // third book gives menu3.bmp, menu3c.bmp, morv3.rtf and morv3.bmp. Inserting or moving a book
    // therefore renumbers the files of those after it.
    static const std::vector<Title> titles = {
        {QStringLiteral("Αρχές Μικροοικονομικής"),
         QStringLiteral("Αναστάσιος Κ. Λαμπρινός"),
         QStringLiteral("Θεωρία και ασκήσεις"),
         {QStringLiteral("Ένα πλήρες εγχειρίδιο για τον φοιτητή των οικονομικών σπουδών: η συμπεριφορά του "
                         "καταναλωτή και της επιχείρησης, η ζήτηση και η προσφορά, η ελαστικότητα, το κόστος "
                         "παραγωγής και οι μορφές της αγοράς, από τον τέλειο ανταγωνισμό ως το μονοπώλιο."),
          QStringLiteral("Κάθε κεφάλαιο κλείνει με λυμένες ασκήσεις και ερωτήσεις κατανόησης, ενώ τα "
                         "διαγράμματα των καμπυλών αδιαφορίας και του πλεονάσματος του καταναλωτή "
                         "συνοδεύονται από αριθμητικά παραδείγματα.")},
         QStringLiteral("Σελίδες 512 · Σχήμα 17 × 24 εκ. · Δεύτερη έκδοση"),
         QColor(0, 70, 140),
         QColor(255, 200, 60)},
        {QStringLiteral("Μακροοικονομική Ανάλυση"),
         QStringLiteral("Ελένη Σ. Βαρδάκη"),
         QStringLiteral("Εισόδημα, χρήμα και πολιτική"),
         {QStringLiteral(
              "Το εθνικό εισόδημα και η μέτρησή του, η κατανάλωση και η επένδυση, ο πολλαπλασιαστής, "
              "η αγορά χρήματος, ο πληθωρισμός και η ανεργία, η καμπύλη Phillips και οι "
              "προσδοκίες."),
          QStringLiteral("Ιδιαίτερα κεφάλαια εξετάζουν τη δημοσιονομική και τη νομισματική πολιτική σε μια "
                         "νομισματική ένωση, με στοιχεία από την ελληνική και την ευρωπαϊκή οικονομία.")},
         QStringLiteral("Σελίδες 448 · Σχήμα 17 × 24 εκ."),
         QColor(120, 20, 30),
         QColor(240, 230, 200)},
        {QStringLiteral("Χρηματοοικονομική Λογιστική"),
         QStringLiteral("Γεώργιος Π. Ζαχαριάδης"),
         QStringLiteral("Σύμφωνα με τα διεθνή πρότυπα"),
         {QStringLiteral("Από το λογιστικό κύκλωμα και το ημερολόγιο ως τον ισολογισμό, την κατάσταση "
                         "αποτελεσμάτων και την κατάσταση ταμειακών ροών."),
          QStringLiteral("Το βιβλίο ακολουθεί τα διεθνή λογιστικά πρότυπα και συνδέει τη λογιστική εικόνα "
                         "της επιχείρησης με την ανάλυση αριθμοδεικτών, τις αποσβέσεις και την αποτίμηση "
                         "των αποθεμάτων.")},
         QStringLiteral("Σελίδες 384 · Σχήμα 21 × 29 εκ."),
         QColor(20, 100, 60),
         QColor(250, 250, 250)},
        {QStringLiteral("Οικονομετρία"),
         QStringLiteral("Δημήτριος Α. Καλλέργης"),
         QStringLiteral("Μέθοδοι και εφαρμογές"),
         {QStringLiteral("Το γραμμικό υπόδειγμα παλινδρόμησης και η μέθοδος των ελαχίστων τετραγώνων, οι "
                         "έλεγχοι υποθέσεων, η ετεροσκεδαστικότητα και η αυτοσυσχέτιση, τα υποδείγματα "
                         "χρονολογικών σειρών."),
          QStringLiteral("Οι εφαρμογές χρησιμοποιούν πραγματικά στοιχεία της ζήτησης, του κόστους και των "
                         "τιμών, και κάθε αποτέλεσμα εξηγείται βήμα προς βήμα.")},
         QStringLiteral("Σελίδες 560 · Σχήμα 17 × 24 εκ."),
         QColor(70, 40, 110),
         QColor(180, 220, 255)},
        {QStringLiteral("Ιστορία της Οικονομικής Σκέψης"),
         QStringLiteral("Μαρίνα Θ. Ρουσάκη"),
         QStringLiteral("Από τον Αριστοτέλη στον Keynes"),
         {QStringLiteral(
              "Η οικονομική σκέψη από την αρχαία Ελλάδα και τους μερκαντιλιστές ως τους κλασικούς, "
              "τη θεωρία της οριακής χρησιμότητας και τη μακροοικονομική επανάσταση του εικοστού "
              "αιώνα."),
          QStringLiteral("Ένα βιβλίο για όσους θέλουν να δουν πώς γεννήθηκαν οι έννοιες που συναντούν στο "
                         "λεξικό: η αξία, το κεφάλαιο, η προσφορά και η ζήτηση.")},
         QStringLiteral("Σελίδες 336 · Σχήμα 14 × 21 εκ."),
         QColor(150, 90, 20),
         QColor(255, 245, 220)},
    };
    return titles;
}

// The size is in pixels, not points, so text keeps its proportion to the fixed coordinates of the
// drawings whatever resolution the paint device reports. Qt substitutes another family when the
// named one is not installed, which changes the letter widths and so the pictures.
QFont font(const char *family, int pixelSize, bool bold = false, bool italic = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Windows-1253 RTF text: \'hh for every byte above ASCII, the RTF specials escaped, and \uN? for a
// character that the code page cannot hold.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const int b = pelrida::Cp1253ByteOf(ch.unicode());
        if (b < 0) {
            out += "\\u" + QByteArray::number(static_cast<qint16>(ch.unicode())) + '?';
        } else if (b == '\\' || b == '{' || b == '}') {
            // A bare backslash or brace would start a control word or open or close a group, and
            // so break the rest of the document.
            out += '\\';
            out += static_cast<char>(b);
        } else if (b >= 0x80) {
            // Here b has two hex digits, as \' requires. A capital Greek alpha, byte 0xC1 in
            // Windows-1253, becomes \'c1, so the file itself stays plain ASCII.
            out += QByteArray("\\'") + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

// Opens the document's outer group, which each builder must close with its own final brace. The
// code page and the Greek font charset 161 have to agree with the bytes that rtfText writes. The
// colour table begins with an empty entry for the automatic colour, so \cf1 is the dark blue, \cf2
// the dark red and \cf0 goes back to the default.
const QByteArray RtfHead = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}"
                           "{\\f1\\froman\\fcharset161 Times New Roman;}}\r\n"
                           "{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;}\r\n";

// Replaces what the file held before. The folder must already exist, since opening a file does not
// create it. A failure is reported with its path and returned, so the caller can go on with the
// other files.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The format is passed explicitly, so it does not depend on the file's extension. A quality of -1
// leaves the choice to Qt's default for the format; the JPEG calls give a value on the scale from
// 0 to 100.
bool saveImage(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Lays out the name, tagline, author, text paragraphs and details in that order. Sizes are in
// half-points and spacing in twentieths of a point, so \fs28 is 14 point and \sa120 is 6 points
// after the paragraph.
QByteArray descriptionRtf(const Title &title)
{
    QByteArray rtf = RtfHead;
    // \pard resets the paragraph's layout but not its character formatting, so bold and colour are
    // switched off by hand at the end. The font \f0 is meant to carry on into the next two
    // paragraphs, which do not name one.
    rtf += "\\pard\\sa120\\qc\\f0\\fs28\\b\\cf1 " + rtfText(title.Name) + "\\b0\\cf0\\par\r\n";
    rtf += "\\pard\\sa60\\qc\\fs20\\i " + rtfText(title.Tagline) + "\\i0\\par\r\n";
    rtf += "\\pard\\sa200\\qc\\fs20 " + rtfText(title.Author) + "\\par\r\n";
    for (const QString &paragraph : title.Paragraphs)
        rtf += "\\pard\\sa120\\qj\\f1\\fs22 " + rtfText(paragraph) + "\\par\r\n";
    // The text paragraphs have switched to \f1, so the details line has to select \f0 again.
    rtf += "\\pard\\sb120\\ql\\f0\\fs18\\cf2 " + rtfText(title.Details) + "\\cf0\\par\r\n";
    rtf += "}\r\n";
    return rtf;
}

// A title item of the column: not selected, a light bar; selected, a dark one with a marker.
QImage menuPicture(const Title &title, int number, bool chosen, QSize size)
{
    // A new QImage has undefined contents; the gradient below covers the whole rectangle, so no
    // separate fill is needed.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    if (chosen) {
        g.setColorAt(0, QColor(20, 40, 120));
        g.setColorAt(1, QColor(0, 10, 70));
    } else {
        g.setColorAt(0, QColor(250, 250, 255));
        g.setColorAt(1, QColor(205, 215, 235));
    }
    p.fillRect(image.rect(), g);
    p.setPen(chosen ? QColor(255, 200, 60) : QColor(120, 130, 160));
    // The half-pixel offset puts the one-pixel line on pixel centres, which keeps it sharp under
    // antialiasing. For a width of 201 it runs from 0.5 to 200.5, that is, over the first and last
    // pixel columns.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    // The number in a disc of the cover's colour.
    const QRectF disc(6, (size.height() - 24) / 2.0, 24, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(chosen ? QColor(255, 200, 60) : title.Cover);
    p.drawEllipse(disc);
    p.setFont(font("DejaVu Sans", 13, true));
    p.setPen(chosen ? QColor(0, 10, 70) : Qt::white);
    p.drawText(disc, Qt::AlignCenter, QString::number(number));
    p.setFont(font("DejaVu Sans", 11, true));
    p.setPen(chosen ? Qt::white : QColor(0, 0, 90));
    // The disc ends at x = 30, so the name starts 6 pixels after it and stops 6 pixels before the
    // right edge: for a width of 201 the box is 159 wide and ends at 195. A long name wraps inside
    // this box.
    const QRectF text(36, 2, size.width() - 42, size.height() - 4);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, title.Name);
    return image;
}

// The publisher's mark: a disc with the letter Μ under a roof line, as on the covers.
void drawMark(QPainter &p, const QRectF &r, const QColor &ink, const QColor &paper)
{
    // Paired with the restore at the end, so the caller's pen, brush, font and render hints
    // survive the call.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Line width, inset and letter size are fractions of r, so the same mark serves boxes of 40,
    // 50 and 73 pixels.
    p.setPen(QPen(ink, r.width() / 24));
    p.setBrush(paper);
    // The inset of a twentieth is larger than half the pen's width, a forty-eighth, so the ring's
    // stroke stays inside r.
    p.drawEllipse(r.adjusted(r.width() / 20, r.height() / 20, -r.width() / 20, -r.height() / 20));
    QPainterPath roof;
    roof.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.42);
    roof.lineTo(r.center().x(), r.top() + r.height() * 0.2);
    roof.lineTo(r.right() - r.width() * 0.22, r.top() + r.height() * 0.42);
    // Without this the painter would close the open roof path and fill it with the paper colour.
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    p.setPen(ink);
    // The size is cut to whole pixels: a box 50 high gives 21, one 40 high gives 16. A box less
    // than 3 pixels high would give 0, which is not a valid pixel size.
    p.setFont(font("DejaVu Serif", static_cast<int>(r.height() * 0.42), true));
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.36, r.width(), r.height() * 0.5), Qt::AlignCenter,
               QStringLiteral("Μ"));
    p.restore();
}

// Positions are measured from the edges of the book, not of the picture. With the 249 by 321
// pixels that main asks for, the book is 215 by 297, from (10, 8) to (225, 305), and its shadow
// ends at (231, 311). The fixed offsets for the texts are chosen for about this size, so a much
// smaller picture would make them collide.
QImage coverPicture(const Title &title, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(214, 234, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The book stands in the picture with a shadow on its right and bottom.
    const QRectF book(10, 8, size.width() - 34, size.height() - 24);
    p.fillRect(book.translated(6, 6), QColor(150, 165, 190));
    QLinearGradient g(book.topLeft(), book.bottomRight());
    g.setColorAt(0, title.Cover.lighter(125));
    g.setColorAt(1, title.Cover.darker(130));
    p.fillRect(book, g);
    // A darker strip 8 pixels wide stands for the spine; it goes over the gradient, so it must be
    // painted after it.
    p.fillRect(QRectF(book.left(), book.top(), 8, book.height()), title.Cover.darker(170));
    p.setPen(QPen(title.CoverAccent, 2));
    p.drawLine(QPointF(book.left() + 20, book.top() + 70), QPointF(book.right() - 12, book.top() + 70));
    p.drawLine(QPointF(book.left() + 20, book.bottom() - 70), QPointF(book.right() - 12, book.bottom() - 70));
    p.setPen(Qt::white);
    p.setFont(font("DejaVu Sans", 12));
    p.drawText(QRectF(book.left() + 16, book.top() + 18, book.width() - 24, 40),
               Qt::AlignCenter | Qt::TextWordWrap, title.Author);
    p.setPen(title.CoverAccent);
    // The title as large as its longest word lets it be.
    int titleSize = 20;
    // Tries 20 pixels first and goes down by one until each word fits. The loop ends at 10 without
    // measuring that size, so 10 is the floor even for a word that is still too wide.
    for (; titleSize > 10; --titleSize) {
        // Must be the same family and weight as the font set after the loop, or the measured
        // widths would not be those drawn.
        const QFontMetricsF metrics(font("DejaVu Serif", titleSize, true));
        bool fits = true;
        // Wrapping breaks lines between words but not inside them, so the widest word decides. The
        // limit is 4 pixels under the width of the title's box: for a book 215 wide, 187 against
        // 191.
        for (const QString &word : title.Name.split(QLatin1Char(' ')))
            fits &= metrics.horizontalAdvance(word) <= book.width() - 28;
        if (fits)
            break;
    }
    p.setFont(font("DejaVu Serif", titleSize, true));
    p.drawText(QRectF(book.left() + 16, book.top() + 82, book.width() - 24, 110),
               Qt::AlignCenter | Qt::TextWordWrap, title.Name);
    p.setPen(Qt::white);
    p.setFont(font("DejaVu Serif", 12, false, true));
    p.drawText(QRectF(book.left() + 16, book.top() + 190, book.width() - 24, 40),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title.Tagline);
    // The mark's paper is the colour at the dark end of the book's gradient, so the disc blends
    // with the lower part of the cover.
    drawMark(p, QRectF(book.center().x() - 20, book.bottom() - 62, 40, 40), Qt::white,
             title.Cover.darker(130));
    p.setFont(font("DejaVu Sans", 9, true));
    p.drawText(QRectF(book.left(), book.bottom() - 20, book.width(), 16), Qt::AlignCenter,
               QStringLiteral("ΕΚΔΟΣΕΙΣ ΜΟΡΒΑΝΗ"));
    return image;
}

// The catalogue window's background: a soft sky over a pale page, light enough for the captions.
QImage entryBackground()
{
    // The size is fixed, and the coordinates below repeat it as numbers; a change of size has to
    // be made in the gradient and the waves as well.
    QImage image(749, 468, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 468);
    sky.setColorAt(0, QColor(255, 255, 255));
    // The first stop is close to the top, at about y = 66 of 468, so the white fades quickly and
    // the rest of the height goes slowly to the deeper blue.
    sky.setColorAt(0.14, QColor(226, 236, 250));
    sky.setColorAt(1, QColor(176, 196, 228));
    p.fillRect(image.rect(), sky);
    // The alpha of 90 out of 255 lets the sky show through the lines.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // Starting heights run from 150 to 150 + 13 × 24 = 462, so the last wave still begins inside
    // the picture, and the top 100 pixels or so stay free of lines.
    for (int i = 0; i < 14; ++i) {
        QPainterPath wave;
        const double y = 150 + i * 24;
        wave.moveTo(0, y);
        wave.cubicTo(250, y - 40, 500, y + 40, 749, y - 10);
        p.drawPath(wave);
    }
    return image;
}

QImage logoPicture()
{
    QImage image(333, 57, QImage::Format_ARGB32);
    // Clears the undefined pixels of the new image. The alpha channel lets the logo lie on any
    // background, and PNG preserves it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawMark(p, QRectF(2, 3, 50, 50), QColor(0, 0, 128), QColor(255, 255, 255));
    p.setPen(QColor(0, 0, 128));
    p.setFont(font("DejaVu Serif", 20, true));
    // The text starts 10 pixels after the mark's box, which ends at x = 52.
    p.drawText(QRectF(62, 2, 270, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ΕΚΔΟΣΕΙΣ ΜΟΡΒΑΝΗ"));
    p.setPen(QColor(128, 0, 0));
    p.setFont(font("DejaVu Sans", 12, false, true));
    p.drawText(QRectF(64, 36, 270, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Βιβλία οικονομικών επιστημών"));
    return image;
}

QImage linePicture()
{
    // The gradient runs along the width alone, so both rows of pixels are alike.
    QImage image(753, 2, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 753, 0);
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(200, 215, 240));
    p.fillRect(image.rect(), g);
    return image;
}

// The removal command's icon: a disc drive with a red cross.
QImage installIcon()
{
    QImage image(18, 18, QImage::Format_ARGB32);
    // The area around the drive has to be transparent, as undefined pixels would show there
    // otherwise.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(QRectF(1.5, 6.5, 15, 9), 2, 2);
    p.setBrush(QColor(0, 160, 0));
    p.drawEllipse(QRectF(12, 11, 3, 3));
    // The cross comes last, so that its strokes lie over the drive's upper edge, which they touch
    // at y = 7.
    p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 1.5), QPointF(9, 7));
    p.drawLine(QPointF(9, 1.5), QPointF(3, 7));
    return image;
}

// The close button's glyph: a door with an arrow, with the 4 pixels of space after it that make
// the design's 8 pixels between glyph and caption together with the button's own spacing.
QImage closeGlyph()
{
    QImage image(20, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 50, 20), 1));
    p.setBrush(QColor(190, 130, 70));
    p.drawRect(QRectF(1.5, 1.5, 9, 13));
    // The round cap adds half the pen's width, 1 pixel, to the arrow's tip at x = 15. The drawing
    // thus ends at 16 and leaves the 4 clear pixels of the 20; a thicker pen or a longer arrow
    // would eat into them.
    p.setPen(QPen(QColor(0, 0, 128), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(6, 8), QPointF(15, 8));
    p.drawLine(QPointF(12, 5), QPointF(15, 8));
    p.drawLine(QPointF(12, 11), QPointF(15, 8));
    return image;
}

QImage copyrightMark()
{
    // The mark's 73 pixels and a margin of 4 on each side make 81. The image is opaque because
    // JPEG holds no transparency, so the corners outside the disc need a real background colour.
    QImage image(81, 81, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    drawMark(p, QRectF(4, 4, 73, 73), QColor(0, 0, 128), QColor(255, 255, 255));
    return image;
}

QByteArray copyrightRtf()
{
    const QStringList lines = {
        QStringLiteral("Λεξικό Οικονομικών Όρων Πελμάρο"),
        QStringLiteral("Αγγλοελληνικό και ελληνοαγγλικό λεξικό οικονομικών όρων, έκδοση 1.0."),
        QStringLiteral("© Εκδόσεις Μορβάνη. Με επιφύλαξη παντός δικαιώματος."),
        QStringLiteral("Τα κείμενα του λεξικού, τα σχήματα και οι πίνακες προστατεύονται από τη νομοθεσία "
                       "για την πνευματική ιδιοκτησία. Απαγορεύεται η αναδημοσίευση, η αναπαραγωγή και η "
                       "διάθεσή τους, ολική ή μερική, με οποιονδήποτε τρόπο, χωρίς τη γραπτή άδεια του "
                       "εκδότη."),
        QStringLiteral("Τα λήμματα που προσθέτει ο χρήστης ανήκουν στον ίδιο και φυλάσσονται μόνο στον "
                       "υπολογιστή του."),
        QStringLiteral("Το πρόγραμμα χρησιμοποιεί τη βιβλιοθήκη Qt υπό την άδεια GNU LGPL 3."),
    };
    QByteArray rtf = RtfHead;
    // \f0 is named here once and holds for the rest of the text, because \pard does not reset the
    // font.
    rtf += "\\pard\\qc\\sa80\\f0\\fs18\\b " + rtfText(lines[0]) + "\\b0\\par\r\n";
    rtf += "\\pard\\qc\\sa80\\fs16 " + rtfText(lines[1]) + "\\par\r\n";
    rtf += "\\pard\\qc\\sa120\\fs16\\b " + rtfText(lines[2]) + "\\b0\\par\r\n";
    for (qsizetype i = 3; i < lines.size(); ++i)
        rtf += "\\pard\\qj\\sa80\\fs16 " + rtfText(lines[i]) + "\\par\r\n";
    rtf += "}\r\n";
    return rtf;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while the application object is constructed, so this has to
    // come first. With the offscreen plugin the tool runs on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and text drawing need this object, even though no window is opened and no event loop
    // runs.
    QGuiApplication application(argc, argv);
    // Checked after the construction because Qt removes the options that it recognises from argc
    // and argv, which leaves the tool's own argument to count.
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmaro-make-content <source folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString content = root.filePath(QStringLiteral("content"));
    const QString launcher = root.filePath(QStringLiteral("launcher/forms/pictures"));
    const QString dictionary = root.filePath(QStringLiteral("dictionary/forms/pictures"));
    // Creates missing parent folders too and accepts those that exist. The result is not looked
    // at: without its folder, each later write fails and reports its own path.
    for (const QString &dir : {content, launcher, dictionary})
        QDir().mkpath(dir);

    // Gathered with &=, which evaluates its right side even when ok is already false. One failed
    // file therefore does not stop the others from being written, and a single run reports each
    // failure.
    bool ok = true;
    int n = 1;
    for (const Title &title : Titles()) {
        const QString base = content + QStringLiteral("/");
        const QSize item(201, n == 9 ? 49 : 37);
        ok &=
            saveImage(menuPicture(title, n, false, item), base + QStringLiteral("menu%1.bmp").arg(n), "BMP");
        ok &=
            saveImage(menuPicture(title, n, true, item), base + QStringLiteral("menu%1c.bmp").arg(n), "BMP");
        // The description and the cover share a base name and number, as morv2.rtf and morv2.bmp
        // do, so the two belong together by name.
        ok &= writeFile(base + QStringLiteral("morv%1.rtf").arg(n), descriptionRtf(title));
        ok &= saveImage(coverPicture(title, {249, 321}), base + QStringLiteral("morv%1.bmp").arg(n), "BMP");
        ++n;
    }
    ok &= writeFile(content + QStringLiteral("/copyright.rtf"), copyrightRtf());
    ok &= saveImage(entryBackground(), launcher + QStringLiteral("/EntryImage.jpg"), "JPEG", 90);
    ok &= saveImage(logoPicture(), launcher + QStringLiteral("/MorvLogo.png"), "PNG");
    ok &= saveImage(linePicture(), launcher + QStringLiteral("/EntryLine.png"), "PNG");
    ok &= saveImage(installIcon(), launcher + QStringLiteral("/InstallIcon.png"), "PNG");
    ok &= saveImage(closeGlyph(), launcher + QStringLiteral("/CloseGlyph.png"), "PNG");
    ok &= saveImage(copyrightMark(), dictionary + QStringLiteral("/CopyrightMark.jpg"), "JPEG", 92);
    // A return of 1 means that at least one file could not be written; the wrong number of
    // arguments gave 2 earlier, before anything was touched.
    return ok ? 0 : 1;
}
