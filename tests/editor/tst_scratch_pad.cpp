// The scratch pad: its grid rules (navigation keys, auto-advance, copy all,
// cells per row) as tables, then the window and its options dialog driven
// by their controls.
#include "support/harness.h"
#include "platform/number_box.h"

#include "editor/scratch_pad.h"
#include "editor/scratch_pad_options.h"
#include "editor/logic/scratch_pad_rules.h"
#include "platform/color_picker.h"
#include "core/shared_state.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

// Registering PadKey lets it serve as a QTest data column.
Q_DECLARE_METATYPE(PadKey)

class tst_ScratchPad : public QObject {
    Q_OBJECT

    ScratchPadWindow& openPad(int cells)
    {
        // The pad is a single shared window. Making it active lets focus and simulated keys reach
        // its cells.
        ScratchPadWindow& pad = ScratchPadWindow::instance();
        pad.Show();
        pad.activateWindow();
        QApplication::setActiveWindow(&pad);
        // The scroll value is the last cell index, so a value of cells minus 1 gives that many
        // cells; 40 cells means value 39.
        pad.HScroll1->setValue(cells - 1);
        return pad;
    }
    // Gives the index of the cell holding focus, or -1 when none does.
    int focusedCell(ScratchPadWindow& pad)
    {
        for (int i = 0; i < static_cast<int>(pad.txtCellule.size()); ++i)
            if (pad.txtCellule[i]->hasFocus())
                return i;
        return -1;
    }

private slots:
    // A fresh program puts back the shared cells-per-row value and the pad singleton before each
    // test.
    void init() { calvorin::test::freshProgram(); }

    // Each row gives the key, the current cell, the last cell index, the cells per row and the
    // expected cell. With last 39 and 17 per row, the rows hold cells 0–16, 17–33 and 34–39.
    void keyTarget_data()
    {
        QTest::addColumn<PadKey>("key");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("target");
        QTest::newRow("left") << PadKey::Left << 5 << 39 << 17 << 4;
        QTest::newRow("left in cell 0 stays") << PadKey::Left << 0 << 39 << 17 << 0;
        QTest::newRow("backspace") << PadKey::Backspace << 17 << 39 << 17 << 16;
        QTest::newRow("right") << PadKey::Right << 16 << 39 << 17 << 17;
        QTest::newRow("right in the last cell stays") << PadKey::Right << 39 << 39 << 17 << 39;
        // Enter moves one row down: 3 + 17 = 20.
        QTest::newRow("enter goes a row down") << PadKey::Enter << 3 << 39 << 17 << 20;
        // 35 + 17 = 52 is past 39, so Enter stays put.
        QTest::newRow("enter in the last row stays") << PadKey::Enter << 35 << 39 << 17 << 35;
        QTest::newRow("up") << PadKey::Up << 20 << 39 << 17 << 3;
        QTest::newRow("up in the first row stays") << PadKey::Up << 3 << 39 << 17 << 3;
        QTest::newRow("down") << PadKey::Down << 3 << 39 << 17 << 20;
        // Cell 30 lies in the second row, but 30 + 17 = 47 does not exist, so Down stays.
        QTest::newRow("down without a cell below stays") << PadKey::Down << 30 << 39 << 17 << 30;
        // Home drops to the row's first cell: 25 minus 25 mod 17 gives 17.
        QTest::newRow("home to the row's first cell") << PadKey::Home << 25 << 39 << 17 << 17;
        // The last row differs: Home from its first cell, 34, goes all the way to cell 0.
        QTest::newRow("home in the first cell of the last row") << PadKey::Home << 34 << 39 << 17 << 0;
        // The first cell of an earlier row keeps its place on Home.
        QTest::newRow("home in the first cell of an earlier row") << PadKey::Home << 17 << 39 << 17 << 17;
        // End from 18 reaches 33, the last cell of its full row.
        QTest::newRow("end of a full row") << PadKey::End << 18 << 39 << 17 << 33;
        // In the short last row, End stops at 39, the last cell there is.
        QTest::newRow("end of the incomplete last row") << PadKey::End << 35 << 39 << 17 << 39;
        // Page down follows the column as far as cells go: 1, 18, 35.
        QTest::newRow("page down from 1 ends in 35") << PadKey::PageDown << 1 << 39 << 17 << 35;
        QTest::newRow("page down without a cell below") << PadKey::PageDown << 30 << 39 << 17 << 30;
        // Page up climbs the column to the first row: 37, 20, 3.
        QTest::newRow("page up to the top of the column") << PadKey::PageUp << 37 << 39 << 17 << 3;
        QTest::newRow("page up in the first row stays") << PadKey::PageUp << 3 << 39 << 17 << 3;
        QTest::newRow("other key stays") << PadKey::Other << 7 << 39 << 17 << 7;
        // With 3 per row and last 4, the rows are 0–2 and 3–4, so Down from 1 lands on 4.
        QTest::newRow("three to a row, down") << PadKey::Down << 1 << 4 << 3 << 4;
    }
    void keyTarget()
    {
        QFETCH(PadKey, key);
        QFETCH(int, cell);
        QFETCH(int, last);
        QFETCH(int, n);
        QFETCH(int, target);
        QCOMPARE(PadKeyTarget(key, cell, last, n), target);
    }

    void advance_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<int>("target");
        QTest::newRow("left to right") << 4 << true << 5;
        QTest::newRow("end of a row to the next row") << 16 << true << 17;
        QTest::newRow("right to left, first of row 2 to last of row 1") << 17 << false << 16;
        QTest::newRow("last cell stays") << 39 << true << 39;
        QTest::newRow("first cell stays right to left") << 0 << false << 0;
    }
    void advance()
    {
        QFETCH(int, cell);
        QFETCH(bool, leftToRight);
        QFETCH(int, target);
        // The advance target takes no cells-per-row value: it steps one index forward or back,
        // held within 0 and the last cell.
        QCOMPARE(PadAdvanceTarget(cell, 39, leftToRight), target);
    }

    // Cells are joined row by row, n per row. An empty cell adds nothing, and a line break ends
    // each full row.
    void copyText_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty cell adds nothing, no trailing break")
            << QStringList{"1", "2", "", "4", "5"} << 3 << QStringLiteral("12\r\n45");
        QTest::newRow("full last row ends with a break")
            << QStringList{"1", "2", "3", "4"} << 2 << QStringLiteral("12\r\n34\r\n");
        QTest::newRow("one cell") << QStringList{"7"} << 17 << QStringLiteral("7");
        // With one per row every row is full, so the empty middle cell still yields a bare break.
        QTest::newRow("one to a row") << QStringList{"a", "", "c"} << 1 << QStringLiteral("a\r\n\r\nc\r\n");
    }
    void copyText()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(PadCopyText(cells, n), expected);
    }

    void cellsPerRow_data()
    {
        QTest::addColumn<QString>("text");
        // value_or(0) turns a refusal into 0; a valid count is never 0 because "0" itself is
        // refused.
        QTest::addColumn<int>("expected"); // 0: refused
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("1") << "1" << 1;
        // Blanks around the number are accepted.
        QTest::newRow("blanks around") << " 3 " << 3;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("number then letter") << "12x" << 0;
        // A fraction is refused even if it could be read as a number.
        QTest::newRow("fraction rounding to 0") << ".4" << 0;
        QTest::newRow("decimal comma") << "1,5" << 0;
        QTest::newRow("negative") << "-2" << 0;
    }
    void cellsPerRow()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(PadCellsPerRow(text).value_or(0), expected);
    }

    void opensWithOneEmptyCell()
    {
        // The 5 set here is replaced by 17 when the pad opens.
        SharedState::NbCellulesParLigne = 5;
        ScratchPadWindow& pad = ScratchPadWindow::instance();
        QCOMPARE(pad.Caption(), QStringLiteral("Brouillon"));
        QCOMPARE(SharedState::NbCellulesParLigne, qint16(17));
        // A new pad has a single cell, index 0, and its counter shows 1.
        QCOMPARE(pad.MaxCellIndex, qint16(0));
        QCOMPARE(pad.txtCellule.size(), size_t(1));
        QCOMPARE(control<QLineEdit>(pad, "Text1")->text(), QStringLiteral("1"));
        QVERIFY(control<QRadioButton>(pad, "optCursorDirection(0)")->isChecked());
        QCOMPARE(control<QComboBox>(pad, "cboDigits")->count(), 9);
        // The one character is held by the box's reading of what comes in.
        QCOMPARE(platform::NumberBoxLimit(control<QLineEdit>(pad, "txtCellule(0)")), 1);
    }

    // The counter box always shows the cell count, the last index plus one.
    void scrollBarGrowsAndShrinksThePad()
    {
        ScratchPadWindow& pad = openPad(40);
        QCOMPARE(pad.MaxCellIndex, qint16(39));
        QCOMPARE(control<QLineEdit>(pad, "Text1")->text(), QStringLiteral("40"));
        // Cell 17 starts the second row under cell 0; cell 18 sits right of it.
        QCOMPARE(pad.txtCellule[17]->x(), pad.txtCellule[0]->x());
        // Rows stack with no gap: the second row's top is the first row's top plus one cell
        // height.
        QCOMPARE(pad.txtCellule[17]->y(), pad.txtCellule[0]->y() + pad.txtCellule[0]->height());
        // Cells in a row likewise sit edge to edge, one cell width apart.
        QCOMPARE(pad.txtCellule[18]->x(), pad.txtCellule[17]->x() + pad.txtCellule[0]->width());
        // Growing to 11 cells and then shrinking to 5 must destroy the extra cells, not just hide
        // them, as the child count proves.
        pad.HScroll1->setValue(10);
        pad.HScroll1->setValue(4);
        QCOMPARE(pad.txtCellule.size(), size_t(5));
        QCOMPARE(pad.findChildren<QLineEdit*>(QRegularExpression("^txtCellule")).size(), 5);
        QCOMPARE(control<QLineEdit>(pad, "Text1")->text(), QStringLiteral("5"));
    }

    // The pad grows to at most 301 cells, index 300.
    void growthStopsAt301Cells()
    {
        ScratchPadWindow& pad = openPad(301);
        QCOMPARE(pad.MaxCellIndex, qint16(300));
        // A single step past the limit leaves the cell count unchanged.
        pad.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(pad.MaxCellIndex, qint16(300));
        QCOMPARE(pad.txtCellule.size(), size_t(301));
    }

    void typingMovesOn_data()
    {
        // The right-to-left option is chosen before typing; otherwise the pad keeps its default
        // left-to-right direction.
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("focused");
        QTest::newRow("left to right") << false << 3 << 4;
        QTest::newRow("row end to the next row") << false << 16 << 17;
        // Right to left steps back one index, so the first cell of row 2 passes to the last of row
        // 1.
        QTest::newRow("right to left from the first of row 2") << true << 17 << 16;
        // In the last cell there is no next cell, so the focus stays.
        QTest::newRow("last cell keeps the focus") << false << 39 << 39;
    }
    void typingMovesOn()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, cell);
        QFETCH(int, focused);
        ScratchPadWindow& pad = openPad(40);
        if (rightToLeft)
            control<QRadioButton>(pad, "optCursorDirection(1)")->setChecked(true);
        pad.txtCellule[cell]->setFocus();
        // A single digit fills the cell and sends the focus on, as PadAdvanceTarget gives.
        QTest::keyClick(pad.txtCellule[cell], Qt::Key_7);
        QCOMPARE(pad.txtCellule[cell]->text(), QStringLiteral("7"));
        QCOMPARE(focusedCell(pad), focused);
    }

    void navigationKeys_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focused");
        QTest::newRow("page down from 1") << 1 << int(Qt::Key_PageDown) << 35;
        QTest::newRow("home in the first cell of the last row") << 34 << int(Qt::Key_Home) << 0;
        QTest::newRow("enter a row down") << 2 << int(Qt::Key_Return) << 19;
        QTest::newRow("enter in the last row") << 36 << int(Qt::Key_Return) << 36;
        QTest::newRow("up") << 20 << int(Qt::Key_Up) << 3;
        QTest::newRow("end") << 35 << int(Qt::Key_End) << 39;
        QTest::newRow("left") << 17 << int(Qt::Key_Left) << 16;
    }
    void navigationKeys()
    {
        QFETCH(int, cell);
        QFETCH(int, key);
        QFETCH(int, focused);
        ScratchPadWindow& pad = openPad(40);
        pad.txtCellule[cell]->setFocus();
        // The scripted dialogs count beeps, and a navigation key must make none.
        ScriptedDialogs boxes;
        QTest::keyClick(pad.txtCellule[cell], Qt::Key(key));
        QCOMPARE(focusedCell(pad), focused);
        // Navigation keys only move focus; no key here, Enter included, puts text in the starting
        // cell.
        QCOMPARE(pad.txtCellule[cell]->text(), QString()); // Enter never reaches the text
        QCOMPARE(boxes.beeps(), 0);
    }

    void backspaceErasesAndGoesBack()
    {
        ScratchPadWindow& pad = openPad(5);
        pad.txtCellule[2]->setText(QStringLiteral("4")); // from code: the focus does not move
        pad.txtCellule[2]->setFocus();
        // The cursor is put after the "4" so that Backspace has a character to erase.
        pad.txtCellule[2]->end(false);
        QTest::keyClick(pad.txtCellule[2], Qt::Key_Backspace);
        QCOMPARE(pad.txtCellule[2]->text(), QString());
        // Erasing the cell's only character also sends the focus back to cell 1.
        QCOMPARE(focusedCell(pad), 1);
    }

    void copyAllSelectAllAndClear()
    {
        ScratchPadWindow& pad = openPad(5);
        // The value is changed after opening, and the copy still uses 3 per row, giving the same
        // text as the first copyText row.
        SharedState::NbCellulesParLigne = 3;
        const QStringList texts{"1", "2", "", "4", "5"};
        for (int i = 0; i < 5; ++i)
            pad.txtCellule[i]->setText(texts[i]);
        QTest::mouseClick(control<QPushButton>(pad, "cmdCopyAll"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12\r\n45"));

        QTest::mouseClick(control<QPushButton>(pad, "cmdSelectAll"), Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(pad.txtCellule[i]->selectedText(), texts[i]);

        // Clearing empties every cell and also the carry box.
        pad.txtRetenu->setText(QStringLiteral("1"));
        QTest::mouseClick(control<QPushButton>(pad, "cmdEffacer"), Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(pad.txtCellule[i]->text(), QString());
        QCOMPARE(pad.txtRetenu->text(), QString());
    }

    void carryBox()
    {
        ScratchPadWindow& pad = openPad(1);
        auto* digits = control<QComboBox>(pad, "cboDigits");
        // Index 4 shows digit 5 in the carry box.
        digits->setCurrentIndex(4);
        // Setting the index from code does not emit activated, which QComboBox sends only for user
        // choices, so it is emitted here by hand.
        emit digits->activated(4);
        QCOMPARE(control<QLineEdit>(pad, "txtRetenu")->text(), QStringLiteral("5"));
        QTest::mouseClick(control<QPushButton>(pad, "cmdEffacerRet"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(pad, "txtRetenu")->text(), QString());
    }

    void optionsRefuseWhatIsNotAWholeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("number then letter") << "1x";
        QTest::newRow("fraction") << ".4";
    }
    void optionsRefuseWhatIsNotAWholeNumber()
    {
        QFETCH(QString, typed);
        ScratchPadWindow& pad = openPad(1);
        ScriptedDialogs boxes;
        // Each refused value must raise exactly this one exclamation box.
        boxes.expect(MsgBox::Exclamation, QStringLiteral("valeur non valide!"));
        bool stayed = false;
        // The script runs while the modal options dialog is open. After OK with a bad value, the
        // dialog must still be loaded and the box emptied; Cancel then closes it.
        ModalScript script([&](FormBase& form) {
            auto* box = control<QLineEdit>(form, "txtNombreDeCellulesParLigne");
            QCOMPARE(box->text(), QString());
            box->setText(typed);
            QTest::mouseClick(control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
            stayed = ScratchPadOptionsDialog::isLoaded() && box->text().isEmpty();
            QTest::mouseClick(control<QPushButton>(form, "cmdCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(pad, "cmdOptions"), Qt::LeftButton);
        // The dialog opened once, every expected box showed, and the cells per row stayed at the
        // default 17.
        QCOMPARE(script.count(), 1);
        QVERIFY(boxes.allShown());
        QVERIFY(stayed);
        QVERIFY(!ScratchPadOptionsDialog::isLoaded());
        QCOMPARE(SharedState::NbCellulesParLigne, qint16(17));
    }

    void optionsSetCellsPerRowForNewCells()
    {
        ScratchPadWindow& pad = openPad(3);
        // A valid value with OK closes the dialog and stores the new count.
        ModalScript script([&](FormBase& form) {
            control<QLineEdit>(form, "txtNombreDeCellulesParLigne")->setText(QStringLiteral("4"));
            QTest::mouseClick(control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(pad, "cmdOptions"), Qt::LeftButton);
        QVERIFY(!ScratchPadOptionsDialog::isLoaded());
        QCOMPARE(SharedState::NbCellulesParLigne, qint16(4));
        // Growing to 6 cells adds cells 4 and 5 under the new four-per-row rule.
        pad.HScroll1->setValue(5);
        // Cell 4 starts a new row; cells already there did not move.
        QCOMPARE(pad.txtCellule[4]->x(), pad.txtCellule[0]->x());
        QCOMPARE(pad.txtCellule[4]->y(), pad.txtCellule[3]->y() + pad.txtCellule[0]->height());
        QCOMPARE(pad.txtCellule[2]->y(), pad.txtCellule[0]->y());
    }

    void coloursGoToCellZeroAndNewCells()
    {
        ScratchPadWindow& pad = openPad(2);
        ScriptedDialogs boxes;
        // The colour picks are answered in order: yellow for the cells, then blue for the text.
        boxes.expectColor(QColor(Qt::yellow));
        boxes.expectColor(QColor(Qt::blue));
        ModalScript script([&](FormBase& form) {
            QTest::mouseClick(control<ColorPicker>(form, "ColorPickerCoulCellules"), Qt::LeftButton);
            QTest::mouseClick(control<ColorPicker>(form, "ColorPickerCoulTexte"), Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(form, "cmdCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(pad, "cmdOptions"), Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // Kept although the dialog was cancelled.
        QCOMPARE(pad.txtCellule[0]->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(pad.txtCellule[0]->palette().color(QPalette::Text), QColor(Qt::blue));
        // Cell 1, already there, keeps its colour; only cell 0 and cells made later take the new
        // colours.
        QVERIFY(pad.txtCellule[1]->palette().color(QPalette::Base) != QColor(Qt::yellow));
        pad.HScroll1->setValue(2);
        QCOMPARE(pad.txtCellule[2]->palette().color(QPalette::Base), QColor(Qt::yellow));
        if (!qEnvironmentVariableIsEmpty("CALVORIN_SHOTS")) {
            pad.txtCellule[0]->setText(QStringLiteral("4"));
            pad.HScroll1->setValue(40);
            pad.resize(620, 460);
            QCoreApplication::processEvents();
            pad.grab().save(qEnvironmentVariable("CALVORIN_SHOTS") + QStringLiteral("/scratch_pad.png"));
        }
    }

    void fermerCloses()
    {
        ScratchPadWindow& pad = openPad(10);
        // Closing unloads the window; asking for the instance again gives a new pad with one cell.
        QTest::mouseClick(control<QPushButton>(pad, "cmdFermer"), Qt::LeftButton);
        QVERIFY(!ScratchPadWindow::isLoaded());
        QCOMPARE(ScratchPadWindow::instance().txtCellule.size(), size_t(1));
    }
};

CALVORIN_TEST_MAIN(tst_ScratchPad)
#include "tst_scratch_pad.moc"
