// The normal test driven by its controls: levels, navigation, the key
// filter, the marking, the clock and the report in the editor.
#include "support/harness.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/logic/normal_test_bank.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "operation_calculator/operation_window.h"
#include "shell/main_window.h"
#include "shell/settings.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Every test opens the window through this, so it starts as opensOnLevelOne checks: level 1,
// calculation 1, clock running.
NormalTestWindow& openNormalTest()
{
    NormalTestWindow& w = NormalTestWindow::instance();
    w.Show();
    return w;
}

// Level n is the button optGroupeExercices(n - 1); clicking it chooses the level the way the pupil
// does.
void choose(NormalTestWindow& w, int level)
{
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("optGroupeExercices(%1)").arg(level - 1)),
                      Qt::LeftButton);
}

// The exact result as a pupil types it, with a decimal comma.
QString exactAnswer(int level, int index)
{
    // The stored double written as the pupil types it, e.g. 79.44 as "79,44"; level must be 1 to 6
    // and index 0 to 19, since the row is used without a check.
    return vb::NumberText(NormalTestRow(level, index)->expected);
}

// Types the answers (index -> text) moving with "Suivant >" to the last calculation.
void answerAll(NormalTestWindow& w, const std::function<QString(int)>& answer)
{
    // Fills box i, then presses "Suivant >" after each of the first 19, so the run ends on
    // calculation 20, the only place "Terminer" is enabled.
    for (int i = 0; i < 20; ++i) {
        w.txtReponse[i]->setText(answer(i));
        if (i < 19)
            w.cmdSuivant->click();
    }
}

// The report goes into the Document singleton; tests compare its whole text.
QString documentText() { return Document::instance().text(); }

} // namespace

class tst_NormalTestWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void opensOnLevelOne()
    {
        NormalTestWindow& w = openNormalTest();
        QCOMPARE(w.Caption(), QStringLiteral("Test normal"));
        QCOMPARE(w.txtExercice[0]->text(), QStringLiteral("1 + 0"));
        // ResultatsAttendus holds an optional double per calculation, set from the bank when the
        // level's text is written.
        QCOMPARE(w.ResultatsAttendus[0], std::optional<double>(1.0));
        QVERIFY(w.txtReponse[0]->text().isEmpty());
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice No. 1"));
        QCOMPARE(w.lblReponseNumero->text(), QStringLiteral("Réponse No. 1"));
        QCOMPARE(w.lblNote->text(), QStringLiteral("%"));
        QCOMPARE(w.Niveau, QStringLiteral("NIVEAU1"));
        // On calculation 1 there is no previous one, nothing to finish yet and no marked run to
        // report.
        for (QPushButton* off : {w.cmdTerminer, w.cmdPrecedent, w.cmdPremierDernier[0], w.cmdEditerResultats})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QVERIFY(w.cmdSuivant->isEnabled() && w.cmdPremierDernier[1]->isEnabled());
        QVERIFY(w.Timer1->isEnabled());
        // The window opens at the top-left corner of the screen.
        QCOMPARE(w.Left(), 0);
        QCOMPARE(w.Top(), 0);
        // Only the current calculation's pair of boxes is shown; the other nineteen wait hidden.
        for (int i = 1; i < 20; ++i)
            QVERIFY(w.txtExercice[i]->isHidden() && w.txtReponse[i]->isHidden());
        QVERIFY(!control<QPushButton>(w, "optGroupeExercices(0)")->icon().isNull());
    }

    void levelChoice_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("first");
        QTest::addColumn<double>("expected");
        // Each level's first calculation and its expected value; level 6 writes its multiplication
        // with a lower-case x.
        QTest::newRow("1") << 1 << "1 + 0" << 1.0;
        QTest::newRow("2") << 2 << "12 + 13" << 25.0;
        QTest::newRow("3") << 3 << "121 + 113" << 234.0;
        QTest::newRow("4") << 4 << "15,32 + 64,12" << 79.44;
        QTest::newRow("5") << 5 << "9756,95 + 7569,958" << 17326.908;
        QTest::newRow("6") << 6 << "9575,56 x 8373,846" << 80184264.80376;
    }
    void levelChoice()
    {
        QFETCH(int, level);
        QFETCH(QString, first);
        QFETCH(double, expected);
        NormalTestWindow& w = openNormalTest();
        w.txtReponse[0]->setText(QStringLiteral("12"));
        // From calculation 20 the levels are not locked, so the choice goes through, clears the
        // typed answer and goes back to calculation 1.
        w.cmdPremierDernier[1]->click(); // on calculation 20, levels not locked
        choose(w, level);
        QCOMPARE(w.txtExercice[0]->text(), first);
        QCOMPARE(*w.ResultatsAttendus[0], expected);
        QCOMPARE(w.NumeroNiveau, qint16(level));
        QCOMPARE(w.NumeroExercice, qint16(0));
        QVERIFY(w.txtReponse[0]->text().isEmpty());
        QVERIFY(w.txtExercice[0]->isVisibleTo(&w) && w.txtExercice[19]->isHidden());
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice No. 1"));
        QVERIFY(!w.cmdPrecedent->isEnabled() && w.cmdSuivant->isEnabled());
        QVERIFY(!w.cmdPremierDernier[0]->isEnabled() && w.cmdPremierDernier[1]->isEnabled());
    }

    void everyLevelScoresHundred_data()
    {
        QTest::addColumn<int>("level");
        for (int level = 1; level <= 6; ++level)
            QTest::addRow("level %d", level) << level;
    }
    void everyLevelScoresHundred()
    {
        QFETCH(int, level);
        NormalTestWindow& w = openNormalTest();
        choose(w, level);
        // All twenty exact answers give 100%; after marking the answer boxes are cleared while the
        // calculations stay shown.
        answerAll(w, [level](int i) { return exactAnswer(level, i); });
        QVERIFY(w.cmdTerminer->isEnabled());
        w.cmdTerminer->click();
        QCOMPARE(w.lblNote->text(), QStringLiteral("100%"));
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(w.txtExercice[i]->text(), QString::fromUtf8(NormalTestRow(level, i)->text));
            QVERIFY(w.txtReponse[i]->text().isEmpty());
        }
    }

    void marking_data()
    {
        QTest::addColumn<int>("level");
        // Each entry is "index:text" with a zero-based index; each right answer is worth 5%, so
        // one right gives 5% and two give 10%.
        QTest::addColumn<QStringList>("answers"); // index:text, the others left empty
        QTest::addColumn<QString>("note");
        QTest::newRow("all empty") << 1 << QStringList() << "0%";
        // An empty answer is not a zero: leaving the box of 51 - 51 empty scores nothing, typing 0
        // scores.
        QTest::newRow("empty answer to 51 - 51") << 2 << QStringList() << "0%";
        QTest::newRow("0 to 51 - 51") << 2 << QStringList{"13:0"} << "5%";
        // Set directly with setText, the blank inside "1 532" is not filtered yet the answer is
        // still marked right.
        QTest::newRow("pasted answer with a blank") << 3 << QStringList{"1:1 532"} << "5%";
        QTest::newRow("decimal comma to 49 ÷ 5") << 6 << QStringList{"1:9,8"} << "5%";
        QTest::newRow("decimal point read as the comma it shows") << 6 << QStringList{"1:9.8"} << "5%";
        // Two minus signs make no number and are marked wrong, not read as a plus.
        QTest::newRow("two minus signs refused") << 2 << QStringList{"0:--25"} << "0%";
        QTest::newRow("remainder and power") << 6 << QStringList{"13:47", "19:6561", "10:134"} << "15%";
        QTest::newRow("exact decimal of level 4") << 4 << QStringList{"2:927,33", "9:96,97"} << "10%";
    }
    void marking()
    {
        QFETCH(int, level);
        QFETCH(QStringList, answers);
        QFETCH(QString, note);
        NormalTestWindow& w = openNormalTest();
        choose(w, level);
        for (const QString& a : answers) {
            const int colon = a.indexOf(QLatin1Char(':'));
            w.txtReponse[a.left(colon).toInt()]->setText(a.mid(colon + 1));
        }
        // "Terminer" only works from calculation 20, so the test jumps there before marking.
        w.cmdPremierDernier[1]->click();
        w.cmdTerminer->click();
        QCOMPARE(w.lblNote->text(), note);
    }

    void seventeenRightGiveEightyFive()
    {
        NormalTestWindow& w = openNormalTest();
        choose(w, 5);
        // Seventeen exact answers and three wrong "1" answers: 17 × 5 = 85%.
        answerAll(w, [](int i) { return i < 17 ? exactAnswer(5, i) : QStringLiteral("1"); });
        w.cmdTerminer->click();
        QCOMPARE(w.lblNote->text(), QStringLiteral("85%"));
    }

    void answerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // The box starts as "4" with the cursor at its end; a key the filter takes edits the text,
        // a refused key leaves "4" and gives the beeps counted in the last column.
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << 0 << "47" << 0;
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << 0 << "4," << 0;
        // The point key is turned into the comma, so "4" becomes "4,".
        QTest::newRow("point types the comma") << int(Qt::Key_Period) << "." << 0 << "4," << 0;
        // A sign after a digit would make no number: refused at once.
        QTest::newRow("minus after a digit") << int(Qt::Key_Minus) << "-" << 0 << "4" << 2;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 0 << "" << 0;
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << 0 << "4" << 2;
        QTest::newRow("blank") << int(Qt::Key_Space) << " " << 0 << "4" << 2;
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+" << 0 << "4" << 2;
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << 0 << "4" << 2;
        // Ctrl+V arrives as its control character and is refused like a letter; pasting through
        // the box's menu is tested in answersMarkedAsShown.
        QTest::newRow("paste shortcut") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << "4" << 2;
    }
    void answerKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        ScriptedDialogs boxes;
        NormalTestWindow& w = openNormalTest();
        QLineEdit* box = w.txtReponse[0];
        box->setText(QStringLiteral("4"));
        box->setCursorPosition(1);
        // The event is sent straight to the answer box, so the box's own key handling decides what
        // is shown.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(box, &press);
        QCOMPARE(box->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
    }

    // What the pupil sees is what is marked: a point typed or pasted shows
    // as the comma, a number pasted with its groups apart shows joined, and
    // the note and the report's answer follow the value shown.
    void answersMarkedAsShown_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("beeps");
        // Level 5, calculation 2 is "7665,83 - 6586,678"; level 1, calculation 1 is "1 + 0".
        QTest::newRow("point typed") << 5 << 1 << false << "1079.152" << "1079,152" << "5%" << 0;
        QTest::newRow("point typed after one") << 1 << 0 << false << "1.0" << "1,0" << "5%" << 0;
        QTest::newRow("comma typed") << 5 << 1 << false << "1079,152" << "1079,152" << "5%" << 0;
        QTest::newRow("groups apart with a no-break space, pasted")
            << 5 << 1 << true << QStringLiteral("1\u00A0079,152") << "1079,152" << "5%" << 0;
        QTest::newRow("groups apart with a blank, pasted") << 5 << 1 << true << "1 079,152" << "1079,152" << "5%" << 0;
        QTest::newRow("point pasted") << 5 << 1 << true << "1079.152" << "1079,152" << "5%" << 0;
        QTest::newRow("wrong value typed") << 5 << 1 << false << "1079.15" << "1079,15" << "0%" << 0;
        // A paste with letters is refused whole: the box stays empty and two beeps sound.
        QTest::newRow("letters pasted, refused") << 5 << 1 << true << "12abc" << "" << "0%" << 2;
    }
    void answersMarkedAsShown()
    {
        QFETCH(int, level);
        QFETCH(int, index);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        QFETCH(int, beeps);
        ScriptedDialogs boxes;
        NormalTestWindow& w = openNormalTest();
        choose(w, level);
        // Moving with "Suivant >" to the calculation so its answer box is the one shown.
        for (int i = 0; i < index; ++i)
            w.cmdSuivant->click();
        QLineEdit* box = w.txtReponse[index];
        if (pasted) {
            QApplication::clipboard()->setText(text);
            // Pasting through the box's context menu runs the paste path, not the key filter.
            QVERIFY(chooseFromBoxMenu(box, entryOfBoxWord("&Paste"))); // the box's own "Coller"
        } else {
            QTest::keyClicks(box, text);
        }
        QCOMPARE(box->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
        w.cmdPremierDernier[1]->click();
        w.cmdTerminer->click();
        QCOMPARE(w.lblNote->text(), note);
        // ReponsesEleve keeps the answer exactly as the box shows it, the text the report writes.
        QCOMPARE(w.ReponsesEleve[index].value_or(QString()), shown);
    }

    void navigation()
    {
        NormalTestWindow& w = openNormalTest();
        choose(w, 2);
        // "Suivant >" locks the other levels.
        w.cmdSuivant->click();
        QVERIFY(w.OptionsVerrouillees);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(w.optGroupeExercices[k]->isEnabled(), k == 1);
        QCOMPARE(w.txtExercice[1]->text(), QStringLiteral("21 + 31"));
        QCOMPARE(*w.ResultatsAttendus[1], 52.0);
        // Three presses go from calculation 2 to calculation 5; "< Précédent" then comes back to
        // the fourth, index 3.
        for (int i = 2; i < 5; ++i)
            w.cmdSuivant->click();
        w.cmdPrecedent->click();
        QCOMPARE(w.NumeroExercice, qint16(3));
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(w.txtExercice[i]->isHidden(), i != 3);
            QCOMPARE(w.txtReponse[i]->isHidden(), i != 3);
        }
        // The label counts from one while NumeroExercice counts from zero.
        QCOMPARE(w.lblReponseNumero->text(), QStringLiteral("Réponse No. 4"));
        // An answer stays in its box while the pupil moves.
        w.txtReponse[3]->setText(QStringLiteral("61"));
        // The first of the two jump buttons goes to calculation 1, where both backward buttons
        // turn off.
        w.cmdPremierDernier[0]->click();
        QVERIFY(!w.cmdPremierDernier[0]->isEnabled() && !w.cmdPrecedent->isEnabled());
        w.cmdPremierDernier[1]->click();
        QVERIFY(w.cmdTerminer->isEnabled());
        QVERIFY(!w.cmdSuivant->isEnabled() && !w.cmdPremierDernier[1]->isEnabled());
        QCOMPARE(w.txtReponse[3]->text(), QStringLiteral("61"));
        // Going back never disables "Terminer".
        w.cmdPrecedent->click();
        QVERIFY(w.cmdTerminer->isEnabled());
        // Reaching 20 by "Suivant >" unlocks the next "Suivant >" lock.
        w.cmdSuivant->click();
        w.cmdTerminer->click();
        QCOMPARE(w.lblNote->text(), QStringLiteral("5%"));
        for (QPushButton* level : w.optGroupeExercices)
            QVERIFY(level->isEnabled());
        QVERIFY(!w.cmdPremierDernier[0]->isEnabled() && w.cmdPremierDernier[1]->isEnabled());
        QVERIFY(!w.cmdTerminer->isEnabled() && w.cmdEditerResultats->isEnabled());
        // Marking clears the answers and goes back to calculation 1 with every level free again.
        QCOMPARE(w.txtReponse[3]->text(), QString());
        QVERIFY(w.txtExercice[0]->isVisibleTo(&w) && w.txtExercice[3]->isHidden());
    }

    void lastCalculationBySuivantUnlocks()
    {
        NormalTestWindow& w = openNormalTest();
        for (int i = 0; i < 19; ++i)
            w.cmdSuivant->click();
        // Nineteen presses reach calculation 20, which lowers the lock flag, yet the level buttons
        // stay off until marking.
        QVERIFY(!w.OptionsVerrouillees);
        QVERIFY(w.cmdTerminer->isEnabled());
        // Levels stay disabled until "Terminer", though the flag is down.
        QVERIFY(!w.optGroupeExercices[3]->isEnabled());
    }

    void bankRunsOneNestedChangeOnly()
    {
        NormalTestWindow& w = openNormalTest();
        choose(w, 2);
        // Setting the text of an exercise box makes the window write the bank's text back: two
        // textChanged signals, the test's and that one rewrite, and no further loop.
        QSignalSpy changes(w.txtExercice[3], &QLineEdit::textChanged);
        w.txtExercice[3]->setText(QStringLiteral("abc"));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(w.txtExercice[3]->text(), QStringLiteral("51 + 10"));
        QCOMPARE(*w.ResultatsAttendus[3], 61.0);
        // Outside the six levels nothing changes.
        w.Niveau.clear();
        w.txtExercice[4]->setText(QStringLiteral("xyz"));
        QCOMPARE(w.txtExercice[4]->text(), QStringLiteral("xyz"));
        QVERIFY(!w.ResultatsAttendus[4]);
    }

    void clock()
    {
        NormalTestWindow& w = openNormalTest();
        // The label stays empty until the first tick; each fire of Timer1 counts one second shown
        // as h:m:s.
        QVERIFY(w.lblTime->text().isEmpty());
        for (int i = 0; i < 5; ++i)
            w.Timer1->fire();
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:05"));
        // A level choice starts the clock from 0; the label waits for the next tick.
        choose(w, 3);
        // The level choice sets the count back to zero but leaves the label until the next tick,
        // which then shows 00:00:01.
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:05"));
        QVERIFY(w.Timer1->isEnabled());
        w.Timer1->fire();
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:01"));
        for (int i = 0; i < 59; ++i)
            w.Timer1->fire();
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:01:00"));
        // "Terminer" freezes the run's time.
        w.cmdPremierDernier[1]->click();
        w.cmdTerminer->click();
        QVERIFY(!w.Timer1->isEnabled());
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:01:00"));
    }

    void reportIntoTheDocument()
    {
        NormalTestWindow& w = openNormalTest();
        // The document ends on "notes" without a line end, so the report begins after a CR LF is
        // added.
        EditorWindow::instance().TxtFichier->setText(QStringLiteral("notes"));
        choose(w, 6);
        answerAll(w, [](int i) { return i == 1 ? QStringLiteral("9,8") : QString(); });
        w.Timer1->fire();
        w.cmdTerminer->click();
        // What comes later does not change the report of the marked run.
        choose(w, 2);
        w.txtExercice[1]->setText(QString());
        w.cmdEditerResultats->click();
        // The report's rulings are 55 dashes each.
        const QString dashes(55, QLatin1Char('-'));
        // On lines of its own after the document's last line.
        QString expected = QStringLiteral("notes\r\nRésultats du test normal:\r\nNiveau: 6\r\n") + dashes
            + QStringLiteral("\r\nNote:\t\tOpération:\r\n") + dashes + QStringLiteral("\r\n");
        // One line per calculation: the points, two tabs, the calculation, " = " and the answer as
        // shown; only index 1 has "9,8", worth 5 points.
        for (int i = 0; i < 20; ++i)
            expected += (i == 1 ? QStringLiteral("5 points\t\t") : QStringLiteral("0 points\t\t"))
                        + QString::fromUtf8(NormalTestRow(6, i)->text) + QStringLiteral(" = ")
                        + (i == 1 ? QStringLiteral("9,8") : QString()) + QStringLiteral("\r\n");
        // A 5% note gives the mention "Faible"; the single tick before marking gives 00:00:01.
        expected += dashes + QStringLiteral("\r\nNote finale: 5%\r\nTemps écoulé (h:m:s): 00:00:01\r\n")
                    + QStringLiteral("Mention: Faible\r\n") + dashes + QStringLiteral("\r\n\r\n");
        QCOMPARE(documentText(), expected);
        // Writing the report resets the note label and turns the button off, so one marked run
        // gives one report.
        QCOMPARE(w.lblNote->text(), QStringLiteral("%"));
        QVERIFY(!w.cmdEditerResultats->isEnabled());
        QVERIFY(EditorWindow::instance().Visible());
        QVERIFY(EditorWindow::instance().TxtFichier->isEnabled());
    }

    // A double click on "Terminer" marks the run once (a second marking would
    // find the answers cleared and give 0%), and one on "Éditer les
    // résultats" writes its report once.
    void pressesMadeTwiceActOnce()
    {
        NormalTestWindow& w = openNormalTest();
        choose(w, 5);
        answerAll(w, [](int i) { return i < 17 ? exactAnswer(5, i) : QStringLiteral("1"); });
        // The double click marks once: a second marking would find the answers cleared and give
        // 0%.
        doubleClick(w.cmdTerminer);
        QCOMPARE(w.lblNote->text(), QStringLiteral("85%"));
        doubleClick(w.cmdEditerResultats);
        const QString text = documentText();
        QCOMPARE(text.count(QStringLiteral("Résultats du test normal:")), 1);
        QVERIFY(text.contains(QStringLiteral("Note finale: 85%")));
    }

    void reportRefusedWhileAFileIsOpen()
    {
        NormalTestWindow& w = openNormalTest();
        EditorWindow::instance().TxtFichier->setText(QStringLiteral("fichier\r\n"));
        // The flag alone tells the window a file is open in the editor.
        SharedState::FichierOuvert = true;
        w.cmdPremierDernier[1]->click();
        w.cmdTerminer->click();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer les résultats du test."),
                     MsgBox::OK, QStringLiteral("Test normal"));
        // A double click is told once.
        doubleClick(w.cmdEditerResultats);
        QVERIFY(boxes.allShown());
        QCOMPARE(documentText(), QStringLiteral("fichier\r\n"));
        // The refusal keeps the marked run: the note stays and the button stays on, so the report
        // can still be written once the file is closed.
        QCOMPARE(w.lblNote->text(), QStringLiteral("0%"));
        QVERIFY(w.cmdEditerResultats->isEnabled());
        // A press after the double-click time is told again.
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer les résultats du test."),
                     MsgBox::OK, QStringLiteral("Test normal"));
        // Moves past the double-click time so the next press counts as a new one.
        afterDoubleClickTime();
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(documentText(), QStringLiteral("fichier\r\n"));
    }

    void reportStepThatFailsIsToldAndSkipped()
    {
        NormalTestWindow& w = openNormalTest();
        w.cmdPremierDernier[1]->click();
        w.cmdTerminer->click();
        // The check throws vb::Error 7 on the block starting "Mention"; the window shows the
        // memory message, skips that block and writes the rest.
        Document::setAppendCheck([](const QString& block) {
            if (block.startsWith(QStringLiteral("Mention")))
                throw vb::Error(7);
        });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Dépassement de la capacité de la mémoire. L'Éditeur est trop chargé. "
                                    "Quittez l'Éditeur immédiatement pour le décharger."),
                     MsgBox::OK, QStringLiteral("Test normal"));
        w.cmdEditerResultats->click();
        // The check is cleared so later appends in the program are not stopped.
        Document::setAppendCheck({});
        QVERIFY(boxes.allShown());
        const QString text = documentText();
        QVERIFY(!text.contains(QStringLiteral("Mention")));
        // The time is empty because the timer never fired; the closing ruling still follows, so
        // steps after the failed one are written.
        QVERIFY(text.endsWith(QStringLiteral("Temps écoulé (h:m:s): \r\n") + QString(55, QLatin1Char('-')) + QStringLiteral("\r\n\r\n")));
    }

    void advancedFromTheNormalTest()
    {
        LoadSettings();
        MainWindow& main = MainWindow::instance();
        main.Show();
        OperationWindow::instance().Show();
        main.mnuItemTestNormal->trigger();
        NormalTestWindow& w = NormalTestWindow::instance();
        w.cmdAvance->click();
        QVERIFY(AdvancedTestWindow::isLoaded() && AdvancedTestWindow::loaded()->Visible());
        QVERIFY(!AdvancedTestWindow::loaded()->cmdEditerResultats->isEnabled());
        // Starting the advanced test from here sets its running flag and turns its menu entry off.
        QVERIFY(SharedState::TestAvanceEnCours);
        QVERIFY(!main.mnuItemTestAvance->isEnabled());
        // The normal test closes first: the tools stay locked for the advanced test.
        w.cmdFermer->click();
        QVERIFY(!NormalTestWindow::isLoaded());
        QVERIFY(!SharedState::TestNormalEnCours);
        QVERIFY(!main.Button(3)->isEnabled());
        QVERIFY(!main.mnuItemOptions->isEnabled());
        AdvancedTestWindow::loaded()->cmdFermer->click();
        QVERIFY(main.Button(3)->isEnabled());
        QVERIFY(main.mnuItemOptions->isEnabled());
        QVERIFY(main.mnuItemTestAvance->isEnabled());
    }

    void helpAndClosing()
    {
        NormalTestWindow& w = openNormalTest();
        w.cmdAide->click();
        // TypeDeTest tells the help window which test's text to show.
        QCOMPARE(SharedState::TypeDeTest, QStringLiteral("TEST_NORMAL"));
        TestHelpWindow* help = TestHelpWindow::loaded();
        QVERIFY(help && help->Visible());
        QCOMPARE(help->Caption(), QStringLiteral("Aide (Test normal)"));
        QVERIFY(help->txtHelp->toPlainText().startsWith(QStringLiteral("  1. Choisissez un niveau")));
        w.cmdFermer->click();
        // Closing the test unloads its help window and lowers the running flag.
        QVERIFY(!TestHelpWindow::isLoaded());
        QVERIFY(!SharedState::TestNormalEnCours);
    }
};

CALVORIN_TEST_MAIN(tst_NormalTestWindow)
#include "tst_normal_test_window.moc"
