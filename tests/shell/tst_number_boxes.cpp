// Every box where a pupil or teacher types or pastes a number, given each
// form the program writes a number in: the box shows it as its keys would
// have typed it and reads it as that value, or refuses it at once with the
// box's own refusal; none takes a form and then calls it wrong.
#include "support/harness.h"
#include "support/calculator_input.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/logic/test_marking.h"
#include "operation_calculator/operation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/open_calculator.h"
#include "scientific_calculator/series_generator_window.h"
#include "shell/options_window.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/go_to_line_dialog.h"
#include "editor/print_dialog.h"
#include "editor/scratch_pad.h"
#include "editor/scratch_pad_options.h"
#include "learning/learning_window.h"
#include "scientific_calculator/graph_options_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>

#include <cmath>
#include <functional>
#include <limits>

using namespace calvorin::test;

namespace {

// A number box made ready for a paste: the window open, the box focused.
// `reads` says whether the program then reads the box as the value given.
struct NumberBox {
    std::function<QLineEdit*()> open;
    std::function<bool(QLineEdit*, double)> reads;
};

// The operation calculator computes `Texte1 + Texte2`; "Calculer" with a
// wrong answer shows the sum it read in `Etiquette9`.
bool operationShowsSum(QLineEdit* other, double sum)
{
    OperationWindow& w = OperationWindow::instance();
    other->selectAll();
    QTest::keyClicks(other, QStringLiteral("1"));
    w.Texte3->selectAll();
    QTest::keyClicks(w.Texte3, QStringLiteral("0"));
    QTest::mouseClick(w.Commande1, Qt::LeftButton);
    return w.Etiquette9->text() == vb::NumberText(sum);
}

OperationWindow& openOperation()
{
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    // Addition, the boxes empty.
    for (QLineEdit* box : {w.Texte1, w.Texte2, w.Texte3})
        box->clear();
    return w;
}

QMap<QString, NumberBox> numberBoxes()
{
    QMap<QString, NumberBox> boxes;
    boxes[QStringLiteral("normal test, answer")] = {
        [] {
            NormalTestWindow& w = NormalTestWindow::instance();
            w.Show();
            return w.txtReponse[0];
        },
        [](QLineEdit* box, double value) {
            return NormalAnswerRight(RemoveBlanks(box->text()), value);
        }};
    boxes[QStringLiteral("operation, first operand")] = {
        [] { return openOperation().Texte1; },
        [](QLineEdit*, double value) { return operationShowsSum(OperationWindow::instance().Texte2, value + 1); }};
    boxes[QStringLiteral("operation, second operand")] = {
        [] { return openOperation().Texte2; },
        [](QLineEdit*, double value) { return operationShowsSum(OperationWindow::instance().Texte1, value + 1); }};
    boxes[QStringLiteral("operation, answer")] = {
        [] { return openOperation().Texte3; },
        [](QLineEdit*, double value) {
            // The answer is right for operands that make its value.
            OperationWindow& w = OperationWindow::instance();
            QTest::keyClicks(w.Texte1, vb::NumberText(value - 1));
            QTest::keyClicks(w.Texte2, QStringLiteral("1"));
            QTest::mouseClick(w.Commande1, Qt::LeftButton);
            return SharedState::NbOperationsReussies == 1;
        }};
    boxes[QStringLiteral("series generator, start")] = {
        [] { return SeriesGeneratorWindow::instance().txtVal[0]; },
        [](QLineEdit*, double value) {
            // The count under the boxes is the generator's reading of them.
            SeriesGeneratorWindow& g = SeriesGeneratorWindow::instance();
            QTest::keyClicks(g.txtVal[1], QStringLiteral("10000"));
            QTest::keyClicks(g.txtVal[2], QStringLiteral("1"));
            const double n = std::nearbyint(10000 - value);
            return g.lblCountVal->text() == QString::number(qint64(n)) + QStringLiteral(" valeurs");
        }};
    boxes[QStringLiteral("data table, x cell")] = {
        [] {
            ScientificCalculatorWindow& w = openCalculator();
            programFunction(w, QStringLiteral("x+1"));
            w.txtCellEdit->selectAll();
            return w.txtCellEdit;
        },
        [](QLineEdit* box, double value) {
            ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
            QTest::keyClick(box, Qt::Key_Return);
            return w.hFlexGrid->TextMatrix(1, 1) == vb::NumberText(value + 1);
        }};
    boxes[QStringLiteral("options, decimals")] = {
        [] {
            OptionsWindow& w = OptionsWindow::instance();
            w.txtNbreChiffresApVirg[0]->clear();
            return w.txtNbreChiffresApVirg[0];
        },
        [](QLineEdit*, double) { return false; }};
    return boxes;
}

// Every box that takes numbers, by the name a table row gives it: the
// window open, the box emptied and focused.
QLineEdit* openBox(const QString& name)
{
    QLineEdit* box = nullptr;
    if (name == QLatin1String("normal test")) {
        NormalTestWindow& w = NormalTestWindow::instance();
        w.Show();
        box = w.txtReponse[0];
    } else if (name == QLatin1String("operation, first")) {
        box = openOperation().Texte1;
    } else if (name == QLatin1String("operation, second")) {
        box = openOperation().Texte2;
    } else if (name == QLatin1String("operation, answer")) {
        box = openOperation().Texte3;
    } else if (name == QLatin1String("series generator")) {
        SeriesGeneratorWindow& g = SeriesGeneratorWindow::instance();
        g.Show();
        box = g.txtVal[0];
    } else if (name == QLatin1String("data table x")) {
        ScientificCalculatorWindow& w = openCalculator();
        programFunction(w, QStringLiteral("x+1"));
        box = w.txtCellEdit;
    } else if (name == QLatin1String("go to line")) {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        QStringList lines;
        for (int i = 1; i <= 2000; ++i)
            lines << QStringLiteral("ligne %1").arg(i);
        editor.TxtFichier->setText(lines.join(QStringLiteral("\r\n")));
        editor.findChild<QAction*>(QStringLiteral("mnuItemGoToLine"))->trigger();
        box = GoToLineDialog::instance().findChild<QLineEdit*>(QStringLiteral("txtLineNum"));
    } else if (name.startsWith(QLatin1String("options "))) {
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        box = w.findChild<QLineEdit*>(name.mid(8));
    } else if (name == QLatin1String("learning options")) {
        LearningWindow& w = LearningWindow::instance();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdOptions")), Qt::LeftButton);
        box = w.findChild<QLineEdit*>(QStringLiteral("txtLongMaxNombres"));
    } else if (name == QLatin1String("graph options")) {
        box = GraphOptionsWindow::instance().txtLineWidth;
    } else if (name == QLatin1String("scratch pad cell")) {
        ScratchPadWindow& pad = ScratchPadWindow::instance();
        pad.Show();
        box = pad.txtCellule[0];
    } else if (name == QLatin1String("scratch pad carry")) {
        ScratchPadWindow& pad = ScratchPadWindow::instance();
        pad.Show();
        box = pad.findChild<QLineEdit*>(QStringLiteral("txtRetenu"));
    } else if (name == QLatin1String("scratch pad cells per line")) {
        box = ScratchPadOptionsDialog::instance().findChild<QLineEdit*>(QStringLiteral("txtNombreDeCellulesParLigne"));
    } else if (name == QLatin1String("print copies")) {
        EditorWindow::instance().NewFile();
        box = PrintDialog::instance().findChild<QLineEdit*>(QStringLiteral("txtNombreDeCopies"));
    }
    if (box) {
        box->clear();
        box->setFocus();
    }
    return box;
}

// Pastes the clipboard as the user does: Ctrl+V, as a keyboard sends it
// (the key V with the control character it types); in the normal test and
// the learning options, whose key filters refuse Ctrl+V as any other key,
// through the box's own "Coller".
void pasteInto(QLineEdit* box)
{
    bool learning = false;
    for (QObject* o = box; o; o = o->parent())
        learning = learning || qobject_cast<LearningWindow*>(o);
    if (box->objectName().startsWith(QLatin1String("txtReponse")) || learning)
        QVERIFY(chooseFromBoxMenu(box, entryOfBoxWord("&Paste")));
    else
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
}

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

// Types the text key by key, as the keyboard sends it: a character past
// ASCII (a word processor's hyphen on a keyboard that has one) as the text of
// its key.
void typeKeys(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class tst_NumberBoxes : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshProgram();
        SharedState::Son = QStringLiteral("OFF");
        SharedState::NbreChiffresApVirg1 = 9; // the sums show their decimals
    }
    void cleanup() { FormBase::unloadAll(); }

    void eachFormIsReadOrRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<double>("value"); // NaN: refused, nothing to read
        const QString noBreak = QStringLiteral("4\u00A0800");
        const QString blank = QStringLiteral("4 800");
        for (const QString& box : {QStringLiteral("normal test, answer"), QStringLiteral("operation, first operand"),
                                   QStringLiteral("operation, second operand"), QStringLiteral("operation, answer"),
                                   QStringLiteral("series generator, start")}) {
            QTest::addRow("%s: groups apart with a no-break space", qPrintable(box)) << box << noBreak << "4800" << 0 << 4800.0;
            QTest::addRow("%s: groups apart with a blank", qPrintable(box)) << box << blank << "4800" << 0 << 4800.0;
            QTest::addRow("%s: decimal comma", qPrintable(box)) << box << "1,5" << "1,5" << 0 << 1.5;
            QTest::addRow("%s: decimal point", qPrintable(box)) << box << "1.5" << "1,5" << 0 << 1.5;
            QTest::addRow("%s: letters, refused", qPrintable(box)) << box << "12abc" << "" << 2 << kRefused;
            // A number pasted from a word processor reads as it looks, or is
            // refused: never a part of it.
            QTest::addRow("%s: a non-breaking hyphen for the minus", qPrintable(box))
                << box << QStringLiteral("\u20117") << "-7" << 0 << -7.0;
            QTest::addRow("%s: a hyphen for the minus", qPrintable(box))
                << box << QStringLiteral("\u20107") << "-7" << 0 << -7.0;
            QTest::addRow("%s: a soft hyphen inside", qPrintable(box))
                << box << QStringLiteral("2\u00AD7") << "27" << 0 << 27.0;
            QTest::addRow("%s: a word joiner inside", qPrintable(box))
                << box << QStringLiteral("1\u20600000") << "10000" << 0 << 10000.0;
            QTest::addRow("%s: groups apart with a thin space", qPrintable(box))
                << box << QStringLiteral("4\u2009800") << "4800" << 0 << 4800.0;
            QTest::addRow("%s: a fraction character, refused", qPrintable(box))
                << box << QStringLiteral("3\u00BD") << "" << 2 << kRefused;
            QTest::addRow("%s: three quarters, refused", qPrintable(box))
                << box << QStringLiteral("\u00BE") << "" << 2 << kRefused;
            QTest::addRow("%s: the en dash, refused", qPrintable(box))
                << box << QStringLiteral("\u20137") << "" << 2 << kRefused;
        }
        const QString cell = QStringLiteral("data table, x cell");
        QTest::addRow("data table, x cell: groups apart with a no-break space") << cell << noBreak << "4800" << 0 << 4800.0;
        QTest::addRow("data table, x cell: groups apart with a blank") << cell << blank << "4800" << 0 << 4800.0;
        QTest::addRow("data table, x cell: decimal comma") << cell << "1,5" << "1,5" << 0 << 1.5;
        QTest::addRow("data table, x cell: decimal point") << cell << "1.5" << "1,5" << 0 << 1.5;
        QTest::addRow("data table, x cell: a non-breaking hyphen for the minus")
            << cell << QStringLiteral("\u20117") << "-7" << 0 << -7.0;
        QTest::addRow("data table, x cell: a soft hyphen inside") << cell << QStringLiteral("2\u00AD7") << "27" << 0 << 27.0;
        QTest::addRow("data table, x cell: groups apart with a thin space")
            << cell << QStringLiteral("4\u2009800") << "4800" << 0 << 4800.0;
        // The options' counts take one digit from 1 to 9; a paste that is no
        // such count is refused whole with the beep.
        const QString options = QStringLiteral("options, decimals");
        QTest::addRow("options, decimals: groups apart, refused") << options << noBreak << "" << 2 << kRefused;
        QTest::addRow("options, decimals: decimal point, refused") << options << "1.5" << "" << 2 << kRefused;
        QTest::addRow("options, decimals: one digit") << options << "7" << "7" << 0 << kRefused;
    }
    void eachFormIsReadOrRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QFETCH(double, value);
        const NumberBox number = numberBoxes().value(box);
        QLineEdit* edit = number.open();
        QVERIFY(edit);
        ScriptedDialogs boxes;
        edit->setFocus();
        QApplication::clipboard()->setText(pasted);
        QVERIFY(chooseFromBoxMenu(edit, entryOfBoxWord("&Paste"))); // the box's own "Coller"
        QCOMPARE(edit->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
        if (!std::isnan(value))
            QVERIFY(number.reads(edit, value));
        QVERIFY(boxes.shown().isEmpty());
    }

    // A number holds one decimal separator: typed "2," then a pasted "1,5"
    // (or "1.5") would make no number, so the paste is refused at once.
    void secondSeparatorIsRefusedAtThePaste_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        for (const QString& box : {QStringLiteral("normal test, answer"), QStringLiteral("operation, first operand"),
                                   QStringLiteral("operation, second operand"), QStringLiteral("operation, answer"),
                                   QStringLiteral("series generator, start")}) {
            QTest::addRow("%s: a comma", qPrintable(box)) << box << "1,5";
            QTest::addRow("%s: a point", qPrintable(box)) << box << "1.5";
        }
    }
    void secondSeparatorIsRefusedAtThePaste()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QLineEdit* edit = numberBoxes().value(box).open();
        QVERIFY(edit);
        ScriptedDialogs boxes;
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("2,"));
        QCOMPARE(edit->text(), QStringLiteral("2,"));
        QApplication::clipboard()->setText(pasted);
        QVERIFY(chooseFromBoxMenu(edit, entryOfBoxWord("&Paste")));
        QCOMPARE(edit->text(), QStringLiteral("2,"));
        QCOMPARE(boxes.beeps(), 2);
        QVERIFY(boxes.shown().isEmpty());
    }

    // Every number box, typed and pasted: a paste at the start of a new
    // entry, longer than the box, beside what the box holds, and a second
    // separator or a sign in the middle, typed or pasted. The box shows what
    // it then reads, or refuses the key or the paste at once, whole, with
    // its own beeps; nothing is taken that the box would then call wrong.
    void typedAndPasted_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("first");  // typed before
        QTest::addColumn<bool>("home");      // the caret to the start
        QTest::addColumn<bool>("paste");     // else typed
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        const QString minus = QStringLiteral("\u22123");
        const QString digits40 = QString(40, QLatin1Char('7'));
        const QString megabyte = QString(1 << 20, QLatin1Char('1'));
        const QString nul = QStringLiteral("12") + QChar(0) + QStringLiteral(" 34,5");
        struct Signed {
            const char* box;
            int separatorBeeps; // the box's own refusal of a second separator key
        };
        for (const Signed& b : {Signed{"normal test", 2}, Signed{"operation, first", 2},
                                Signed{"operation, second", 2}, Signed{"operation, answer", 2},
                                Signed{"series generator", 1}}) {
            const QString box = QString::fromLatin1(b.box);
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", b.box, what); };
            row("signed paste, a new entry") << box << "" << false << true << minus << "-3" << 0;
            row("grouped paste, a new entry") << box << "" << false << true << "1\u00A0250" << "1250" << 0;
            row("a long paste goes in whole") << box << "" << false << true << digits40 << digits40 << 0;
            row("nul inside a paste") << box << "" << false << true << nul << "" << 2;
            row("paste read by itself, not with the 0 after it") << box << "0" << true << true << "0 ,790152" << "0" << 2;
            row("same paste after a 5") << box << "5" << false << true << "0 ,790152" << "5" << 2;
            row("number pasted before a digit") << box << "5" << true << true << "0,79" << "0,795" << 0;
            row("signed paste after a digit") << box << "7" << false << true << minus << "7" << 2;
            row("signed paste before a digit") << box << "7" << true << true << minus << "-37" << 0;
            row("sign typed in the middle") << box << "7" << false << false << "-" << "7" << 2;
            row("sign typed in front") << box << "7" << true << false << "-" << "-7" << 0;
            row("second separator pasted") << box << "2,5" << false << true << "1,5" << "2,5" << 2;
            row("second separator typed") << box << "2,5" << false << false << "." << "2,5" << b.separatorBeeps;
            row("digits pasted after the separator") << box << "2," << false << true << "1 500" << "2,1500" << 0;
            row("a sign pasted alone") << box << "" << false << true << "-" << "" << 2;
            row("a digit pasted after the sign typed") << box << "-" << false << true << "5" << "-5" << 0;
            // A hyphen is no key of the box: refused at the key, as the
            // minus sign is; pasted before digits, it is the minus it shows.
            row("a hyphen typed in front") << box << "7" << true << false << QStringLiteral("\u2011") << "7" << 2;
            row("a hyphen pasted before a digit") << box << "7" << true << true << QStringLiteral("\u20113") << "-37" << 0;
            row("a hyphen typed in the middle") << box << "7" << false << false << QStringLiteral("\u2010") << "7" << 2;
            row("a hyphen pasted after a digit") << box << "7" << false << true << QStringLiteral("\u20113") << "7" << 2;
            row("a fraction character typed") << box << "3" << false << false << QStringLiteral("\u00BD") << "3" << 2;
        }
        // The counts of the options: digits 1 to 9, keys past the limit and
        // other keys dropped silently, pastes refused whole with the beep.
        for (const char* box : {"options txtNbreChiffresApVirg(0)", "options txtNbreChiffresApVirg(1)",
                                "options txtLongMaxNombres"}) {
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("one digit pasted") << box << "" << false << true << "7" << "7" << 0;
            row("two digits pasted into one") << box << "" << false << true << "12" << "" << 2;
            row("groups apart") << box << "" << false << true << "4 800" << "" << 2;
            row("paste beside a digit, past the limit") << box << "3" << false << true << "4" << "3" << 2;
            row("a second key") << box << "3" << false << false << "4" << "3" << 0;
            row("sign typed") << box << "" << false << false << "-" << "" << 0;
        }
        for (const char* box : {"options txtIntervalle"}) {
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("two digits pasted") << box << "" << false << true << "12" << "12" << 0;
            row("paste beside a digit") << box << "1" << false << true << "2" << "12" << 0;
            row("paste past the limit") << box << "1" << false << true << "23" << "1" << 2;
            row("a zero pasted") << box << "" << false << true << "10" << "" << 2;
            row("a third key") << box << "12" << false << false << "3" << "12" << 0;
        }
        for (const char* box : {"learning options", "graph options"}) {
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("digits pasted") << box << "" << false << true << "34" << "34" << 0;
            row("groups apart") << box << "" << false << true << "4 800" << "" << 2;
            row("a point") << box << "" << false << true << "1.5" << "" << 2;
            row("sign typed") << box << "3" << false << false << "-" << "3" << 0;
            row("paste beside a digit") << box << "3" << true << true << "12" << "123" << 0;
        }
        {
            // The x cell takes any text, as its keys do; a paste is read by
            // itself, and a number pasted must leave a number.
            const char* box = "data table x";
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("signed paste, a new entry") << box << "" << false << true << minus << "-3" << 0;
            row("grouped paste, a new entry") << box << "" << false << true << "1\u00A0250" << "1250" << 0;
            row("a paste longer than the cell") << box << "" << false << true << QString(60, QLatin1Char('7')) << "" << 2;
            row("paste read by itself, not with the 0 after it") << box << "0" << true << true << "0 ,790152" << "0 ,7901520" << 0;
            row("number pasted before a digit") << box << "5" << true << true << "0,79" << "0,795" << 0;
            row("signed paste after a digit") << box << "7" << false << true << minus << "7" << 2;
            row("second separator pasted") << box << "2,5" << false << true << "1,5" << "2,5" << 2;
        }
        {
            const char* box = "go to line";
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("groups joined before the limit") << box << "" << false << true << "1 250" << "1250" << 0;
            row("groups with a no-break space") << box << "" << false << true << "1\u00A0250" << "1250" << 0;
            row("a megabyte of digits") << box << "" << false << true << megabyte << "" << 2;
            row("nul inside") << box << "" << false << true << nul << "" << 2;
            row("five digits") << box << "" << false << true << "12345" << "" << 2;
            row("paste beside a digit") << box << "1" << false << true << "25" << "125" << 0;
            row("paste beside making five") << box << "12" << false << true << "345" << "12" << 2;
            row("a letter typed goes from the end") << box << "12" << false << false << "a" << "12" << 0;
            row("a fifth key") << box << "1234" << false << false << "5" << "1234" << 0;
            row("a fifth character pasted") << box << "1234" << false << true << "5" << "1234" << 2;
            row("a letter pasted") << box << "12" << false << true << "a" << "12" << 2;
        }
        // The scratch pad's boxes take any key; a paste is read whole before
        // their one or two characters limit it.
        for (const char* box : {"scratch pad cell", "scratch pad carry"}) {
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("one digit pasted") << box << "" << false << true << "7" << "7" << 0;
            row("two digits pasted") << box << "" << false << true << "12" << "" << 2;
            row("a megabyte of digits") << box << "" << false << true << megabyte << "" << 2;
        }
        {
            const char* box = "scratch pad cells per line";
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("two digits pasted") << box << "" << false << true << "12" << "12" << 0;
            row("three digits pasted") << box << "" << false << true << "120" << "" << 2;
            row("paste beside a digit making three") << box << "1" << false << true << "20" << "1" << 2;
            row("a letter typed") << box << "1" << false << false << "a" << "1a" << 0;
            row("a third key") << box << "12" << false << false << "3" << "12" << 0;
        }
        {
            const char* box = "print copies";
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what); };
            row("groups joined") << box << "" << false << true << "1 0" << "10" << 0;
            row("three digits") << box << "" << false << true << "123" << "" << 1;
            row("paste beside making three") << box << "1" << false << true << "23" << "1" << 1;
            row("a third key") << box << "12" << false << false << "3" << "12" << 0;
        }
    }
    void typedAndPasted()
    {
        QFETCH(QString, box);
        QFETCH(QString, first);
        QFETCH(bool, home);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QLineEdit* edit = openBox(box);
        QVERIFY(edit);
        ScriptedDialogs boxes;
        QTest::keyClicks(edit, first);
        QCOMPARE(edit->text(), first);
        QCOMPARE(boxes.beeps(), 0);
        if (home)
            QTest::keyClick(edit, Qt::Key_Home);
        if (paste) {
            QApplication::clipboard()->setText(input);
            pasteInto(edit);
        } else {
            typeKeys(edit, input);
        }
        QCOMPARE(edit->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
        QVERIFY(boxes.shown().isEmpty());
    }

    // Every way of pasting reads the paste whole and by itself: Ctrl+V,
    // Shift+Insert, the box's "Coller", the middle button and a drop.
    void everyPastePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        for (const char* path : {"Ctrl+V", "Shift+Insert", "Coller", "middle button", "drop"}) {
            QTest::addRow("%s: line groups joined", path) << path << "go to line" << "" << "1 250" << "1250" << 0;
            QTest::addRow("%s: line too long", path) << path << "go to line" << "" << "12 345" << "" << 2;
            QTest::addRow("%s: sign after a digit", path) << path << "operation, first" << "7" << "\u22123" << "7" << 2;
            QTest::addRow("%s: count past its limit", path) << path << "options txtIntervalle" << "1" << "23" << "1" << 2;
        }
    }
    void everyPastePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, box);
        QFETCH(QString, first);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QLineEdit* edit = openBox(box);
        QVERIFY(edit);
        ScriptedDialogs boxes;
        QTest::keyClicks(edit, first);
        if (path == QLatin1String("middle button")) {
            if (!QApplication::clipboard()->supportsSelection())
                QSKIP("this display has no selection to paste with the middle button");
            QApplication::clipboard()->setText(pasted, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(edit->width() - 2, edit->height() / 2));
        } else if (path == QLatin1String("drop")) {
            auto* data = new QMimeData;
            data->setText(pasted);
            const QPointF at(edit->width() - 2, edit->height() / 2);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &move);
            QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            delete data;
        } else {
            QApplication::clipboard()->setText(pasted);
            if (path == QLatin1String("Ctrl+V")) {
                pasteInto(edit);
            } else if (path == QLatin1String("Shift+Insert")) {
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                // The box's own menu, its "Coller" entry.
                QVERIFY(chooseFromBoxMenu(edit, entryOfBoxWord("&Paste")));
            }
        }
        QCOMPARE(edit->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
        QVERIFY(boxes.shown().isEmpty());
    }

    // No box of these windows holds a length limit of its own, which would
    // cut a paste before it is read.
    void noBoxCutsAPasteBeforeReadingIt()
    {
        // The document is changed last: a new one would first ask about it.
        for (const char* name : {"normal test", "operation, first", "series generator", "data table x",
                                 "options txtIntervalle", "learning options", "graph options", "print copies",
                                 "scratch pad cell", "scratch pad cells per line", "go to line"}) {
            QLineEdit* box = openBox(QString::fromLatin1(name));
            QVERIFY2(box, name);
            for (QLineEdit* edit : box->window()->findChildren<QLineEdit*>())
                QVERIFY2(edit->maxLength() == 32767, qPrintable(QString::fromLatin1(name) + QLatin1String(": ")
                                                                 + edit->objectName()));
        }
    }

    // The line pasted is the line reached: "1 250" into a document of 2 000
    // lines selects line 1 250.
    void goToLineReachesThePastedLine()
    {
        QLineEdit* edit = openBox(QStringLiteral("go to line"));
        QApplication::clipboard()->setText(QStringLiteral("1 250"));
        pasteInto(edit);
        QTest::mouseClick(GoToLineDialog::instance().findChild<QPushButton*>(QStringLiteral("cmdGoToLine")),
                          Qt::LeftButton);
        QCOMPARE(EditorWindow::instance().TxtFichier->SelText(), QStringLiteral("ligne 1250"));
    }

    // An undo or a redo brings back what the box held: it is never refused,
    // whatever the box held then (a text taken while the concatenation took
    // any text), and what comes in after it is still read, and kept out when
    // refused.
    void undoAndRedoAreNeverRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("operation, first") << "Texte1";
        QTest::newRow("operation, second") << "Texte2";
        QTest::newRow("operation, answer") << "Texte3";
    }
    void undoAndRedoAreNeverRefused()
    {
        QFETCH(QString, box);
        OperationWindow& w = openOperation();
        auto* edit = control<QLineEdit>(w, box);
        ScriptedDialogs boxes;
        const auto choose = [&w](int operation) {
            QTest::mouseClick(w.OpToolBar->widgetForAction(w.OpButtons[operation]), Qt::LeftButton);
        };
        // Keys as a keyboard sends them, with the control character they type.
        const auto undo = [edit] {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Z, QString(QChar(0x1A)), Qt::ControlModifier);
        };
        const auto redo = [edit] {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Z, QString(QChar(0x1A)),
                                Qt::ControlModifier | Qt::ShiftModifier);
        };
        choose(8); // the concatenation: any text
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("ab"));
        choose(1); // the addition: numbers again
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1"));
        QCOMPARE(edit->text(), QStringLiteral("1"));
        undo();
        QCOMPARE(edit->text(), QStringLiteral("ab"));
        QCOMPARE(boxes.beeps(), 0);
        redo();
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QCOMPARE(boxes.beeps(), 0);
        undo();
        QCOMPARE(edit->text(), QStringLiteral("ab"));
        QCOMPARE(boxes.beeps(), 0);
        QApplication::clipboard()->setText(QStringLiteral("y"));
        pasteInto(edit);
        QCOMPARE(edit->text(), QStringLiteral("ab"));
        QCOMPARE(boxes.beeps(), 2);
        // A redo that leaves the caret where the undo left it: "3" typed
        // over by "-", undone, redone.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("3"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("-"));
        undo();
        QCOMPARE(edit->text(), QStringLiteral("3"));
        redo();
        QCOMPARE(edit->text(), QStringLiteral("-"));
        QCOMPARE(boxes.beeps(), 2);
        pasteInto(edit);
        QCOMPARE(edit->text(), QStringLiteral("-"));
        QCOMPARE(boxes.beeps(), 4);
        // A paste refused while a step was left to redo, then undo and redo:
        // the line box comes back with its caret past the end of "12", where
        // a key would bring a blank with it, which its refusal would leave.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("34"));
        pasteInto(edit);
        undo();
        QApplication::clipboard()->setText(QStringLiteral("x"));
        pasteInto(edit);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        undo();
        redo();
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QTest::keyClicks(edit, QStringLiteral("-")); // refused
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QTest::keyClicks(edit, QStringLiteral("5"));
        QCOMPARE(edit->text(), QStringLiteral("125"));
        QCOMPARE(boxes.beeps(), 8);
        QVERIFY(boxes.shown().isEmpty());
    }

    // In the operation calculator, "7" and a pasted "−3" is refused at once,
    // never shown as "7-3" to be called no number at "Calculer".
    void operationRefusesASignInTheMiddleAtOnce()
    {
        OperationWindow& w = openOperation();
        ScriptedDialogs boxes;
        w.Texte1->setFocus();
        QTest::keyClicks(w.Texte1, QStringLiteral("7"));
        QApplication::clipboard()->setText(QStringLiteral("\u22123"));
        pasteInto(w.Texte1);
        QCOMPARE(w.Texte1->text(), QStringLiteral("7"));
        QCOMPARE(boxes.beeps(), 2);
        QVERIFY(boxes.shown().isEmpty());
    }
};

CALVORIN_TEST_MAIN(tst_NumberBoxes)
#include "tst_number_boxes.moc"
