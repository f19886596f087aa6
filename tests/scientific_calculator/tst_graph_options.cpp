// The graph options dialog opened modally over the graph window: the plot's
// settings read into the dialog and the option variables, each edit enabling
// "Appliquer", "Appliquer" and "OK" sending all settings to the data element
// and the whole graph, the width box and its slider, and "Fermer".
#include "support/harness.h"

#include "core/shared_state.h"
#include "platform/color_picker.h"
#include "platform/graph_widget.h"
#include "scientific_calculator/graph_options_window.h"
#include "scientific_calculator/graph_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace {

// The colour number the axes get; by rgb below it is rgb(255, 0, 0), red only, so later checks on
// the axes compare against this constant.
constexpr qint32 kRedColourNumber = 255;

// Packs three channels into the single colour number the graph and option variables use, red in
// the lowest byte: rgb(1, 2, 3) is 1 + 2*256 + 3*65536 = 197121. Channels are not clamped, so a
// value above 255 would spill into the next channel.
qint32 rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

// The graph window shown with a plot as the graph window leaves it: the two
// red axes, then the data element, which is the current one.
GraphWidget& shownPlot()
{
    // The window is shown before the plot is built because the dialog reads and writes the plot
    // only while the graph window is visible, as the hidden-window test at the end checks.
    GraphWindow& window = GraphWindow::instance();
    window.Show();
    GraphWidget& graph = *window.Graph;
    // Clearing first keeps elements from an earlier test out of the count, so the three AddElement
    // calls leave exactly elements 0, 1 and 2.
    graph.ClearGraph();
    for (int i = 0; i < 3; ++i)
        graph.AddElement();
    // Element 0 is the vertical axis from (0, -4) to (0, 4) with width 1, element 1 the horizontal
    // axis from (-2, 0) to (2, 0) with width 2; each PlotXY's last argument matches the element
    // selected just before it.
    graph.setElement(0);
    graph.setElementWidth(1);
    graph.setElementLineColor(kRedColourNumber);
    graph.PlotXY(0, -4, 0);
    graph.PlotXY(0, 4, 0);
    graph.setElement(1);
    graph.setElementWidth(2);
    graph.setElementLineColor(kRedColourNumber);
    graph.PlotXY(-2, 0, 1);
    graph.PlotXY(2, 0, 1);
    // Element 2 gets three points, (-2, 4), (0, 0) and (2, 4), and no width or colour of its own;
    // being selected last, it is the current element when the dialog opens, and its width is the
    // one the slider tests treat as 0 on a first plot.
    graph.setElement(2);
    graph.PlotXY(-2, 4, 2);
    graph.PlotXY(0, 0, 2);
    graph.PlotXY(2, 4, 2);
    // These three texts are what the opening test expects the title boxes to show.
    graph.setXLabel(QStringLiteral("X"));
    graph.setYLabel(QStringLiteral("Y"));
    graph.setCaption(QStringLiteral("x^2"));
    return graph;
}

// Opens the dialog modally and lets `script` drive it; true when the script ran.
bool runOptions(const std::function<void(GraphOptionsWindow&)>& script)
{
    // ModalScript hands the open form to the lambda, cast to the options dialog; every script in
    // this file ends by closing the dialog. The count check is false if the script never ran or
    // ran more than once.
    ModalScript modal([&](FormBase& form) { script(static_cast<GraphOptionsWindow&>(form)); });
    GraphOptionsWindow::instance().Show(FormBase::vbModal);
    return modal.count() == 1;
}

// The option variable a control edits, as the control shows it.
QVariant variableOf(const QString& control)
{
    if (control == QLatin1String("xTitle")) return SharedState::GraphXTitle;
    if (control == QLatin1String("yTitle")) return SharedState::GraphYTitle;
    if (control == QLatin1String("GraphCaption")) return SharedState::GraphTitle;
    if (control == QLatin1String("ColorPickerTitles")) return SharedState::GraphTitlesColor;
    if (control == QLatin1String("ColorPickerBackground")) return SharedState::GraphBackColor;
    if (control == QLatin1String("ColorPickerLines")) return SharedState::GraphLinesColor;
    if (control == QLatin1String("ColorPickerDOTS")) return SharedState::GraphDotsColor;
    if (control == QLatin1String("ColorPickerGrid")) return SharedState::GraphGridColor;
    if (control == QLatin1String("ColorPickerFrame")) return SharedState::GraphFrameColor;
    if (control == QLatin1String("cboLineType")) return SharedState::GraphLineType;
    if (control == QLatin1String("cboDotsType")) return SharedState::GraphDotsType;
    if (control == QLatin1String("cboGraphStyle")) return SharedState::GraphStyle;
    // The cast makes the QVariant an int, the same type QSlider::value gives in shownBy, so the
    // two compare equal.
    if (control == QLatin1String("Slider1")) return int(SharedState::GraphLineWidth);
    if (control == QLatin1String("chkIsSolide")) return SharedState::GraphIsSolid;
    if (control == QLatin1String("chkGridVisible")) return SharedState::GraphGridVisible;
    return {};
}

// What the control shows, in its variable's terms.
QVariant shownBy(QWidget& dialog, const QString& name)
{
    QWidget* w = control<QWidget>(dialog, name);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    // Colour pickers are turned into the same packed number the variables hold, so a picker
    // showing QColor(1, 2, 3) yields 197121 and can be compared with the variable directly.
    if (auto* picker = qobject_cast<ColorPicker*>(w)) {
        const QColor c = picker->Color();
        return rgb(c.red(), c.green(), c.blue());
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentIndex();
    if (auto* slider = qobject_cast<QSlider*>(w)) return slider->value();
    if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked();
    // Any other kind of widget gives an invalid QVariant.
    return {};
}

// Pictures of the dialog and of the screen with the dialog over the graph window.
void saveShots(GraphOptionsWindow& dialog)
{
    GraphWindow& window = GraphWindow::instance();
    // The top-level window holding the graph frame is shown as well as the graph window itself, so
    // the screen picture has the dialog sitting over it.
    window.frame()->window()->show();
    window.Show();
    dialog.raise();
    dialog.activateWindow();
    // The pictures are taken once both windows are on the screen and the dialog is in front.
    QTest::qWaitForWindowExposed(window.frame()->window());
    QTest::qWaitForWindowActive(&dialog);
    // Both files go into the folder named by CALVORIN_SHOTS; saveShots is only called when that
    // variable is set.
    const QString folder = qEnvironmentVariable("CALVORIN_SHOTS");
    dialog.grab().save(folder + QStringLiteral("/graph_options.png"));
    // grabWindow(0) takes the whole primary screen; with no primary screen the screen picture is
    // skipped.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(folder + QStringLiteral("/graph_options_screen.png"));
}

} // namespace

class tst_GraphOptions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init before each test function, so every test starts from freshProgram's
        // state rather than from the option variables an earlier test left behind.
        calvorin::test::freshProgram();
    }

    void opensWithThePlotsSettingsAndApplyGreyed()
    {
        // Every setting gets a distinct value so each control's reading can be told apart; the
        // element setters act on element 2, the current one after shownPlot.
        GraphWidget& graph = shownPlot();
        graph.setLabelColor(rgb(1, 2, 3));
        graph.setPlotAreaColor(rgb(250, 250, 200));
        graph.setElementLineColor(rgb(0, 0, 200));
        graph.setElementPointColor(rgb(0, 150, 0));
        graph.setGridColor(rgb(90, 90, 90));
        graph.setFrameColor(rgb(10, 20, 30));
        graph.setElementLinetype(4);
        graph.setElementPointSymbol(7);
        graph.setElementWidth(4);
        graph.setElementSolidPoint(true);
        graph.setFrameStyle(2);
        graph.setShowGrid(true);
        QMap<QString, QVariant> shown;
        bool applyGreyed = false;
        QString caption;
        QString widthText;
        // The script only records what the dialog shows; the comparisons run after runOptions
        // returns, once the modal dialog is closed.
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            caption = d.Caption();
            for (const QString& name :
                 {"xTitle", "yTitle", "GraphCaption", "ColorPickerTitles", "ColorPickerBackground",
                  "ColorPickerLines", "ColorPickerDOTS", "ColorPickerGrid", "ColorPickerFrame", "cboLineType",
                  "cboDotsType", "cboGraphStyle", "Slider1", "chkIsSolide", "chkGridVisible"})
                shown[name] = shownBy(d, name);
            widthText = d.txtLineWidth->text();
            applyGreyed = !d.cmdApply->isEnabled();
            if (!qEnvironmentVariableIsEmpty("CALVORIN_SHOTS"))
                saveShots(d);
            // Closing with "Fermer" must unload the form, which the isLoaded check after the run
            // confirms.
            QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        }));
        QCOMPARE(caption, QStringLiteral("Options du graphe"));
        QVERIFY(applyGreyed);
        QVERIFY(!GraphOptionsWindow::isLoaded());
        QCOMPARE(shown["xTitle"], QVariant(QStringLiteral("X")));
        QCOMPARE(shown["yTitle"], QVariant(QStringLiteral("Y")));
        QCOMPARE(shown["GraphCaption"], QVariant(QStringLiteral("x^2")));
        QCOMPARE(shown["ColorPickerTitles"], QVariant(rgb(1, 2, 3)));
        QCOMPARE(shown["ColorPickerBackground"], QVariant(rgb(250, 250, 200)));
        QCOMPARE(shown["ColorPickerLines"], QVariant(rgb(0, 0, 200)));
        QCOMPARE(shown["ColorPickerDOTS"], QVariant(rgb(0, 150, 0)));
        QCOMPARE(shown["ColorPickerGrid"], QVariant(rgb(90, 90, 90)));
        QCOMPARE(shown["ColorPickerFrame"], QVariant(rgb(10, 20, 30)));
        QCOMPARE(shown["cboLineType"], QVariant(4));
        QCOMPARE(shown["cboDotsType"], QVariant(7));
        QCOMPARE(shown["cboGraphStyle"], QVariant(2));
        QCOMPARE(shown["Slider1"], QVariant(4));
        QCOMPARE(widthText, QStringLiteral("4"));
        QCOMPARE(shown["chkIsSolide"], QVariant(true));
        QCOMPARE(shown["chkGridVisible"], QVariant(true));
        // Every variable holds what its control showed.
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            QCOMPARE(variableOf(it.key()), it.value());
    }

    void listsHoldTheirItemsInOrder()
    {
        shownPlot();
        QStringList lines, dots, styles;
        QString solid, grid;
        // Here the dialog is closed by calling cmdClose_Click directly instead of clicking the
        // button.
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            for (int i = 0; i < d.cboLineType->count(); ++i) lines << d.cboLineType->itemText(i);
            for (int i = 0; i < d.cboDotsType->count(); ++i) dots << d.cboDotsType->itemText(i);
            for (int i = 0; i < d.cboGraphStyle->count(); ++i) styles << d.cboGraphStyle->itemText(i);
            solid = d.chkIsSolide->text();
            grid = d.chkGridVisible->text();
            QCOMPARE(d.Slider1->minimum(), 1);
            QCOMPARE(d.Slider1->maximum(), 5);
            d.cmdClose_Click();
        }));
        // These orders fix the index meanings used elsewhere: line type 9 is "En piques", point
        // type 8 "Triangles vers la droite", point type 2 "Rectangles" and style 0 "Plat".
        QCOMPARE(lines, QStringList({"Solide", "En pointillé", "En points", "En point-pointillé",
                                     "En pointillé-point-point", "Aucun", "En escalier XY", "En escalier YX",
                                     "En bars", "En piques"}));
        QCOMPARE(dots, QStringList({"Aucun", "Ronds", "Rectangles", "Losanges", "Astérisques", "Triangles vers le bas",
                                    "Triangles vers le haut", "Triangles vers la gauche",
                                    "Triangles vers la droite"}));
        QCOMPARE(styles, QStringList({"Plat", "2D", "3D"}));
        QCOMPARE(solid, QStringLiteral("Points pleins ? :"));
        QCOMPARE(grid, QStringLiteral("Grille visible ? :"));
    }

    void keepsItsDesignedSizeWithEveryCaptionWhole()
    {
        shownPlot();
        QSize size;
        QStringList cut;
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            size = d.size();
            for (QLabel* label : d.findChildren<QLabel*>()) {
                // A label counts as cut when its text is wider in its own font than the label's
                // contents rectangle.
                if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                    cut << label->text();
            }
            for (QComboBox* list : d.findChildren<QComboBox*>()) {
                for (int i = 0; i < list->count(); ++i) {
                    // room left for the arrow
                    if (list->fontMetrics().horizontalAdvance(list->itemText(i)) + 24 > list->width())
                        cut << list->itemText(i);
                }
            }
            d.cmdClose->click();
        }));
        // The expected size works out to 259 by 455 pixels; the failure message lists every cut
        // caption joined with " / ".
        QCOMPARE(size, QSize(3885 / 15, 6825 / 15));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" / "))));
    }

    void sliderStartsAtThePlotsWidth_data()
    {
        // Each row gives the plot's width before opening, then the slider position, the width box
        // text and the line width variable expected once the dialog is up.
        QTest::addColumn<int>("plotWidth");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("variable");
        // A first plot of a run has width 0: the slider moves to 1, which sets the width.
        QTest::newRow("width 0 of a first plot") << 0 << 1 << "1" << 1;
        QTest::newRow("width 4") << 4 << 4 << "4" << 4;
        QTest::newRow("width 5") << 5 << 5 << "5" << 5;
        // The slider already shows 2: nothing moves, the variable is left as it was.
        QTest::newRow("width 2, where the slider stands") << 2 << 2 << "2" << 0;
        // 7 lies above the slider's maximum of 5, so, as with width 2, the slider stays at 2 and
        // the variable stays 0.
        QTest::newRow("width 7, beyond the slider") << 7 << 2 << "2" << 0;
    }
    void sliderStartsAtThePlotsWidth()
    {
        QFETCH(int, plotWidth);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(int, variable);
        GraphWidget& graph = shownPlot();
        graph.setElementWidth(plotWidth);
        int shownPosition = 0;
        QString shownText;
        bool applyGreyed = false;
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            shownPosition = d.Slider1->value();
            shownText = d.txtLineWidth->text();
            applyGreyed = !d.cmdApply->isEnabled();
            d.cmdClose->click();
        }));
        QCOMPARE(shownPosition, position);
        QCOMPARE(shownText, text);
        QCOMPARE(int(SharedState::GraphLineWidth), variable);
        // Moving the slider while the dialog opens does not enable Apply.
        QVERIFY(applyGreyed);
        // Even when the slider moved and set the variable, the plot's own width is untouched until
        // Apply or OK.
        QCOMPARE(graph.ElementWidth(), plotWidth);
    }

    void eachEditEnablesApply_data()
    {
        QTest::addColumn<QString>("name");
        // One row per control, the same fifteen names variableOf knows.
        for (const char* name :
             {"xTitle", "yTitle", "GraphCaption", "ColorPickerTitles", "ColorPickerBackground", "ColorPickerLines",
              "ColorPickerDOTS", "ColorPickerGrid", "ColorPickerFrame", "cboLineType", "cboDotsType",
              "cboGraphStyle", "Slider1", "chkIsSolide", "chkGridVisible"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void eachEditEnablesApply()
    {
        QFETCH(QString, name);
        GraphWidget& graph = shownPlot();
        // Width 1 puts the slider at its minimum, so the one step up below has room to move it to
        // 2; at 5, the maximum, the step would change nothing and the before/after check would
        // fail.
        graph.setElementWidth(1);
        ScriptedDialogs boxes;
        if (name.startsWith(QLatin1String("ColorPicker")))
            boxes.expectColor(QColor(12, 34, 56));
        QVariant before, after, shown;
        bool greyedBefore = false, enabledAfter = false;
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            greyedBefore = !d.cmdApply->isEnabled();
            before = variableOf(name);
            QWidget* w = control<QWidget>(d, name);
            if (auto* box = qobject_cast<QLineEdit*>(w))
                QTest::keyClicks(box, QStringLiteral("a"));
            else if (qobject_cast<ColorPicker*>(w) || qobject_cast<QCheckBox*>(w))
                QTest::mouseClick(static_cast<QAbstractButton*>(w), Qt::LeftButton,
                                  Qt::NoModifier, QPoint(6, w->height() / 2));
            else if (qobject_cast<QSlider*>(w))
                QTest::keyClick(w, Qt::Key_Up);     // one step on
            else
                QTest::keyClick(w, Qt::Key_Down);   // the next item
            after = variableOf(name);
            shown = shownBy(d, name);
            enabledAfter = d.cmdApply->isEnabled();
            d.cmdClose->click();
        }));
        QVERIFY(boxes.allShown());
        QVERIFY(greyedBefore);
        QVERIFY(enabledAfter);
        // The variable must change with the edit alone, before any Apply; the failure message
        // prints the new value.
        QVERIFY2(after != before, qPrintable(after.toString()));
        // The variable ends up equal to what the control now shows.
        QCOMPARE(after, shown);
    }

    void applySendsEverySettingToThePlot()
    {
        GraphWidget& graph = shownPlot();
        graph.setElement(2);
        bool enabledBefore = false, greyedAfter = false;
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            d.xTitle->setText(QStringLiteral("temps"));
            d.yTitle->setText(QStringLiteral("distance"));
            d.GraphCaption->setText(QStringLiteral("Chute"));
            d.ColorPickerTitles->setColor(QColor(1, 1, 1));
            d.ColorPickerBackground->setColor(QColor(2, 2, 2));
            d.ColorPickerLines->setColor(QColor(3, 3, 3));
            d.ColorPickerDOTS->setColor(QColor(4, 4, 4));
            d.ColorPickerGrid->setColor(QColor(5, 5, 5));
            d.ColorPickerFrame->setColor(QColor(6, 6, 6));
            d.cboLineType->setCurrentIndex(9);
            d.cboDotsType->setCurrentIndex(8);
            d.Slider1->setValue(5);
            d.chkIsSolide->setChecked(true);
            d.cboGraphStyle->setCurrentIndex(0);
            d.chkGridVisible->setChecked(true);
            // The plot's current element does not matter: the data element gets them.
            graph.setElement(0);
            enabledBefore = d.cmdApply->isEnabled();
            QTest::mouseClick(d.cmdApply, Qt::LeftButton);
            // Apply greys itself again once the settings are sent.
            greyedAfter = !d.cmdApply->isEnabled();
            d.cmdClose->click();
        }));
        QVERIFY(enabledBefore);
        QVERIFY(greyedAfter);
        QCOMPARE(graph.XLabel(), QStringLiteral("temps"));
        QCOMPARE(graph.YLabel(), QStringLiteral("distance"));
        QCOMPARE(graph.Caption(), QStringLiteral("Chute"));
        QCOMPARE(graph.LabelColor(), rgb(1, 1, 1));
        QCOMPARE(graph.PlotAreaColor(), rgb(2, 2, 2));
        QCOMPARE(graph.GridColor(), rgb(5, 5, 5));
        QCOMPARE(graph.FrameColor(), rgb(6, 6, 6));
        // Style index 0 chosen above reaches the plot as frame style 0.
        QCOMPARE(graph.FrameStyle(), 0);
        QVERIFY(graph.ShowGrid());
        const GraphWidget::Series* data = graph.element(2);
        QCOMPARE(data->lineColor, rgb(3, 3, 3));
        QCOMPARE(data->pointColor, rgb(4, 4, 4));
        QCOMPARE(data->lineType, 9);
        QCOMPARE(data->pointType, 8);
        QCOMPARE(data->lineWidth, 5);
        QVERIFY(data->solidPoints);
        // Apply leaves the data element's three points in place.
        QCOMPARE(data->points.size(), size_t(3));
        // The axes keep their red lines and widths.
        for (int axis : {0, 1}) {
            const GraphWidget::Series* e = graph.element(axis);
            QCOMPARE(e->lineColor, kRedColourNumber);
            QCOMPARE(e->lineWidth, axis + 1);
            QCOMPARE(e->lineType, 0);
            QCOMPARE(e->pointType, 0);
            QCOMPARE(e->pointColor, 0);
            QVERIFY(!e->solidPoints);
        }
        // After Apply the current element is 2 again, though element 0 was current when Apply was
        // clicked.
        QCOMPARE(graph.Element(), 2);
    }

    void okAppliesAndCloses()
    {
        GraphWidget& graph = shownPlot();
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            d.GraphCaption->setText(QStringLiteral("Parabole"));
            d.cboDotsType->setCurrentIndex(2);
            // OK sends the edits to the plot as Apply does and then unloads the dialog.
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        }));
        QVERIFY(!GraphOptionsWindow::isLoaded());
        QCOMPARE(graph.Caption(), QStringLiteral("Parabole"));
        QCOMPARE(graph.element(2)->pointType, 2);
        QCOMPARE(graph.element(2)->lineWidth, 1);   // the slider moved to 1 when the dialog opened
    }

    void closeKeepsThePlotButTheVariablesEdited()
    {
        GraphWidget& graph = shownPlot();
        graph.setElementLineColor(rgb(0, 0, 0));
        graph.setShowGrid(false);
        ScriptedDialogs boxes;
        boxes.expectColor(QColor(200, 100, 0));
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            // The picker click is answered by ScriptedDialogs with QColor(200, 100, 0), packed as
            // 200 + 100*256 = 25800.
            QTest::mouseClick(d.ColorPickerLines, Qt::LeftButton);
            d.chkGridVisible->setChecked(true);
            QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        }));
        QVERIFY(boxes.allShown());
        QVERIFY(!GraphOptionsWindow::isLoaded());
        // Closing discards nothing from the variables, but the plot keeps its black line and
        // hidden grid because nothing was applied.
        QCOMPARE(graph.element(2)->lineColor, rgb(0, 0, 0));
        QVERIFY(!graph.ShowGrid());
        QCOMPARE(SharedState::GraphLinesColor, rgb(200, 100, 0));
        QVERIFY(SharedState::GraphGridVisible);
    }

    void listChoiceWithoutAnElementChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("line type") << QStringLiteral("cboLineType");
        QTest::newRow("point type") << QStringLiteral("cboDotsType");
        QTest::newRow("frame style") << QStringLiteral("cboGraphStyle");
    }
    void listChoiceWithoutAnElementChangesNothing()
    {
        QFETCH(QString, name);
        GraphWidget& graph = shownPlot();
        // With the graph cleared there is no element at all; frame style 1 is the value the style
        // variable is expected to take from the plot when the dialog opens.
        graph.ClearGraph();
        graph.setFrameStyle(1);
        QVariant before, after;
        int chosen = -1;
        bool greyed = false;
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            auto* list = control<QComboBox>(d, name);
            before = variableOf(name);
            // The list shows the new index, but with no element the choice does not reach the
            // variable, and Apply stays greyed.
            list->setCurrentIndex(2);
            chosen = list->currentIndex();
            after = variableOf(name);
            greyed = !d.cmdApply->isEnabled();
            d.cmdClose->click();
        }));
        QCOMPARE(chosen, 2);
        QCOMPARE(after, before);
        // Line and point types stay 0, while the style keeps the 1 read from the plot.
        QCOMPARE(after, QVariant(name == QLatin1String("cboGraphStyle") ? 1 : 0));
        QVERIFY(greyed);
    }

    void widthFollowsTheSliderOnly()
    {
        shownPlot();
        QStringList texts;
        QList<int> widths;
        bool greyedAfterTyping = false;
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            auto note = [&] {
                texts << d.txtLineWidth->text();
                widths << SharedState::GraphLineWidth;
            };
            d.txtLineWidth->setFocus();
            d.txtLineWidth->selectAll();
            // Emptying the box first shows that the width a slider move writes into the variable
            // comes from the box's text, not from the slider's new position.
            QTest::keyClick(d.txtLineWidth, Qt::Key_Backspace);
            QCOMPARE(d.txtLineWidth->text(), QString());
            d.Slider1->setValue(4);
            note();   // an empty box gives 1, whatever the slider shows
            d.Slider1->setValue(3);
            note();   // then the slider's position
            // Apply is used here to grey itself, so the check after the typed 7 shows that typing
            // in the box does not enable it again.
            QTest::mouseClick(d.cmdApply, Qt::LeftButton);
            // The cursor goes after the "3", so the 7 makes "37", while the variable keeps 3.
            d.txtLineWidth->setCursorPosition(1);
            QTest::keyClick(d.txtLineWidth, Qt::Key_7);
            note();   // typed, not read
            greyedAfterTyping = !d.cmdApply->isEnabled();
            QTest::keyClicks(d.txtLineWidth, QStringLiteral("a0-,. Z"));
            note();   // refused
            // A slider move replaces the box's text with its own position, 5, and sets the
            // variable to match.
            d.Slider1->setValue(5);
            note();
            d.cmdClose->click();
        }));
        QCOMPARE(texts, QStringList({"1", "3", "37", "37", "5"}));
        QCOMPARE(widths, QList<int>({1, 3, 3, 3, 5}));
        QVERIFY(greyedAfterTyping);
    }

    void widthBoxKeys_data()
    {
        // Each row gives a character sent to the width box's key handler and whether the handler
        // passes it through.
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("taken");
        QTest::newRow("1") << QChar(u'1') << true;
        QTest::newRow("9") << QChar(u'9') << true;
        // Character 8 is Backspace, which is let through so the box can still be emptied.
        QTest::newRow("Backspace") << QChar(8) << true;
        // Only 1 to 9 count as digits: 0 is refused, and so is the Arabic-Indic digit three in the
        // last row.
        QTest::newRow("0") << QChar(u'0') << false;
        QTest::newRow("letter") << QChar(u'x') << false;
        QTest::newRow("minus") << QChar(u'-') << false;
        QTest::newRow("comma") << QChar(u',') << false;
        QTest::newRow("blank") << QChar(u' ') << false;
        QTest::newRow("Arabic-Indic digit") << QChar(0x0663) << false;
    }
    void widthBoxKeys()
    {
        QFETCH(QChar, key);
        QFETCH(bool, taken);
        shownPlot();
        ScriptedDialogs boxes;   // refusals are silent
        QChar result;
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            // The handler returns the key itself when it is taken and a null QChar when it is
            // refused.
            result = d.txtLineWidth_KeyPress(key);
            d.cmdClose->click();
        }));
        QCOMPARE(result == key, taken);
        QCOMPARE(result.isNull(), !taken);
        // A refusal makes no sound: ScriptedDialogs counts no beeps.
        QCOMPARE(boxes.beeps(), 0);
    }

    void hiddenGraphWindowIsNeitherReadNorChanged()
    {
        GraphWidget& graph = shownPlot();
        // The plot is built while the window is shown, then the window is hidden before the dialog
        // opens.
        GraphWindow::instance().Hide();
        QString shownTitle = QStringLiteral("unread");
        QVERIFY(runOptions([&](GraphOptionsWindow& d) {
            shownTitle = d.xTitle->text();
            d.GraphCaption->setText(QStringLiteral("Autre"));
            d.cmdOK->click();
        }));
        // With the window hidden, the dialog does not read the plot's "X", so the box and its
        // variable are both empty.
        QCOMPARE(shownTitle, QString());
        QCOMPARE(SharedState::GraphXTitle, QString());
        QCOMPARE(SharedState::GraphTitle, QStringLiteral("Autre"));
        // OK still stores the new caption in its variable, but the hidden plot keeps "x^2".
        QCOMPARE(graph.Caption(), QStringLiteral("x^2"));
        QVERIFY(!GraphOptionsWindow::isLoaded());
    }
};

CALVORIN_TEST_MAIN(tst_GraphOptions)
#include "tst_graph_options.moc"
