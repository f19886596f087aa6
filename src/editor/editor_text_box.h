// The editor's text box TxtFichier: a plain-text box without word wrap that
// shows the one document (EditorDocument) and gives other windows its text,
// caret and selection in the system's offsets (CR LF counting 2).
#pragma once

#include "editor/editor_document.h"

#include <QColor>
#include <QPlainTextEdit>

// The longest line the box shows, in characters. The box lays a line out
// whole, and again at each change to it: a line of this length takes some
// 15 ms a key typed, and a file of such lines up to the editor's 4 Mo opens
// in about two seconds; a line of 3.9 million took more than a second a key
// and kept the program busy drawing it. A file holding a longer line is
// refused at the opening, and a paste that would make one is refused.
constexpr int kMaxShownLineLength = 100000;

// The longest line of a text whose lines end at CR LF, CR or LF: its length
// in characters and its number counted from 1 ("ab\r\nabc" gives 3 and 2;
// an empty text gives 0 and 1).
struct LongestLine {
    int length = 0;
    int number = 1;
};
LongestLine LongestLineOf(QStringView text);

// A number with its digit groups apart ("100 000" with no-break spaces), as
// the editor's messages write their limits.
QString GroupedNumber(qint64 n);

class EditorTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorTextBox(QWidget* parent = nullptr);

    EditorDocument& document() { return *m_document; }
    const EditorDocument& document() const { return *m_document; }

    // The document's text, lines joined by CR LF.
    QString Text() const { return m_document->Text(); }
    // Replaces the text; `setText(Text() + block)` appends. Sets DataChanged.
    void setText(const QString& text) { m_document->setText(text); }
    void AppendText(const QString& block) { m_document->AppendText(block); }
    int TextLength() const { return m_document->Length(); }

    bool DataChanged() const { return m_document->DataChanged(); }
    void setDataChanged(bool changed) { m_document->setDataChanged(changed); }

    // Caret and selection, offsets from 0 in the system's count.
    int SelStart() const;
    void setSelStart(int offset);   // no selection, caret there
    int SelLength() const;
    void setSelLength(int length);  // from SelStart
    QString SelText() const;
    void setSelText(const QString& text); // replaces the selection (undoable)
    void Select(int start, int length);

    // Font of the whole box.
    QString FontName() const { return font().family(); }
    void setFontName(const QString& name);
    double FontSize() const { return font().pointSizeF(); }
    void setFontSize(double points);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool on);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool on);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool on);

    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    QColor BackColor() const;
    void setBackColor(const QColor& color);

    // The lines and the font a page layout needs.
    QStringList Lines() const { return m_document->Lines(); }

protected:
    // Pasted text keeps the document's line breaks whatever the clipboard held.
    // A paste that would leave a line longer than kMaxShownLineLength is
    // refused whole, with a message; the text stays as it was.
    void insertFromMimeData(const QMimeData* source) override;
    // A new font sets the tab stops again (platform/tab_stops.h).
    void changeEvent(QEvent* event) override;

private:
    void setTabStopsFromFont();

    EditorDocument* m_document;
};
