// Pictures of every curve of the menu as the pupil gets them on picGraph (not
// a test): the curve chosen, its values typed one by one behind the prompts,
// the Graphe key pressed, the drawing revealed to its end. One PNG per curve
// at the start settings ("<shape>.png"), then again with lines three dots
// wide ("<shape>_w3.png") and at 1000 units and level 10 ("<shape>_dense.png").
// Give the folder to write into; two folders of pictures made before and after
// a change to the drawing are compared pixel by pixel with compare(1).
#include "support/harness.h"

#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/open_calculator.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

struct Curve {
    int shape;
    QStringList values;   // typed behind each prompt, in the order asked
};

// Values that keep each curve inside the start window (-25 .. 25), with its
// poles, gaps and asymptotes in view.
const QList<Curve>& Curves()
{
    static const QList<Curve> curves = {
        {0, {"1", "2", "3"}},
        {1, {"0,5", "1", "-3"}},
        {2, {"0,5", "1", "-3"}},
        {3, {"1", "2", "5"}},
        {4, {"1", "1", "6", "3"}},
        {5, {"0", "0", "3", "2"}},
        {6, {"0", "0", "3", "2"}},
        {7, {"0,5", "1", "-3"}},
        {8, {"0,1", "0", "-2", "1"}},
        {9, {"0,01", "0", "-1", "0", "2"}},
        {10, {"1", "2", "1", "-1"}},
        {11, {"1", "0", "-4", "1", "0", "-1"}},
        {12, {"1", "0", "1", "1", "-2"}},
        {13, {"5", "0", "1", "0", "-4"}},
        {14, {"1", "0", "1", "0"}},
        {15, {"1", "0", "1", "0"}},
        {16, {"0,5", "0", "1", "0", "0", "5", "0,5", "0"}},
        {17, {"0,5", "0", "1", "0", "2", "3"}},
        {18, {"0,5", "1", "1", "0", "-1", "2"}},
        {19, {"0,1", "1", "1", "0", "1", "0", "0,5", "1", "3", "2", "1", "3"}},
        {20, {"1", "1", "1", "0", "-1", "2", "1"}},
        {21, {"1", "0", "0,1", "0", "2", "1"}},
        {22, {"0", "0,2", "0", "2", "1", "0", "-4", "1", "2"}},
        {24, {"x^2/(x-1)"}},
    };
    return curves;
}

void draw(ScientificCalculatorWindow& w, const Curve& curve)
{
    emit w.mnuGraphique->aboutToShow();
    w.mnuShape[size_t(curve.shape)]->trigger();
    for (const QString& value : curve.values) {
        // The prompt stays and the typed value replaces its "?".
        QString prompt = w.ReadOut->text();
        prompt.chop(1);
        w.ReadOut->setText(prompt + value);
        QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
    }
    while (w.drawingInProgress())
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    calvorin::test::prepareEnvironment();
    QApplication app(argc, argv);
    calvorin::test::installHosts();
    calvorin::test::freshProgram();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/curves");
    QDir().mkpath(out);

    ScientificCalculatorWindow& w = openCalculator();
    struct Setting {
        const char* suffix;
        int width;       // "&Épaisseur du trait" entry
        int units;       // "&Nombre d'unités" entry
        int precision;   // "Précision" entry
    };
    for (const Setting s : {Setting{"", 0, 3, 0}, Setting{"_w3", 2, 3, 0}, Setting{"_dense", 0, 17, 9}}) {
        w.mnuModeTrait[size_t(s.width)]->trigger();
        w.mnuNbreUnites[size_t(s.units)]->trigger();
        w.mnuPrecision[size_t(s.precision)]->trigger();
        for (const Curve& curve : Curves()) {
            draw(w, curve);
            w.picGraph->image().save(QStringLiteral("%1/%2%3.png").arg(out).arg(curve.shape, 2, 10, QLatin1Char('0')).arg(QLatin1String(s.suffix)));
        }
    }
    return 0;
}
