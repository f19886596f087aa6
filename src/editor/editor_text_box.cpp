#include "editor/editor_text_box.h"

#include "editor/text_document_file.h"

#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

EditorTextBox::EditorTextBox(QWidget* parent) : QPlainTextEdit(parent), m_document(new EditorDocument(this))
{
    setDocument(m_document->textDocument());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // setDocument gives the box a fresh layout: keep the window's font on it.
    document().textDocument()->setDefaultFont(font());
}

int EditorTextBox::SelStart() const
{
    return m_document->OffsetOfPosition(textCursor().selectionStart());
}

void EditorTextBox::setSelStart(int offset)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(m_document->PositionOfOffset(std::max(offset, 0)));
    setTextCursor(cursor);
}

int EditorTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return m_document->OffsetOfPosition(cursor.selectionEnd()) - m_document->OffsetOfPosition(cursor.selectionStart());
}

void EditorTextBox::setSelLength(int length)
{
    Select(SelStart(), length);
}

QString EditorTextBox::SelText() const
{
    return m_document->Mid(SelStart(), SelLength());
}

void EditorTextBox::setSelText(const QString& text)
{
    const int start = SelStart();
    m_document->Replace(start, SelLength(), text);
    setSelStart(start + int(WithCrLf(text).size()));
}

void EditorTextBox::Select(int start, int length)
{
    start = std::clamp(start, 0, m_document->Length());
    length = std::clamp(length, 0, m_document->Length() - start);
    QTextCursor cursor = textCursor();
    cursor.setPosition(m_document->PositionOfOffset(start));
    cursor.setPosition(m_document->PositionOfOffset(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditorTextBox::setFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void EditorTextBox::setFontSize(double points)
{
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void EditorTextBox::setFontBold(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void EditorTextBox::setFontItalic(bool on)
{
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}

void EditorTextBox::setFontUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

QColor EditorTextBox::ForeColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void EditorTextBox::setForeColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, color);
    p.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(p);
}

QColor EditorTextBox::BackColor() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void EditorTextBox::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Base, color);
    p.setColor(QPalette::Inactive, QPalette::Base, color);
    setPalette(p);
}

void EditorTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    QString text = WithCrLf(source->text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textCursor().insertText(text);
    ensureCursorVisible();
}
