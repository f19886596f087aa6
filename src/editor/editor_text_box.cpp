#include "editor/editor_text_box.h"

#include "editor/tab_room.h"
#include "editor/text_document_file.h"
#include "platform/dialogs.h"
#include "platform/plain_text.h"
#include "platform/tab_stops.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace {

// A text as the box's document holds it: one '\n' for each line break, CR
// LF, CR or LF, and for the line and paragraph separators, which the box
// would otherwise keep inside a line (one line for it, two in the text).
QString DocumentFormOf(const QString& text)
{
    QString form = WithCrLf(platform::WithBoxLineBreaks(text));
    form.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return form;
}

// Whether a character put into the box's document starts a new line there.
bool BreaksLine(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

// Whether the box takes a key's text as typed text (the text box's own rule:
// a printable character, a tab, a formatting mark; never with Ctrl alone).
bool TypesText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c == QLatin1Char('\t') || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

QString LongLineRefusalText(LongLineEdit edit)
{
    const QString limit = GroupedNumber(kMaxShownLineLength);
    const QString unshown = QStringLiteral(" caractères : l'Éditeur ne pourrait pas l'afficher. ");
    switch (edit) {
    case LongLineEdit::Typing:
        return QStringLiteral("Le texte tapé ferait une ligne de plus de ") + limit + unshown
             + QStringLiteral("Passez à la ligne (touche Entrée) pour continuer.");
    case LongLineEdit::Join:
        return QStringLiteral("Joindre ces deux lignes en ferait une de plus de ") + limit + unshown
             + QStringLiteral("Rien n'a été effacé.");
    case LongLineEdit::Cut:
        return QStringLiteral("Couper ce texte joindrait deux lignes en une de plus de ") + limit + unshown
             + QStringLiteral("Rien n'a été coupé.");
    case LongLineEdit::Paste:
        return QStringLiteral("Le texte collé ferait une ligne de plus de ") + limit + unshown
             + QStringLiteral("Coupez-le en lignes plus courtes avant de le coller.");
    case LongLineEdit::Drop:
        return QStringLiteral("Le texte déposé ferait une ligne de plus de ") + limit + unshown
             + QStringLiteral("Le texte est resté où il était.");
    case LongLineEdit::CaseChange:
        return QStringLiteral("Le changement de casse ferait une ligne de plus de ") + limit + unshown
             + QStringLiteral("Rien n'a été changé.");
    }
    return QString();
}

} // namespace

EditorTextBox::EditorTextBox(QWidget* parent)
    : QPlainTextEdit(parent), m_document(new EditorDocument(this))
{
    setDocument(m_document->textDocument());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // setDocument gives the box a fresh layout: keep the window's font on it.
    document().textDocument()->setDefaultFont(font());
    m_document->tabRoom()->setFont(font());
    setTabStopsFromFont();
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

void EditorTextBox::changeEvent(QEvent* event)
{
    // The room before a tab follows the new font before the box lays any
    // line out with it, so that no line is laid out twice.
    if (event->type() == QEvent::FontChange)
        m_document->tabRoom()->setFont(font());
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setTabStopsFromFont();
}

void EditorTextBox::setTabStopsFromFont()
{
    // Every eight average characters of the font, whatever its size, and a
    // blank at least between a text and the tab after it: the tables the
    // program writes line up through their tabs at any size, as they do on
    // the printed pages, which take their stops from the same rule.
    setTabStopDistance(platform::TabStopDistance(QFontMetricsF(font())));
}

bool EditorTextBox::KeepsLinesShown(int from, int to, QStringView inserted) const
{
    const QTextDocument* doc = m_document->textDocument();
    const int end = doc->characterCount() - 1;
    from = std::clamp(from, 0, end);
    to = std::clamp(to, from, end);
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(to);
    // What stays of the first line before the change, and of the last after it.
    const qint64 before = from - first.position();
    const qint64 after = last.position() + last.length() - 1 - to;
    qsizetype firstBreak = -1;
    qsizetype lastBreak = -1;
    qint64 longest = 0;
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        if (!BreaksLine(inserted[i]))
            continue;
        if (firstBreak < 0)
            firstBreak = i;
        else
            longest = std::max<qint64>(longest, i - lastBreak - 1);
        lastBreak = i;
    }
    if (firstBreak < 0)
        longest = before + qint64(inserted.size()) + after;
    else
        longest = std::max({longest, before + qint64(firstBreak), qint64(inserted.size() - lastBreak - 1) + after});
    if (longest <= kMaxShownLineLength)
        return true;
    // A change that leaves no line longer than the longest it touched makes
    // nothing worse.
    qint64 touched = 0;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        touched = std::max<qint64>(touched, b.length() - 1);
        if (b == last)
            break;
    }
    return longest <= touched;
}

bool EditorTextBox::DropKeepsLinesShown(const QString& text, int at, bool move) const
{
    const QTextCursor selection = textCursor();
    if (!move || !selection.hasSelection())
        return KeepsLinesShown(at, at, text);
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    if (at >= start && at <= end)
        return true; // dropped onto itself: the text stays as it is
    // The lines from the first the move touches to the last, as it leaves them:
    // the selection taken out (its two ends joined), the text put in at `at`.
    QTextDocument* doc = m_document->textDocument();
    const QTextBlock first = doc->findBlock(std::min(start, at));
    const QTextBlock last = doc->findBlock(std::max(end, at));
    const int from = first.position();
    QTextCursor region(doc);
    region.setPosition(from);
    region.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    const QString lines = platform::WithBoxLineBreaks(region.selectedText());
    QString moved = lines;
    moved.remove(start - from, end - start);
    moved.insert(at < start ? at - from : at - from - (end - start), text);
    const int longest = LongestLineOf(moved).length;
    return longest <= kMaxShownLineLength || longest <= LongestLineOf(lines).length;
}

void EditorTextBox::RefuseLongLine(LongLineEdit edit, bool held)
{
    BeepTwice();
    if (!held)
        MsgBox(LongLineRefusalText(edit), MsgBox::Exclamation);
}

bool EditorTextBox::MayReplaceSelection(const QString& text, LongLineEdit edit)
{
    const QTextCursor cursor = textCursor();
    if (KeepsLinesShown(cursor.selectionStart(), cursor.selectionEnd(), DocumentFormOf(text)))
        return true;
    RefuseLongLine(edit);
    return false;
}

void EditorTextBox::CutSelection()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    if (!KeepsLinesShown(cursor.selectionStart(), cursor.selectionEnd(), {})) {
        RefuseLongLine(LongLineEdit::Cut);
        return;
    }
    cut();
}

void EditorTextBox::DeleteSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    if (!KeepsLinesShown(cursor.selectionStart(), cursor.selectionEnd(), {})) {
        RefuseLongLine(LongLineEdit::Join);
        return;
    }
    cursor.removeSelectedText();
}

std::optional<EditorTextBox::KeyEdit> EditorTextBox::EditOfKey(const QKeyEvent* event) const
{
    // The keys as the text box itself takes them, in its order.
    if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy))
        return std::nullopt;
    const QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const int end = m_document->textDocument()->characterCount() - 1;
    // A removal: the selection, or else the characters from..to.
    auto removal = [&](int from, int to, LongLineEdit edit) -> std::optional<KeyEdit> {
        if (cursor.hasSelection())
            return KeyEdit{cursor.selectionStart(), cursor.selectionEnd(), QString(), edit};
        from = std::clamp(from, 0, end);
        to = std::clamp(to, from, end);
        return KeyEdit{from, to, QString(), edit};
    };
    // A removal up to where a move of the caret goes.
    auto removalTo = [&](QTextCursor::MoveOperation move) -> std::optional<KeyEdit> {
        QTextCursor moved = cursor;
        if (!moved.hasSelection())
            moved.movePosition(move, QTextCursor::KeepAnchor);
        return KeyEdit{moved.selectionStart(), moved.selectionEnd(), QString(), LongLineEdit::Join};
    };
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        return removal(position - 1, position, LongLineEdit::Join);
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::Paste))
        return std::nullopt;
    if (event->matches(QKeySequence::Cut))
        return cursor.hasSelection() ? removal(0, 0, LongLineEdit::Cut) : std::nullopt;
    if (event->matches(QKeySequence::Delete))
        return removal(position, position + 1, LongLineEdit::Join);
    if (event->matches(QKeySequence::Backspace))
        return removal(position - 1, position, LongLineEdit::Join);
    if (event->matches(QKeySequence::DeleteEndOfWord))
        return removalTo(QTextCursor::NextWord);
    if (event->matches(QKeySequence::DeleteStartOfWord))
        return removalTo(QTextCursor::PreviousWord);
    if (event->matches(QKeySequence::DeleteEndOfLine)) {
        QTextCursor moved = cursor;
        const QTextBlock block = moved.block();
        if (moved.position() == block.position() + block.length() - 2)
            moved.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
        else
            moved.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        return KeyEdit{moved.selectionStart(), moved.selectionEnd(), QString(), LongLineEdit::Join};
    }
    if (TypesText(event))
        return KeyEdit{cursor.selectionStart(), cursor.selectionEnd(), event->text(), LongLineEdit::Typing};
    return std::nullopt;
}

void EditorTextBox::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter breaks the line as Enter does: the box's own line separator
    // would hold two lines in one line of its document, which its offsets
    // count as one line and its text as two.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    if (!isReadOnly()) {
        if (const std::optional<KeyEdit> edit = EditOfKey(event);
            edit && !KeepsLinesShown(edit->from, edit->to, edit->inserted)) {
            // A key held down beeps at each repeat, with one message.
            RefuseLongLine(edit->edit, event->isAutoRepeat());
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditorTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // The text an input method commits goes in as typed text; what it is
    // still composing is no part of the document yet.
    if (!isReadOnly() && (!event->commitString().isEmpty() || event->replacementLength() > 0)) {
        const QTextCursor cursor = textCursor();
        int from = cursor.selectionStart();
        int to = cursor.selectionEnd();
        if (!cursor.hasSelection()) {
            from = cursor.position() + event->replacementStart();
            to = from + event->replacementLength();
        }
        if (!KeepsLinesShown(from, to, DocumentFormOf(event->commitString()))) {
            RefuseLongLine(LongLineEdit::Typing);
            // What the method goes on composing still shows (and what it
            // composed before goes).
            const QTextLayout* layout = cursor.block().layout();
            if (!event->preeditString().isEmpty() || (layout && !layout->preeditAreaText().isEmpty())) {
                QInputMethodEvent composing(event->preeditString(), event->attributes());
                QPlainTextEdit::inputMethodEvent(&composing);
            }
            event->accept();
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void EditorTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The box's own menu cuts and clears as the editor's menus do.
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* entry : menu->actions()) {
        if (entry->objectName() == QLatin1String("edit-cut")) {
            QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
            connect(entry, &QAction::triggered, this, &EditorTextBox::CutSelection);
        } else if (entry->objectName() == QLatin1String("edit-delete")) {
            QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
            connect(entry, &QAction::triggered, this, &EditorTextBox::DeleteSelection);
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

void EditorTextBox::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!isReadOnly() && data && data->hasText()) {
        // A move within the box takes the selection out and puts it in at
        // the drop: both are measured before either is done, so a refused
        // move leaves the text where it was.
        const bool move = event->dropAction() == Qt::MoveAction && event->source() == viewport();
        const int at = cursorForPosition(event->position().toPoint()).position();
        if (!DropKeepsLinesShown(DocumentFormOf(data->text()), at, move)) {
            QDragLeaveEvent leave;
            QPlainTextEdit::dragLeaveEvent(&leave);
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            // Said once the drag is over: a message box inside it would wait
            // on the drag's own loop.
            BeepTwice();
            QMetaObject::invokeMethod(
                this, [] { MsgBox(LongLineRefusalText(LongLineEdit::Drop), MsgBox::Exclamation); },
                Qt::QueuedConnection);
            return;
        }
    }
    m_dropping = true;
    QPlainTextEdit::dropEvent(event);
    m_dropping = false;
}

void EditorTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QString text = DocumentFormOf(source->text());
    // A drop was measured whole before it began (its move included).
    const QTextCursor cursor = textCursor();
    if (!m_dropping && !KeepsLinesShown(cursor.selectionStart(), cursor.selectionEnd(), text)) {
        RefuseLongLine(LongLineEdit::Paste);
        return;
    }
    textCursor().insertText(text);
    ensureCursorVisible();
}
