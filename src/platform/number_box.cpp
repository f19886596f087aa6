#include "platform/number_box.h"

#include "core/number_reading.h"
#include "core/vb.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>

namespace platform {

InsertionWatch::InsertionWatch(QLineEdit* box) : QObject(box), m_box(box)
{
    remember();
    m_shown = box->text();
    // The box's own state is read, not the signal's text: a handler of the
    // change that sets the text again has already run by then.
    connect(box, &QLineEdit::textChanged, this, [this] {
        m_shown = m_box->text();
        remember();
    });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
    connect(box, &QLineEdit::selectionChanged, this, [this] { remember(); });
    box->installEventFilter(this);
}

bool InsertionWatch::eventFilter(QObject*, QEvent* event)
{
    // A character key stands for itself while it is handled (by the box, or
    // by its window's key filter, which may insert another character for
    // it); anything inserted after that is no key.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        m_typing = text.size() == 1 && text.at(0).isPrint() && !key->matches(QKeySequence::Paste);
        if (m_typing)
            QMetaObject::invokeMethod(this, [this] { m_typing = false; }, Qt::QueuedConnection);
        // A redo is asked for by its key while the key is handled, or by the
        // box's menu while it is open.
        m_redoAsked = key->matches(QKeySequence::Redo);
        if (m_redoAsked)
            QMetaObject::invokeMethod(this, [this] { m_redoAsked = false; }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::ContextMenu) {
        m_typing = false;
        m_redoAsked = true;
    } else if (event->type() == QEvent::Drop || event->type() == QEvent::MouseButtonRelease) {
        m_typing = false;
    } else if (event->type() == QEvent::MouseButtonPress) {
        m_redoAsked = false;
    }
    return false;
}

bool InsertionWatch::byUser() const
{
    // Setting the text from the program forgets the box's undo steps.
    return m_box->isUndoAvailable();
}

void InsertionWatch::remember()
{
    // Qt's line box may come back from a redo with its caret past the end
    // of its text (when an edit it refused dropped the steps after it): a
    // key or a paste there would bring blanks with it, which a refusal
    // would leave behind. The caret goes back to the end.
    if (m_box->cursorPosition() > m_box->text().size())
        m_box->setCursorPosition(int(m_box->text().size()));
    m_before = m_box->text();
    m_caret = m_box->cursorPosition();
    m_selectionStart = m_box->hasSelectedText() ? m_box->selectionStart() : -1;
    m_selectionEnd = m_box->hasSelectedText() ? m_box->selectionEnd() : -1;
}

bool InsertionWatch::insertedAtCaret(const QString& input, int position, qsizetype& head, qsizetype& tail) const
{
    const qsizetype start = m_selectionStart >= 0 ? m_selectionStart : m_caret;
    const qsizetype end = m_selectionStart >= 0 ? m_selectionEnd : m_caret;
    if (start < 0 || end > m_before.size() || position < start || position > input.size())
        return false;
    if (input.size() - position != m_before.size() - end)
        return false;
    if (QStringView(input).left(start) != QStringView(m_before).left(start)
        || QStringView(input).mid(position) != QStringView(m_before).mid(end))
        return false;
    head = start;
    tail = input.size() - position;
    return true;
}

bool InsertionWatch::movingThroughUndoSteps(const QString& input)
{
    if (input == m_shown) {
        // Nothing changed: the box asking whether its text will do, or a
        // text put over itself (which drops the steps to redo).
        if (!m_box->isRedoAvailable())
            m_undone.clear();
        return true;
    }
    const bool redo = !m_undone.isEmpty() && input == m_undone.constLast();
    if (m_box->isRedoAvailable()) {
        if (redo)
            m_undone.removeLast();
        else
            m_undone.append(m_shown); // an undo
        return true;
    }
    // Nothing is left to redo: the last redo, asked for, or an insertion or
    // a deletion.
    m_undone.clear();
    return redo && m_redoAsked;
}

void InsertionWatch::split(const QString& input, int position, qsizetype& head, qsizetype& tail) const
{
    head = 0;
    tail = 0;
    if (insertedAtCaret(input, position, head, tail))
        return;
    const qsizetype shorter = std::min(input.size(), m_before.size());
    while (head < shorter && input.at(head) == m_before.at(head))
        ++head;
    while (tail < shorter - head && input.at(input.size() - 1 - tail) == m_before.at(m_before.size() - 1 - tail))
        ++tail;
}

namespace {

// Judges what an edit inserts into the box's text (InsertionWatch finds it)
// by the box's form.
class InsertionReader : public QValidator {
public:
    InsertionReader(QLineEdit* box, NumberForm form, std::function<void()> refuse, std::function<bool()> applies)
        : QValidator(box), m_watch(new InsertionWatch(box)), m_form(form), m_refuse(std::move(refuse)),
          m_applies(std::move(applies))
    {
    }

    State validate(QString& input, int& position) const override
    {
        // The undo steps are followed whatever the box takes for the moment.
        const bool undoStep = m_watch->movingThroughUndoSteps(input);
        if (m_applies && !m_applies())
            return lengthOnly(input);
        // The box's text as this reader made it of an insertion comes back
        // once, as the program's own, and stays as it is.
        if (!m_produced.isNull() && !m_watch->byUser() && input == m_produced) {
            m_produced = QString();
            return Acceptable;
        }
        m_produced = QString();
        // The program's own text is not the user's insertion: a number in
        // another form goes in as typed, and anything else as the program
        // gives it, without the refusal.
        if (!m_watch->byUser()) {
            const QString typed = NumberAsTyped(input);
            if (typed != input && !NumberFormWhole(input, m_form) && NumberFormWhole(typed, m_form)
                && (m_form.maxLength <= 0 || typed.size() <= m_form.maxLength)) {
                input = typed;
                position = int(typed.size());
            }
            return Acceptable;
        }
        // An undo or a redo brings back what the box held, whatever it held
        // (a text taken while the box took any text): never refused. The
        // box would not take it back for a refusal, and one it did not act
        // on would leave it taking what the next refusal refuses.
        if (undoStep)
            return Acceptable;
        qsizetype head = 0;
        qsizetype tail = 0;
        m_watch->split(input, position, head, tail);
        const QString inserted = input.mid(head, input.size() - head - tail);
        if (inserted.isEmpty())
            return Acceptable; // deleting is never refused
        const NumberInsertion taken = InsertIntoNumber(input.left(head), inserted, input.right(tail), m_form,
                                                       m_watch->typing() ? NumberEntry::Key : NumberEntry::Paste);
        if (taken.outcome == NumberInsertion::Full)
            return Invalid;
        if (taken.outcome == NumberInsertion::Refused) {
            if (m_refuse)
                m_refuse();
            return Invalid;
        }
        if (taken.text != input) {
            input = taken.text;
            position = int(taken.caret);
            m_produced = taken.text;
        }
        return Acceptable;
    }

    qsizetype limit() const { return m_form.maxLength; }

private:
    // While the box takes any text, only its length limit holds.
    State lengthOnly(const QString& input) const
    {
        if (m_form.maxLength > 0 && input.size() > m_form.maxLength && input.size() > m_watch->before().size())
            return Invalid;
        return Acceptable;
    }

    InsertionWatch* m_watch;
    mutable QString m_produced;
    NumberForm m_form;
    std::function<void()> m_refuse;
    std::function<bool()> m_applies;
};

} // namespace

void PopUpBoxMenuPastingThrough(QLineEdit* box, const QPoint& globalPos, std::function<void()> paste)
{
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The entry is known by the box's own word for it ("Co&ller" in French),
    // which the paste key follows only while no menu of the window takes it.
    const QString word = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* entry : menu->actions()) {
        if (entry->text() != word && !entry->text().startsWith(word + QLatin1Char('\t')))
            continue;
        QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
        QObject::connect(entry, &QAction::triggered, box, paste);
    }
    menu->popup(globalPos);
}

void ReadInsertionsAsTyped(QLineEdit* box, std::function<void()> refuse, std::function<bool()> applies)
{
    ReadNumberInsertions(box, NumberForm{}, std::move(refuse), std::move(applies));
}

void ReadNumberInsertions(QLineEdit* box, NumberForm form, std::function<void()> refuse,
                          std::function<bool()> applies)
{
    // The box's own limit would cut a paste before it is read: the reader
    // holds it instead.
    constexpr int kNoLimit = 32767; // QLineEdit's own default
    if (box->maxLength() < kNoLimit) {
        if (form.maxLength <= 0 || box->maxLength() < form.maxLength)
            form.maxLength = box->maxLength();
        box->setMaxLength(kNoLimit);
    }
    box->setValidator(new InsertionReader(box, form, std::move(refuse), std::move(applies)));
}

void ReadCountInsertions(QLineEdit* box, qsizetype maxLength)
{
    NumberForm count;
    count.sign = false;
    count.decimals = false;
    count.zero = false;
    count.maxLength = maxLength;
    ReadNumberInsertions(box, count, BeepTwice);
}

qsizetype NumberBoxLimit(const QLineEdit* box)
{
    const auto* reader = dynamic_cast<const InsertionReader*>(box->validator());
    return reader ? reader->limit() : 0;
}

} // namespace platform
