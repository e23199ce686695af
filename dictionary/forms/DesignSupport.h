#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPoint;
class QRect;
class QWidget;

// What the window's design needs from the platform: its colours, its fonts mapped onto installed
// families, and the pictures of its buttons, banner, logo and rules, drawn at their sizes.
namespace pelmaro::forms {

// A colour in the component library's $00BBGGRR notation.
QColor DesignColor(std::uint32_t bbggrr);

// The named family when it is installed, else the first installed of the usual substitutes
// (DejaVu Sans, Liberation Sans, the system's sans serif); height in pixels.
QFont DesignFont(const QString &family, int pixelHeight, bool bold = false);

// A label of a dialog's design: named, sized to its text and placed at its design position.
QLabel *MakeDesignLabel(QWidget *parent, const char *name, const QString &text, QPoint at, bool bold);

// An edit of a dialog's design, named and placed.
QLineEdit *MakeDesignEdit(QWidget *parent, const char *name, const QRect &geometry);

enum class Glyph
{
    English,
    Greek,
    Back,
    Forward,
    DropDown,
    Copy,
    Paste,
    Print,
    Search,
    DescriptionSearch,
    AutoTranslate,
    CancelAutoTranslate,
    UserEntries,
    Tables,
    Help,
    Pin,
    Exit,
    // The items of the user-entries menu: list, new, change and delete.
    ListEntries,
    NewEntry,
    ChangeEntry,
    DeleteEntry
};

// A button picture of the given size.
QPixmap GlyphPicture(Glyph glyph, QSize size);

// The banner shown over the empty pane, the publisher's logo and a thin rule.
QPixmap BannerPicture(QSize size);
QPixmap LogoPicture(QSize size);
QPixmap RulePicture(int width);

} // namespace pelmaro::forms
