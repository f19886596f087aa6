// The calculator's graph mode as the pupil meets it: the Graphique menu and
// its options, choosing a curve, entering a straight line and seeing it.
#include "support/harness.h"
#include "support/clipped_text.h"

#include "core/shared_state.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/open_calculator.h"
#include "curve_plotter/logic/curve_families.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace calvorin::test;

namespace {

// Returns the index of the one checked action, -1 when none is checked and -2 as soon as a second
// mark is found. For example, marks on entries 0 and 3 give found = 0 at i = 0, then -2 at i = 3.
// A QCOMPARE against an index therefore fails both for a missing mark and for a doubled one.
int checkedIndex(const std::vector<QAction*>& entries)
{
    int found = -1;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[size_t(i)]->isChecked()) {
            if (found >= 0)
                return -2; // two marks
            found = i;
        }
    return found;
}

// The colour of picGraph's picture at a world point of its last scale.
QColor colourAt(ScientificCalculatorWindow& w, QPointF world)
{
    // Reads the picture as it is now, while the mapping comes from the corners of the last
    // drawing, so the point is placed by the scale that drawing used and not by the units the menu
    // now shows.
    const QImage& image = w.picGraph->image();
    const QTransform t = platform::UserScale(w.screenDrawing().topLeft, w.screenDrawing().bottomRight,
                                             QRectF(QPointF(0, 0), QSizeF(image.size())));
    // toPoint rounds to the nearest pixel, which is why a thin slanted line can miss this exact
    // pixel and colourNear is used for curves.
    const QPoint at = t.map(world).toPoint();
    return image.pixelColor(at);
}

// Whether the colour is among the pixels around a world point (a slanted
// line one dot thin need not cover the rounded pixel itself).
bool colourNear(ScientificCalculatorWindow& w, QPointF world, const QColor& colour)
{
    const QImage& image = w.picGraph->image();
    const QTransform t = platform::UserScale(w.screenDrawing().topLeft, w.screenDrawing().bottomRight,
                                             QRectF(QPointF(0, 0), QSizeF(image.size())));
    const QPoint at = t.map(world).toPoint();
    // Scans the 3×3 block around the rounded pixel, and image.valid skips neighbours that fall
    // outside the picture, so points on its border can still be checked.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.valid(at + QPoint(dx, dy)) && image.pixelColor(at + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// Replaces the whole display text, prompt included (for example "a =0"), and then clicks
// AniPushButton1, the button that accepts the value. The caller must therefore type the prompt as
// the window shows it.
void enter(ScientificCalculatorWindow& w, const QString& typed)
{
    w.ReadOut->setText(typed);
    QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
}

// The keypad's key that a name in a test's list stands for: a digit, ",",
// "+/-", "CE", "<-" (backspace) or an operator's caption ("-", "x", "^", "=").
QPushButton* keypadKey(ScientificCalculatorWindow& w, const QString& name)
{
    // A single digit picks the key by its value ("7" gives Number[7]). Any other name not matched
    // before the loop is looked up among the operator captions, and an unknown name gives nullptr.
    if (name.size() == 1 && name.at(0).isDigit())
        return w.Number[size_t(name.toInt())];
    if (name == QLatin1String(","))
        return w.TheDecimal;
    if (name == QLatin1String("+/-"))
        return w.cmdPlusMoins;
    if (name == QLatin1String("CE"))
        return w.CancelEntry;
    if (name == QLatin1String("<-"))
        return w.cmdBackSpace;
    for (QPushButton* op : w.Operator)
        if (op->text() == name)
            return op;
    return nullptr;
}

// Clicks the keypad's keys one by one, as a pupil with the mouse does.
void clickKeys(ScientificCalculatorWindow& w, const QString& keys)
{
    // Names are separated by spaces and empty parts are skipped, so "1 , 5" clicks three keys. A
    // null key fails the test with the name as its message and returns from this helper before any
    // later key is clicked.
    for (const QString& name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton* key = keypadKey(w, name);
        QVERIFY2(key, qPrintable(name));
        QTest::mouseClick(key, Qt::LeftButton);
    }
}

} // namespace

// Each private slot is a QtTest test function, and each _data slot supplies the rows of the slot
// with the same name without the suffix.
class tst_CurvePlotterWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and before each data row, so every case starts
    // from freshProgram's state.
    void init() { freshProgram(); }

    void everyCurvesTemplateShowsWholeOnTheTape_data()
    {
        QTest::addColumn<int>("shape");
        // Rows cover entries 0 to 22. Entry 23 is the menu's separator and entry 24 the typed
        // function, as menuHoldsOptionsAndCurves checks. Each row is named by its menu caption.
        for (int i = 0; i <= 22; ++i) // the typed function (24) writes no template
            QTest::addRow("%s", qPrintable(CurveMenuCaptions()[i])) << i;
    }

    // The template a curve writes on the tape is painted whole, as the list
    // lays it out in its room: "y=(ax+b)Cos(cx+d)" and not "y=(ax+b)Cos(cx+…"
    // (its blank at the end counted as room it needs).
    void everyCurvesTemplateShowsWholeOnTheTape()
    {
        QFETCH(int, shape);
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[size_t(shape)]->trigger();
        QVERIFY(w.lstData->count() > 0);
        // Lets the list lay out and paint its new item before the visible text is searched for
        // clipping.
        QCoreApplication::processEvents();
        QList<ClippedText> onTape;
        // Keeps only the clipped texts found in the tape list, matched by the control's object
        // name, and the failure message lists them.
        for (const ClippedText& found : findClippedText(&w))
            if (found.control == w.lstData->objectName())
                onTape << found;
        QVERIFY2(onTape.isEmpty(), qPrintable(describe(onTape)));
    }

    void menuHoldsOptionsAndCurves()
    {
        ScientificCalculatorWindow& w = openCalculator();
        // The 25 entries are curves 0 to 22, the separator at 23 and the typed function at 24.
        QCOMPARE(w.mnuShape.size(), size_t(25));
        QCOMPARE(w.mnuShape[0]->text(), QStringLiteral("Droite: ax + by = c"));
        QVERIFY(w.mnuShape[23]->isSeparator());
        QVERIFY(w.mnuShape[23]->text().isEmpty()); // a line, no "-" beside it
        QCOMPARE(w.mnuShape[24]->text(), QStringLiteral("Fonction : y=f(x)"));
        // Every curve can be chosen.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24})
            QVERIFY(w.mnuShape[size_t(i)]->isEnabled());
        QCOMPARE(w.mnuGraphique->actions().first()->text(), QStringLiteral("&Options"));
        QCOMPARE(w.mnuGraphique->actions().last(), w.mnuProgramFunction);
        QStringList submenus;
        for (QAction* a : w.mnuOptions->actions())
            submenus << a->text();
        QCOMPARE(submenus, (QStringList{"Précision", "&Nombre d'unités", "&Mode", "&Épaisseur du trait",
                                        "Réduction d'impression", "&Couleur du fond"}));
        QCOMPARE(w.mnuNbreUnites.size(), size_t(18));
        QCOMPARE(w.mnuNbreUnites[17]->text(), QStringLiteral("1000"));
        QCOMPARE(w.mnuPrinterZoomIn[1]->text(), QStringLiteral("Réduction de 20%"));
        // Default marks: the first entry of each group, except the units, which start on their
        // fourth entry. initialiserTousResetsMarks shows that this fourth entry is 50 units.
        QCOMPARE(checkedIndex(w.mnuPrecision), 0);
        QCOMPARE(checkedIndex(w.mnuNbreUnites), 3);
        QCOMPARE(checkedIndex(w.mnuMode), 0);
        QCOMPARE(checkedIndex(w.mnuModeTrait), 0);
        QCOMPARE(checkedIndex(w.mnuPrinterZoomIn), 0);
        QCOMPARE(checkedIndex(w.mnuPicBackColor), 0);
        // Opening the menu sends the drawing to the screen.
        w.DrawTarget = QStringLiteral("PRINTER");
        // The signal is emitted directly rather than by opening the menu, so only the handler's
        // effect on DrawTarget is tested.
        emit w.mnuGraphique->aboutToShow();
        QCOMPARE(w.DrawTarget, QStringLiteral("GRAPH"));
    }

    void settings_data()
    {
        // The menu string selects a branch in settings. Any value other than the first four, such
        // as "back", falls into the background-colour branch.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::newRow("precision 3") << "precision" << 2;
        QTest::newRow("precision 10") << "precision" << 9;
        QTest::newRow("1000 units") << "units" << 17;
        QTest::newRow("10 units") << "units" << 0;
        QTest::newRow("accelerated") << "mode" << 1;
        QTest::newRow("width 3") << "trait" << 2;
        QTest::newRow("white") << "back" << 1;
        QTest::newRow("grey") << "back" << 2;
    }
    void settings()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        ScientificCalculatorWindow& w = openCalculator();
        // Each choice is made twice. Triggering an already chosen entry must keep the same value
        // and the same single mark, not clear it.
        for (int twice = 0; twice < 2; ++twice) {
            if (menu == "precision") {
                w.mnuPrecision[size_t(index)]->trigger();
                QCOMPARE(w.PrecisionLevel, index + 1);
                QCOMPARE(checkedIndex(w.mnuPrecision), index);
            } else if (menu == "units") {
                w.mnuNbreUnites[size_t(index)]->trigger();
                // The unit count comes from kUnitChoices and sets a symmetric window. With index
                // 17, whose caption is "1000", XMin is -500 and XMax 500.
                const int units = kUnitChoices[index];
                QCOMPARE(w.AxisUnits, units);
                QCOMPARE(w.XMin, -units / 2.0f);
                QCOMPARE(w.XMax, units / 2.0f);
                QCOMPARE(w.YMin, -units / 2.0);
                QCOMPARE(w.YMax, units / 2.0f);
                QCOMPARE(checkedIndex(w.mnuNbreUnites), index);
            } else if (menu == "mode") {
                w.mnuMode[size_t(index)]->trigger();
                // The mode value is inverted against the menu index: "Normal" (index 0) gives
                // DrawMode 1, and "Accéléré" (index 1) gives 0.
                QCOMPARE(w.DrawMode, index == 0 ? 1 : 0);
                QCOMPARE(checkedIndex(w.mnuMode), index);
            } else if (menu == "trait") {
                w.mnuModeTrait[size_t(index)]->trigger();
                QCOMPARE(w.GraphLineWidth, index + 1);
                QCOMPARE(checkedIndex(w.mnuModeTrait), index);
            } else {
                w.mnuPicBackColor[size_t(index)]->trigger();
                // Index 1 is white, and every other index tested here (only 2) gives the grey C0
                // background.
                QCOMPARE(w.picGraph->BackColor, index == 1 ? QColor(255, 255, 255) : QColor(0xC0, 0xC0, 0xC0));
                QCOMPARE(checkedIndex(w.mnuPicBackColor), index);
            }
        }
        // Nothing is redrawn: the axes on the picture keep their scale.
        QCOMPARE(w.screenPlotWindow().axisUnits, 50);
    }

    void initialiserTousResetsMarks()
    {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuPrecision[2]->trigger();
        w.mnuNbreUnites[5]->trigger();
        w.mnuMode[1]->trigger();
        w.mnuModeTrait[1]->trigger();
        // Cancel_Click is expected to reset precision, units and mode to their defaults, while the
        // line width is left alone.
        w.Cancel_Click();
        QCOMPARE(w.PrecisionLevel, 1);
        QCOMPARE(w.AxisUnits, 50);
        QCOMPARE(w.DrawMode, 1);
        QCOMPARE(checkedIndex(w.mnuPrecision), 0);
        QCOMPARE(checkedIndex(w.mnuNbreUnites), 3);
        QCOMPARE(checkedIndex(w.mnuMode), 0);
        // The line width belongs to the picture and stays.
        QCOMPARE(w.GraphLineWidth, 2);
        QCOMPARE(checkedIndex(w.mnuModeTrait), 1);
        // The remembered marks follow: choosing "Niveau 3" again moves it.
        w.mnuPrecision[2]->trigger();
        QCOMPARE(checkedIndex(w.mnuPrecision), 2);
    }

    void choosingCurveStartsEntry()
    {
        ScientificCalculatorWindow& w = openCalculator();
        // Shows the picture and leaves a stray value in the list, so that the test can see both
        // cleared by choosing a curve.
        w.ShowGraph(true);
        w.lstData->addItem(QStringLiteral("12"));
        w.mnuShape[0]->trigger();
        QCOMPARE(w.CurveShape, 0);
        QCOMPARE(w.ReadOut->text(), QStringLiteral("a =?"));
        // In "a =?" the characters a, space and = take positions 0 to 2, so the "?" starts at 3.
        // Being selected, it is replaced by the first key typed.
        QCOMPARE(w.ReadOut->selectionStart(), 3);
        QCOMPARE(w.ReadOut->selectedText(), QStringLiteral("?"));
        QCOMPARE(w.lstData->count(), 1);
        QCOMPARE(w.lstData->item(0)->text(), QStringLiteral("ax + by = c"));
        QCOMPARE(w.engine().LastKeyKind, QStringLiteral("GRAPH"));
        QVERIFY(w.AniPushButton1->isEnabled());
        QVERIFY(!w.picGraph->isVisible());
        QVERIFY(!w.Toolbar1Buttons[14]->isChecked());
        QCOMPARE(w.LastGraphKind, 2);
        // Fresh axes: the grey x axis crosses the picture.
        QCOMPARE(colourAt(w, QPointF(10, 0)), QColor(80, 80, 80));
    }

    void straightLine_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QPointF>("on");
        QTest::addColumn<QPointF>("off");
        // Each row gives a point on the line and one off it. Horizontal: 2y = 5 gives y = 2.5 at x
        // = 10. Vertical: x = 3. Diagonal: y = -x, so (-12, 12) is on the line and (-12, -12) is
        // not. General: at x = 9, 18 - 3y = 6 gives y = 4.
        QTest::newRow("horizontal") << "0" << "2" << "5" << "0x+2y=5" << QPointF(10, 2.5) << QPointF(10, 5);
        // The titles show the coefficient formatting: a coefficient of 1 is written bare ("x"), a
        // zero keeps its "0x", and a negative b brings its own minus ("2x-3y").
        QTest::newRow("vertical") << "1" << "0" << "3" << "x+0y=3" << QPointF(3, -12) << QPointF(6, -12);
        QTest::newRow("diagonal") << "1" << "1" << "0" << "x+y=0" << QPointF(-12, 12) << QPointF(-12, -12);
        QTest::newRow("general") << "2" << "-3" << "6" << "2x-3y=6" << QPointF(9, 4) << QPointF(9, -4);
    }
    void straightLine()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, title);
        QFETCH(QPointF, on);
        QFETCH(QPointF, off);
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[0]->trigger();
        enter(w, "a =" + a);
        QCOMPARE(w.ReadOut->text(), QStringLiteral("b =?"));
        QCOMPARE(w.ReadOut->selectedText(), QStringLiteral("?"));
        // EntryStep counts the accepted values, so one accepted value gives step 1.
        QCOMPARE(w.curveEntry().EntryStep, 1); // one click, one step
        enter(w, "b =" + b);
        enter(w, "c =" + c);
        QCOMPARE(w.ReadOut->text(), title);
        // A curve from the list leaves the caption plain. Only the typed function puts its formula
        // there.
        QCOMPARE(w.Caption(), QStringLiteral("Calculatrice"));
        QVERIFY(!w.AniPushButton1->isEnabled());
        QVERIFY(w.picGraph->isVisible());
        QCOMPARE(w.engine().LastKeyKind, QStringLiteral("NUMS"));
        QCOMPARE(w.lstData->count(), 1);
        // After drawing, the list holds only the last value entered, written with a space on each
        // side of "=".
        QCOMPARE(w.lstData->item(0)->text(), "c = " + c);
        QVERIFY(colourNear(w, on, QColor(255, 0, 0)));
        QVERIFY(!colourNear(w, off, QColor(255, 0, 0)));
        // The green title above the window.
        bool titled = false;
        // The title must exist as a Label item of kLabelColour carrying exactly the displayed
        // equation.
        for (const DisplayItem& item : w.screenDrawing().items)
            titled |= item.kind == DisplayItem::Kind::Label && item.text == title && item.colour == kLabelColour;
        QVERIFY(titled);
    }

    void circleOnThePicture()
    {
        ScientificCalculatorWindow& w = openCalculator();
        // Width 2 is chosen before the circle. The circle itself is drawn at width 1, and the menu
        // mark stays on the second entry.
        w.mnuModeTrait[1]->trigger();
        w.mnuShape[3]->trigger();
        QCOMPARE(w.ReadOut->text(), QStringLiteral("x0 =?"));
        enter(w, "x0 =2");
        enter(w, "y0 =-1");
        enter(w, "r =10");
        QCOMPARE(w.ReadOut->text(), QStringLiteral("(x-2)^2+(y+1)^2=10^2"));
        // Centre (2, -1) and radius 10 put (2, 9) at the top and (-8, -1) at the left. (7, -1),
        // halfway along the radius towards (12, -1), is blue. The centre is yellow. (2, 4), inside
        // the circle, is not red.
        QVERIFY(colourNear(w, QPointF(2, 9), QColor(255, 0, 0)));
        QVERIFY(colourNear(w, QPointF(-8, -1), QColor(255, 0, 0)));
        QVERIFY(colourNear(w, QPointF(7, -1), QColor(0, 0, 255)));   // the radius
        QVERIFY(colourNear(w, QPointF(2, -1), QColor(255, 255, 0))); // the centre
        QVERIFY(!colourNear(w, QPointF(2, 4), QColor(255, 0, 0)));
        // A unit is as long across as up: the circle is round on the screen.
        const QTransform t = platform::UserScale(w.screenDrawing().topLeft, w.screenDrawing().bottomRight,
                                                 QRectF(QPointF(0, 0), QSizeF(w.picGraph->image().size())));
        // Ten units across and ten units up are measured in pixels and must agree within half a
        // pixel, so the picture's scale is the same on both axes.
        const double across = QLineF(t.map(QPointF(2, -1)), t.map(QPointF(12, -1))).length();
        const double up = QLineF(t.map(QPointF(2, -1)), t.map(QPointF(2, 9))).length();
        QVERIFY(qAbs(across - up) < 0.5);
        // The title is inside the picture.
        for (const DisplayItem& item : w.screenDrawing().items)
            if (item.kind == DisplayItem::Kind::Label && item.text.startsWith(QLatin1String("(x-2)")))
                QVERIFY(t.map(item.points[0]).y() >= -0.5);
        // The width goes back to 1; the menu keeps its mark.
        QCOMPARE(w.GraphLineWidth, 1);
        QCOMPARE(checkedIndex(w.mnuModeTrait), 1);
    }

    void ellipseWithoutWidthIsRefused()
    {
        ScientificCalculatorWindow& w = openCalculator();
        // The expected box is scripted before the entry. allShown then checks that it really
        // appeared, which is the only sign that the drawing was refused.
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Il est impossible de tracer le graphique avec ses "
                                                         "paramètres.\rErreur n°. 11\rDescription: Division par zéro"));
        w.mnuShape[4]->trigger();
        for (const char* typed : {"x0 =0", "y0 =0", "a =0", "b =3"})
            enter(w, typed);
        QVERIFY(boxes.allShown());
        QVERIFY(!w.AniPushButton1->isEnabled());
        // With b = 3 and centre (0, 0), (0, 3) would be on the ellipse if any of it had been
        // drawn.
        QVERIFY(!colourNear(w, QPointF(0, 3), QColor(255, 0, 0)));
        QVERIFY(!QApplication::overrideCursor()); // no hourglass left behind
    }

    void parabolaGrowsInNormalMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Normal") << 0;
        QTest::newRow("Accéléré") << 1;
    }
    void parabolaGrowsInNormalMode()
    {
        QFETCH(int, mode);
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuMode[size_t(mode)]->trigger();
        w.mnuShape[1]->trigger();
        // Dots already in the drawing (the axes) are counted first, so points() counts only the
        // curve's dots.
        const qsizetype axes = w.screenDrawing().dotCount();
        // With a = 0 the parabola is the horizontal line y = 5, which spans the whole window.
        enter(w, "a =0");
        enter(w, "x0 =0");
        enter(w, "y0 =5");
        QCOMPARE(w.ReadOut->text(), QStringLiteral("y=0(x-0)^2+5"));
        // A row of 5001 points (or 5000 when the rounding drops the last one).
        auto points = [&] { return w.screenDrawing().dotCount() - axes; };
        // In "Normal" the drawing is still going on right after the last value, with fewer than
        // 5000 dots so far, and QTRY_VERIFY waits until it ends. In "Accéléré" it is complete at
        // once.
        if (mode == 0) {
            QVERIFY(w.drawingInProgress());
            QVERIFY(points() < 5000);
            QTRY_VERIFY(!w.drawingInProgress());
        } else {
            QVERIFY(!w.drawingInProgress());
        }
        QVERIFY(points() >= 5000 && points() <= 5001);
        QVERIFY(colourNear(w, QPointF(-20, 5), QColor(255, 0, 0)));
        QVERIFY(colourNear(w, QPointF(20, 5), QColor(255, 0, 0)));
    }

    void revealEndsAsTheWholeDrawing_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QStringList>("typed");
        // Only for dotted curves is the drawing expected to still be running right after the entry
        // in "Normal".
        QTest::addColumn<bool>("dots");   // drawn dot by dot: it grows in "Normal"
        QTest::newRow("parabola") << 1 << QStringList{"a =0,1", "x0 =1", "y0 =-3"} << true;
        QTest::newRow("hyperbola, two branches") << 6 << QStringList{"y0 =0", "x0 =0", "a =3", "b =2"} << true;
        QTest::newRow("rational, strokes and asymptotes") << 10 << QStringList{"a =1", "b =2", "c =1", "d =-1"}
                                                          << false;
        QTest::newRow("typed function") << 24 << QStringList{"y =x^2/(x-1)"} << false;
    }
    void revealEndsAsTheWholeDrawing()
    {
        // Shown part by part in "Normal" or at once in "Accéléré", a curve ends
        // as the same picture and the same drawing, each run of dots one item.
        QFETCH(int, shape);
        QFETCH(QStringList, typed);
        QFETCH(bool, dots);
        ScientificCalculatorWindow& w = openCalculator();
        QImage pictures[2];
        std::vector<DisplayItem> drawings[2];
        // The same window runs the curve in "Normal" and then in "Accéléré". Choosing the curve
        // again before the second run starts a new drawing.
        for (int mode : {0, 1}) {
            w.mnuMode[size_t(mode)]->trigger();
            w.mnuShape[size_t(shape)]->trigger();
            for (const QString& value : typed)
                enter(w, value);
            if (dots)
                QCOMPARE(w.drawingInProgress(), mode == 0);
            QTRY_VERIFY(!w.drawingInProgress());
            pictures[mode] = w.picGraph->image();
            drawings[mode] = w.screenDrawing().items;
        }
        // The pixels and the lists of drawn items must match exactly, so revealing a curve in
        // parts changes only the pace and not the result.
        QVERIFY(pictures[0] == pictures[1]);
        QVERIFY(drawings[0] == drawings[1]);
        // A dotted curve must appear as exactly one Point item of the curve colour, however many
        // steps revealed it, and with more than 3000 dots.
        if (dots) {
            int runs = 0;
            for (const DisplayItem& item : drawings[0])
                runs += item.colour == kCurveColour && item.kind == DisplayItem::Kind::Point;
            QCOMPARE(runs, 1);
            QVERIFY(w.screenDrawing().dotCount() > 3000);
        }
    }

    void newCurveCancelsTheDrawing()
    {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[1]->trigger();
        enter(w, "a =0");
        enter(w, "x0 =0");
        enter(w, "y0 =5");
        QVERIFY(w.drawingInProgress());
        // Choosing another curve while a parabola is still being revealed must stop that drawing
        // at once.
        w.mnuShape[0]->trigger();
        QVERIFY(!w.drawingInProgress());
        // The drawing went on at each turn of the event loop: after a few
        // turns (a timer of no interval fired five times) nothing more shows.
        calvorin::test::waitForEventLoopTurns(5);
        QVERIFY(!colourNear(w, QPointF(20, 5), QColor(255, 0, 0)));
        for (const DisplayItem& item : w.screenDrawing().items)
            QVERIFY(item.colour != kCurveColour);
    }

    void showHideTwiceRestores()
    {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShowHideGraph->trigger();
        QVERIFY(w.picGraph->isVisible());
        QVERIFY(w.Toolbar1Buttons[14]->isChecked());
        w.mnuShowHideGraph->trigger();
        QVERIFY(!w.picGraph->isVisible());
        QVERIFY(!w.Toolbar1Buttons[14]->isChecked());
    }

    void curveUsesTheScaleOfItsAxes()
    {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[0]->trigger();
        enter(w, "a =0");
        // Units changed in the middle of an entry must not alter the curve being entered. The line
        // y = 3 still spans -25 to 25, the 50-unit window.
        w.mnuNbreUnites[0]->trigger(); // 10 units from the next drawing on
        enter(w, "b =1");
        enter(w, "c =3");
        const DisplayItem& line = w.screenDrawing().items.back();
        QCOMPARE(line.colour, kCurveColour);
        QCOMPARE(line.points[0], QPointF(-25, 3));
        QCOMPARE(line.points[1], QPointF(25, 3));
        // The next curve chosen gets axes of 10 units.
        w.mnuShape[0]->trigger();
        QCOMPARE(w.screenPlotWindow().axisUnits, 10);
        QCOMPARE(w.screenPlotWindow().xMax, 5.0f);
    }

    void typedFunctionOnThePicture()
    {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[24]->trigger();
        QCOMPARE(w.ReadOut->text(), QStringLiteral("y =?"));
        // The value is typed with spaces around "=". The caption shows it as "y=x^2/4" and the
        // label as "x^2/4" alone.
        enter(w, "y = x^2/4");
        QTRY_VERIFY(!w.drawingInProgress());
        QCOMPARE(w.Caption(), QStringLiteral("Calculatrice [y=x^2/4]"));
        QVERIFY(!w.AniPushButton1->isEnabled());
        QVERIFY(w.picGraph->isVisible());
        // On y = x²/4: x = 4 gives 16/4 = 4 and x = -6 gives 36/4 = 9. (4, 10) is off the curve.
        QVERIFY(colourNear(w, QPointF(4, 4), QColor(255, 0, 0)));
        QVERIFY(colourNear(w, QPointF(-6, 9), QColor(255, 0, 0)));
        QVERIFY(!colourNear(w, QPointF(4, 10), QColor(255, 0, 0)));
        bool captioned = false;
        for (const DisplayItem& item : w.screenDrawing().items)
            captioned |= item.kind == DisplayItem::Kind::Label && item.text == QLatin1String("x^2/4");
        QVERIFY(captioned);
    }

    void refusedValuesKeepTheStep()
    {
        ScientificCalculatorWindow& w = openCalculator();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Entrez la valeur du paramètre à l'endroit de ?.\rFaites attention à la virgule."));
        boxes.expect(MsgBox::OKOnly, QStringLiteral("a et b ne peuvent pas être nuls en même temps."));
        w.mnuShape[0]->trigger();
        // Accepting the untouched "?" brings up the exclamation box and leaves the prompt as it
        // was.
        QTest::mouseClick(w.AniPushButton1, Qt::LeftButton); // "a =?" untouched
        QCOMPARE(w.ReadOut->text(), QStringLiteral("a =?"));
        // a = 0 and b = 0 together are refused with the OKOnly box. The text stays "b =0", and the
        // list keeps only the template and "a = 0".
        enter(w, "a =0");
        enter(w, "b =0");
        QVERIFY(boxes.allShown());
        QCOMPARE(w.ReadOut->text(), QStringLiteral("b =0"));
        QCOMPARE(w.lstData->count(), 2);
        // The refused step is repeated with a valid value. It then lands as the list's third line,
        // and the prompt moves on to c.
        enter(w, "b =4");
        QCOMPARE(w.ReadOut->text(), QStringLiteral("c =?"));
        QCOMPARE(w.lstData->item(2)->text(), QStringLiteral("b = 4"));
    }

    // In the typed function each number takes its own decimal separator; a
    // parameter's value takes one in all.
    void separatorPerNumberInTheTypedFunction_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // '.' and ',' are both shown as ','. In the typed function each new number may take one
        // separator. A second separator inside the same number is dropped with a beep ("1.5.2"
        // becomes "1,52"), and so is a second separator in a parameter's value.
        QTest::newRow("two decimals") << 24 << "0.5*x+1.5" << "y =0,5*x+1,5" << 0;
        QTest::newRow("commas typed") << 24 << "0,5*x+1,5" << "y =0,5*x+1,5" << 0;
        QTest::newRow("second in one number") << 24 << "1.5.2*x" << "y =1,52*x" << 1;
        QTest::newRow("parameter") << 0 << "1.5.2" << "a =1,52" << 1;
    }
    void separatorPerNumberInTheTypedFunction()
    {
        QFETCH(int, curve);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        // The dialog script exists before the window opens, so it counts every beep from the key
        // clicks.
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[size_t(curve)]->trigger();
        QTest::keyClicks(w.ReadOut, keys);
        QCOMPARE(w.ReadOut->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
    }

    void typedFunctionWithTwoDecimalsIsDrawn()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[24]->trigger();
        QTest::keyClicks(w.ReadOut, "0.5*x+1.5");
        QTest::keyClick(w.ReadOut, Qt::Key_Return);
        QTRY_VERIFY(!w.drawingInProgress());
        QCOMPARE(w.Caption(), QStringLiteral("Calculatrice [y=0,5*x+1,5]"));
        // y = 0,5x + 1,5, not 0,5x + 15.
        QVERIFY(colourNear(w, QPointF(2, 2.5), QColor(255, 0, 0)));
        QVERIFY(colourNear(w, QPointF(-3, 0), QColor(255, 0, 0)));
        QVERIFY(!colourNear(w, QPointF(2, 16), QColor(255, 0, 0)));
        QCOMPARE(boxes.beeps(), 0);
    }

    // While the display asks for a parameter the keypad enters it as the
    // keyboard does: a digit takes the place of the "?", and the keys that
    // follow go behind it.
    void keypadEntersAParameterAsTheKeyboard_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<QString>("clicked");
        // A row with an empty keyboard column is checked with the keypad only. "\b" in the column
        // stands for one Backspace key.
        QTest::addColumn<QString>("typed");  // the same on the keyboard; "" when it has no such key
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("a digit over the ?") << 7 << "1" << "1" << "a =1" << 0;
        QTest::newRow("digits follow") << 7 << "1 2 0" << "120" << "a =120" << 0;
        QTest::newRow("decimal comma") << 7 << "1 , 5" << "1,5" << "a =1,5" << 0;
        QTest::newRow("comma first") << 7 << ", 5" << ",5" << "a =,5" << 0;
        QTest::newRow("second comma beeps") << 7 << "1 , 5 , 2" << "1,5,2" << "a =1,52" << 1;
        QTest::newRow("minus sign") << 7 << "- 4" << "-4" << "a =-4" << 0;
        // Backspace after "1 2" removes the 2 and leaves "a =1".
        QTest::newRow("backspace takes back a digit") << 7 << "1 2 <-" << QString("12\b") << "a =1" << 0;
        QTest::newRow("sign key before the digits") << 7 << "+/- 4" << "" << "a =-4" << 0;
        QTest::newRow("sign key after the digits") << 7 << "4 , 5 +/-" << "" << "a =-4,5" << 0;
        QTest::newRow("sign key twice") << 7 << "4 +/- +/-" << "" << "a =4" << 0;
        QTest::newRow("CE takes the value back to ?") << 7 << "1 2 CE 7" << "" << "a =7" << 0;
        QTest::newRow("two-letter name") << 3 << "3" << "3" << "x0 =3" << 0;
        // The keypad's "x" and "÷" captions are entered as '*' and '/', matching what the keyboard
        // types.
        QTest::newRow("typed function operators") << 24 << "2 x 3 ^ 2 - 1 ÷ 4 + 5"
                                                  << "2*3^2-1/4+5" << "y =2*3^2-1/4+5" << 0;
    }
    void keypadEntersAParameterAsTheKeyboard()
    {
        QFETCH(int, curve);
        QFETCH(QString, clicked);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[size_t(curve)]->trigger();
        clickKeys(w, clicked);
        QCOMPARE(w.ReadOut->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
        QCOMPARE(w.engine().LastKeyKind, QStringLiteral("GRAPH"));
        // Keys only edit the display. Nothing is accepted, so the entry is still on its first
        // step.
        QCOMPARE(w.curveEntry().EntryStep, 0);   // nothing was pressed yet
        if (typed.isEmpty())
            return;
        // The keyboard, from the same prompt, shows the same.
        w.mnuShape[size_t(curve)]->trigger();
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(w.ReadOut, Qt::Key_Backspace);
            else
                QTest::keyClicks(w.ReadOut, QString(c));
        }
        QCOMPARE(w.ReadOut->text(), shown);
        QCOMPARE(boxes.beeps(), 2 * beeps);
    }

    // Graph > "Fonction polynomiale 1" entered with the mouse alone: the
    // keypad's digits and sign, "Graphe" and the keypad's "=" (as Enter).
    void keypadEntryDrawsTheCurve()
    {
        ScriptedDialogs boxes;   // no "Entrez la valeur du paramètre" box
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[7]->trigger();
        QCOMPARE(w.ReadOut->text(), QStringLiteral("a =?"));
        clickKeys(w, "1");
        QCOMPARE(w.ReadOut->text(), QStringLiteral("a =1"));
        QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
        QCOMPARE(w.ReadOut->text(), QStringLiteral("b =?"));
        QCOMPARE(w.lstData->item(w.lstData->count() - 1)->text(), QStringLiteral("a = 1"));
        // The keypad's "=" accepts the value as Enter does, moving from b to c without the Graphe
        // button.
        clickKeys(w, "0 =");
        QCOMPARE(w.ReadOut->text(), QStringLiteral("c =?"));
        QCOMPARE(w.lstData->item(w.lstData->count() - 1)->text(), QStringLiteral("b = 0"));
        clickKeys(w, "- 4");
        QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
        QTRY_VERIFY(!w.drawingInProgress());
        QVERIFY(boxes.allShown());
        QVERIFY(!w.AniPushButton1->isEnabled());
        QVERIFY(w.picGraph->isVisible());
        QCOMPARE(w.engine().LastKeyKind, QStringLiteral("NUMS"));
        QCOMPARE(w.lstData->item(w.lstData->count() - 1)->text(), QStringLiteral("c = -4"));
        // y = x² − 4: through (0, −4) and (2, 0), not through (0, 4).
        QVERIFY(colourNear(w, QPointF(0, -4), QColor(255, 0, 0)));
        QVERIFY(colourNear(w, QPointF(2, 0), QColor(255, 0, 0)));
        QVERIFY(colourNear(w, QPointF(-3, 5), QColor(255, 0, 0)));
        QVERIFY(!colourNear(w, QPointF(0, 4), QColor(255, 0, 0)));
    }

    void enterPressesTheKeyWithLocaleSeparator()
    {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[0]->trigger();
        QTest::keyClicks(w.ReadOut, "2.5");
        QTest::keyClick(w.ReadOut, Qt::Key_Return);
        // Item 0 is the template, so the first accepted value is item 1, shown with the locale's
        // comma.
        QCOMPARE(w.lstData->item(1)->text(), QStringLiteral("a = 2,5"));
        QCOMPARE(w.ReadOut->text(), QStringLiteral("b =?"));
    }
    // The statistics keys never take a curve's template or its values for
    // statistics values: choosing any curve ends the sub-mode; switched on
    // again in the middle of the curve's entry, the sub-mode ends the entry,
    // and its list holds the values added, which the keys compute.
    void statisticsKeysAfterEachCurve_data()
    {
        QTest::addColumn<int>("curve");
        // Every curve entry except the separator at 23.
        for (int curve = 0; curve <= 24; ++curve)
            if (curve != 23)
                QTest::addRow("curve %d", curve) << curve;
    }
    void statisticsKeysAfterEachCurve()
    {
        QFETCH(int, curve);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        // Makes the calculator's window the active one before keyboard clicks are sent to it.
        QApplication::setActiveWindow(w.frame()->window());
        const std::vector<QPushButton*> statisticKeys{w.cmdSum, w.cmdSumSquare, w.cmdSumCub, w.cmdAvg,
                                                      w.cmdVar, w.cmdEcart, w.cmdMax, w.cmdMIN,
                                                      w.cmdData, w.AniPushButton2};
        auto addValues = [&w] {
            for (const char* value : {"4", "8"}) {
                clickKeys(w, QString::fromLatin1(value));
                QTest::mouseClick(w.cmdData, Qt::LeftButton);
            }
        };
        // cmdStat turns the statistics sub-mode on, and the values 4 and 8 are added with cmdData,
        // giving n=2.
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        addValues();
        QCOMPARE(w.lbln->text(), QStringLiteral("n=2"));

        w.mnuShape[size_t(curve)]->trigger();
        QCOMPARE(w.cmdStat->text(), QStringLiteral("&NStat"));
        QVERIFY(!w.engine().StatisticsMode);
        for (QPushButton* key : statisticKeys)
            QVERIFY2(!key->isEnabled(), qPrintable(key->objectName()));
        QCOMPARE(w.Caption(), QStringLiteral("Calculatrice [mode scientifique et graphique]"));
        // The print menu is the graph mode's: the graph, no histogram.
        QVERIFY(w.mnuPrint[0]->isVisible());
        QVERIFY(!w.mnuPrint[1]->isVisible());
        QVERIFY(!w.mnuPrint[2]->isVisible());
        QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
        // The template is the only line, except for the typed function, which writes none.
        QCOMPARE(w.lstData->count(), curve == 24 ? 0 : 1); // the template alone
        // The first value goes in and the entry goes on (or the function is drawn).
        QTest::keyClicks(w.ReadOut, QStringLiteral("2"));
        QTest::keyClick(w.ReadOut, Qt::Key_Return);
        QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));

        // Switching statistics back on in the middle of the curve's entry clears the list,
        // disables the Graphe button and drops the GRAPH key kind.
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        QCOMPARE(w.Caption(), QStringLiteral("Calculatrice [mode scientifique et statistique]"));
        QCOMPARE(w.lstData->count(), 0);
        QVERIFY(!w.AniPushButton1->isEnabled());
        QVERIFY(w.engine().LastKeyKind != QLatin1String("GRAPH"));
        addValues();
        QCOMPARE(w.lstData->count(), 2);
        QCOMPARE(w.lstData->item(0)->text(), QStringLiteral(" 4"));
        QCOMPARE(w.lstData->item(1)->text(), QStringLiteral(" 8"));
        QCOMPARE(w.lbln->text(), QStringLiteral("n=2"));
        // For 4 and 8: sum 12, sum of squares 16 + 64 = 80, mean 6, maximum 8 and minimum 4. The
        // variance shown is 8, that is ((4-6)² + (8-6)²) divided by n - 1 = 1.
        const std::pair<QPushButton*, QString> results[] = {
            {w.cmdSum, "12"}, {w.cmdSumSquare, "80"}, {w.cmdAvg, "6"}, {w.cmdVar, "8"}, {w.cmdMax, "8"},
            {w.cmdMIN, "4"}};
        for (const auto& [key, result] : results) {
            QTest::mouseClick(key, Qt::LeftButton);
            QCOMPARE(w.ReadOut->text(), result);
        }
        // Keys typed on the keyboard make numbers again, not a parameter.
        QTest::keyClicks(w.ReadOut, QStringLiteral("3"));
        QTest::mouseClick(w.cmdData, Qt::LeftButton);
        QCOMPARE(w.lstData->item(2)->text(), QStringLiteral(" 3"));
    }

    // A signed number pasted over the prompt's "?" is the parameter, its
    // sign its own, by the menu's "Co&ller" and by Ctrl+V.
    void pastedSignedNumberIsTheParameter_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("line");
        // The Unicode minus sign U+2212 is entered as a hyphen, a decimal point as a comma, and
        // the no-break space U+00A0 between digit groups is dropped, so "−1 250" becomes "-1250".
        QTest::newRow("a, minus sign, Coller") << 0 << false << QStringLiteral("\u22123") << "a =-3" << "a = -3";
        QTest::newRow("a, hyphen, Ctrl+V") << 0 << true << "-3" << "a =-3" << "a = -3";
        QTest::newRow("x0, decimal point") << 3 << false << "-1.5" << "x0 =-1,5" << "x0 = -1,5";
        QTest::newRow("y0, digit groups") << 6 << true << QStringLiteral("\u22121\u00A0250") << "y0 =-1250"
                                          << "y0 = -1250";
    }
    void pastedSignedNumberIsTheParameter()
    {
        QFETCH(int, curve);
        QFETCH(bool, byKeys);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, line);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        // Makes the calculator's window active so that Ctrl+V and the Edit menu entry reach the
        // display.
        QApplication::setActiveWindow(w.frame()->window());
        w.mnuShape[size_t(curve)]->trigger();
        QApplication::clipboard()->setText(pasted);
        if (byKeys)
            QTest::keyClick(w.ReadOut, Qt::Key_V, Qt::ControlModifier);
        else
            w.mnuEdit[2]->trigger();
        QCOMPARE(w.ReadOut->text(), shown);
        // Accepting the pasted value writes it to the list as the last line, with a space on each
        // side of "=".
        QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
        QCOMPARE(w.lstData->item(w.lstData->count() - 1)->text(), line);
        QCOMPARE(boxes.beeps(), 0);
    }
};

CALVORIN_TEST_MAIN(tst_CurvePlotterWindow)
#include "tst_curve_plotter_window.moc"
