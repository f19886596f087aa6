#include "editor/editor_document.h"

#include "editor/tab_room.h"
#include "editor/text_document_file.h"

#include "platform/plain_text.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// The document's own form of a text: one '\n' per line break (CR LF, CR or
// LF). One pass, whatever the number of lines.
QString PlainOf(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    while (c != end) {
        if (*c == QLatin1Char('\r')) {
            plain.append(QLatin1Char('\n'));
            if (++c != end && *c == QLatin1Char('\n'))
                ++c;
            continue;
        }
        // The run of characters up to the next CR is copied at once.
        const QChar* run = c;
        while (c != end && *c != QLatin1Char('\r'))
            ++c;
        plain.append(run, c - run);
    }
    return plain;
}

} // namespace

EditorDocument::EditorDocument(QObject* parent) : QObject(parent), m_doc(new QTextDocument(this))
{
    m_doc->setUndoRedoEnabled(true);
    // The plain-text layout the text box needs, keeping the room before a
    // lone tab (tab_room.h); the document also tells its changes only once
    // it has a layout.
    m_tabRoom = new TabRoom(m_doc);
    m_doc->setDocumentLayout(m_tabRoom);
    connect(m_doc, &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        KeepLongLinesShaped(from, added);
        if (removed == 0 && added == 0)
            return;
        ++m_changes;
        m_dataChanged = true;
        emit textChanged();
    });
}

void EditorDocument::KeepLongLinesShaped(int from, int added)
{
    // The box draws a line, and finds where its caret stands, from the line's
    // glyphs. Qt forgets them once a line is laid out, so each drawing (the
    // caret's blinking, a dialog closed over the box) and each caret move
    // shaped a long line again whole: a line of a few megabytes took seconds
    // at every turn. A long line keeps its glyphs, so only a change to it
    // shapes it again; short lines cost nothing to shape again.
    constexpr int kLongLine = 4096;
    const QTextBlock last = m_doc->findBlock(std::max(from + added, from));
    for (QTextBlock b = m_doc->findBlock(from); b.isValid(); b = b.next()) {
        if (b.length() > kLongLine && b.layout())
            b.layout()->setCacheEnabled(true);
        if (b == last)
            break;
    }
}

QString EditorDocument::Text() const
{
    // Built in one pass: replacing each '\n' in place moves the rest of the
    // text for every line.
    const QString plain = platform::PlainTextOf(*m_doc);
    QString text;
    text.reserve(plain.size() + m_doc->blockCount());
    qsizetype from = 0;
    for (qsizetype at = plain.indexOf(QLatin1Char('\n')); at >= 0; at = plain.indexOf(QLatin1Char('\n'), from)) {
        text.append(QStringView(plain).mid(from, at - from));
        text.append(QLatin1String("\r\n"));
        from = at + 1;
    }
    text.append(QStringView(plain).mid(from));
    return text;
}

TextFileToSave EditorDocument::FileToSave() const
{
    // The characters as the document holds them, copied once; each line
    // break (a paragraph's end, a line separator) becomes CR LF on the way.
    return TextFileOfBoxCharacters(m_doc->toRawText());
}

void EditorDocument::setText(const QString& text)
{
    const QString plain = PlainOf(text);
    const QString current = platform::PlainTextOf(*m_doc);
    QTextCursor cursor(m_doc);
    if (plain.startsWith(current)) {
        if (plain.size() == current.size()) {
            // Assigning the same text still counts as a change, as it does for
            // the system's text box.
            m_dataChanged = true;
            emit textChanged();
            return;
        }
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(plain.mid(current.size()));
        return;
    }
    cursor.select(QTextCursor::Document);
    if (plain.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(plain);
}

void EditorDocument::AppendText(const QString& block)
{
    if (block.isEmpty())
        return;
    QTextCursor cursor(m_doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(PlainOf(block));
}

void EditorDocument::LoadText(const QString& text)
{
    m_doc->setPlainText(PlainOf(text));
    m_doc->clearUndoRedoStacks();
}

int EditorDocument::Length() const
{
    // characterCount() counts the last paragraph's separator too.
    return m_doc->characterCount() - 1 + (m_doc->blockCount() - 1);
}

int EditorDocument::LineCount() const
{
    return m_doc->blockCount();
}

int EditorDocument::LineFromChar(int offset) const
{
    return m_doc->findBlock(PositionOfOffset(offset)).blockNumber();
}

int EditorDocument::LineIndex(int line) const
{
    if (line < 0 || line >= m_doc->blockCount())
        return -1;
    const QTextBlock block = m_doc->findBlockByNumber(line);
    return block.position() + line;
}

int EditorDocument::LineLength(int offset) const
{
    return m_doc->findBlock(PositionOfOffset(offset)).length() - 1;
}

QString EditorDocument::Line(int line) const
{
    const QTextBlock block = m_doc->findBlockByNumber(line);
    return block.isValid() ? block.text() : QString();
}

QStringList EditorDocument::Lines() const
{
    QStringList lines;
    lines.reserve(m_doc->blockCount());
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

int EditorDocument::OffsetOfPosition(int position) const
{
    const int last = m_doc->characterCount() - 1;
    position = std::clamp(position, 0, last);
    return position + m_doc->findBlock(position).blockNumber();
}

int EditorDocument::PositionOfOffset(int offset) const
{
    if (offset <= 0)
        return 0;
    if (offset >= Length())
        return m_doc->characterCount() - 1;
    // The line holding the offset: the last line whose first offset is not past it.
    int lo = 0;
    int hi = m_doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (LineIndex(mid) <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = m_doc->findBlockByNumber(lo);
    const int inLine = std::min(offset - LineIndex(lo), block.length() - 1);
    return block.position() + inLine;
}

QString EditorDocument::Mid(int offset, int length) const
{
    const QString text = Text();
    if (offset < 0)
        offset = 0;
    if (length < 0 || offset >= text.size())
        return QString();
    return text.mid(offset, length);
}

void EditorDocument::Replace(int offset, int length, const QString& text)
{
    QTextCursor cursor(m_doc);
    cursor.setPosition(PositionOfOffset(offset));
    cursor.setPosition(PositionOfOffset(offset + std::max(length, 0)), QTextCursor::KeepAnchor);
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(PlainOf(text));
}

void EditorDocument::ReplaceRanges(const QList<QPair<int, int>>& ranges, const QString& text)
{
    const QString plain = PlainOf(text);
    QTextCursor cursor(m_doc);
    cursor.beginEditBlock();
    for (const auto& [offset, length] : ranges) {
        cursor.setPosition(PositionOfOffset(offset));
        cursor.setPosition(PositionOfOffset(offset + length), QTextCursor::KeepAnchor);
        if (plain.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(plain);
    }
    cursor.endEditBlock();
}

bool EditorDocument::CanUndo() const
{
    return m_doc->isUndoAvailable();
}
