#include "platform/number_box.h"

#include "core/number_reading.h"
#include "core/vb.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>

namespace platform {

namespace {

// Reads what an edit inserts into the box's text: the part between what it
// kept at both ends of the text before the edit.
class InsertionReader : public QValidator {
public:
    InsertionReader(QLineEdit* box, std::function<void()> refuse, std::function<bool()> applies)
        : QValidator(box), m_refuse(std::move(refuse)), m_applies(std::move(applies)),
          m_before(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& position) const override
    {
        if (m_applies && !m_applies())
            return Acceptable;
        const qsizetype shorter = std::min(input.size(), m_before.size());
        qsizetype head = 0;
        while (head < shorter && input.at(head) == m_before.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && input.at(input.size() - 1 - tail) == m_before.at(m_before.size() - 1 - tail))
            ++tail;
        const QString inserted = input.mid(head, input.size() - head - tail);
        if (inserted.isEmpty())
            return Acceptable;
        const QString typed = NumberAsTyped(inserted);
        if (typed.isEmpty() || !holds(typed) || !oneSeparatorAtMost(input.left(head) + typed + input.right(tail))) {
            if (m_refuse)
                m_refuse();
            return Invalid;
        }
        if (typed != inserted) {
            input = input.left(head) + typed + input.right(tail);
            position = int(head + typed.size());
        }
        return Acceptable;
    }

private:
    bool holds(const QString& typed) const
    {
        const QString sep = vb::DecimalSeparator();
        for (const QChar c : typed) {
            const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (digit)
                continue;
            if (c == QLatin1Char('-') || sep.contains(c))
                continue;
            return false;
        }
        return true;
    }

    // No number has two decimal separators: a second one, typed or pasted
    // beside the first, is refused there rather than read as no number later.
    static bool oneSeparatorAtMost(const QString& text)
    {
        return text.count(vb::DecimalSeparator()) <= 1;
    }

    std::function<void()> m_refuse;
    std::function<bool()> m_applies;
    QString m_before;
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
    box->setValidator(new InsertionReader(box, std::move(refuse), std::move(applies)));
}

} // namespace platform
