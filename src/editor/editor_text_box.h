// The editor's text box TxtFichier: a plain-text box without word wrap that
// shows the one document (EditorDocument) and gives other windows its text,
// caret and selection in the system's offsets (CR LF counting 2).
#pragma once

#include "editor/editor_document.h"
#include "editor/text_document_file.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QStringView>
#include <optional>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;

// The edits that could make a line longer than the box shows
// (kMaxShownLineLength); each is refused with the two beeps and its words.
enum class LongLineEdit {
    Typing,     // a key, or text from an input method, at the caret or over a selection
    Join,       // Delete, Backspace or "Effacer" joining two lines
    Cut,        // "Couper" of a selection that spans a line end
    Paste,      // "Coller", the paste key, the box's own menu
    Drop,       // text dragged and dropped into the box, or moved in it
    CaseChange, // "Majuscule", "minuscule" (a "ß" becomes "SS")
};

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

    // The document's lines, each without its line break.
    QStringList Lines() const { return m_document->Lines(); }

    // No edit makes a line longer than the box shows (kMaxShownLineLength),
    // so that every line of the document is one the box lays out in a
    // moment, and a file the editor saves always opens in it again: a key, a
    // join, a cut, a paste, a drop or a change of case that would make one
    // is refused whole, with the two beeps of a refused key and words that
    // name the limit, and the text stays as it was. Only the lines the edit
    // touches are measured, so a key costs the same on a long document. An
    // edit that leaves no line longer than the longest it touched is let
    // through.
    //
    // "Couper" and "Effacer" (the editor's menus and the box's own menu).
    void CutSelection();
    void DeleteSelection();
    // Whether the selection may be replaced by `text` (line breaks CR LF, CR
    // or LF); if not, refuses it with the words of `edit`.
    bool MayReplaceSelection(const QString& text, LongLineEdit edit);
    // Whether replacing the document's positions from..to by `inserted` (line
    // breaks '\n') keeps every line it makes within the limit.
    bool KeepsLinesShown(int from, int to, QStringView inserted) const;
    // The two beeps and the words of a refused edit. `held`: a key held down,
    // whose repeats beep without a new message each time.
    static void RefuseLongLine(LongLineEdit edit, bool held = false);

protected:
    // Pasted text keeps the document's line breaks whatever the clipboard held.
    // A paste that would leave a line longer than kMaxShownLineLength is
    // refused whole, with a message; the text stays as it was.
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A new font sets the tab stops and the room before a tab again
    // (platform/tab_stops.h).
    void changeEvent(QEvent* event) override;

private:
    // What a key would change: the positions it replaces and what it puts
    // there; nothing for a key that changes no text or whose change is
    // measured elsewhere (a paste).
    struct KeyEdit {
        int from = 0;
        int to = 0;
        QString inserted;
        LongLineEdit edit = LongLineEdit::Typing;
    };
    std::optional<KeyEdit> EditOfKey(const QKeyEvent* event) const;
    // Whether dropping `text` at `at`, moving the selection there when
    // `move`, keeps every line it makes within the limit.
    bool DropKeepsLinesShown(const QString& text, int at, bool move) const;
    void setTabStopsFromFont();

    EditorDocument* m_document;
    bool m_dropping = false;
};
