// The program's one document, as every window sees it: the text of the
// editor's text box, counted the way the system counts it (lines joined by
// CR LF, each line break two characters long), and its change flag
// DataChanged, set by every change, typed or written by a window. The text
// box shows the QTextDocument held here; its lines are the text's lines (the
// box never wraps). Appending and replacing go through the document's undo
// history, so the user can still undo after a window wrote into it.
//
// The document's file name and its open and saved flags belong to its owner,
// Document (document.h).
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QTextDocument;
class TabRoom;
struct TextFileToSave;

class EditorDocument : public QObject {
    Q_OBJECT
public:
    explicit EditorDocument(QObject* parent = nullptr);

    // The document the text box shows.
    QTextDocument* textDocument() const { return m_doc; }
    // Its layout, which keeps the room before a lone tab in the box's font.
    TabRoom* tabRoom() const { return m_tabRoom; }

    // The whole text, line breaks as CR LF.
    QString Text() const;
    // The file "Enregistrer" writes of the text (text_document_file.h), made
    // from the box's own characters in one conversion: the text is not built
    // first.
    TextFileToSave FileToSave() const;
    // A count that changes with every change of the text: whether the text
    // is still the one a file was made of.
    quint64 Changes() const { return m_changes; }
    // Replaces the whole text (CR LF, CR or LF line breaks). A text that starts
    // with the current one is appended instead, so `setText(Text() + block)`
    // costs only the block. Undoable; sets DataChanged.
    void setText(const QString& text);
    // Adds a block at the end. Undoable; sets DataChanged.
    void AppendText(const QString& block);
    // Replaces the text and forgets the undo history (a file just opened).
    void LoadText(const QString& text);
    // Length of Text(): characters plus two for each line break.
    int Length() const;

    // True after any change of the text; the file commands clear it.
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }

    // Lines as the edit control counts them (an empty text has one line).
    int LineCount() const;
    // The 0-based line holding the character at `offset` (CR LF offsets).
    int LineFromChar(int offset) const;
    // Offset of the first character of a 0-based line; -1 past the last line.
    int LineIndex(int line) const;
    // Length of the line holding `offset`, without its line break.
    int LineLength(int offset) const;
    // The text of a 0-based line, without its line break.
    QString Line(int line) const;
    QStringList Lines() const;

    // Conversions between the system's offsets (CR LF = 2) and positions of
    // the QTextDocument (a break = 1). An offset between CR and LF maps to
    // the end of its line.
    int OffsetOfPosition(int position) const;
    int PositionOfOffset(int offset) const;

    // The text between two system offsets (clamped).
    QString Mid(int offset, int length) const;
    // Replaces the characters between two system offsets by `text` (undoable).
    void Replace(int offset, int length, const QString& text);

    // Replaces each (offset, length) range in turn by `text`, each range
    // counted in the text as the replacements before it left it; one undo
    // step takes them all back.
    void ReplaceRanges(const QList<QPair<int, int>>& ranges, const QString& text);

    bool CanUndo() const;

signals:
    void textChanged();

private:
    // Lets the long lines between two positions keep their glyphs.
    void KeepLongLinesShaped(int from, int added);

    QTextDocument* m_doc;
    TabRoom* m_tabRoom = nullptr;
    bool m_dataChanged = false;
    quint64 m_changes = 0;
};
