/*
 * Lets the user type or change one entry's English and Greek headwords and description, and
 * carries them between Qt's Unicode text and the code-page strings in the shared state. The
 * constructor only builds the controls; every show event runs FormShow, which reads EditMode and
 * either blanks the fields or fills them from the EditEntry values, so the caller has to set those
 * first. The OK handler runs all its checks before it writes anything back, so a refused entry
 * leaves the state as it was and the dialog open. The result code given to done tells the caller
 * whether the state now holds something to save.
 */
#include "InsertEntryfrmU.h"

#include "Cp1253Text.h"
#include "DesignSupport.h"

#include <HandlerFailure.h>
#include <ScreenPicture.h>
#include <UserEntryChanges.h>
#include <UserEntryFiles.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

using pelmaro::forms::DesignColor;
using pelmaro::forms::DesignFont;
using pelmaro::forms::FromCp1253;
using pelmaro::forms::MakeDesignEdit;
using pelmaro::forms::MakeDesignLabel;
using pelmaro::forms::ToCp1253;

namespace {

const QString InsertCaption = QStringLiteral("Εισαγωγή Νέου Λήμματος");
const QString InsertButtonCaption = QStringLiteral("Εισαγωγή");

// Builds one headword field; both headwords go through here so that they share the same length
// limit and colour.
QLineEdit *makeEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    QLineEdit *edit = MakeDesignEdit(parent, name, geometry);
    // The limit holds for setText as well as for typing, so a longer headword loaded by FormShow
    // would be cut to its first 80 characters.
    edit->setMaxLength(80);
    QPalette p = edit->palette();
    // The constant has its bytes in blue, green, red order: 80, 80, 00 gives teal, where a
    // red-first reading would give olive.
    p.setColor(QPalette::Text, DesignColor(0x00808000)); // teal
    edit->setPalette(p);
    return edit;
}

// The accept button's two-state glyph: a page with a plus, and a grey one while disabled.
QIcon insertGlyph()
{
    QIcon icon;
    // Both pictures go into one icon under different modes, so the button changes to the grey one
    // by itself when it is disabled.
    for (const bool enabled : {true, false}) {
        QPixmap pixmap = pelrida::ScreenPicture({16, 16});
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = enabled ? QColor(0, 0, 128) : QColor(150, 150, 150);
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 9, 12));
        // Draws three text lines, at y 4.5, 7 and 9.5; the next value, 12, fails the test and
        // stays clear of the page's lower edge.
        for (qreal y = 4.5; y < 12; y += 2.5)
            p.drawLine(QPointF(4, y), QPointF(10, y));
        p.setPen(QPen(enabled ? QColor(0, 150, 0) : QColor(150, 150, 150), 2.2));
        p.drawLine(QPointF(12, 8), QPointF(12, 15));
        p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
        // The painter has to finish with the pixmap before the icon takes it; a pixmap should not
        // be copied while it is being painted on.
        p.end();
        icon.addPixmap(pixmap, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    return icon;
}

// The memo's text with its lines joined by CR LF, and back. The raw text keeps what the user typed
// (the plain text would turn a no-break space into a blank).
std::string memoText(const QPlainTextEdit &memo)
{
    QString text = memo.document()->toRawText();
    // Raw text marks a new paragraph with U+2029 and a soft break with U+2028. Both are first
    // brought to LF, so one replacement then gives CR LF for either: "a", U+2029, "b" ends as "a",
    // CR, LF, "b".
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return ToCp1253(text.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

QString memoLines(const std::string &text)
{
    // Only the pair CR LF is turned into LF; a lone LF passes through unchanged and still starts a
    // new line in the memo.
    return FromCp1253(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

// The state is held by reference and must outlive the dialog. The controls are children of the
// dialog, so Qt deletes them with it.
TInsertEntryFrm::TInsertEntryFrm(pelrida::PelridaState &state, QWidget *parent)
    : QDialog(parent), State_(state)
{
    setObjectName(QStringLiteral("InsertEntryFrm"));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    setWindowTitle(InsertCaption);
    // Single fixed border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(367, 233);

    Label1 = MakeDesignLabel(this, "Label1", QStringLiteral("Λήμμα (Αγγλικά)"), {8, 12}, true);
    InsertEntry_Text = makeEdit(this, "InsertEntry_Text", {112, 8, 242, 21});
    Label3 = MakeDesignLabel(this, "Label3", QStringLiteral("Λήμμα (Ελληνικά)"), {8, 36}, true);
    InsertEntry_Trans = makeEdit(this, "InsertEntry_Trans", {112, 32, 242, 21});
    Label2 = MakeDesignLabel(this, "Label2", QStringLiteral("Περιγραφή"), {8, 68}, true);

    InsertEntry_Descr = new QPlainTextEdit(this);
    InsertEntry_Descr->setObjectName(QStringLiteral("InsertEntry_Descr"));
    InsertEntry_Descr->setGeometry(112, 56, 242, 129);
    InsertEntry_Descr->setFont(DesignFont(QStringLiteral("Courier New"), 13));
    InsertEntry_Descr->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    InsertEntry_Descr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InsertEntry_Descr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the memo instead of typing a tab character, which the tab order set below depends
    // on.
    InsertEntry_Descr->setTabChangesFocus(true);

    InsertCancel_Button = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                          QStringLiteral("Ακύρωση"), this);
    InsertCancel_Button->setObjectName(QStringLiteral("InsertCancel_Button"));
    InsertCancel_Button->setGeometry(244, 192, 113, 25);
    // An auto-default button becomes the default one while it has the focus. With that switched
    // off on both buttons, Enter in a headword field goes to the OK button, whichever button was
    // focused before.
    InsertCancel_Button->setAutoDefault(false);
    InsertOk_Button = new QPushButton(insertGlyph(), InsertButtonCaption, this);
    InsertOk_Button->setObjectName(QStringLiteral("InsertOk_Button"));
    InsertOk_Button->setGeometry(112, 192, 113, 25);
    InsertOk_Button->setAutoDefault(false);
    InsertOk_Button->setDefault(true);

    connect(InsertOk_Button, &QPushButton::clicked, this, &TInsertEntryFrm::InsertOk_ButtonClick);
    connect(InsertCancel_Button, &QPushButton::clicked, this, &TInsertEntryFrm::InsertCancel_ButtonClick);

    // The order runs through the fields from top to bottom and then reaches Cancel before OK,
    // although OK stands to the left.
    setTabOrder(InsertEntry_Text, InsertEntry_Trans);
    setTabOrder(InsertEntry_Trans, InsertEntry_Descr);
    setTabOrder(InsertEntry_Descr, InsertCancel_Button);
    setTabOrder(InsertCancel_Button, InsertOk_Button);
    InsertEntry_Text->setFocus();
}

void TInsertEntryFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TInsertEntryFrm::FormShow()
{
    // Only the Base colour is replaced, in a copy of each field's own palette, so the text colour
    // given by makeEdit survives.
    const QColor fieldColour = DesignColor(0x00FFFFFA);
    for (QWidget *field :
         {static_cast<QWidget *>(InsertEntry_Text), static_cast<QWidget *>(InsertEntry_Trans),
          static_cast<QWidget *>(InsertEntry_Descr)}) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, fieldColour);
        field->setPalette(p);
    }
    if (State_.EditMode == "INSERT") {
        InsertEntry_Text->clear();
        InsertEntry_Trans->clear();
        InsertEntry_Descr->clear();
    } else if (State_.EditMode == "UPDATE") {
        // For these kinds the headwords are shown but locked. The constructor gave the focus to
        // the English field, which is being disabled, so it is moved to the description, the one
        // field left to edit.
        if (State_.EditEntryKind == 'A' || State_.EditEntryKind == 'L') {
            InsertEntry_Text->setEnabled(false);
            InsertEntry_Trans->setEnabled(false);
            InsertEntry_Descr->setFocus();
        }
        InsertEntry_Text->setText(FromCp1253(State_.EditEntryEnglish));
        InsertEntry_Trans->setText(FromCp1253(State_.EditEntryGreek));
        InsertEntry_Descr->setPlainText(memoLines(State_.EditEntryDescription));
        // Title and button text are set for a change only and are not put back for an insertion;
        // this works because RunEntryDialog builds a new dialog for each run.
        setWindowTitle(QStringLiteral("Τροποποίηση Λήμματος"));
        InsertOk_Button->setText(QStringLiteral("Ok"));
    }
}

void TInsertEntryFrm::InsertOk_ButtonClick()
{
    // An exception anywhere in the checks or the hand-over closes the dialog as cancelled, so the
    // caller does not go on to save.
    try {
        if (InsertEntry_Text->text().isEmpty()) {
            pelrida::Interaction().PlainMessage(QStringLiteral("Πρέπει να συμπληρωθεί το Αγγλικό Λήμμα"));
            return;
        }
        // A dictionary entry's headwords cannot be changed: an empty memo removes its addition.
        const bool addition =
            State_.EditMode == "UPDATE" && (State_.EditEntryKind == 'A' || State_.EditEntryKind == 'L');
        // A new entry needs the Greek headword or a description, not both: an empty Greek field
        // with the description "x" passes, while both empty is refused.
        if (!addition && InsertEntry_Trans->text().isEmpty() && InsertEntry_Descr->toPlainText().isEmpty()) {
            pelrida::Interaction().PlainMessage(
                QStringLiteral("Πρέπει να συμπληρωθεί το Ελληνικό Λήμμα ή η Περιγραφή"));
            return;
        }
        // The checks below look at the converted strings, the same ones that go into the state.
        // Each line break in the description is therefore already two characters, CR and LF, when
        // its length is measured.
        const std::string english = ToCp1253(InsertEntry_Text->text());
        const std::string greek = ToCp1253(InsertEntry_Trans->text());
        const std::string description = memoText(*InsertEntry_Descr);
        // What the files cannot hold is refused here, with the dialog left open.
        if (pelmaro::CheckHeadword(english) != pelmaro::UserChangeError::None ||
            pelmaro::CheckHeadword(greek) != pelmaro::UserChangeError::None) {
            pelrida::Interaction().PlainMessage(QStringLiteral(
                "Τα λήμματα δεν μπορούν να περιέχουν χαρακτήρες ελέγχου (για παράδειγμα στηλοθέτες)"));
            return;
        }
        // A block of exactly the maximum length is still accepted.
        if (pelmaro::DescriptionBlockLength(description, addition) > pelmaro::MaxDescriptionBlock) {
            pelrida::Interaction().PlainMessage(QStringLiteral(
                "Η περιγραφή είναι πολύ μεγάλη για να αποθηκευτεί. Παρακαλώ συντομεύστε την."));
            return;
        }
        // An insertion and a change hand over through separate variables, so one never overwrites
        // the values of the other.
        if (State_.EditMode == "INSERT") {
            State_.NewEntryEnglish = english;
            State_.NewEntryGreek = greek;
            State_.NewEntryDescription = description;
        } else if (State_.EditMode == "UPDATE") {
            State_.EditEntryEnglish = english;
            State_.EditEntryGreek = greek;
            State_.EditEntryDescription = description;
        }
        done(pelrida::UserInteraction::ResultOk);
    } catch (...) {
        done(pelrida::UserInteraction::ResultCancel);
    }
}

void TInsertEntryFrm::InsertCancel_ButtonClick()
{
    // Only the controls are emptied; the entry values in the state stay as they were.
    pelrida::RunHandler([&] {
        InsertEntry_Text->clear();
        InsertEntry_Trans->clear();
        InsertEntry_Descr->clear();
    });
    done(pelrida::UserInteraction::ResultCancel);
}

void TInsertEntryFrm::reject()
{
    // The base class's reject is not called: done, inside the cancel handler, closes the dialog
    // and sets the result that the caller compares with.
    InsertCancel_ButtonClick();
}
