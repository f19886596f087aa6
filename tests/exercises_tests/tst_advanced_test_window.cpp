// The advanced test driven by its controls: the problem loader, the moves
// and their note reset, the marking of filtered answers and the report.
#include "support/harness.h"
#include "core/shared_state.h"
#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/logic/advanced_test_bank.h"
#include "exercises_tests/logic/test_reports.h"
#include "exercises_tests/test_help_window.h"
#include "platform/plain_text.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Gets the window's single instance and shows it. init runs freshProgram before each test.
AdvancedTestWindow& openAdvancedTest()
{
    AdvancedTestWindow& w = AdvancedTestWindow::instance();
    w.Show();
    return w;
}

// Returns the bank's text for problem k, or an empty string when the read fails, because the
// string starts empty and a failed read leaves it alone.
QString problem(int k)
{
    QString text;
    ReadAdvancedTestProblem(k, text);
    return text;
}

// Marks the run. "Terminer" is disabled until problem 50, so ">>" (cmdPremierDernier[1]) must be
// pressed first.
void finish(AdvancedTestWindow& w)
{
    w.cmdPremierDernier[1]->click();
    w.cmdTerminer->click();
}

// Types the text key by key into the box that has the focus, the minus
// sign and the no-break space included.
void typeAnswer(QWidget* box, const QString& text)
{
    // ASCII characters go through keyClick. Anything else, such as U+2212 or U+00A0, is sent as a
    // key event that carries the character as text with Key_unknown.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// Drives the advanced test window through its buttons, timer and answer boxes, and checks the note
// and the report it writes into the editor's document.
class tst_AdvancedTestWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    // Restores the default problem source, so a replacement set by one test does not leak into the
    // next.
    void cleanup() { AdvancedTestWindow::setProblemSource({}); }

    // On opening, the window shows problem 1 and its expected answer, with the note reading "%".
    // "Terminer" and "< Précédent" are off, both first/last buttons are on and the timer runs.
    void opensOnProblemOne()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        QCOMPARE(w.Caption(), QStringLiteral("Test avancé"));
        QCOMPARE(w.txtExercice[0]->toPlainText(), problem(1));
        QVERIFY(w.txtExercice[0]->toPlainText().endsWith(QStringLiteral("(Donnez votre réponse en litres).")));
        QCOMPARE(w.ResultatsAttendus[0], QStringLiteral("3500"));
        QCOMPARE(w.lblNote->text(), QStringLiteral("%"));
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice No. 1"));
        QCOMPARE(w.lblReponseNumero->text(), QStringLiteral("Réponse No. 1"));
        QVERIFY(!w.cmdTerminer->isEnabled() && !w.cmdPrecedent->isEnabled());
        QVERIFY(w.cmdPremierDernier[0]->isEnabled() && w.cmdPremierDernier[1]->isEnabled());
        QVERIFY(w.Timer1->isEnabled());
        // Only the first problem and answer boxes are visible; the other 49 pairs are hidden.
        for (int i = 1; i < 50; ++i)
            QVERIFY(w.txtExercice[i]->isHidden() && w.txtReponse[i]->isHidden());
    }

    // Text put into the problem box by code, or a cleared box, comes back as the bank's text.
    void problemTextComesBack()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        w.txtExercice[0]->setPlainText(QStringLiteral("autre chose"));
        QCOMPARE(w.txtExercice[0]->toPlainText(), problem(1));
        w.txtExercice[0]->clear();
        QCOMPARE(w.txtExercice[0]->toPlainText(), problem(1));
    }

    void unreadableProblem()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        // The source is replaced after opening, so problem 1 was already loaded from the bank; the
        // failure shows up when "Suivant >" loads problem 2.
        AdvancedTestWindow::setProblemSource([](int k, QString& text) {
            if (k == 2)
                return false;
            return ReadAdvancedTestProblem(k, text);
        });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger les ressources."));
        w.cmdSuivant->click();
        QVERIFY(boxes.allShown());
        // After the warning, problem 2 has an empty text and an empty expected answer, yet the
        // move still happens: the label reads "Exercice No. 2".
        QVERIFY(w.txtExercice[1]->toPlainText().isEmpty());
        QVERIFY(w.ResultatsAttendus[1].isEmpty());
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice No. 2"));
    }

    // Five "Suivant >" presses from problem 1 reach index 5, which is problem 6. Going back one
    // shows only answer box 4, and the typed "20 camions" in box 5 survives every later move.
    void moves()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        for (int i = 0; i < 5; ++i)
            w.cmdSuivant->click();
        QCOMPARE(w.txtExercice[5]->toPlainText(), problem(6));
        w.txtReponse[5]->setText(QStringLiteral("20 camions"));
        w.cmdPrecedent->click();
        for (int i = 0; i < 50; ++i)
            QCOMPARE(w.txtReponse[i]->isHidden(), i != 4);
        QCOMPARE(w.lblReponseNumero->text(), QStringLiteral("Réponse No. 5"));
        // "<<" stays enabled on problem 1 reached by "< Précédent".
        for (int i = 0; i < 4; ++i)
            w.cmdPrecedent->click();
        QVERIFY(w.cmdPremierDernier[0]->isEnabled());
        QVERIFY(!w.cmdPrecedent->isEnabled());
        w.cmdPremierDernier[1]->click();
        // Problem 50 is compared through the plain text of the box's document, which is how the
        // window reads it back.
        QCOMPARE(platform::PlainTextOf(*w.txtExercice[49]->document()), problem(50));
        QVERIFY(w.cmdTerminer->isEnabled() && !w.cmdSuivant->isEnabled() && !w.cmdPremierDernier[1]->isEnabled());
        QCOMPARE(w.txtReponse[5]->text(), QStringLiteral("20 camions"));
    }

    // Each entry reads "problem:text". With 50 problems, every right answer is worth 2%: one right
    // gives 2%, two give 4%.
    void marking_data()
    {
        QTest::addColumn<QStringList>("answers"); // problem:text
        QTest::addColumn<QString>("note");
        QTest::newRow("nothing answered") << QStringList() << "0%";
        QTest::newRow("0,4 to problem 40") << QStringList{"40:0,4"} << "2%";
        QTest::newRow("0.4 is 0,4") << QStringList{"40:0.4"} << "2%";
        QTest::newRow("1 900,8 to problem 44") << QStringList{"44:1 900,8"} << "2%";
        QTest::newRow("2.605 sets its thousands apart") << QStringList{"2:2.605"} << "2%";
        // Problem 50 answered 3 is right and problem 49 answered 0 is wrong, so the note is one
        // right out of 50, which is 2%.
        QTest::newRow("3 to problem 50, 0 wrong") << QStringList{"50:3", "49:0"} << "2%";
        QTest::newRow("units kept out") << QStringList{"1:3500 litres", "19:600 km"} << "4%";
        // A lone comma, a plus and "1,2,3" leave no number after filtering, so none of them
        // scores.
        QTest::newRow("no number after filtering") << QStringList{"1:,", "2:+", "3:1,2,3"} << "0%";
    }
    void marking()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, note);
        AdvancedTestWindow& w = openAdvancedTest();
        for (const QString& a : answers) {
            const int colon = a.indexOf(QLatin1Char(':'));
            // Splits at the first colon, so "44:1 900,8" puts "1 900,8" into answer box 43.
            w.txtReponse[a.left(colon).toInt() - 1]->setText(a.mid(colon + 1));
        }
        finish(w);
        QCOMPARE(w.lblNote->text(), note);
    }

    // The answer is read as a number with its decimal point and the minus
    // before it: the note and the report's points agree, and the report
    // shows the answer as typed.
    void answersReadWithTheirSignAndPoint_data()
    {
        // For each row, the problem number, the text typed key by key, and the points expected: 2
        // for a right answer, 0 otherwise.
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("points");
        // The point is read as a decimal mark here, so 6.4 is not 64; in "64." and "env. 64 cm." a
        // point with no digits after it does not change the number.
        QTest::newRow("6.4 is not 64") << 46 << "6.4" << 0;
        QTest::newRow("64 cm is 64") << 46 << "64 cm" << 2;
        QTest::newRow("64. is 64") << 46 << "64." << 2;
        QTest::newRow("env. 64 cm. is 64") << 46 << "env. 64 cm." << 2;
        QTest::newRow("-3 is not 3") << 50 << "-3" << 0;
        QTest::newRow("- 3 is not 3") << 50 << "- 3" << 0;
        QTest::newRow("minus sign 3 is not 3") << 50 << "\u22123" << 0;
        QTest::newRow("x = -3 is not 3") << 50 << "x = -3" << 0;
        QTest::newRow("+3 is 3") << 50 << "+3" << 2;
        QTest::newRow("3 is 3") << 50 << "3" << 2;
        QTest::newRow("8.8") << 16 << "8.8" << 2;
        QTest::newRow("27.5") << 33 << "27.5" << 2;
        QTest::newRow("0.4") << 40 << "0.4" << 2;
        QTest::newRow(".4") << 40 << ".4" << 2;
        QTest::newRow("0.400 is 0,4") << 40 << "0.400" << 2;
        QTest::newRow("-0,4 is not 0,4") << 40 << "-0,4" << 0;
        QTest::newRow("1 900,8") << 44 << "1 900,8" << 2;
        QTest::newRow("1900.8") << 44 << "1900.8" << 2;
        // With a comma as the decimal mark, points are thousands separators: 1.900,8 reads as
        // 1900.8.
        QTest::newRow("1.900,8") << 44 << "1.900,8" << 2;
        // A comma before a point cannot be read as a number, so this answer scores nothing even
        // though the digits match.
        QTest::newRow("1,900.8 is no number") << 44 << "1,900.8" << 0;
        QTest::newRow("819.2") << 47 << "819.2" << 2;
        QTest::newRow("2.366.000") << 38 << "2.366.000" << 2;
        QTest::newRow("3.500") << 1 << "3.500" << 2;
        QTest::newRow("3.500 litres.") << 1 << "3.500 litres." << 2;
        QTest::newRow("2.605") << 2 << "2.605" << 2;
        QTest::newRow("lone comma") << 1 << "," << 0;
        QTest::newRow("two commas") << 1 << "1,2,3" << 0;
        // Points between groups that are not three digits long are neither thousands separators
        // nor one decimal point, so 1.2.3 is no number.
        QTest::newRow("points not all thousands") << 1 << "1.2.3" << 0;
        // An area's unit written with a plain 2, as in the teacher's test.
        QTest::newRow("256 cm2") << 10 << "256 cm2" << 2;
        QTest::newRow("256 CM2") << 10 << "256 CM2" << 2;
        QTest::newRow("256cm2") << 10 << "256cm2" << 2;
        QTest::newRow("256 cm²") << 10 << QStringLiteral("256 cm\u00B2") << 2;
        QTest::newRow("256") << 10 << "256" << 2;
        // A 2 standing apart after the unit counts as part of the answer, and so does a 2 glued to
        // the number, so both rows score 0.
        QTest::newRow("256 cm 2 is not 256") << 10 << "256 cm 2" << 0;
        QTest::newRow("2562 is not 256") << 10 << "2562" << 0;
        QTest::newRow("3750 m2") << 3 << "3750 m2" << 2;
        QTest::newRow("3750 M2") << 3 << "3750 M2" << 2;
        QTest::newRow("3750 m²") << 3 << QStringLiteral("3750 m\u00B2") << 2;
        // A word processor's dash is a minus; its em dash is punctuation.
        QTest::newRow("en dash 3 is not 3") << 50 << QStringLiteral("\u20133") << 0;
        QTest::newRow("figure dash 3 is not 3") << 50 << QStringLiteral("\u20123") << 0;
        QTest::newRow("small hyphen-minus 3 is not 3") << 50 << QStringLiteral("\uFE633") << 0;
        QTest::newRow("full-width hyphen-minus 3 is not 3") << 50 << QStringLiteral("\uFF0D3") << 0;
        QTest::newRow("em dash 3 is 3") << 50 << QStringLiteral("\u20143") << 2;
    }
    // Uses real mouse clicks and typed keys. k−1 presses of "Suivant >" reach problem k, and each
    // move gives its answer box the focus.
    void answersReadWithTheirSignAndPoint()
    {
        QFETCH(int, k);
        QFETCH(QString, typed);
        QFETCH(int, points);
        AdvancedTestWindow& w = openAdvancedTest();
        for (int i = 1; i < k; ++i)
            QTest::mouseClick(w.cmdSuivant, Qt::LeftButton);
        QLineEdit* box = w.txtReponse[k - 1];
        // The box shown for the problem, which the move gave the focus; on
        // problem 1, reached by no move, the pupil clicks into it.
        QVERIFY(!box->isHidden());
        if (k == 1)
            QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(w.focusWidget(), box);
        typeAnswer(box, typed);
        QCOMPARE(box->text(), typed);
        QTest::mouseClick(w.cmdPremierDernier[1], Qt::LeftButton);
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        // Only one answer is given, so the note in percent equals that answer's points: 2 points
        // gives "2%".
        QCOMPARE(w.lblNote->text(), QStringLiteral("%1%").arg(points));
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        const QString text = Document::instance().text();
        // Each report line reads "<points> points", a tab, "Réponse", two spaces, "(<k>):", two
        // spaces and the answer exactly as typed, then CRLF.
        const QString line = QStringLiteral("%1 points\tRéponse  (%2):  %3\r\n").arg(points).arg(k).arg(typed);
        QVERIFY2(text.contains(line), qPrintable(text.mid(text.indexOf(QStringLiteral("(%1):  ").arg(k)) - 20, 80)));
        QVERIFY(text.contains(QStringLiteral("Note finale: %1%\r\n").arg(points)));
    }

    // When all 50 expected answers are entered, the note is 100% and the answer boxes are cleared
    // after marking.
    void allAndThirtySeven()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        for (int k = 1; k <= 50; ++k)
            w.txtReponse[k - 1]->setText(AdvancedTestExpected(k));
        finish(w);
        QCOMPARE(w.lblNote->text(), QStringLiteral("100%"));
        QVERIFY(w.txtReponse[0]->text().isEmpty());
        // ">>" keeps the state its own press gave it: the next run reaches
        // problem 50 by "Suivant >".
        QVERIFY(!w.cmdPremierDernier[1]->isEnabled());
        // In the second run, the first 37 problems are answered right, so 37 × 2 gives 74%.
        for (int k = 1; k <= 37; ++k)
            w.txtReponse[k - 1]->setText(AdvancedTestExpected(k));
        // After marking, the window is back on problem 1, so 49 presses of "Suivant >" reach
        // problem 50, and this path leaves ">>" enabled.
        for (int k = 1; k < 50; ++k)
            w.cmdSuivant->click();
        QVERIFY(w.cmdPremierDernier[1]->isEnabled());
        w.cmdTerminer->click();
        QCOMPARE(w.lblNote->text(), QStringLiteral("74%"));
    }

    // The report cuts the problems into lines of about sixty characters, never
    // inside a number, its thousands or its decimals, nor inside an expression.
    void reportKeepsNumbersAndExpressionsWhole()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        // Only problem 43 is answered. The wrapping checked below concerns the problem texts
        // themselves.
        w.txtReponse[42]->setText(QStringLiteral("29 semaines"));
        finish(w);
        w.cmdEditerResultats->click();
        const QString text = Document::instance().text();
        // "4 800" must stay joined by its no-break space. On failure, 300 characters starting at
        // "(43)" are printed.
        QVERIFY2(text.contains(QStringLiteral("produire 4\u00A0800")), qPrintable(text.mid(text.indexOf(QStringLiteral("(43)")), 300)));
        QVERIFY(text.contains(QStringLiteral("(4²\u00A0+\u00A02³)\u00A0÷\u00A0(4²\u00A0\u2212\u00A02³).")));
        // Matches a digit, an optional space, comma or point, a line break, then an optional space
        // and comma or point and a digit, which is a number cut across two lines. The lookahead
        // leaves out a digit at the end of a line followed by a line that starts "N points".
        static const QRegularExpression cutNumber(QStringLiteral("\\d[ ,.]?\\r\\n ?[,.]?\\d(?!\\d* points)"));
        QVERIFY2(!cutNumber.match(text).hasMatch(), qPrintable(text.mid(cutNumber.match(text).capturedStart() - 80, 120)));
    }

    // The report's points and its word "Réponse" read apart in the editor,
    // at the editor's own size and at the sizes its "Taille" menu offers:
    // "0 points" ends just short of a tab stop at the editor's own size, and
    // the tab after it still leaves at least a blank before "Réponse".
    void reportKeepsPointsApartFromTheAnswer_data()
    {
        // An empty string keeps the editor's default size; otherwise the value is the text of the
        // "Taille" menu entry to trigger.
        QTest::addColumn<QString>("size"); // the "Taille" entry chosen, none for the editor's own
        QTest::newRow("the editor's own size") << QString();
        for (const char* size : {"8", "12", "14", "20"})
            QTest::addRow("%s points", size) << QString::fromLatin1(size);
    }
    // Answers only problem 1, with its right value, opens the report in the editor, and measures
    // in pixels the gap between the end of the points text and "Réponse" on every answer line.
    void reportKeepsPointsApartFromTheAnswer()
    {
        QFETCH(QString, size);
        AdvancedTestWindow& w = openAdvancedTest();
        QTest::mouseClick(w.txtReponse[0], Qt::LeftButton);
        typeAnswer(w.txtReponse[0], QStringLiteral("3500"));
        QTest::mouseClick(w.cmdPremierDernier[1], Qt::LeftButton);
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        EditorWindow& editor = EditorWindow::instance();
        if (!size.isEmpty()) {
            QAction* entry = nullptr;
            // The last entry whose text matches is chosen; if none matches, the check below fails.
            for (QAction* a : editor.mnuTaille)
                if (a->text() == size)
                    entry = a;
            QVERIFY(entry);
            entry->trigger();
            // Triggering the entry must set the box's font size to the chosen number of points.
            QCOMPARE(editor.TxtFichier->FontSize(), size.toDouble());
        }
        EditorTextBox* box = editor.TxtFichier;
        const QFontMetricsF metrics(box->font());
        const double blank = metrics.horizontalAdvance(QLatin1Char(' '));
        // Captures "0 points" or "2 points" at the start of an answer line; the capture's width is
        // measured with the box's font.
        static const QRegularExpression answerLine(QStringLiteral("^([02] points)\\tRéponse  \\(\\d+\\):  "));
        int lines = 0;
        int right = 0;
        for (QTextBlock b = box->document().textDocument()->begin(); b.isValid(); b = b.next()) {
            const QRegularExpressionMatch m = answerLine.match(b.text());
            if (!m.hasMatch())
                continue;
            ++lines;
            right += m.captured(1).startsWith(QLatin1Char('2'));
            QTextCursor at(b);
            // The x-position of the line's start is the origin from which the width of the points
            // text is measured.
            const int lineStart = box->cursorRect(at).left();
            at.setPosition(b.position() + int(b.text().indexOf(QStringLiteral("Réponse"))));
            const int answer = box->cursorRect(at).left();
            // From the end of "0 points", as the box's font draws it, to "Réponse".
            const double gap = answer - (lineStart + metrics.horizontalAdvance(m.captured(1)));
            // One pixel of slack allows for whole-pixel cursor positions against fractional font
            // widths.
            QVERIFY2(gap >= blank - 1.0, qPrintable(QStringLiteral("%1: %2 px between points and Réponse, a blank is %3")
                                                        .arg(b.text()).arg(gap).arg(blank)));
        }
        // Every problem has an answer line, and exactly one of them, problem 1's, scores 2 points.
        QCOMPARE(lines, 50);
        QCOMPARE(right, 1);
    }

    // One timer tick before marking makes the elapsed time read 00:00:01. The answer "3 500
    // litres" is right, which gives 2%.
    void afterTerminer()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        w.Timer1->fire();
        w.txtReponse[0]->setText(QStringLiteral("3 500 litres"));
        finish(w);
        QCOMPARE(w.lblNote->text(), QStringLiteral("2%"));
        QVERIFY(!w.Timer1->isEnabled());
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:01"));
        QVERIFY(w.cmdEditerResultats->isEnabled() && !w.cmdTerminer->isEnabled());
        QCOMPARE(w.txtExercice[0]->toPlainText(), problem(1));
        QCOMPARE(w.txtExercice[7]->toPlainText(), problem(8));
        // A move puts the note back to "%"; the report still tells the marked run.
        w.cmdSuivant->click();
        QCOMPARE(w.lblNote->text(), QStringLiteral("%"));
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice No. 2"));
        // The editor already holds "avant", so the report must come after it. The report's rules
        // are 55 dashes, and problem texts are wrapped at 60 characters.
        EditorWindow::instance().TxtFichier->setText(QStringLiteral("avant\r\n"));
        w.cmdEditerResultats->click();
        const QString text = Document::instance().text();
        const QString dashes(55, QLatin1Char('-'));
        QVERIFY(text.startsWith(QStringLiteral("avant\r\nRésultats du test avancé:\r\n") + dashes
                                + QStringLiteral("\r\nExercice (1): \r\n") + WrapText(problem(1), 60)
                                + QStringLiteral("\r\n2 points\tRéponse  (1):  3 500 litres\r\n\r\nExercice (2): \r\n")));
        QVERIFY(text.contains(QStringLiteral("0 points\tRéponse  (50):  \r\n\r\n")));
        // A 2% note gets the grade "Faible". The report ends with the elapsed time, a rule and a
        // blank line.
        QVERIFY(text.endsWith(dashes + QStringLiteral("\r\nNote finale: 2%\r\nMention: Faible\r\n")
                              + QStringLiteral("Temps écoulé (h:m:s): 00:00:01\r\n") + dashes
                              + QStringLiteral("\r\n\r\n")));
        QCOMPARE(w.lblNote->text(), QStringLiteral("%"));
        // Once the report is written, its button turns off and the note stays "%".
        QVERIFY(!w.cmdEditerResultats->isEnabled());
    }

    // A double click on "Terminer" marks the run once (a second marking would
    // find the answers cleared), and one on "Éditer les résultats" writes its
    // report once.
    void pressesMadeTwiceActOnce()
    {
        // With 37 right answers, a double click on "Terminer" must still give 74%.
        AdvancedTestWindow& w = openAdvancedTest();
        for (int k = 1; k <= 37; ++k)
            w.txtReponse[k - 1]->setText(AdvancedTestExpected(k));
        w.cmdPremierDernier[1]->click();
        doubleClick(w.cmdTerminer);
        QCOMPARE(w.lblNote->text(), QStringLiteral("74%"));
        // While a file is open the report is refused: a double click is told once.
        Document::instance().fileOpened(calvorin::test::home() + QStringLiteral("/notes.txt"), 0);
        {
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Information,
                         QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer les résultats "
                                        "du test."),
                         MsgBox::OK, QStringLiteral("Test avancé"));
            doubleClick(w.cmdEditerResultats);
            QVERIFY(boxes.allShown());
        }
        QVERIFY(w.cmdEditerResultats->isEnabled());
        Document::instance().fileClosed();
        afterDoubleClickTime();
        // Once the file is closed, a double click writes the report only once, so its header
        // appears a single time.
        doubleClick(w.cmdEditerResultats);
        const QString text = Document::instance().text();
        QCOMPARE(text.count(QStringLiteral("Résultats du test avancé:")), 1);
        QVERIFY(text.contains(QStringLiteral("Note finale: 74%")));
    }

    // Pressing "Aide" sets the test type and opens help with the test's caption. "Fermer" unloads
    // both windows and clears the running flag.
    void closing()
    {
        AdvancedTestWindow& w = openAdvancedTest();
        SharedState::TestAvanceEnCours = true;
        w.cmdAide->click();
        QCOMPARE(SharedState::TypeDeTest, QStringLiteral("TEST_AVANCE"));
        QCOMPARE(TestHelpWindow::instance().Caption(), QStringLiteral("Aide (Test avancé)"));
        w.cmdFermer->click();
        QVERIFY(!AdvancedTestWindow::isLoaded());
        QVERIFY(!TestHelpWindow::isLoaded());
        QVERIFY(!SharedState::TestAvanceEnCours);
    }
};

CALVORIN_TEST_MAIN(tst_AdvancedTestWindow)
#include "tst_advanced_test_window.moc"
