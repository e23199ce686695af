/*
 * Builds a fixed-size dialog with three text fields and closes it with one of two result codes.
 * The constructor does all the set-up, and both ways out end in done(), OK directly and Cancel
 * through reject(). Nothing here checks or clears the fields, so typed text remains after Cancel
 * too and only the result code tells the outcomes apart.
 */
#include "SearchFormU.h"

#include "DesignSupport.h"

#include <UserInteraction.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using pelmaro::forms::MakeDesignEdit;
using pelmaro::forms::MakeDesignLabel;

TSearchForm::TSearchForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchForm"));
    // The form's own font, which its controls take: the class library's default, MS Sans Serif of
    // height 11.
    setFont(pelmaro::forms::DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    setWindowTitle(QStringLiteral("Κριτήρια Αναζήτησης Λημμάτων"));
    // Single border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(260, 168);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(20, 8, 45, 37);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(pelmaro::forms::GlyphPicture(pelmaro::forms::Glyph::Search, {45, 37}));

    Label1 = MakeDesignLabel(this, "Label1", QStringLiteral("Αναζήτηση των Λημμάτων που:"), {76, 12}, false);
    // The three rows are 28 pixels apart, each edit 4 above its label: labels at 48, 76 and 104,
    // edits at 44, 72 and 100. The last edit ends at 122, which leaves 10 before the buttons at
    // 132.
    Label2 = MakeDesignLabel(this, "Label2", QStringLiteral("Αρχίζουν με:"), {20, 48}, true);
    Start_Edit = MakeDesignEdit(this, "Start_Edit", {120, 44, 121, 22});
    Label3 = MakeDesignLabel(this, "Label3", QStringLiteral("Περιέχουν:"), {20, 76}, true);
    Contain_edit = MakeDesignEdit(this, "Contain_edit", {120, 72, 121, 22});
    Label4 = MakeDesignLabel(this, "Label4", QStringLiteral("Καταλήγουν σε:"), {20, 104}, true);
    End_Edit = MakeDesignEdit(this, "End_Edit", {120, 100, 121, 22});

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(16, 132, 101, 25);
    // As the default button, it is also clicked by Enter in an edit.
    BitBtn1->setDefault(true);
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Άκυρο"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(140, 132, 101, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(pelrida::UserInteraction::ResultOk); });
    connect(BitBtn2, &QPushButton::clicked, this, &TSearchForm::reject);

    // Each call places its second widget after its first, so the pairs must stay chained in this
    // order.
    setTabOrder(Start_Edit, Contain_edit);
    setTabOrder(Contain_edit, End_Edit);
    setTabOrder(End_Edit, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    Start_Edit->setFocus();
}

void TSearchForm::reject()
{
    done(pelrida::UserInteraction::ResultCancel);
}
