// Figures: selecting a figure marker in the description opens the figure of the shown entry.

#include "MainLexU.h"

#include "Cp1253Text.h"
#include "FigFormU.h"

#include <HandlerFailure.h>
#include <RichEditControl.h>

#include <Encoding.h>
#include <FigureName.h>
#include <FileSystem.h>
#include <UserInteraction.h>

#include <QLabel>

void TMainLex::ConnectFigureOpening()
{
    connect(Description_Text, &QTextEdit::selectionChanged, this, &TMainLex::Description_TextSelectionChange);
}

void TMainLex::Description_TextSelectionChange()
{
    pelrida::RunHandler([&] {
        const std::string selection = Description_Text->SelText();
        if (!pelmaro::SelectsFigure(selection))
            return;
        const std::string &text = Description_Text->PlainText();
        const auto after = static_cast<std::size_t>(
            std::max(0, Description_Text->SelStart() + Description_Text->SelLength()));
        const std::string following = after < text.size() ? text.substr(after, 4) : std::string();
        const QString headword = GreekMode_ ? Trans_Label->text() : Entry_Label->text();
        const auto file = pelmaro::FigureFileFor(selection, following, pelmaro::forms::ToCp1253(headword));
        if (!file)
            return;
        // Paths are UTF-8 here. Only a missing file opens nothing; one that cannot be read is told
        // by the figure window.
        const std::string relative = pelrida::Cp1253ToUtf8(*file);
        if (!pelrida::platform::fileExists(pelrida::platform::resolvePath(relative)))
            return;
        TFigForm figure(this);
        figure.FigFileName = QString::fromStdString(relative);
        pelrida::Interaction().ExecModal(figure);
    });
}
