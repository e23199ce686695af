#pragma once

#include <ClipboardChain.h>

#include <QMimeData>
#include <QObject>
#include <QPointer>

namespace pelrida {

// Hands the changes of the system clipboard (the CLIPBOARD selection; the PRIMARY selection of
// X11 is not the clipboard) to a clipboard viewer chain.
//
// Windows delivers the change notice of a program's own copy before the copy returns. Where this
// platform delivers it later, the notice would reach the chain after the copy command has ended:
// what a copy between BeginOwnCopy and EndOwnCopy put on the clipboard is the program's own, and no
// later notice is delivered while that content stays on the clipboard.
class ClipboardNotifier : public QObject
{
public:
    // The one notifier of the chain in this application, made on first use; the chain must live as
    // long as the application object.
    static ClipboardNotifier &For(platform::ClipboardChain &chain);

    void BeginOwnCopy();
    void EndOwnCopy();

private:
    ClipboardNotifier(platform::ClipboardChain &chain, QObject *parent);
    void ClipboardDataChanged();

    platform::ClipboardChain &chain_;
    QPointer<const QMimeData> beforeCopy_;
    QPointer<const QMimeData> ownCopy_;
};

} // namespace pelrida
