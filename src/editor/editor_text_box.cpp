#include "editor/editor_text_box.h"

#include "editor/text_document_file.h"
#include "platform/dialogs.h"
#include "platform/tab_stops.h"

#include <QFontMetricsF>

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

LongestLine LongestLineOf(QStringView text)
{
    LongestLine longest;
    int number = 1;
    qsizetype start = 0;
    for (qsizetype i = 0;; ++i) {
        const bool end = i == text.size();
        if (end || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            if (i - start > longest.length) {
                longest.length = int(i - start);
                longest.number = number;
            }
            if (end)
                break;
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
            ++number;
        }
    }
    return longest;
}

QString GroupedNumber(qint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > (n < 0 ? 1 : 0); at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

EditorTextBox::EditorTextBox(QWidget* parent) : QPlainTextEdit(parent), m_document(new EditorDocument(this))
{
    setDocument(m_document->textDocument());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // setDocument gives the box a fresh layout: keep the window's font on it.
    document().textDocument()->setDefaultFont(font());
    setTabStopsFromFont();
}

void EditorTextBox::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setTabStopsFromFont();
}

void EditorTextBox::setTabStopsFromFont()
{
    // Every eight average characters of the font, whatever its size: the
    // tables the program writes line up through their tabs at any size, as
    // they do on the printed pages, which take their stops from the same rule.
    setTabStopDistance(platform::TabStopDistance(QFontMetricsF(font())));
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
    // The lines the paste makes: its first line joins what stands before the
    // selection on its line, its last line what stands after it.
    const QTextCursor cursor = textCursor();
    const QTextBlock first = m_document->textDocument()->findBlock(cursor.selectionStart());
    const QTextBlock last = m_document->textDocument()->findBlock(cursor.selectionEnd());
    const qint64 before = cursor.selectionStart() - first.position();
    const qint64 after = last.position() + last.length() - 1 - cursor.selectionEnd();
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'));
    const qint64 longest = firstBreak < 0 ? before + text.size() + after
                                          : std::max({before + firstBreak, text.size() - lastBreak - 1 + after,
                                                      qint64(LongestLineOf(text).length)});
    if (longest > kMaxShownLineLength) {
        MsgBox(QStringLiteral("Le texte collé ferait une ligne de plus de ") + GroupedNumber(kMaxShownLineLength)
                   + QStringLiteral(" caractères : l'Éditeur ne pourrait pas l'afficher. Coupez-le en lignes plus "
                                    "courtes avant de le coller."),
               MsgBox::Exclamation);
        return;
    }
    textCursor().insertText(text);
    ensureCursorVisible();
}
