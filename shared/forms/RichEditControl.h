#pragma once

#include "PositionMap.h"
#include "RichText.h"

#include <QTextEdit>

#include <string>
#include <string_view>
#include <vector>

class QMimeData;
class QPrinter;
class QTextDocument;

namespace pelrida {

// Fills `target` with the document: fonts mapped to installed families (Greek-capable), sizes
// from half-points, colours, paragraph formats and tables. `map`, when given, receives the
// positions.
void FillTextDocument(const rtf::Document &doc, QTextDocument &target, RichTextPositionMap *map = nullptr);

// The installed font family that shows a document font: the font itself when it is installed and
// can show Greek, else one with the same widths for Arial, Times New Roman and Courier New when
// one is installed, else a Greek-capable family of the same kind (sans serif for MS Sans Serif,
// Arial, Tahoma and other Swiss fonts, serif for Roman fonts, monospace for Modern fonts).
QString InstalledFamilyFor(const rtf::Font &font);

// The rich-edit control of the forms: a read-only text view that holds one rich-text document.
// - LoadRtf loads bytes as the control does with its plain-text setting off (RTF when the bytes
//   begin with "{\rtf" and the reader takes them, else the bytes as plain text); with the
//   plain-text setting on it loads them as plain text.
// - PlainText is the control's plain text (Windows-1253, rules in RichText.h); selection
//   positions count in it.
// - StreamOutRtf is the document written as RTF, as the control streams it out.
// - Print formats the whole document onto the printer's pages.
class RichEditControl : public QTextEdit
{
public:
    explicit RichEditControl(QWidget *parent = nullptr);

    void SetPlainTextMode(bool on) { plainTextMode_ = on; }

    void LoadRtf(std::string_view source);
    void LoadDocument(rtf::Document doc);
    void Clear();

    const rtf::Document &Document() const { return doc_; }
    const std::string &PlainText() const { return plainText_; }
    std::string StreamOutRtf() const;

    // Selection in plain-text positions (0-based). A selection that reaches into a table from
    // outside it takes the table's whole cells, as the view selects them.
    int SelStart() const;
    int SelLength() const;
    std::string SelText() const;
    void SetSelection(int start, int length);
    void SelectAll();
    // Copies the selection to the clipboard: formatted and plain text (CR LF line ends), and the
    // RTF of the document when all of it is selected.
    void CopyToClipboard();
    // What CopyToClipboard puts on the clipboard; the caller owns it.
    QMimeData *CopyMimeData() const { return createMimeDataFromSelection(); }

    // Prints the document on `printer` with the job title; the page size comes from the printer,
    // so no margins or page numbers of the text document's own are added. False when the printer
    // could not be started or reported an error.
    bool Print(QPrinter &printer, const QString &jobTitle) const;

    // Sets `printer` to write a PDF file at `pdfPath` when the system has no printer.
    static void UsePdfWhenNoPrinter(QPrinter &printer, const QString &pdfPath);

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    void Show();

    rtf::Document doc_;
    std::string plainText_;
    RichTextPositionMap map_;
    bool plainTextMode_ = false;
};

} // namespace pelrida
