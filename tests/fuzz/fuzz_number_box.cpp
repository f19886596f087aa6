// The reading of number text and a number box's paste: whatever a box takes
// is a number of its form that fits, read as the value of the text pasted;
// what it refuses leaves the box as it was. The first byte chooses the box's
// form, the second the caret; the rest is the box's text, a byte 1, and the
// text pasted.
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
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The font configuration library and Qt's font database keep what they load
// for the first box until the end; that is no leak of the program's.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libQt6Gui.so\n";
}

namespace {

QLineEdit* boxes[256] = {};

NumberForm formOf(uint8_t bits)
{
    NumberForm form;
    form.sign = bits & 1;
    form.decimals = bits & 2;
    form.zero = bits & 4;
    form.anyNumber = bits & 8;
    form.keysFree = bits & 16;
    form.charactersFree = bits & 128;
    static const qsizetype limits[] = {0, 1, 2, 4};
    form.maxLength = limits[(bits >> 5) & 3];
    return form;
}

// The box of that form, made once.
QLineEdit* boxOf(uint8_t bits)
{
    QLineEdit*& box = boxes[bits];
    if (!box) {
        box = new QLineEdit;
        platform::ReadNumberInsertions(box, formOf(bits), [] {});
    }
    return box;
}

// Stops on a broken rule, saying which.
[[noreturn]] void fail(const char* rule)
{
    std::fprintf(stderr, "number box: %s\n", rule);
    std::abort();
}

bool fits(const QString& text, const NumberForm& form)
{
    return form.maxLength <= 0 || text.size() <= form.maxLength;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "calvorin_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static QTemporaryDir home;
    qputenv("CALVORIN_HOME", home.path().toLocal8Bit());
    platform::ResetPaths();
    static calvorin::test::DismissingDialogs dialogs;
    platform::setDialogHost(&dialogs);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const uint8_t bits = data[0];
    const NumberForm form = formOf(bits);
    const QByteArray rest(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const qsizetype split = rest.indexOf('\x01');
    const QString held = QString::fromUtf8(split < 0 ? QByteArray() : rest.left(split));
    const QString pasted = QString::fromUtf8(split < 0 ? rest : rest.mid(split + 1));
    const qsizetype caret = held.isEmpty() ? 0 : data[1] % (held.size() + 1);

    // The reading alone.
    const NumberInsertion taken =
        InsertIntoNumber(held.left(caret), pasted, held.mid(caret), form, NumberEntry::Paste);
    if (taken.outcome == NumberInsertion::Taken) {
        const bool key = pasted.size() == 1 && form.charactersFree; // any one character
        if (!taken.text.startsWith(held.left(caret)) || !taken.text.endsWith(held.mid(caret)))
            fail("the box's own text is kept around what is inserted");
        const bool heldNumber = NumberFormBegun(held, form);
        if (!key) {
            if ((heldNumber && !NumberFormWhole(taken.text, form)) || !fits(taken.text, form))
                fail("a paste leaves a number of the box's form that fits");
            double whole = 0;
            if (heldNumber && !vb::TextToDouble(taken.text, whole) && !calvorin::fuzz::pastADouble(taken.text))
                fail("the box's number reads as a number");
            const QString typed = taken.text.mid(caret, taken.caret - caret);
            double read = 0;
            double shown = 0;
            const bool readable = ReadNumberText(pasted, read);
            if (readable != vb::TextToDouble(typed, shown) || (readable ? read != shown : !calvorin::fuzz::pastADouble(typed)))
                fail("what goes in stands for the value pasted");
        } else if (!fits(taken.text, form)) {
            fail("a character taken fits");
        }
    }

    // The same paste into a box of that form holding the text.
    QLineEdit* box = boxOf(bits);
    box->setText(held);
    box->setCursorPosition(int(caret));
    const QString before = box->text();
    if (before != held && !(form.maxLength > 0 && held.size() > form.maxLength))
        return 0; // the program's own text went in as typed: another start
    QApplication::clipboard()->setText(pasted);
    box->paste();
    const QString after = box->text();
    if (pasted.isEmpty())
        return 0;
    if (after != before) {
        if (before == held && (taken.outcome != NumberInsertion::Taken || after != taken.text)) {
            std::fprintf(stderr, "box \"%s\" caret %d, pasted \"%s\", box then \"%s\"\n", qPrintable(held),
                         int(caret), qPrintable(pasted), qPrintable(after));
            fail("the box takes what the reading takes, as it reads it");
        }
    } else if (before == held && taken.outcome == NumberInsertion::Taken && taken.text != held) {
        std::fprintf(stderr, "box \"%s\" caret %d, pasted \"%s\", reading \"%s\", undo %d\n", qPrintable(held),
                     int(caret), qPrintable(pasted), qPrintable(taken.text), int(box->isUndoAvailable()));
        fail("nor refuses what the reading takes");
    }
    return 0;
}
