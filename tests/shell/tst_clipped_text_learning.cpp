// The learning window in the states a pupil meets (each activity of the
// numeration and of the manipulation, each operation of the demonstrator run
// to its end), looked at for texts read only in part and for texts too close
// to their background in colour, as tst_clipped_text_sweep looks at every
// window.
#include "support/harness.h"
#include "clipped_sweep.h"

namespace {

// The demonstrator's operation posed from typed operands and run to its end:
// the texts of its last step, and the colours of every step on the way (a
// remainder row's ground, a digit marked for a moment).
Scene demonstrated(int option, const QString& first, const QString& second, bool toEnd = true)
{
    return [=]() {
        shownMainWindow();
        LearningWindow& w = LearningWindow::instance();
        w.Show();
        w.SSTabLevel->setCurrentIndex(1);
        DemonstratorPage& page = w.demonstrator();
        page.OptGrpOperations[option]->click();
        type(page.PremierNombre, first);
        type(page.DeuxiemeNombre, second);
        page.cmdDemontrer->click();
        QList<PoorContrast> poor;
        QStringList seen;
        auto keep = [&](const QList<PoorContrast>& found) {
            for (const PoorContrast& f : found) {
                const QString key = f.control + f.ink.name() + f.ground.name();
                if (!seen.contains(key)) {
                    seen << key;
                    poor << f;
                }
            }
        };
        for (int presses = 0; toEnd && page.cmdEtape->isEnabled() && presses < 300; ++presses) {
            QCoreApplication::processEvents();
            keep(findBelowAA(&w));
            page.cmdEtape->click();
        }
        Findings found = look(w);
        keep(found.poor);
        found.poor = poor;
        return found;
    };
}

} // namespace

class tst_ClippedTextLearning : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshProgram();
        SharedState::TypeUtilisateur = QStringLiteral("PROF");
        SharedState::Son = QStringLiteral("OFF");
    }
    void cleanup() { FormBase::unloadAll(); }

    void everyTextShowsWhole_data();
    void everyTextShowsWhole() { checkEveryTextShowsWhole(); }
    void everyTextStandsOutFromItsGround_data() { everyTextShowsWhole_data(); }
    void everyTextStandsOutFromItsGround() { checkEveryTextStandsOutFromItsGround(); }
};

void tst_ClippedTextLearning::everyTextShowsWhole_data()
{
    QTest::addColumn<Scene>("scene");

    // The learning window.
    QTest::newRow("learning, numeration") << shown<LearningWindow>([](LearningWindow& w) { w.SSTabLevel->setCurrentIndex(0); });
    // Each activity of the numeration, its banner over the page.
    for (int level = 0; level < 6; ++level)
        QTest::newRow(qPrintable(QStringLiteral("learning, numeration, activity %1 chosen").arg(level)))
            << shown<LearningWindow>([level](LearningWindow& w) {
                   w.SSTabLevel->setCurrentIndex(0);
                   QTest::mouseClick(w.numeration().opLevel[size_t(level)], Qt::LeftButton);
               });
    QTest::newRow("learning, demonstrator") << shown<LearningWindow>([](LearningWindow& w) { w.SSTabLevel->setCurrentIndex(1); });
    QTest::newRow("learning, manipulation") << shown<LearningWindow>([](LearningWindow& w) { w.SSTabLevel->setCurrentIndex(2); });
    for (int k = 0; k < 5; ++k)
        QTest::newRow(qPrintable(QStringLiteral("learning, manipulation, activity %1 asked and answered").arg(k)))
            << shown<LearningWindow>([k](LearningWindow& w) {
                   w.SSTabLevel->setCurrentIndex(2);
                   ManipulationPage& page = w.manipulation();
                   QTest::mouseClick(page.optTrainining[size_t(k)], Qt::LeftButton);
                   page.cmdAskQuestion->click();
                   page.cmdValidateResponse->click();
               });
    QTest::newRow("demonstrated addition") << demonstrated(0, QStringLiteral("999999"), QStringLiteral("999999"));
    QTest::newRow("demonstrated subtraction") << demonstrated(1, QStringLiteral("52"), QStringLiteral("17"));
    QTest::newRow("demonstrated multiplication") << demonstrated(2, QStringLiteral("608"), QStringLiteral("257"));
    QTest::newRow("demonstrated division") << demonstrated(3, QStringLiteral("9876"), QStringLiteral("7"));
    QTest::newRow("demonstrated division 61206 ÷ 3") << demonstrated(3, QStringLiteral("61206"), QStringLiteral("3"));
    // the comma is refused at its key: 125 ÷ 3 is posed
    QTest::newRow("demonstrated division typed 12,5 ÷ 3") << demonstrated(3, QStringLiteral("12,5"), QStringLiteral("3"));
    QTest::newRow("demonstrated whole division") << demonstrated(4, QStringLiteral("9876"), QStringLiteral("7"));
    QTest::newRow("demonstrated modulo") << demonstrated(5, QStringLiteral("9876"), QStringLiteral("7"));
    QTest::newRow("demonstrated power 99 ^ 6") << demonstrated(6, QStringLiteral("99"), QStringLiteral("6"));
    QTest::newRow("demonstrated power 98 ^ 5") << demonstrated(6, QStringLiteral("98"), QStringLiteral("5"));
    QTest::newRow("demonstrated power 47 ^ 3") << demonstrated(6, QStringLiteral("47"), QStringLiteral("3"));
    QTest::newRow("demonstrated concatenation") << demonstrated(7, QStringLiteral("1234"), QStringLiteral("5678"));
}

CALVORIN_TEST_MAIN(tst_ClippedTextLearning)
#include "tst_clipped_text_learning.moc"
