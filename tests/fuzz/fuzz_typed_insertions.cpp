// A box that reads what comes into it as typed keys (ReadInsertionsAsTyped:
// the operation calculator's operands and answer, the normal test's answers,
// the series generator's values), driven by any series of what a user does
// to it: keys typed, pastes by the paste key and by the box's menu, the
// caret and selections moved, Backspace and Delete, cut, undo and redo, text
// dropped, and the program setting the text or (as the operation calculator
// does for its concatenation) letting the box take any text for a while.
//
// While the box reads numbers:
//  - a key or a paste goes in exactly as the reading of one insertion
//    (InsertIntoNumber) says, or is refused whole with one refusal (the
//    box's beep) and leaves the box as it was (a text put over the same
//    text changes nothing, and may go in silently); a paste taken stands
//    for the value pasted;
//  - nothing else is refused: deleting, cutting, moving, undoing, redoing;
//  - when the box held a number of its form (or its beginning) before a
//    user's action, it holds one after it (after an undo or a redo, when
//    every text the box can bring back was one), already as keys type it
//    (read again, it stays the same), and when it has a digit it reads as
//    the same number (or as none, past what a double holds) by the
//    program's reading of number text and by the locale's number test.
// While it takes any text, it refuses nothing.
//
// The input is a series of actions: a byte for the action, then its
// arguments. A text is a length byte (at most 15 characters) followed by a
// byte a character: below 32 one of the characters a number is written with
// (digits, signs, separators, blanks of digit groups, an exponent), 255 and
// two more bytes any UTF-16 unit (a half of a pair included), else that
// Latin-1 character.
#include "fuzz_sanitizer_options.h"
#include "fuzz_support.h"
#include "../support/dismissing_dialogs.h"
#include "core/number_reading.h"
#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "platform/paths.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// The font configuration library and Qt's font database keep what they load
// for the first box until the end; that is no leak of the program's.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libQt6Gui.so\n";
}

namespace {

QLineEdit* box = nullptr;
bool readsNumbers = true; // what the box's `applies` answers: false while it takes any text
int refusals = 0;         // the box's refusals so far

// A text as it is told: its characters outside printable ASCII as \uXXXX.
QByteArray told(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
    }
    return out;
}

// Stops on a broken rule, saying which and where.
[[noreturn]] void fail(const char* rule, const QString& before, const QString& after)
{
    std::fprintf(stderr, "typed insertions: %s\nbox before \"%s\", after \"%s\"\n", rule, told(before).constData(),
                 told(after).constData());
    std::abort();
}

// Reads the input's bytes in turn; past its end every byte is 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }

    QChar character()
    {
        static const char16_t kNumberCharacters[] = {
            u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'-', u',', u'.', u' ', u'\u00A0',
            u'\u202F', u'\u2212', u'+', u'E', u'e', u'\t', u'\n', u'\r', u'0', u'5', u'9', u'-', u',', u' ',
            u'1', u'.', u'\u2009'};
        const uint8_t b = next();
        if (b < 32)
            return QChar(kNumberCharacters[b]);
        if (b == 255) {
            const uint8_t high = next();
            return QChar(char16_t(high << 8 | next()));
        }
        return QChar(char16_t(b));
    }

    QString text()
    {
        const int length = next() % 16;
        QString t;
        for (int i = 0; i < length && !atEnd(); ++i)
            t += character();
        return t;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Where an edit's insertion goes: over the selection, else at the caret.
struct Place {
    QString left;
    QString right;
};
Place placeOfInsertion()
{
    const QString text = box->text();
    if (box->hasSelectedText()) {
        const int start = box->selectionStart();
        return {text.left(start), text.mid(start + int(box->selectedText().size()))};
    }
    const int caret = box->cursorPosition();
    return {text.left(caret), text.mid(caret)};
}

void processEvents()
{
    // A key stands for itself until the events after it have run.
    QCoreApplication::sendPostedEvents();
}

void sendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(box, &release);
    processEvents();
}

// The key a character is typed with, as a keyboard gives it.
int keyOf(QChar c)
{
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return c.toUpper().unicode();
    return Qt::Key_unknown;
}

void checkHeld(const QString& before)
{
    const QString held = box->text();
    const NumberForm form;
    if (!NumberFormBegun(held, form))
        fail("the box holds a number of its form or its beginning", before, held);
    if (NumberAsTyped(held) != held)
        fail("what the box holds is already as keys type it", before, held);
    if (!NumberFormWhole(held, form))
        return;
    // (Digits past what a double holds are no number to either: the
    // windows say so when they read the box.)
    double read = 0;
    double tested = 0;
    const bool readable = ReadNumberText(held, read);
    if (readable != vb::TextToDouble(held, tested) || (readable ? read != tested : !calvorin::fuzz::pastADouble(held)))
        fail("the box's number reads as one number by both readings", before, held);
}

enum Action {
    TypeKey,
    PasteKey,
    PasteFromMenu,
    MoveCaret,
    Select,
    SelectAll,
    Backspace,
    Delete,
    Cut,
    CopyAndPasteBack,
    Undo,
    Redo,
    Drop,
    ProgramSetsText,
    TakesAnyText,
    ReadsNumbersAgain,
    kActions
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "calvorin_fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the keyboard the key events were given for is a
    // child of the application, which Qt cannot take down once the
    // program's own statics are gone.
    new QApplication(argc, argv);
    static QTemporaryDir home;
    qputenv("CALVORIN_HOME", home.path().toLocal8Bit());
    platform::ResetPaths();
    static calvorin::test::DismissingDialogs dialogs;
    platform::setDialogHost(&dialogs);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    box = new QLineEdit;
    box->resize(200, 24);
    platform::ReadInsertionsAsTyped(box, [] { ++refusals; }, [] { return readsNumbers; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256)
        return 0; // some forty actions reach any state a box may be in
    Bytes in(data, size);
    // The box as the program leaves it when it empties it: no text, no step
    // to undo or redo, nothing on the clipboard.
    readsNumbers = true;
    box->setText(QString());
    QApplication::clipboard()->clear();
    processEvents();
    // Whether everything the box's undo can bring back was taken while it
    // read numbers and held one: only then is what an undo brings back one.
    bool historyOfNumbers = true;
    while (!in.atEnd()) {
        const QString before = box->text();
        int caretBefore = box->cursorPosition();
        const int refusalsBefore = refusals;
        const bool redoBefore = box->isRedoAvailable();
        Place place;
        QString inserted;   // what a key or a paste brings in
        bool typed = false; // by a key, rather than a paste
        bool judged = false;
        bool dropped = false;
        const Action action = Action(in.next() % kActions);
        switch (action) {
        case TypeKey: {
            const QChar c = in.character();
            place = placeOfInsertion();
            sendKey(keyOf(c), Qt::NoModifier, QString(c));
            // The box takes a key's character when it is printable, a
            // format character (a joiner, a direction mark) or one of private
            // use; only a printable one is read as a key, the others as
            // pasted.
            if (c.isPrint() || c.category() == QChar::Other_Format || c.category() == QChar::Other_PrivateUse) {
                inserted = QString(c);
                typed = c.isPrint();
                judged = true;
            }
            break;
        }
        case PasteKey:
        case PasteFromMenu: {
            QApplication::clipboard()->setText(in.text());
            // What the clipboard gives back is what is pasted.
            inserted = QApplication::clipboard()->text();
            if (inserted.isEmpty())
                break;
            place = placeOfInsertion();
            if (action == PasteKey)
                sendKey(Qt::Key_V, Qt::ControlModifier, QString());
            else
                box->paste(); // what the box's own menu's "Coller" calls
            processEvents();
            judged = true;
            break;
        }
        case MoveCaret:
            box->setCursorPosition(in.next() % (box->text().size() + 1));
            break;
        case Select: {
            const int start = in.next() % (box->text().size() + 1);
            box->setSelection(start, int(in.next() % (box->text().size() + 1 - start)));
            break;
        }
        case SelectAll:
            box->selectAll();
            break;
        case Backspace:
            sendKey(Qt::Key_Backspace, Qt::NoModifier, QString());
            break;
        case Delete:
            sendKey(Qt::Key_Delete, Qt::NoModifier, QString());
            break;
        case Cut:
            sendKey(Qt::Key_X, Qt::ControlModifier, QString());
            break;
        case CopyAndPasteBack:
            // The box's own selection, copied and pasted where the caret goes
            // (not past some lines of digits: a fuzzer would double them
            // into thousands, and learn nothing more from them).
            if (box->text().size() > 64) {
                in.next();
                break;
            }
            sendKey(Qt::Key_C, Qt::ControlModifier, QString());
            box->setCursorPosition(in.next() % (box->text().size() + 1));
            inserted = QApplication::clipboard()->text();
            if (inserted.isEmpty())
                break;
            caretBefore = box->cursorPosition();
            place = placeOfInsertion();
            sendKey(Qt::Key_V, Qt::ControlModifier, QString());
            judged = true;
            break;
        case Undo:
            sendKey(Qt::Key_Z, Qt::ControlModifier, QString());
            break;
        case Redo:
            sendKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString());
            break;
        case Drop: {
            // A text dragged from another program and dropped into the box,
            // where the box says it lands: judged by the texts alone.
            const QPointF at(in.next() % box->width(), box->height() / 2);
            auto* mime = new QMimeData;
            mime->setText(in.text());
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, {});
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, {});
            QApplication::sendEvent(box, &move);
            QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
            QApplication::sendEvent(box, &drop);
            delete mime;
            processEvents();
            dropped = true;
            break;
        }
        case ProgramSetsText: {
            const QString given = in.text();
            box->setText(given);
            processEvents();
            // The program's own text is never refused: a number in another
            // form goes in as typed, anything else as given.
            const QString held = box->text();
            if (held != given && !(readsNumbers && held == NumberAsTyped(given)))
                fail("the program's text goes in as given or as typed", given, held);
            break;
        }
        case TakesAnyText:
            readsNumbers = false;
            break;
        case ReadsNumbersAgain:
            readsNumbers = true;
            break;
        case kActions:
            break;
        }
        const QString after = box->text();
        const int refused = refusals - refusalsBefore;
        // CALVORIN_FUZZ_TRACE=1 tells each action of an input run alone.
        static const bool trace = qEnvironmentVariableIsSet("CALVORIN_FUZZ_TRACE");
        if (trace)
            std::fprintf(stderr, "action %d \"%s\" (%s): \"%s\" -> \"%s\" caret %d, %d refused%s\n", int(action),
                         told(inserted).constData(), readsNumbers ? "numbers" : "any text", told(before).constData(),
                         told(after).constData(), box->cursorPosition(), refused, redoBefore ? ", redo before" : "");
        if (refused > 1)
            fail("one refusal at most for one action", before, after);
        // (A drag moves the caret to where the text would land, as it goes
        // over the box; a drop refused leaves it there.)
        if (refused == 1 && (after != before || (!dropped && box->cursorPosition() != caretBefore)))
            fail("a refusal leaves the box as it was", before, after);
        if (refused && (!readsNumbers || (!judged && !dropped)))
            fail("only what comes into a box that reads numbers is refused", before, after);
        // What gives the box the text it had (a selection pasted over by
        // itself) changes nothing: the box may take it silently.
        const bool changesNothing = judged && place.left + inserted + place.right == before;
        if (readsNumbers && judged && !(changesNothing && after == before && !refused)) {
            const NumberInsertion taken = InsertIntoNumber(place.left, inserted, place.right, NumberForm{},
                                                           typed ? NumberEntry::Key : NumberEntry::Paste);
            if (taken.outcome == NumberInsertion::Taken) {
                if (after != taken.text || refused)
                    fail("the box takes what the reading of one insertion takes, as it reads it", before, after);
                if (!typed && NumberFormBegun(place.left + place.right, NumberForm{})) {
                    double pasted = 0;
                    double shown = 0;
                    const QString wentIn = after.mid(place.left.size(), taken.caret - place.left.size());
                    const bool readable = ReadNumberText(inserted, pasted);
                    if (readable != vb::TextToDouble(wentIn, shown)
                        || (readable ? pasted != shown : !calvorin::fuzz::pastADouble(wentIn)))
                        fail("what goes in stands for the value pasted", before, after);
                }
            } else if (after != before || refused != (taken.outcome == NumberInsertion::Refused ? 1 : 0)) {
                fail("the box refuses what the reading refuses, once, and keeps its text", before, after);
            }
        }
        // What the box holds after a user's action, when it held a number.
        const bool heldANumber = NumberFormBegun(before, NumberForm{});
        const bool undoStep = action == Undo || action == Redo;
        if (readsNumbers && heldANumber && action != ProgramSetsText && (!undoStep || historyOfNumbers))
            checkHeld(before);
        if (!readsNumbers || !NumberFormBegun(after, NumberForm{}))
            historyOfNumbers = false;
        else if (!box->isUndoAvailable() && !box->isRedoAvailable())
            historyOfNumbers = true; // nothing to bring back
    }
    return 0;
}
