// Pictures of the manipulation page for a look by eye (not a test): a right
// and a wrong answer, 60 objects, an addition with a frame dropped, a
// subtraction half done and three copies with the result row. Give the
// folder to write into; with SHOT_PAUSE set it also grabs the screen.
#include "learning/manipulation_page.h"
#include "learning/training_support.h"
#include "platform/clock.h"
#include "platform/media.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

using namespace training_test;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(calvorin);
    platform::ManualClock clock;
    platform::setClockHost(&clock);
    platform::RecordingMedia media;
    platform::setMediaHost(&media);
    const QString out = argc > 1 ? argv[1] : QStringLiteral("/tmp");
    int shot = 0;
    auto save = [&](PageHost& h, const QString& name) {
        settle();
        h.host->grab().save(QStringLiteral("%1/%2_%3.png").arg(out).arg(++shot).arg(name));
        if (qEnvironmentVariableIsSet("SHOT_PAUSE")) {
            QTest::qWait(400);
            system(qPrintable(QStringLiteral("import -window root %1/screen_%2_%3.png").arg(out).arg(shot).arg(name)));
        }
    };
    {
        PageHost h;
        h.ask(0, {"53"});
        drag(h.page->picBasicDigit[5], h.page->picDigit(0));
        drag(h.page->picBasicDigit[3], h.page->picDigit(1));
        settle();
        h.page->cmdValidateResponse_Click();
        save(h, "right");
    }
    {
        PageHost h;
        h.ask(2, {"3", "4"});
        drag(h.page->picBasicDigit[8], h.page->picDigit(0));
        settle();
        h.page->cmdValidateResponse_Click();
        save(h, "wrong_addition");
    }
    {
        PageHost h;
        h.ask(1, {"59"});
        save(h, "objects60");
    }
    {
        PageHost h;
        h.ask(2, {"10", "6"});
        drag(h.page->Frame61, h.page->Frame63, QPoint(400, 60), Qt::LeftButton, QPoint(2, 2));
        drag(h.page->imgBoolNum2(6), h.page->Frame63, QPoint(300, 30));
        save(h, "addition_frame_dropped");
    }
    {
        PageHost h;
        h.ask(3, {"8", "4"});
        drag(h.page->cmdSubstract, h.page->imgSubtract1(8));
        drag(h.page->cmdSubstract, h.page->imgSubtract1(7));
        save(h, "subtraction_half");
    }
    {
        PageHost h;
        h.ask(4, {"3", "3"});
        for (int i = 0; i < 3; ++i)
            drag(h.page->Frame81(0), h.page->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
        drag(h.page->picBasicDigit[1], h.page->picDigit(0));
        drag(h.page->picBasicDigit[2], h.page->picDigit(1));
        settle();
        h.page->cmdValidateResponse_Click();
        save(h, "three_copies");
    }
    return 0;
}
