// The exercise runner: its eight sheets, the navigation between them and
// "Éditer", which appends the sheet shown to the document.
#include "support/harness.h"
#include "core/shared_state.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/exercise_runner.h"
#include "platform/plain_text.h"
#include "shell/main_window.h"
#include "shell/settings.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

QString sheet(int index)
{
    QString text;
    if (!ExerciseRunnerWindow::SheetText(index, text))
        QTest::qFail("sheet not readable", __FILE__, __LINE__);
    return text;
}

// The index of the one sheet box shown, -1 when none or several.
int shownSheet(ExerciseRunnerWindow& runner)
{
    int shown = -1;
    for (int k = 0; k < ExerciseRunnerWindow::SheetCount; ++k) {
        if (!control<QPlainTextEdit>(runner, QStringLiteral("txtGrpExercice(%1)").arg(k))->isHidden()) {
            if (shown != -1)
                return -1;
            shown = k;
        }
    }
    return shown;
}

} // namespace

class tst_ExerciseRunner : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    // Every sheet shows whole in its box: a heading longer than the box goes
    // on over the next line (sheet 8's), nothing runs past the right edge,
    // and the text itself is the sheet's.
    void headingsWrapInTheirBox()
    {
        ExerciseRunnerWindow& runner = ExerciseRunnerWindow::instance();
        runner.Show();
        runner.frame()->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(runner.frame()->window()));
        for (int k = 0; k < ExerciseRunnerWindow::SheetCount; ++k) {
            if (k > 0)
                QTest::mouseClick(runner.cmdSuivant, Qt::LeftButton);
            auto* box = control<QPlainTextEdit>(runner, QStringLiteral("txtGrpExercice(%1)").arg(k));
            QCoreApplication::processEvents();
            QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(platform::PlainTextOf(*box->document()), sheet(k).remove(QLatin1Char('\r')));
            const QTextBlock heading = box->document()->firstBlock();
            const int headingWidth = QFontMetrics(box->font()).horizontalAdvance(heading.text());
            if (headingWidth > box->viewport()->width())
                QVERIFY2(heading.layout()->lineCount() >= 2, qPrintable(heading.text()));
            if (k == ExerciseRunnerWindow::SheetCount - 1)
                QVERIFY(heading.layout()->lineCount() >= 2);
        }
    }

    // Each button's caption keeps the style's margins to its edges, and the
    // four buttons stand side by side inside the window.
    void buttonCaptionsKeepClearOfTheirEdges()
    {
        ExerciseRunnerWindow& runner = ExerciseRunnerWindow::instance();
        QPushButton* row[] = {runner.cmdPrecedent, runner.cmdSuivant, runner.cmdOuvrirFichierExercice, runner.cmdFermer};
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = row[i];
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                               + b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            const int text = QFontMetrics(b->font()).horizontalAdvance(b->text());
            QVERIFY2(text + 2 * margin <= b->width(),
                     qPrintable(QStringLiteral("%1: %2 + 2 x %3 > %4").arg(b->text()).arg(text).arg(margin).arg(b->width())));
            QVERIFY(runner.rect().contains(b->geometry()));
            if (i > 0)
                QVERIFY(row[i - 1]->geometry().right() < b->geometry().left());
        }
    }

    // Each sheet: its heading, its calculations numbered without a gap in the
    // layout "(n)" with three blanks after one digit and one after two, each
    // ending with "=" (sheet 3 with a blank after it), then two empty lines.
    void sheets_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("example");
        QTest::newRow("1 additions") << 0 << "Effectuez les additions suivantes:" << 30 << 1 << "(1)   5 + 7 =";
        QTest::newRow("2 subtractions") << 1 << "Effectuez les soustractions suivantes:" << 30 << 1 << "(1)   7 - 5 =";
        QTest::newRow("3 multiplications") << 2 << "Effectuez les multiplications suivantes:" << 39 << 1
                                           << "(1)   5 X 5 = ";
        QTest::newRow("4 divisions") << 3 << "Effectuez les divisions suivantes:" << 44 << 1 << "(2)   12 ÷ 3 =";
        QTest::newRow("5 integer divisions") << 4 << "Effectuez les divisions entières suivantes:" << 44 << 1
                                             << "(2)   6 \\ 3 =";
        QTest::newRow("6 modulos") << 5 << "Trouvez les modulos (restes de la division) suivants:" << 31 << 1
                                   << "(1)   5 MOD 5 =";
        QTest::newRow("7 powers") << 6 << "Trouvez les exponentiations suivantes:" << 42 << 1 << "(1)   2 ^ 2 =";
        QTest::newRow("8 concatenations")
            << 7 << "Effectuez les concaténations suivantes (faites attention aux espaces):" << 29 << 2
            << "(30) '15 ' & '000' =";
    }
    void sheets()
    {
        QFETCH(int, index);
        QFETCH(QString, heading);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(QString, example);
        const QString text = sheet(index);
        QVERIFY(text.endsWith(QStringLiteral("\r\n\r\n\r\n")));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), heading);
        QVERIFY(lines.contains(example));
        const QRegularExpression numbered(QStringLiteral("^\\((\\d+)\\)( +)\\S.* =( ?)$"));
        int expected = first;
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1Char('(')) || !numbered.match(line).hasMatch())
                continue;
            const QRegularExpressionMatch m = numbered.match(line);
            QCOMPARE(m.captured(1).toInt(), expected);
            QCOMPARE(m.captured(2).size(), expected < 10 ? 3 : 1);
            QCOMPARE(m.captured(3).size(), index == 2 ? 1 : 0);
            ++expected;
        }
        QCOMPARE(expected - first, count);
        QCOMPARE(lines.size(), 1 + count + (index == 7 ? 3 : 0) + 3);
        if (index == 7) {
            QCOMPARE(lines.at(1), QStringLiteral("Par exemple:"));
            QVERIFY(lines.at(2).contains(QStringLiteral("' & '")) && lines.at(3).contains(QStringLiteral(" ' & '")));
        }
    }

    void navigation()
    {
        ExerciseRunnerWindow& runner = ExerciseRunnerWindow::instance();
        QCOMPARE(shownSheet(runner), 0);
        QVERIFY(!runner.cmdPrecedent->isEnabled());
        QVERIFY(runner.cmdSuivant->isEnabled());
        QCOMPARE(platform::PlainTextOf(*runner.txtGrpExercice[0]->document()) + QLatin1Char('\n'),
                 sheet(0).remove(QLatin1Char('\r')) + QLatin1Char('\n'));
        for (int k = 1; k <= 7; ++k) {
            QTest::mouseClick(runner.cmdSuivant, Qt::LeftButton);
            QCOMPARE(shownSheet(runner), k);
            QCOMPARE(runner.NumeroFiche, k);
            QCOMPARE(runner.cmdSuivant->isEnabled(), k < 7);
            QVERIFY(runner.cmdPrecedent->isEnabled());
        }
        QVERIFY(runner.txtGrpExercice[7]->toPlainText().startsWith(QStringLiteral("Effectuez les concaténations")));
        QTest::mouseClick(runner.cmdPrecedent, Qt::LeftButton);
        QCOMPARE(shownSheet(runner), 6);
        QVERIFY(runner.cmdSuivant->isEnabled());
        for (int k = 0; k < 6; ++k)
            QTest::mouseClick(runner.cmdPrecedent, Qt::LeftButton);
        QCOMPARE(shownSheet(runner), 0);
        QVERIFY(!runner.cmdPrecedent->isEnabled());
    }

    void typingIsUndone()
    {
        ExerciseRunnerWindow& runner = ExerciseRunnerWindow::instance();
        QPlainTextEdit* box = runner.txtGrpExercice[0];
        const QString before = box->toPlainText();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QCOMPARE(box->toPlainText(), before);
    }

    // "Éditer" appends the sheet at the end of the document's text, on lines
    // of its own (after a last line without its CR LF, one goes in first),
    // once for a double click and again for a press after the double-click
    // time; the clipboard holds the sheet.
    void editAppendsToTheDocument_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("kept"); // the text before the sheet
        QTest::newRow("empty document") << QString() << QString();
        QTest::newRow("last line without its end") << QStringLiteral("Bonjour") << QStringLiteral("Bonjour\r\n");
        QTest::newRow("last line ended") << QStringLiteral("Bonjour\r\n") << QStringLiteral("Bonjour\r\n");
    }
    void editAppendsToTheDocument()
    {
        QFETCH(QString, before);
        QFETCH(QString, kept);
        MainWindow::instance().Show();
        EditorWindow& editor = EditorWindow::instance();
        editor.TxtFichier->setText(before);
        ExerciseRunnerWindow& runner = ExerciseRunnerWindow::instance();
        runner.Show();
        // A double click writes the sheet once.
        doubleClick(runner.cmdOuvrirFichierExercice);
        QCOMPARE(editor.TxtFichier->Text(), kept + sheet(0));
        QCOMPARE(QGuiApplication::clipboard()->text().remove(QLatin1Char('\r')), sheet(0).remove(QLatin1Char('\r')));
        QVERIFY(editor.Visible());
        QVERIFY(editor.TxtFichier->isEnabled());
        QVERIFY(editor.mnuItemEnregistrer->isEnabled());
        QVERIFY(editor.mnuItemEnregistrerSous->isEnabled());
        // Within the double-click time of the last press: the same press.
        calvorin::test::clock().advance(platform::DoubleClickTime());
        QTest::mouseClick(runner.cmdOuvrirFichierExercice, Qt::LeftButton);
        QCOMPARE(editor.TxtFichier->Text(), kept + sheet(0));
        // After it: a second copy right after the first.
        afterDoubleClickTime();
        QTest::mouseClick(runner.cmdOuvrirFichierExercice, Qt::LeftButton);
        QCOMPARE(editor.TxtFichier->Text(), kept + sheet(0) + sheet(0));
        QTest::mouseClick(runner.cmdSuivant, Qt::LeftButton);
        afterDoubleClickTime();
        QTest::mouseClick(runner.cmdOuvrirFichierExercice, Qt::LeftButton);
        QCOMPARE(editor.TxtFichier->Text(), kept + sheet(0) + sheet(0) + sheet(1));
        QVERIFY(SharedState::NomFichierEditeur.isEmpty());
    }

    void editAppendsToAnOpenFile()
    {
        MainWindow::instance().Show();
        const QString path = calvorin::test::home() + QStringLiteral("/devoir.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Devoir\r\n");
        file.close();
        EditorWindow& editor = EditorWindow::instance();
        ScriptedDialogs boxes;
        boxes.expectOpenFile(path);
        editor.mnuItemOuvrir_Click();
        QVERIFY(SharedState::FichierOuvert);
        ExerciseRunnerWindow& runner = ExerciseRunnerWindow::instance();
        QTest::mouseClick(runner.cmdOuvrirFichierExercice, Qt::LeftButton);
        // The file's last line ("Devoir", its line end dropped at the
        // reading) is not glued to the sheet.
        QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("Devoir\r\n") + sheet(0));
        QCOMPARE(SharedState::NomFichierEditeur, path);
        QVERIFY(editor.mnuItemFermer->isEnabled());
        QVERIFY(boxes.allShown());
    }

    // The entry "E&xerciseur" stays off while the runner is open and comes
    // back with "Fermer" or the close box.
    void closingGivesTheEntryBack_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Fermer") << false;
        QTest::newRow("close box") << true;
    }
    void closingGivesTheEntryBack()
    {
        QFETCH(bool, closeBox);
        LoadSettings();
        MainWindow& main = MainWindow::instance();
        main.Show();
        main.mnuItemExerciceur->trigger();
        QVERIFY(ExerciseRunnerWindow::isLoaded());
        QVERIFY(!main.mnuItemExerciceur->isEnabled());
        ExerciseRunnerWindow& runner = ExerciseRunnerWindow::instance();
        if (closeBox)
            runner.Unload(FormBase::vbFormControlMenu);
        else
            QTest::mouseClick(runner.cmdFermer, Qt::LeftButton);
        QVERIFY(!ExerciseRunnerWindow::isLoaded());
        QVERIFY(main.mnuItemExerciceur->isEnabled());
    }
};

CALVORIN_TEST_MAIN(tst_ExerciseRunner)
#include "tst_exercise_runner.moc"
