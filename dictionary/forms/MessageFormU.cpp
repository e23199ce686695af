/*
 * Builds a small fixed-size dialog by hand: the constructor creates each control, places it at
 * pixel coordinates and wires the two buttons. The typed word stays in DescrSearch_Edit, where the
 * caller can read it once the dialog ends. OK calls done() directly with ResultOk, while the
 * Cancel button goes through reject(), which QDialog also calls for Escape and a window close, so
 * those paths all end in ResultCancel.
 */
#include "MessageFormU.h"

#include "DesignSupport.h"

#include <UserInteraction.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

TMessageForm::TMessageForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageForm"));
    // The form's own font, which its controls take: the class library's default, MS Sans Serif of
    // height 11.
    setFont(pelmaro::forms::DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    setWindowTitle(QStringLiteral("Αναζήτηση στις Ερμηνείες"));
    // Single border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // No layout manages the controls, so this size must contain their coordinates: the lowest
    // controls, the buttons, end at 120 + 25 = 145, inside 158.
    setFixedSize(239, 158);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 12, 45, 45);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(pelmaro::forms::GlyphPicture(pelmaro::forms::Glyph::DescriptionSearch, {45, 45}));

    Label1 = new QLabel(QStringLiteral("Λέξη προς Αναζήτηση:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // Measured after the bold font is set, because bold text is wider and a size taken earlier
    // could clip it.
    Label1->adjustSize();
    Label1->move(76, 12);

    DescrSearch_Edit = new QLineEdit(this);
    DescrSearch_Edit->setObjectName(QStringLiteral("DescrSearch_Edit"));
    DescrSearch_Edit->setGeometry(72, 36, 137, 21);

    Label2 = new QLabel(QStringLiteral("Σημείωση:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont underlined = Label2->font();
    underlined.setUnderline(true);
    Label2->setFont(underlined);
    Label2->adjustSize();
    Label2->move(24, 64);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(24, 80, 201, 33);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // With both scroll bars off, text that outgrows the 33-pixel height gets no bar to show it, so
    // keep the note to two short lines.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette face = Memo1->palette();
    // The note takes the form's button colour as its background, so it reads as part of the dialog
    // and not as an input field.
    face.setColor(QPalette::Base, palette().color(QPalette::Button));
    Memo1->setPalette(face);
    Memo1->setPlainText(QStringLiteral("Η αναζήτηση αυτή ίσως χρειαστεί\nμερικά λεπτά για να ολοκληρωθεί."));

    // The caption is the Greek capitals Omicron and Kappa.
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("\u039F\u039A"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(12, 120, 101, 25);
    BitBtn1->setDefault(true);
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Άκυρο"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(124, 120, 101, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(pelrida::UserInteraction::ResultOk); });
    connect(BitBtn2, &QPushButton::clicked, this, &TMessageForm::reject);

    // Memo1 was created before the buttons, so without these calls Tab would reach the read-only
    // note ahead of OK.
    setTabOrder(DescrSearch_Edit, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, Memo1);
    DescrSearch_Edit->setFocus();
}

void TMessageForm::reject()
{
    done(pelrida::UserInteraction::ResultCancel);
}
