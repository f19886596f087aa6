// What a box that takes numbers does with text that is pasted or dropped
// into it, or typed past its key filter: each insertion is read by itself
// and whole, as the keys that type it would leave it
// (core/number_reading.h), and one that would make no number of the box's
// form is refused whole with the box's own refusal.
#pragma once

#include "core/number_reading.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace platform {

// Tells a box's validator what an edit inserted. The box's text, caret and
// selection are kept as they stood before each edit (the box tells them
// after its checks, so they are still the old ones while it checks; an undo
// or a redo may tell its caret first, and is no insertion): an
// insertion replaces the selection, or goes in at the caret, and ends where
// the caret stands after it, whatever the text beside it. An edit that is
// no such insertion (a drag within the box) is read from what it kept at
// both ends.
class InsertionWatch : public QObject {
public:
    explicit InsertionWatch(QLineEdit* box);
    // Whether the edit being checked is the user's: the program setting the
    // text forgets the box's undo steps.
    bool byUser() const;
    // Splits `input`, the box's text after the edit with the caret at
    // `position`, into what the edit kept before (`head` characters), what
    // it inserted and what it kept after (`tail` characters).
    void split(const QString& input, int position, qsizetype& head, qsizetype& tail) const;
    const QString& before() const { return m_before; }
    // Whether the edit being checked comes from a character key typed into
    // the box (rather than a paste, a drop or the program).
    bool typing() const { return m_typing; }
    // Whether the edit being checked, the box's text becoming `input`, is
    // an undo or a redo (by key or by the box's menu) rather than an
    // insertion or a deletion: it brings back a text the box held. Every
    // insertion or deletion drops the box's steps to redo before it is
    // checked, so an edit that leaves one is an undo's or a redo's; the last
    // redo, asked for by its key or from the box's menu, is known by the
    // text it brings back, the one its undo replaced. Called once for each
    // edit checked, as it keeps those texts.
    bool movingThroughUndoSteps(const QString& input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remember();
    bool insertedAtCaret(const QString& input, int position, qsizetype& head, qsizetype& tail) const;

    QLineEdit* m_box;
    QString m_before;
    qsizetype m_caret = 0;
    qsizetype m_selectionStart = -1;
    qsizetype m_selectionEnd = -1;
    bool m_typing = false;
    bool m_redoAsked = false; // the redo key is being handled, or the box's menu is open
    QString m_shown;      // the box's text as it last told it (after its checks)
    QStringList m_undone; // the texts undone that a redo may bring back, the last undone last
};

// Makes `box` read every insertion (a paste by any means, a drop, a key
// that reached it) as typed keys, for a signed decimal number: "4 800" goes
// in as "4800", "1.5" as "1,5" (the locale's separator), " −3" as "-3". A
// paste is read by itself and must be a number ("12abc", a lone blank, an E
// form that no key types are not); a key or a paste that would leave the
// box with no number (two decimal separators, a sign after a digit) is
// refused whole: `refuse` runs (the box's refused-key sound) and the box
// keeps its text and caret. While `applies` says no (a box that takes any
// text for the moment), the box takes what comes as it is. Deleting is
// never refused, and a text the program sets is not judged.
void ReadInsertionsAsTyped(QLineEdit* box, std::function<void()> refuse,
                           std::function<bool()> applies = {});

// The same for a box of another form. What is inserted is found at the
// caret or the selection it replaced, never guessed from the text beside
// it, so "0 ,79" pasted before a "0" is read as "0 ,79" and refused. The
// box's length limit (its maxLength, or the form's) is held here rather
// than by the box, which would cut a paste before it is read: a paste that
// does not fit is refused whole; a key past the limit is dropped silently,
// as the limit always did.
void ReadNumberInsertions(QLineEdit* box, NumberForm form, std::function<void()> refuse,
                          std::function<bool()> applies = {});

// A count typed with the digits 1 to 9 (an option's number of digits,
// seconds or width), at most `maxLength` of them (0: no limit): a paste
// that is such a count by itself and fits goes in whole, anything else is
// refused whole with two beeps.
void ReadCountInsertions(QLineEdit* box, qsizetype maxLength);

// The length limit of a box whose insertions are read here (its maxLength
// before), 0 when it has none.
qsizetype NumberBoxLimit(const QLineEdit* box);

// Pops up the box's own edit menu at `globalPos`, its "Coller" entry calling
// `paste` instead of the box's plain paste, so the menu pastes as Ctrl+V
// does in that box.
void PopUpBoxMenuPastingThrough(QLineEdit* box, const QPoint& globalPos, std::function<void()> paste);

} // namespace platform
