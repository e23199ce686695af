/*
 * Turns design values into Qt colours, fonts and controls, and paints the program's small pictures
 * with QPainter. Glyph shapes are mostly given as fractions of the requested size, while pen
 * widths and the line spacing of pages are fixed in pixels. The shared helpers for text, pages,
 * arrows and the magnifier set the painter's pen and brush or font themselves and do not restore
 * them. A drawing step that follows a helper therefore has to set its own. Later steps paint over
 * earlier ones, so the order inside a picture decides what lies in front.
 */
#include "DesignSupport.h"

#include "RichEditControl.h"
#include "ScreenPicture.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace pelmaro::forms {

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB; the top byte is
// ignored. For 0x00800000 the three shifts give 0, 0 and 128, a dark blue.
QColor DesignColor(std::uint32_t bbggrr)
{
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

QFont DesignFont(const QString &family, int pixelHeight, bool bold)
{
    // The same family choice as the descriptions: the named family when it is installed and shows
    // Greek, else one of the same widths or kind.
    QFont font(pelrida::InstalledFamilyFor(
        pelrida::rtf::Font{family.toStdString(), "swiss", pelrida::rtf::kGreekCharset, 0}));
    // A size in pixels keeps the text in step with the design's pixel positions whatever the
    // screen's resolution. Qt accepts only sizes above zero.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// The label starts out with the font of its parent and only the weight is changed. The parent
// should have its own font before this call, because adjustSize measures the text with the font in
// force now. The weight is set first for the same reason, as bold text is wider.
QLabel *MakeDesignLabel(QWidget *parent, const char *name, const QString &text, QPoint at, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->adjustSize();
    label->move(at);
    return label;
}

QLineEdit *MakeDesignEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    return edit;
}

namespace {

const QColor Ink(0, 0, 128);
const QColor Accent(0, 128, 255);

// Centres bold text in r and leaves its font and colour set on the painter. Callers derive
// pixelSize from the picture's height by whole-number division, so a height of 1 would come out as
// 0.
void drawText(QPainter &p, const QRectF &r, const QString &text, int pixelSize, const QColor &color)
{
    QFont f = DesignFont(QStringLiteral("Arial"), pixelSize, true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

// Draws a sheet with lines of text. The white fill hides whatever was painted beneath, which lets
// pages overlap. The lines are 3 pixels apart at any size, so a taller page gets more of them: a
// page 13.2 high has lines at 3, 6, 9 and 12 below its top.
void drawPage(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// The two outlines mirror each other: each x fraction of one is 1 minus that of the other, such as
// 0.2 and 0.8 for the tip. A change to one shape has to be made to both. drawPolygon joins the
// last point to the first.
void drawArrow(QPainter &p, QSizeF s, bool left)
{
    const qreal w = s.width(), h = s.height();
    QPolygonF arrow;
    if (left)
        arrow << QPointF(w * 0.2, h / 2) << QPointF(w * 0.55, h * 0.25) << QPointF(w * 0.55, h * 0.4)
              << QPointF(w * 0.8, h * 0.4) << QPointF(w * 0.8, h * 0.6) << QPointF(w * 0.55, h * 0.6)
              << QPointF(w * 0.55, h * 0.75);
    else
        arrow << QPointF(w * 0.8, h / 2) << QPointF(w * 0.45, h * 0.25) << QPointF(w * 0.45, h * 0.4)
              << QPointF(w * 0.2, h * 0.4) << QPointF(w * 0.2, h * 0.6) << QPointF(w * 0.45, h * 0.6)
              << QPointF(w * 0.45, h * 0.75);
    p.setPen(QPen(Ink, 1));
    p.setBrush(Accent);
    p.drawPolygon(arrow);
}

void drawMagnifier(QPainter &p, QSizeF s)
{
    // The shorter side sets the diameter, so the lens stays round in a picture that is not square.
    const qreal d = std::min(s.width(), s.height()) * 0.45;
    const QRectF lens(s.width() * 0.2, s.height() * 0.2, d, d);
    p.setPen(QPen(Ink, 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(lens);
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    // An offset of 0.35 d both ways is about 0.495 d along the diagonal, just inside the lens's
    // radius of 0.5 d, so the handle begins at the rim. At 24 by 24 d is 10.8, the centre 10.2 and
    // the handle runs from 13.98 to 19.2.
    p.drawLine(lens.center() + QPointF(d * 0.35, d * 0.35), QPointF(s.width() * 0.8, s.height() * 0.8));
}

} // namespace

QPixmap GlyphPicture(Glyph glyph, QSize size)
{
    QPixmap pixmap = pelrida::ScreenPicture(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s = size;
    const QRectF all(QPointF(0, 0), s);
    // There is no default case, so compilers that check switches over enums can report a new Glyph
    // that has no picture here.
    switch (glyph) {
    case Glyph::English:
        // Five eighths of the height in whole pixels: 24 gives letters of 15.
        drawText(p, all, QStringLiteral("EN"), size.height() * 5 / 8, Ink);
        break;
    case Glyph::Greek:
        drawText(p, all, QStringLiteral("ΕΛ"), size.height() * 5 / 8, Ink);
        break;
    case Glyph::Back:
        drawArrow(p, s, true);
        break;
    case Glyph::Forward:
        drawArrow(p, s, false);
        break;
    case Glyph::DropDown: {
        QPolygonF triangle;
        triangle << QPointF(s.width() * 0.15, s.height() * 0.45)
                 << QPointF(s.width() * 0.85, s.height() * 0.45) << QPointF(s.width() / 2, s.height() * 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPolygon(triangle);
        break;
    }
    case Glyph::Copy:
        // The rear page goes first; the front one then covers its lower right corner.
        drawPage(p, QRectF(s.width() * 0.15, s.height() * 0.1, s.width() * 0.45, s.height() * 0.55));
        drawPage(p, QRectF(s.width() * 0.4, s.height() * 0.35, s.width() * 0.45, s.height() * 0.55));
        break;
    case Glyph::Paste:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(s.width() * 0.15, s.height() * 0.12, s.width() * 0.55, s.height() * 0.75), 2,
                          2);
        drawPage(p, QRectF(s.width() * 0.4, s.height() * 0.35, s.width() * 0.45, s.height() * 0.55));
        break;
    case Glyph::Print:
        // The paper going in is painted before the printer's body, which covers its lower end from
        // 0.4 down. The printed sheet comes last and lies over the body.
        drawPage(p, QRectF(s.width() * 0.3, s.height() * 0.1, s.width() * 0.4, s.height() * 0.35));
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(180, 180, 180));
        p.drawRoundedRect(QRectF(s.width() * 0.12, s.height() * 0.4, s.width() * 0.76, s.height() * 0.35), 2,
                          2);
        drawPage(p, QRectF(s.width() * 0.3, s.height() * 0.62, s.width() * 0.4, s.height() * 0.28));
        break;
    case Glyph::Search:
        drawMagnifier(p, s);
        break;
    case Glyph::DescriptionSearch:
        drawPage(p, QRectF(s.width() * 0.1, s.height() * 0.1, s.width() * 0.55, s.height() * 0.75));
        drawMagnifier(p, s);
        break;
    case Glyph::AutoTranslate:
    case Glyph::CancelAutoTranslate: {
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(255, 220, 80));
        QPolygonF bolt;
        bolt << QPointF(s.width() * 0.55, s.height() * 0.08) << QPointF(s.width() * 0.25, s.height() * 0.55)
             << QPointF(s.width() * 0.48, s.height() * 0.55) << QPointF(s.width() * 0.4, s.height() * 0.92)
             << QPointF(s.width() * 0.75, s.height() * 0.42) << QPointF(s.width() * 0.52, s.height() * 0.42);
        p.drawPolygon(bolt);
        // Both glyphs share the bolt; only the cancelling one gets the red stroke, drawn last so
        // that it crosses the bolt.
        if (glyph == Glyph::CancelAutoTranslate) {
            p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s.width() * 0.2, s.height() * 0.2),
                       QPointF(s.width() * 0.8, s.height() * 0.8));
        }
        break;
    }
    case Glyph::UserEntries:
        drawPage(p, QRectF(s.width() * 0.2, s.height() * 0.12, s.width() * 0.5, s.height() * 0.72));
        p.setPen(QPen(QColor(160, 60, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s.width() * 0.45, s.height() * 0.75),
                   QPointF(s.width() * 0.85, s.height() * 0.25));
        break;
    case Glyph::Tables:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s.width() * 0.15, s.height() * 0.2, s.width() * 0.7, s.height() * 0.6));
        // Lines at 0.4 and 0.6 of the height split the box from 0.2 to 0.8 into three equal rows.
        for (int i = 1; i < 3; ++i)
            p.drawLine(QPointF(s.width() * 0.15, s.height() * (0.2 + 0.2 * i)),
                       QPointF(s.width() * 0.85, s.height() * (0.2 + 0.2 * i)));
        p.drawLine(QPointF(s.width() * 0.4, s.height() * 0.2), QPointF(s.width() * 0.4, s.height() * 0.8));
        break;
    case Glyph::Help:
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawEllipse(QRectF(s.width() * 0.2, s.height() * 0.15, s.width() * 0.6, s.height() * 0.7));
        // The disc is centred on the picture, so centring the mark in the whole area puts it in
        // the middle of the disc.
        drawText(p, all, QStringLiteral("?"), size.height() / 2, Qt::white);
        break;
    case Glyph::Pin:
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(QRectF(s.width() * 0.3, s.height() * 0.1, s.width() * 0.4, s.height() * 0.4));
        p.setPen(QPen(Ink, 1.5));
        p.drawLine(QPointF(s.width() / 2, s.height() * 0.5), QPointF(s.width() / 2, s.height() * 0.9));
        break;
    case Glyph::Exit:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(s.width() * 0.25, s.height() * 0.1, s.width() * 0.45, s.height() * 0.8));
        p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s.width() * 0.5, s.height() / 2), QPointF(s.width() * 0.9, s.height() / 2));
        break;
    case Glyph::ListEntries:
        // Rows of a list, each marked as the list marks the user's entries.
        for (int row = 0; row < 3; ++row) {
            // The rows lie at 0.22, 0.50 and 0.78 of the height.
            const qreal y = s.height() * (0.22 + 0.28 * row);
            p.setPen(Qt::NoPen);
            p.setBrush(Accent);
            p.drawEllipse(QPointF(s.width() * 0.16, y), s.width() * 0.09, s.height() * 0.09);
            p.setPen(QPen(Ink, 1.5));
            p.drawLine(QPointF(s.width() * 0.34, y), QPointF(s.width() * 0.9, y));
        }
        break;
    case Glyph::NewEntry:
        drawPage(p, QRectF(s.width() * 0.08, s.height() * 0.06, s.width() * 0.56, s.height() * 0.75));
        // Flat caps end the strokes exactly at their points. Round ones would add 1.5 pixels, and
        // at a height of 24 the lower end at 23.5 would run out of the picture.
        p.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(s.width() * 0.72, s.height() * 0.5), QPointF(s.width() * 0.72, s.height() * 0.98));
        p.drawLine(QPointF(s.width() * 0.48, s.height() * 0.74),
                   QPointF(s.width() * 0.96, s.height() * 0.74));
        break;
    case Glyph::ChangeEntry: {
        drawPage(p, QRectF(s.width() * 0.08, s.height() * 0.06, s.width() * 0.56, s.height() * 0.75));
        // A pencil across the page's corner, its point at the lower left.
        const QPointF point(s.width() * 0.4, s.height() * 0.94), end(s.width() * 0.94, s.height() * 0.36);
        p.setPen(QPen(QColor(160, 60, 0), 3.5, Qt::SolidLine, Qt::FlatCap));
        // The shaft covers the upper 78 percent of the line from point to end; the thin tip takes
        // the remaining 22 percent and starts where the shaft stops.
        p.drawLine(point + (end - point) * 0.22, end);
        p.setPen(QPen(Ink, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(point, point + (end - point) * 0.22);
        break;
    }
    case Glyph::DeleteEntry:
        drawPage(p, QRectF(s.width() * 0.08, s.height() * 0.06, s.width() * 0.56, s.height() * 0.75));
        p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s.width() * 0.52, s.height() * 0.52),
                   QPointF(s.width() * 0.92, s.height() * 0.92));
        p.drawLine(QPointF(s.width() * 0.92, s.height() * 0.52),
                   QPointF(s.width() * 0.52, s.height() * 0.92));
        break;
    }
    return pixmap;
}

// Paints the title in white, so it shows only over a darker ground. The letter size follows the
// height alone, 2/5 of it, and the width has to be large enough for the whole title.
QPixmap BannerPicture(QSize size)
{
    QPixmap pixmap = pelrida::ScreenPicture(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawText(p, QRectF(QPointF(0, 0), QSizeF(size)), QStringLiteral("Λεξικό Οικονομικών Όρων"),
             size.height() * 2 / 5, Qt::white);
    return pixmap;
}

QPixmap LogoPicture(QSize size)
{
    QPixmap pixmap = pelrida::ScreenPicture(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 192, 192));
    // One pixel is left free on each side so that the smoothed edge of the disc is not cut off.
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    drawText(p, QRectF(QPointF(0, 0), QSizeF(size)), QStringLiteral("M"), size.height() * 2 / 3, Ink);
    return pixmap;
}

QPixmap RulePicture(int width)
{
    // At least one pixel wide, because a pixmap of width 0 is null and cannot be painted on. It
    // needs no clearing, as the gradient fills all of it.
    QPixmap pixmap(std::max(width, 1), 2);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, pixmap.width(), 0);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(0, 64, 160));
    p.fillRect(pixmap.rect(), g);
    return pixmap;
}

} // namespace pelmaro::forms
