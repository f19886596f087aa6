// The texts the pupil reads, read from the running windows and the boxes they
// show: the slips once met are gone, and an equation or a number written with
// its thousands apart is laid out whole in a box far narrower than the
// program's own (no line ends inside it).
#include "support/harness.h"

#include "core/builtin_texts.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "editor/editor_window.h"
#include "editor/text_document_file.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "learning/manipulation_page.h"
#include "learning/numeration_page.h"
#include "learning/logic/demonstrator_check.h"
#include "platform/plain_text.h"
#include "operation_calculator/operation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "shell/main_window.h"
#include "shell/startup_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QToolButton>

using namespace calvorin::test;

namespace {

DemonstratorPage& demonstrator()
{
    LearningWindow& w = LearningWindow::instance();
    w.SSTabLevel->setCurrentIndex(1);
    return w.demonstrator();
}

// The operation chosen, then both operands typed key by key into the boxes
// the pupil empties, then "Commencer".
void pose(int option, const QString& first, const QString& second)
{
    DemonstratorPage& page = demonstrator();
    page.OptGrpOperations[option]->click();
    for (auto [box, text] : {std::pair{page.PremierNombre, first}, std::pair{page.DeuxiemeNombre, second}}) {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    page.cmdDemontrer->click();
}

// Every text a window shows or tells: captions, labels, buttons, boxes'
// titles, tabs, menu entries and tips.
QStringList shownTexts(QWidget& window)
{
    QStringList texts{window.windowTitle(), window.toolTip()};
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A menu's title is its entry's text without the access key's "&",
        // which the entry itself gives.
        if (!qobject_cast<QMenu*>(w))
            texts << w->windowTitle();
        texts << w->toolTip() << w->statusTip();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(w))
            texts << group->title();
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
    }
    for (QAction* a : window.findChildren<QAction*>()) {
        texts << a->text() << a->statusTip() << a->property("Key").toString();
        // an entry without a tip of its own shows its text, the "&" left out
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            texts << a->toolTip();
    }
    return texts;
}

// Where each line starts when `text` is laid out `width` pixels wide in
// `font`, wrapped as a label wraps its words, or as a text box does (which
// cuts a word longer than the line anywhere).
QList<int> lineStarts(const QString& text, const QFont& font, qreal width,
                      QTextOption::WrapMode wrap = QTextOption::WordWrap)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    QList<int> starts;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

// Whether a line starts inside the `length` characters from `from`.
bool breaksInside(const QList<int>& starts, qsizetype from, qsizetype length)
{
    for (int start : starts)
        if (start > from && start < from + length)
            return true;
    return false;
}

QString withPlainSpaces(QString text)
{
    return text.replace(QChar(NoBreakSpace), QLatin1Char(' '));
}

} // namespace

class tst_ShownTexts : public QObject {
    Q_OBJECT
private slots:
    void init() { freshProgram(); }

    // The end of a subtraction whose last columns are equal: one full stop
    // before "Bravo!", no doubled blank.
    void subtractionEndingOnEqualColumns()
    {
        ScriptedDialogs boxes;
        pose(1, QStringLiteral("15"), QStringLiteral("12"));
        DemonstratorPage& page = demonstrator();
        page.cmdEtape->click();
        page.cmdEtape->click();
        const QString shown = platform::PlainTextOf(*page.txtGrpExplication->document());
        QCOMPARE(shown, QStringLiteral("Vous soustrayez 1 de 1. Le résultat\u00A0=\u00A00. Vous l'écrivez sur la ligne "
                                       "du résultat. Bravo!"));
        QVERIFY(!shown.contains(QStringLiteral(". .")));
        QVERIFY(platform::PlainTextOf(*page.lblRemarque->document()).endsWith(QStringLiteral("15\u00A0\u2212\u00A012\u00A0=\u00A03")));
    }

    // The first explanation of an addition: "Cliquez" as every step says it,
    // one blank after "nécessaire,", "du deuxième nombre".
    void additionPosed()
    {
        ScriptedDialogs boxes;
        pose(0, QStringLiteral("456"), QStringLiteral("68"));
        QCOMPARE(platform::PlainTextOf(*demonstrator().txtGrpExplication->document()),
                 QStringLiteral("Vous ajoutez, si nécessaire, des zéros aux positions vides du premier nombre ou du "
                                "deuxième nombre, de sorte que les deux nombres aient le même nombre de chiffres. "
                                "Cliquez maintenant sur la commande Prochaine étape."));
    }

    // The boxes of "Commencer" name the two numbers in words and say the
    // rules of the powers in French word order.
    void checksInWords_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message");
        // "1,2,3" and "1,5" to multiply are refused at the keys: the boxes
        // hold them only as the program writes them
        QTest::newRow("not numbers: the numbers named in words")
            << 0 << "1,2,3" << "4" << int(MsgBox::Information)
            << "Le premier nombre et le deuxième nombre doivent être des nombres.";
        QTest::newRow("zero to a power: n'importe quelle, toujours égal")
            << 6 << "0" << "3" << int(MsgBox::Information)
            << QStringLiteral("Le zéro (0) élevé à n'importe quelle puissance différente de 0, est toujours égal à "
                              "0. Donc: 0\u00A0^\u00A03\u00A0=\u00A00.");
        QTest::newRow("a number to the power 0: est toujours égal")
            << 6 << "7" << "0" << int(MsgBox::Information)
            << QStringLiteral("Tout nombre élevé à la puissance 0 est toujours égal à 1. Donc: 7\u00A0^\u00A00\u00A0=\u00A01.");
        QTest::newRow("a comma in a product: de virgules")
            << 2 << "1,5" << "2" << int(MsgBox::Exclamation)
            << "Les deux nombres à multiplier ne doivent pas contenir de virgules.\rCe cas est traité séparément.\r"
               "Ouvrez la fenêtre intitulée Règles plus! pour des explications supplémentaires.";
    }
    void checksInWords()
    {
        QFETCH(int, option);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, icon);
        QFETCH(QString, message);
        ScriptedDialogs boxes;
        boxes.expect(icon, message, MsgBox::OK, QStringLiteral("Apprendre"));
        if (first.contains(QLatin1Char(','))) {
            DemonstratorPage& page = demonstrator();
            page.OptGrpOperations[option]->click();
            page.PremierNombre->setText(first);
            page.DeuxiemeNombre->setText(second);
            page.cmdDemontrer->click();
        } else {
            pose(option, first, second);
        }
        QVERIFY(boxes.allShown());
    }

    // What the training tab asks and explains.
    void trainingTexts()
    {
        LearningWindow& w = LearningWindow::instance();
        w.SSTabLevel->setCurrentIndex(2);
        ManipulationPage& page = w.manipulation();
        QCOMPARE(control<QLabel>(page, "lblInfo(0)")->text(),
                 QStringLiteral(" Pour former le nombre demandé, sélectionnez les chiffres nécessaires ci-dessous et "
                                "déplacez-les un à un vers leurs bonnes positions."));
        QCOMPARE(control<QLabel>(page, "lblInfo(1)")->text(),
                 QStringLiteral(" Si vous vous trompez d'un chiffre, remplacez-le par le bon chiffre ci-dessus ou "
                                "sélectionnez-le et mettez-le dans la corbeille ci-dessous."));
        control<QAbstractButton>(page, "optTrainining(4)")->click();
        QVERIFY(control<QPlainTextEdit>(page, "lblQuestion")
                    ->toPlainText()
                    .startsWith(QStringLiteral("1. Déplacez le premier cadre autant de fois que le nombre par lequel on "
                                               "le multiplie.")));
    }

    // The help of the tests, as its window shows it.
    void testHelp()
    {
        NormalTestWindow& test = NormalTestWindow::instance();
        test.Show();
        test.cmdAide->click();
        const QString help = TestHelpWindow::instance().txtHelp->toPlainText();
        QVERIFY2(help.contains(QStringLiteral("  5. Une fois arrivé au dernier exercice, en vous assurant que vous avez "
                                              "répondu\n")),
                 qPrintable(help));
        QVERIFY(help.contains(QStringLiteral("pour aller au dernier ou\n      au premier exercice respectivement.\n")));
        QVERIFY(!help.contains(QStringLiteral("Une fois vous êtes rendu")));
    }

    // The first problem of the advanced test, as its box shows it.
    void advancedTestProblem()
    {
        AdvancedTestWindow& test = AdvancedTestWindow::instance();
        test.Show();
        QCOMPARE(test.txtExercice[0]->toPlainText(),
                 QStringLiteral("Un producteur de lait produit 500 litres de lait par jour. Combien de litres de lait "
                                "produit-il en une semaine de 7 jours? (Donnez votre réponse en litres)."));
    }

    // The rule of the concatenation, as the rules window shows it.
    void concatenationRule()
    {
        OperationWindow::instance().PressOperationButton(8);
        RulesWindow& rules = RulesWindow::instance();
        rules.Show();
        const QString text = rules.txtGrpRegle[7]->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Il faut faire la distinction entre les lettres majuscules et\n"
                                              "minuscules.")),
                 qPrintable(text));
    }

    // "À propos", with its accent and its article, in every menu and caption.
    void aboutEntries()
    {
        MainWindow& main = MainWindow::instance();
        QCOMPARE(main.mnuItemCopyRight->text(), QStringLiteral("À &propos de Calvorin"));
        QCOMPARE(EditorWindow::instance().mnuApropos->text(), QStringLiteral("À propos de l'Éditeur"));
        QCOMPARE(ScientificCalculatorWindow::instance().mnuApropos->text(), QStringLiteral("À propos de la Calculatrice"));
    }

    // A capital keeps its accent in what the pupil reads ("Égal", "Écart-Type",
    // "l'Éditeur"), as "Énumération" and "Élève" always did. A menu entry whose
    // access key is that capital keeps the plain letter, so Alt+E still opens it.
    void capitalsKeepTheirAccents()
    {
        ScriptedDialogs boxes;
        QList<QWidget*> windows{&MainWindow::instance(), &EditorWindow::instance(),
                                &OperationWindow::instance(), &ScientificCalculatorWindow::instance(),
                                &TablesWindow::instance(), &ExerciseRunnerWindow::instance(),
                                &NormalTestWindow::instance(), &TeacherTestWindow::instance(),
                                &TestPreparationWindow::instance()};
        // The numeration's "=" between the operation and its result (levels 3 to 6).
        LearningWindow& learning = LearningWindow::instance();
        NumerationPage& numeration = learning.numeration();
        QTest::mouseClick(numeration.opLevel[3], Qt::LeftButton);
        numeration.cmdNextPrev_Click(0);
        QCOMPARE(numeration.ToolbarLevel345->count(), 5);
        windows << &learning;
        static const QRegularExpression plain(
            QStringLiteral("(?<![\\p{L}&])(Egal|Ecart|Editeur|Editer|Edition|Element|Eleve|Enumeration|Etes|"
                           "Evalu\\p{L}*|Equation|Ecri\\p{L}*|Etape|Etat)(?!\\p{L})"));
        QStringList found;
        for (QWidget* window : windows)
            for (const QString& text : shownTexts(*window)) {
                const QRegularExpressionMatch m = plain.match(text);
                if (m.hasMatch())
                    found << window->objectName() + QStringLiteral(": ") + text;
            }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(numeration.ToolbarLevel345->button(4)->property("Key").toString(), QStringLiteral("Égal"));
        QCOMPARE(ScientificCalculatorWindow::instance().cmdEcart->toolTip(), QStringLiteral("Écart-Type"));
    }

    // An equation or a thousands number the program writes, laid out in its
    // own box's font but far narrower: at every width where plain blanks
    // would end a line inside it, the program's text keeps it whole.
    void laidOutWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("box"); // whose font lays it out
        const auto answer = [](const QString& base, const QString& exponent) {
            return calvorin::demonstrator::CheckOperands(calvorin::demonstrator::Operation::Power, base, exponent).message;
        };
        QTest::newRow("2 ^ 1 = 2. in the message box") << answer(QStringLiteral("2"), QStringLiteral("1"))
                                                      << QStringLiteral("2\u00A0^\u00A01\u00A0=\u00A02.") << "message";
        QTest::newRow("0 ^ 3 = 0. in the message box") << answer(QStringLiteral("0"), QStringLiteral("3"))
                                                      << QStringLiteral("0\u00A0^\u00A03\u00A0=\u00A00.") << "message";
        QString problem;
        QVERIFY(ReadBuiltinText(QStringLiteral("advanced_test/probleme_43.txt"), problem));
        QTest::newRow("4 800 in the advanced test's box") << problem << QStringLiteral("4\u00A0800") << "exercise";
        QVERIFY(ReadBuiltinText(QStringLiteral("advanced_test/probleme_50.txt"), problem));
        QTest::newRow("an expression in the advanced test's box")
            << problem << QStringLiteral("(4²\u00A0+\u00A02³)\u00A0÷\u00A0(4²\u00A0\u2212\u00A02³).") << "exercise";
        QTest::newRow("a subtraction step in the explanation box")
            << QStringLiteral("Comme 2 est inférieur à 7\u00A0+\u00A01, alors vous mettez un 1 à gauche de 2. Vous "
                              "soustrayez 1\u00A0+\u00A07\u00A0=\u00A08 de 12. Le résultat\u00A0=\u00A04. Vous l'écrivez "
                              "sur la ligne du résultat.")
            << QStringLiteral("1\u00A0+\u00A07\u00A0=\u00A08") << "explanation";
    }
    void laidOutWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, whole);
        QFETCH(QString, box);
        QFont font;
        QTextOption::WrapMode wrap = QTextOption::WordWrap;
        if (box == QLatin1String("message")) {
            QMessageBox shown(QMessageBox::Information, QStringLiteral("Apprendre"), text);
            font = control<QLabel>(shown, QStringLiteral("qt_msgbox_label"))->font();
        } else if (box == QLatin1String("exercise")) {
            font = AdvancedTestWindow::instance().txtExercice[0]->font();
            wrap = AdvancedTestWindow::instance().txtExercice[0]->wordWrapMode();
        } else {
            font = demonstrator().txtGrpExplication->font();
            wrap = demonstrator().txtGrpExplication->wordWrapMode();
        }
        const qsizetype at = text.indexOf(whole);
        QVERIFY2(at >= 0, qPrintable(text));
        const QString plain = withPlainSpaces(text);
        int widthsThatWouldSplit = 0;
        const int widest = QFontMetrics(font).horizontalAdvance(text) + 1;
        for (int width = QFontMetrics(font).horizontalAdvance(whole) + 2; width <= widest; ++width) {
            if (!breaksInside(lineStarts(plain, font, width, wrap), at, whole.size()))
                continue;
            ++widthsThatWouldSplit;
            QVERIFY2(!breaksInside(lineStarts(text, font, width, wrap), at, whole.size()),
                     qPrintable(QStringLiteral("split at %1 px").arg(width)));
        }
        // Plain blanks would have split it at some width: the check is not idle.
        QVERIFY(widthsThatWouldSplit > 0);
    }

    // A power's definition with six factors of two digits is longer than the
    // explanation box's line: it breaks before its "=" and nowhere else, at
    // the box's own width and font as at any width its product fits.
    void longEquationBreaksBeforeItsEqualsSign()
    {
        ScriptedDialogs boxes;
        pose(6, QStringLiteral("87"), QStringLiteral("6"));
        QTextEdit* box = demonstrator().txtGrpExplication;
        const QString text = platform::PlainTextOf(*box->document());
        const QString power = QStringLiteral("87\u00A0^\u00A06");
        const QString factors = QStringLiteral("87x87x87x87x87x87.");
        const QString product = QStringLiteral("=\u00A0") + factors;
        const qsizetype atPower = text.indexOf(power);
        const qsizetype atProduct = text.indexOf(factors) - 2; // its "=" and the blank after it
        QVERIFY2(atPower >= 0 && atProduct > atPower, qPrintable(text));
        const QFont font = box->font();
        const int boxWidth = box->viewport()->width() - 2 * int(box->document()->documentMargin());
        QVERIFY(QFontMetrics(font).horizontalAdvance(power + QLatin1Char(' ') + product) > boxWidth);
        for (int width = QFontMetrics(font).horizontalAdvance(product) + 2; width <= boxWidth; ++width) {
            const QList<int> starts = lineStarts(text, font, width, box->wordWrapMode());
            QVERIFY2(!breaksInside(starts, atPower, power.size()), qPrintable(QStringLiteral("%1 px").arg(width)));
            QVERIFY2(!breaksInside(starts, atProduct, product.size()), qPrintable(QStringLiteral("%1 px").arg(width)));
        }
        QCOMPARE(text.mid(atPower, power.size() + 1 + product.size()), power + QLatin1Char(' ') + product);
    }

    // The saved document keeps its no-break spaces, and reading it back
    // (or a Windows file that holds them as 0xA0) gives them again.
    void documentKeepsNoBreakSpaces()
    {
        const QString text = QStringLiteral("Exercice (43): \r\nproduire 4\u00A0800 matelas: 2\u00A0^\u00A01\u00A0=\u00A02.");
        const QString path = home() + QStringLiteral("/espaces.txt");
        QCOMPARE(WriteTextFile(path, TextFileOf(text)), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(QByteArray("4\xC2\xA0" "800")));
        QString read;
        QCOMPARE(ReadTextDocumentFile(path, read), 0);
        QCOMPARE(read, text);
        QCOMPARE(DecodeTextFileBytes(QByteArray("4\xA0" "800 caf\xE9")), QStringLiteral("4\u00A0800 café"));
    }
};

CALVORIN_TEST_MAIN(tst_ShownTexts)
#include "tst_shown_texts.moc"
