/*
 * Forwards Qt's clipboard signal to the viewer chain unless the clipboard still holds the
 * program's own copy. BeginOwnCopy remembers the data object present before a copy, and EndOwnCopy
 * marks the one present afterwards if it differs. ClipboardDataChanged compares later notices with
 * that mark.
 */
#include "ClipboardNotifier.h"

#include <QClipboard>
#include <QGuiApplication>

#include <map>

namespace pelrida {

ClipboardNotifier::ClipboardNotifier(platform::ClipboardChain &chain, QObject *parent)
    : QObject(parent), chain_(chain)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ClipboardNotifier::ClipboardDataChanged);
}

ClipboardNotifier &ClipboardNotifier::For(platform::ClipboardChain &chain)
{
    static std::map<platform::ClipboardChain *, QPointer<ClipboardNotifier>> notifiers;
    QPointer<ClipboardNotifier> &notifier = notifiers[&chain];
    if (!notifier)
        notifier = new ClipboardNotifier(chain, QCoreApplication::instance());
    return *notifier;
}

void ClipboardNotifier::BeginOwnCopy()
{
    beforeCopy_ = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

void ClipboardNotifier::EndOwnCopy()
{
    // A copy puts new data on the clipboard; data that stayed is not the copy's.
    const QMimeData *now = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (now && now != beforeCopy_.data())
        ownCopy_ = now;
    beforeCopy_.clear();
}

void ClipboardNotifier::ClipboardDataChanged()
{
    const QMimeData *now = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // The null test matters: a cleared mark would otherwise equal the null data of an unavailable
    // clipboard and swallow that notice.
    if (ownCopy_ && now == ownCopy_.data())
        return;
    ownCopy_.clear();
    chain_.clipboardChanged();
}

} // namespace pelrida
