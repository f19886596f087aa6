// A rational curve entered in the calculator's graph mode and seen on the
// picture: its asymptotes in blue, its two branches in red, nothing across
// the pole.
#include "support/harness.h"

#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/open_calculator.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace calvorin::test;

namespace {

void enterAndPlot(ScientificCalculatorWindow& w, const QString& typed)
{
    w.ReadOut->setText(typed);
    QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
}

// Whether the colour is among the pixels around a world point.
bool colourNearPoint(ScientificCalculatorWindow& w, QPointF world, const QColor& colour)
{
    const QImage& image = w.picGraph->image();
    const QTransform t = platform::UserScale(w.screenDrawing().topLeft, w.screenDrawing().bottomRight,
                                             QRectF(QPointF(0, 0), QSizeF(image.size())));
    const QPoint at = t.map(world).toPoint();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.valid(at + QPoint(dx, dy)) && image.pixelColor(at + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

} // namespace

class tst_RationalCurveWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { freshProgram(); }

    void rationalCurvesAreOffered()
    {
        ScientificCalculatorWindow& w = openCalculator();
        for (int i : {10, 11, 12, 13})
            QVERIFY(w.mnuShape[size_t(i)]->isEnabled());
        w.mnuShape[11]->trigger();
        QCOMPARE(w.ReadOut->text(), QStringLiteral("a =?"));
        QCOMPARE(w.lstData->item(w.lstData->count() - 1)->text(), QStringLiteral("y=(ax^2+bx+c)/(dx^2+ex+f)"));
    }

    void hyperbolaWithItsAsymptotes()
    {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuMode[1]->trigger(); // "Accéléré": drawn at once
        w.mnuShape[10]->trigger();
        enterAndPlot(w, "a =1");
        enterAndPlot(w, "b =0");
        enterAndPlot(w, "c =1");
        QCOMPARE(w.ReadOut->text(), QStringLiteral("d =?"));
        enterAndPlot(w, "d =-2");
        QCOMPARE(w.ReadOut->text(), QStringLiteral("y=(x+0)/(x-2)"));
        QVERIFY(!w.AniPushButton1->isEnabled());
        // y = 1 and x = 2 in blue.
        QVERIFY(colourNearPoint(w, QPointF(-10, 1), kBlue));
        QVERIFY(colourNearPoint(w, QPointF(2, 12), kBlue));
        QVERIFY(colourNearPoint(w, QPointF(2, -12), kBlue));
        // The two branches in red, and no red on the pole line between them.
        QVERIFY(colourNearPoint(w, QPointF(4, 2), kRed));
        QVERIFY(colourNearPoint(w, QPointF(12, 1.2), kRed));
        QVERIFY(colourNearPoint(w, QPointF(-2, 0.5), kRed));
        QVERIFY(colourNearPoint(w, QPointF(0, 0), kRed));
        for (double y : {-3.0, 0.0, 3.0})
            QVERIFY(!colourNearPoint(w, QPointF(2, y), kRed));
    }
};

CALVORIN_TEST_MAIN(tst_RationalCurveWindow)
#include "tst_rational_curve_window.moc"
