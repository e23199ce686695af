#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace pelrida {
class RichEditControl;
}

// The publisher's addresses that the copyright dialog opens.
inline const QString PublisherWebAddress = QStringLiteral("https://www.example.org/");
inline const QString PublisherMailAddress = QStringLiteral("info@example.org");

// The copyright dialog: the publisher's mark, links to its web and mail addresses, and the
// copyright text, read from the content folder each time the dialog becomes active.
class TCopyrightForm : public QDialog
{
public:
    explicit TCopyrightForm(QWidget *parent = nullptr);

    void FormActivate();
    void SiteLabelClick();
    void MailLabelClick();

    QLabel *Image1 = nullptr;
    QLabel *SiteLabel = nullptr;
    QLabel *MailLabel = nullptr;
    pelrida::RichEditControl *CopyrightRTF = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
