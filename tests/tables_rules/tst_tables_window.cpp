// The tables window by its controls: loading, the table buttons, the grids,
// closing, "Éditer" into the document and "HTML" into the program folder.
#include "support/harness.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "operation_calculator/operation_window.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "tables_rules/logic/table_texts.h"
#include "tables_rules/tables_window.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace table_texts;

namespace {

// Returns the window's own vector of nine labels by reference, so callers index the live elements.
// Any name other than the first three falls through to lblTableDivision, so a misspelled name
// gives the division grid instead of a failure.
std::vector<TableGridLabel*>& grid(TablesWindow& w, const QString& name)
{
    if (name == QLatin1String("lblTableAddition"))
        return w.lblTableAddition;
    if (name == QLatin1String("lblTableSoustraction"))
        return w.lblTableSoustraction;
    if (name == QLatin1String("lblTableMultiplication"))
        return w.lblTableMultiplication;
    return w.lblTableDivision;
}

// The order matters: index g pairs with backgrounds[g] in loadStartsOnMultiplication, and
// shownGrid appends names in this order.
const QStringList kGrids{QStringLiteral("lblTableAddition"), QStringLiteral("lblTableSoustraction"),
                         QStringLiteral("lblTableMultiplication"), QStringLiteral("lblTableDivision")};

// Which grids show all nine elements, which none (anything else fails).
QString shownGrid(TablesWindow& w)
{
    // Names of fully shown grids are concatenated. If two grids were fully shown the result would
    // be, for example, "lblTableAdditionlblTableDivision", which matches no expected name, so the
    // comparison fails.
    QString shown;
    for (const QString& name : kGrids) {
        int visible = 0;
        for (TableGridLabel* e : grid(w, name))
            visible += e->isVisibleTo(&w);
        // With 9 the grid counts as shown and with 0 as hidden. Any count from 1 to 8, say 4,
        // returns at once with "<name> partly shown", so the failing QCOMPARE names the grid at
        // fault.
        if (visible == 9)
            shown += name;
        else if (visible != 0)
            return name + QStringLiteral(" partly shown");
    }
    return shown;
}

MainWindow& mainWindow()
{
    // Settings are loaded before the main window is fetched and shown. The callers then trigger
    // its menu actions and read their enabled states.
    LoadSettings();
    MainWindow& main = MainWindow::instance();
    main.Show();
    return main;
}

// Goes through EditorWindow::instance() on each call, so it reads the text box of the one editor
// window the tests also drive.
QString editorText() { return EditorWindow::instance().TxtFichier->Text(); }

} // namespace

class tst_TablesWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and before every data row. Clearing the append
    // check here removes a throwing hook like the one editerFailingLeavesTheDocument installs.
    void init()
    {
        calvorin::test::freshProgram();
        Document::setAppendCheck({});
    }
    // Clears the hook again after each test, so a test that fails midway cannot leave its throwing
    // check on the next one.
    void cleanup() { Document::setAppendCheck({}); }

    void loadStartsOnMultiplication()
    {
        TablesWindow& w = TablesWindow::instance();
        QCOMPARE(w.Etiquette1->text(), QStringLiteral("TABLE DE MULTIPLICATION"));
        QCOMPARE(w.Etiquette1->font().pointSize(), 10);
        // TypeDeTable is the shared kind string that every later check compares. The tests use
        // "MULTIPLICATION", "ADDITION", "DIVn", and "NONE" once the window has closed.
        QCOMPARE(SharedState::TypeDeTable, QStringLiteral("MULTIPLICATION"));
        QCOMPARE(shownGrid(w), QStringLiteral("lblTableMultiplication"));
        QCOMPARE(w.Etiquette1->palette().color(QPalette::Window), QColor(255, 128, 0));
        QCOMPARE(w.Etiquette1->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(w.size(), QSize(twips(6465), twips(7290)));
        // The four grids, nine elements each, column by column, 40 twips apart.
        const QPoint places[] = {{45, 360},   {45, 2455},   {45, 4550},   {1285, 360}, {1285, 2455},
                                 {1285, 4550}, {2525, 360}, {2525, 2455}, {2525, 4550}};
        // Columns sit at x 45, 1285 and 2525: each step of 1240 is the 1200-twip width plus the
        // 40-twip gap. Rows step by 2095, which is 2055 plus 40. Index i runs down a column first,
        // so elements 0 to 2 share x 45.
        const QColor backgrounds[] = {QColor(128, 128, 255), QColor(255, 255, 0), QColor(0, 192, 192),
                                      QColor(0, 255, 0)};
        for (int g = 0; g < 4; ++g) {
            const auto& elements = grid(w, kGrids[g]);
            QCOMPARE(int(elements.size()), 9);
            for (int i = 0; i < 9; ++i) {
                QCOMPARE(elements[i]->objectName(), QStringLiteral("%1(%2)").arg(kGrids[g]).arg(i));
                QCOMPARE(elements[i]->geometry(), QRect(twips(places[i].x()), twips(places[i].y()), twips(1200),
                                                        twips(2055)));
                QCOMPARE(elements[i]->palette().color(QPalette::Window), backgrounds[g]);
            }
        }
        // Every operation element holds its one table; the division grid is empty.
        for (int i = 0; i < 9; ++i) {
            // The expected text comes from table_texts rather than literals, so this pins the
            // window to that logic and not to a copy of its output.
            QCOMPARE(w.lblTableAddition[i]->Caption(), OperationGridCaptions(GridOperation::Addition)[i]);
            QCOMPARE(w.lblTableSoustraction[i]->Caption(), OperationGridCaptions(GridOperation::Subtraction)[i]);
            QCOMPARE(w.lblTableMultiplication[i]->Caption(),
                     OperationGridCaptions(GridOperation::Multiplication)[i]);
            // No division button has been pressed at load, so the division grid holds nothing yet.
            // tableButtons shows it filled once a DIVn kind is chosen.
            QVERIFY(w.lblTableDivision[i]->Caption().isEmpty());
        }
        // A label shows its caption with the signs and a line per row.
        QCOMPARE(w.lblTableMultiplication[8]->text().split(QLatin1Char('\n')).last(), QStringLiteral("9 × 9 = 81"));
    }

    void buttonsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("button");
        // Places are in twips relative to the parent widget: Picture1 for every row except
        // cmdFermer. The tab indexes are pinned as they stand, including 14 for par 10 above 13
        // for par 11. Only the table buttons are expected to carry a pressed picture.
        QTest::addColumn<QRect>("place"); // twips inside their parent
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<bool>("pressedPicture");
        QTest::newRow("Multiplication") << "cmdMultip" << QRect(45, 0, 2640, 635) << 6 << true;
        QTest::newRow("Addition") << "cmdAdd" << QRect(45, 630, 2640, 635) << 7 << true;
        QTest::newRow("Soustraction") << "cmdSoustraction" << QRect(45, 1275, 2640, 635) << 8 << true;
        QTest::newRow("par 7") << "cmdDivPar7" << QRect(45, 3810, 2640, 635) << 12 << true;
        QTest::newRow("par 10") << "cmdDivPar10" << QRect(45, 4440, 2640, 635) << 14 << true;
        QTest::newRow("par 11") << "cmdDivPar11" << QRect(45, 5070, 2640, 635) << 13 << true;
        QTest::newRow("HTML") << "cmdReportToHTML" << QRect(45, 5715, 1380, 555) << 17 << false;
        QTest::newRow("Éditer") << "cmdEditer" << QRect(1395, 5715, 1290, 555) << 15 << false;
        QTest::newRow("Fermer") << "cmdFermer" << QRect(5130, 6705, 1290, 555) << 16 << false;
    }
    void buttonsAtTheirPlaces()
    {
        QFETCH(QString, button);
        QFETCH(QRect, place);
        QFETCH(int, tabIndex);
        QFETCH(bool, pressedPicture);
        TablesWindow& w = TablesWindow::instance();
        // The harness looks the button up by object name inside the window.
        auto* b = control<PictureButton>(w, button);
        QCOMPARE(b->geometry(),
                 QRect(twips(place.x()), twips(place.y()), twips(place.width()), twips(place.height())));
        // cmdFermer sits directly on the window while every other button sits on Picture1, which
        // is why their places are read relative to Picture1.
        QCOMPARE(b->parentWidget(), button == QLatin1String("cmdFermer") ? static_cast<QWidget*>(&w) : w.Picture1);
        QCOMPARE(b->property("TabIndex").toInt(), tabIndex);
        QVERIFY(b->text().isEmpty());
        QVERIFY(!b->face().isNull());
        QCOMPARE(b->face().size(), b->size());
        QCOMPARE(!b->pressedFace().isNull(), pressedPicture);
        if (pressedPicture) {
            // The images are compared because QPixmap has no equality. The pressed face must
            // differ from the face, or the swap checked below would prove nothing.
            QVERIFY(b->pressedFace().toImage() != b->face().toImage());
            // Pressing must swap the icon to the pressed face, and releasing must restore the
            // face.
            QTest::mousePress(b, Qt::LeftButton);
            QCOMPARE(b->icon().pixmap(b->face().size()).toImage(), b->pressedFace().toImage());
            QTest::mouseRelease(b, Qt::LeftButton);
            QCOMPARE(b->icon().pixmap(b->face().size()).toImage(), b->face().toImage());
        }
    }

    void tableButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("grid");
        QTest::newRow("Addition") << "cmdAdd" << "TABLE D'ADDITION" << "ADDITION" << "lblTableAddition";
        QTest::newRow("Soustraction") << "cmdSoustraction" << "TABLE DE SOUSTRACTION" << "SOUSTRACTION"
                                      << "lblTableSoustraction";
        QTest::newRow("Multiplication") << "cmdMultip" << "TABLE DE MULTIPLICATION" << "MULTIPLICATION"
                                        << "lblTableMultiplication";
        QTest::newRow("par 2") << "cmdDivPar2" << "TABLE DE DIVISION PAR 2" << "DIV2" << "lblTableDivision";
        QTest::newRow("par 7") << "cmdDivPar7" << "TABLE DE DIVISION PAR 7" << "DIV7" << "lblTableDivision";
        QTest::newRow("par 11") << "cmdDivPar11" << "TABLE DE DIVISION PAR 11" << "DIV11" << "lblTableDivision";
    }
    void tableButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(QString, grid);
        TablesWindow& w = TablesWindow::instance();
        // Starting from the division by 3 means every row changes table. It also leaves the list
        // of 3 in the division grid, which the else branch below checks is kept.
        w.cmdDivPar3->click(); // another table first
        QFont big = w.Etiquette1->font();
        big.setPointSize(14);
        w.Etiquette1->setFont(big);
        QTest::mouseClick(control<PictureButton>(w, button), Qt::LeftButton);
        QCOMPARE(w.Etiquette1->text(), title);
        QCOMPARE(w.Etiquette1->font().pointSize(), 10);
        QCOMPARE(SharedState::TypeDeTable, kind);
        QCOMPARE(shownGrid(w), grid);
        // DivisorOfKind is used as a truth value here: it is taken as nonzero for the DIVn kinds
        // in the rows above and zero for the three operation kinds.
        if (DivisorOfKind(kind)) {
            const QStringList expected = DivisionGridCaptions(kind);
            for (int k = 0; k < 9; ++k)
                QCOMPARE(w.lblTableDivision[k]->Caption(), expected[k]);
        } else {
            // An operation button shows its grid without a rebuild: the
            // division grid keeps the list of 3.
            QCOMPARE(w.lblTableDivision[8]->Caption(), DivisionGridCaptions(QStringLiteral("DIV3"))[8]);
        }
    }

    void everyCellShowsItsWholeText_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("widestLine");
        QTest::newRow("addition") << "cmdAdd" << "lblTableAddition" << 8 << "9 + 9 = 18";
        QTest::newRow("subtraction") << "cmdSoustraction" << "lblTableSoustraction" << 8 << "9 - 9 = 0";
        QTest::newRow("multiplication") << "cmdMultip" << "lblTableMultiplication" << 8 << "9 × 9 = 81";
        // Division lines carry two spaces on each side of the divisor, which makes them the widest
        // lines. Each row names an element whose lines include the one it checks.
        QTest::newRow("par 2") << "cmdDivPar2" << "lblTableDivision" << 8 << "180 ÷  2  = 90";
        QTest::newRow("par 3") << "cmdDivPar3" << "lblTableDivision" << 8 << "270 ÷  3  = 90";
        QTest::newRow("par 5") << "cmdDivPar5" << "lblTableDivision" << 8 << "450 ÷  5  = 90";
        QTest::newRow("par 7") << "cmdDivPar7" << "lblTableDivision" << 8 << "630 ÷  7  = 90";
        QTest::newRow("par 10: 100 ÷ 10 = 10") << "cmdDivPar10" << "lblTableDivision" << 0 << "100 ÷  10  = 10";
        QTest::newRow("par 11: 110 ÷ 11 = 10") << "cmdDivPar11" << "lblTableDivision" << 0 << "110 ÷  11  = 10";
        QTest::newRow("par 11: 132 ÷ 11 = 12") << "cmdDivPar11" << "lblTableDivision" << 1 << "132 ÷  11  = 12";
        QTest::newRow("par 11: 990 ÷ 11 = 90") << "cmdDivPar11" << "lblTableDivision" << 8 << "990 ÷  11  = 90";
    }
    void everyCellShowsItsWholeText()
    {
        QFETCH(QString, button);
        QFETCH(QString, grid);
        QFETCH(int, element);
        QFETCH(QString, widestLine);
        TablesWindow& w = TablesWindow::instance();
        w.Show();
        QTest::mouseClick(control<PictureButton>(w, button), Qt::LeftButton);
        QCOMPARE(shownGrid(w), grid);
        // This first proves that the named element really contains the chosen line, so the width
        // loop below measures it.
        QVERIFY(control<TableGridLabel>(w, QStringLiteral("%1(%2)").arg(grid).arg(element))->text().split(
                    QLatin1Char('\n')).contains(widestLine));
        for (TableGridLabel* e : ::grid(w, grid)) {
            // Every line of every element inside the element's contents, at
            // one readable size for the whole grid.
            const QRect room = e->contentsRect();
            const QFontMetrics metrics(e->font());
            const QStringList lines = e->text().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 10);
            // The height check requires all ten lines stacked at the font's line spacing to fit
            // the contents height. For example, at 13 px spacing they need 130 px.
            QVERIFY(lines.size() * metrics.lineSpacing() <= room.height());
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= room.width(),
                         qPrintable(QStringLiteral("%1: \"%2\" needs %3 px in %4")
                                        .arg(e->objectName(), line)
                                        .arg(metrics.horizontalAdvance(line))
                                        .arg(room.width())));
            // Every element must share element 0's font, giving one size for the whole grid, and
            // that size must stay between 7 and 8.25 points.
            QCOMPARE(e->font(), ::grid(w, grid)[0]->font());
            QVERIFY(e->font().pointSizeF() >= 7.0);
            QVERIFY(e->font().pointSizeF() <= 8.25);
            QCOMPARE(e->size(), QSize(1200 / 15, 2055 / 15));
        }
    }

    void aDivisionButtonTwiceGivesTheSameList()
    {
        TablesWindow& w = TablesWindow::instance();
        w.cmdDivPar7->click();
        w.cmdDivPar7->click();
        const QStringList expected = DivisionGridCaptions(QStringLiteral("DIV7"));
        for (int k = 0; k < 9; ++k) {
            QCOMPARE(w.lblTableDivision[k]->Caption(), expected[k]);
            // Nor are the tables of the operations doubled.
            QCOMPARE(w.lblTableAddition[k]->Caption().count(GridLineEnd), 10);
        }
        QVERIFY(!w.lblTableDivision[8]->Caption().contains(QStringLiteral("637 ")));
    }

    void divisionMenuBeforeTheWindowLoads()
    {
        MainWindow& main = mainWindow();
        // The menu is triggered before the test ever asks for TablesWindow, so the menu action
        // itself must load, fill and show the window.
        main.mnuItemDivisionPar7->trigger();
        TablesWindow& w = TablesWindow::instance();
        QVERIFY(w.Visible());
        QCOMPARE(w.Etiquette1->text(), QStringLiteral("TABLE DE DIVISION PAR 7"));
        QCOMPARE(SharedState::TypeDeTable, QStringLiteral("DIV7"));
        QCOMPARE(shownGrid(w), QStringLiteral("lblTableDivision"));
        QCOMPARE(w.lblTableDivision[0]->Caption(), DivisionGridCaptions(QStringLiteral("DIV7"))[0]);
    }

    void calculatorButtonOnlyBringsTheWindowForward()
    {
        SharedState::User_Tables = true; // the calculator offers "Tables"
        OperationWindow& calc = OperationWindow::instance();
        // The first press builds a new window, which starts on multiplication.
        calc.cmdTables->click();
        TablesWindow& w = TablesWindow::instance();
        QVERIFY(w.Visible());
        QCOMPARE(SharedState::TypeDeTable, QStringLiteral("MULTIPLICATION")); // a new window's table
        w.cmdAdd->click();
        // The second press must reuse the same window and leave the addition table chosen in
        // between untouched.
        calc.cmdTables->click();
        QCOMPARE(&TablesWindow::instance(), &w);
        QCOMPARE(SharedState::TypeDeTable, QStringLiteral("ADDITION"));
        QCOMPARE(w.Etiquette1->text(), QStringLiteral("TABLE D'ADDITION"));
        QCOMPARE(shownGrid(w), QStringLiteral("lblTableAddition"));
    }

    void closingSetsTheTablesMenuBySwitch_data()
    {
        // tablesSwitch is stored into User_Tables. byButton chooses between pressing Fermer and
        // closing the window's frame directly.
        QTest::addColumn<bool>("tablesSwitch");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("switch off, Fermer") << false << true;
        QTest::newRow("switch off, close box") << false << false;
        QTest::newRow("switch on, Fermer") << true << true;
    }
    void closingSetsTheTablesMenuBySwitch()
    {
        QFETCH(bool, tablesSwitch);
        QFETCH(bool, byButton);
        MainWindow& main = mainWindow();
        SharedState::User_Tables = tablesSwitch;
        main.mnuItemMultiplication->trigger();
        TablesWindow& w = TablesWindow::instance();
        QVERIFY(w.Visible());
        if (byButton)
            QTest::mouseClick(w.cmdFermer, Qt::LeftButton);
        else
            w.frame()->close();
        // Lets events queued by the close run before checking that the window is unloaded.
        QCoreApplication::processEvents();
        QVERIFY(!TablesWindow::isLoaded());
        QCOMPARE(SharedState::TypeDeTable, QStringLiteral("NONE"));
        // After closing, the Tables menu follows the switch, while the four table entries are
        // enabled in every row.
        QCOMPARE(main.mnuItemTable->isEnabled(), tablesSwitch);
        for (QAction* entry : {main.mnuItemAddition, main.mnuItemMultiplication, main.mnuItemSoustraction,
                               main.mnuItemDivision})
            QVERIFY(entry->isEnabled());
    }

    void editerRefusedWhileAFileIsOpen()
    {
        TablesWindow& w = TablesWindow::instance();
        EditorWindow& editor = EditorWindow::instance();
        editor.TxtFichier->setText(QStringLiteral("mon fichier"));
        // An open file is simulated by putting text in the editor box and raising FichierOuvert.
        SharedState::FichierOuvert = true;
        // ScriptedDialogs intercepts message boxes. allShown confirms that the expected box
        // appeared.
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer la présente "
                                    "table."));
        // A double click is told once.
        doubleClick(w.cmdEditer);
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().first().title, QStringLiteral("CALVORIN")); // the program's own title
        QCOMPARE(editorText(), QStringLiteral("mon fichier"));
        QVERIFY(!editor.Visible());
        // The editor font size is already 12 even though the edit is refused, because the size is
        // set before the open-file check.
        QCOMPARE(editor.TxtFichier->FontSize(), 12.0); // set before the refusal
    }

    void editerAppendsTheTable_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("before");
        QTest::newRow("multiplication, editor never opened") << "cmdMultip" << QString();
        QTest::newRow("subtraction after a last line without line end") << "cmdSoustraction" << "abc";
        QTest::newRow("division by 10 after whole lines") << "cmdDivPar10" << "ligne\r\n";
        QTest::newRow("division by 7 after whole lines") << "cmdDivPar7" << "ligne\r\n";
    }
    void editerAppendsTheTable()
    {
        QFETCH(QString, button);
        QFETCH(QString, before);
        TablesWindow& w = TablesWindow::instance();
        if (!before.isNull())
            EditorWindow::instance().TxtFichier->setText(before);
        QVERIFY(!EditorWindow::isLoaded() || !EditorWindow::instance().Visible());
        control<PictureButton>(w, button)->click();
        // A double click writes the table once.
        doubleClick(w.cmdEditer);
        EditorWindow& editor = EditorWindow::instance();
        const QString block = TablesTextExport(SharedState::TypeDeTable, w.Etiquette1->text());
        QVERIFY(block.startsWith(w.Etiquette1->text() + QStringLiteral("\r\n")));
        // On lines of its own, whatever the document's last line ends with.
        const bool lineEnded = before.isEmpty() || before.endsWith(QStringLiteral("\r\n"));
        const QString kept = lineEnded ? before : before + QStringLiteral("\r\n");
        QCOMPARE(editorText(), kept + block);
        QVERIFY(editor.Visible());
        QVERIFY(editor.TxtFichier->isEnabled());
        QVERIFY(editor.mnuItemEnregistrerSous->isEnabled());
        QVERIFY(editor.mnuItemEdition->isVisible());
        QVERIFY(editor.mnuItemPolice->isVisible());
        QCOMPARE(editor.TxtFichier->FontSize(), 12.0);
        // A press within the double-click time of the last is that press
        // made again: nothing more is written.
        editor.mnuItemEnregistrer->setEnabled(true);
        // The clock advances by exactly the double-click time, and the press is still treated as a
        // repeat. So an interval equal to that time still counts as within it.
        calvorin::test::clock().advance(platform::DoubleClickTime());
        QTest::mouseClick(w.cmdEditer, Qt::LeftButton);
        QCOMPARE(editorText(), kept + block);
        // Pressed again after it: the table again, its title after the first
        // one's closing rule, and "Enregistrer" stays as the editor had it.
        afterDoubleClickTime();
        QTest::mouseClick(w.cmdEditer, Qt::LeftButton);
        QCOMPARE(editorText(), kept + block + block);
        QVERIFY(editor.mnuItemEnregistrer->isEnabled());
        // Another table later: its title follows the last closing rule.
        control<PictureButton>(w, button == QLatin1String("cmdAdd") ? "cmdMultip" : "cmdAdd")->click();
        const QString second = TablesTextExport(SharedState::TypeDeTable, w.Etiquette1->text());
        QVERIFY(second != block);
        afterDoubleClickTime();
        QTest::mouseClick(w.cmdEditer, Qt::LeftButton);
        QCOMPARE(editorText(), kept + block + block + second);
    }

    // "Division par 7" › "Éditer": in the editor, at the size "Éditer" sets,
    // the row of 70 ÷ 7 starts its columns where the nine rows above it do.
    void editedTableLinesUpInTheEditor()
    {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdDivPar7"))->click();
        QTest::mouseClick(w.cmdEditer, Qt::LeftButton);
        EditorTextBox* box = EditorWindow::instance().TxtFichier;
        QCOMPARE(box->FontSize(), 12.0);
        // The left of each column of each table line, as the box laid it out.
        QList<QList<int>> starts;
        // Walks every paragraph the editor laid out. Only lines that split on double tabs into
        // exactly three cells are taken as table rows.
        for (QTextBlock b = box->document().textDocument()->begin(); b.isValid(); b = b.next()) {
            const QStringList cells = b.text().split(QStringLiteral("\t\t"));
            if (cells.size() != 3)
                continue;
            QTextCursor at(b);
            QList<int> line;
            for (const int column : {1, 2}) {
                // Places a cursor at the first character of the cell, and cursorRect gives the
                // pixel x where the box drew that column.
                at.setPosition(b.position() + int(b.text().indexOf(cells[column])));
                line << box->cursorRect(at).left();
            }
            starts << line;
        }
        // Thirty such rows are expected. Every row's two column starts must equal the first row's,
        // and the second column must lie to the right of the first.
        QCOMPARE(starts.size(), 30);
        for (int k = 1; k < 30; ++k)
            QVERIFY2(starts[k] == starts[0], qPrintable(QStringLiteral("line %1: %2, %3 against %4, %5")
                                                            .arg(k + 1).arg(starts[k][0]).arg(starts[k][1])
                                                            .arg(starts[0][0]).arg(starts[0][1])));
        QVERIFY(starts[0][0] < starts[0][1]);
    }

    void editerFailingLeavesTheDocument()
    {
        TablesWindow& w = TablesWindow::instance();
        EditorWindow::instance().TxtFichier->setText(QStringLiteral("avant\r\n"));
        // The hook throws a vb::Error on any appended text, so every attempt to write the table
        // fails.
        Document::setAppendCheck([](const QString&) { throw vb::Error(7); });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Dépassement de la capacité de la mémoire. L'Éditeur est trop chargé. Quittez "
                                    "l'Éditeur immédiatement pour le décharger."),
                     MsgBox::OK, QStringLiteral("Test normal"));
        QTest::mouseClick(w.cmdEditer, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // The failure is reported once for the whole table, not once per line, and the document
        // keeps exactly its earlier text while the editor stays shown.
        QCOMPARE(boxes.shown().size(), 1); // one box, not one a line
        QCOMPARE(editorText(), QStringLiteral("avant\r\n"));
        QVERIFY(EditorWindow::instance().Visible());
    }

    void htmlWritesThePageAndOpensIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("addition") << "cmdAdd";
        QTest::newRow("division by 3") << "cmdDivPar3";
    }
    void htmlWritesThePageAndOpensIt()
    {
        QFETCH(QString, button);
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, button)->click();
        // The page goes to out.htm in the program folder. A stale file longer than any page is
        // written first, so an exact match proves the old content is truncated and not left
        // trailing.
        const QString path = platform::ProgramFolder() + QStringLiteral("/out.htm");
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray("an older page, longer than the new one would ever be").repeated(200));
        stale.close();
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QFile page(path);
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), TablesHtmlReport(SharedState::TypeDeTable, w.Etiquette1->text()));
        // The harness shell records each path it is asked to open. The page must be opened exactly
        // once, at this path.
        QCOMPARE(calvorin::test::shell().opened, QStringList{path});
    }

    // No browser found: the page is written all the same, and the user reads
    // where it is.
    void htmlWithoutABrowserSaysWhereThePageIs()
    {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdDivPar7"))->click();
        // With the harness shell made to fail, the open is still attempted. The page must be
        // written anyway, and the box must give its path with native separators.
        calvorin::test::shell().succeed = false;
        const QString path = platform::ProgramFolder() + QStringLiteral("/out.htm");
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'ouvrir la page dans votre navigateur par défaut.\r"
                                    "La page est enregistrée dans le fichier :\r") +
                         QDir::toNativeSeparators(path));
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(calvorin::test::shell().opened, QStringList{path});
        QFile page(path);
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), TablesHtmlReport(QStringLiteral("DIV7"), w.Etiquette1->text()));
    }

    void htmlIntoAnUnwritableFolder()
    {
        TablesWindow& w = TablesWindow::instance();
        // A folder where the page should be: the page can't be written, even by root.
        const QString path = platform::ProgramFolder() + QStringLiteral("/out.htm");
        // A directory created at the page's path makes opening it as a file fail regardless of
        // permissions. The box must report the error text, and no open must be attempted.
        QVERIFY(QDir().mkpath(path));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ") + QDir::toNativeSeparators(path)
                                              + QStringLiteral(".\rErreur n°. 75\rDescription: Erreur d'accès au "
                                                               "chemin/fichier"));
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(calvorin::test::shell().opened.isEmpty());
    }
};

// Runs the class through the harness's main. The .moc include supplies the Q_OBJECT meta code for
// a class defined in a .cpp file.
CALVORIN_TEST_MAIN(tst_TablesWindow)
#include "tst_tables_window.moc"
