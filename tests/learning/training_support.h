// The manipulation page alone in a host window, its numbers scripted, its
// sounds in a folder of the test, and real mouse drags between its controls.
#pragma once

#include "support/harness.h"

#include "core/shared_state.h"
#include "learning/manipulation_page.h"
#include "platform/paths.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

namespace training_test {

// Runs what a press left for after it (sounds, blinks, flashes).
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The page in its host, with scripted draws.
class PageHost {
public:
    PageHost()
    {
        host = std::make_unique<QWidget>();
        host->setObjectName(QStringLiteral("host"));
        page = new ManipulationPage(host.get());
        host->resize(780, 530);
        page->setGeometry(0, 0, 770, 520);
        page->LoadDigitPictures();
        page->setDrawOperands([this](int digits, QLineEdit* first, QLineEdit* second, const QString& operation) {
            drawCalls << QStringLiteral("%1%2").arg(digits).arg(operation);
            first->setText(draws.isEmpty() ? QStringLiteral("0") : draws.takeFirst());
            if (second)
                second->setText(draws.isEmpty() ? QStringLiteral("0") : draws.takeFirst());
        });
        // The object activities' draws, from the same script: recorded as
        // the range they ask for ("0..23").
        page->setDrawWithin([this](int largest, QLineEdit* first, QLineEdit* second, const QString& operation) {
            drawCalls << QStringLiteral("0..%1%2").arg(largest).arg(operation);
            first->setText(draws.isEmpty() ? QStringLiteral("0") : draws.takeFirst());
            if (second)
                second->setText(draws.isEmpty() ? QStringLiteral("0") : draws.takeFirst());
        });
        host->show();
    }

    // Asks a question of activity `k` whose draws give these texts.
    void ask(int k, const QStringList& drawn)
    {
        choose(k);
        draws = drawn;
        page->cmdAskQuestion_Click();
        settle();
    }
    // The object activities draw as the program does, from the shared
    // random source.
    void drawAtRandom() { page->setDrawWithin(ManipulationPage::drawAtRandom()); }
    void choose(int k)
    {
        if (!page->optTrainining[size_t(k)]->isChecked())
            QTest::mouseClick(page->optTrainining[size_t(k)], Qt::LeftButton);
    }

    std::unique_ptr<QWidget> host;
    ManipulationPage* page = nullptr;
    QStringList draws;
    QStringList drawCalls;
};

// A press on `from`, a move over `to` and the release there (at its centre
// unless given), by real mouse events.
inline void drag(QWidget* from, QWidget* to, QPoint at = QPoint(), Qt::MouseButton button = Qt::LeftButton,
                 QPoint pressAt = QPoint())
{
    const QPoint point = at.isNull() ? to->rect().center() : at;
    QTest::mousePress(from, button, {}, pressAt.isNull() ? from->rect().center() : pressAt);
    QTest::mouseMove(to, point);
    QTest::mouseRelease(to, button, {}, point);
}

// The names of the sounds played, in order.
inline QStringList sounds()
{
    QStringList names;
    for (const QString& path : calvorin::test::media().played)
        names << QFileInfo(path).completeBaseName();
    return names;
}

// A "sons" folder holding the page's sounds.
inline std::unique_ptr<QTemporaryDir> soundsFolder()
{
    auto dir = std::make_unique<QTemporaryDir>();
    QStringList names{QStringLiteral("Bravo"), QStringLiteral("faux")};
    for (int d = 0; d < 10; ++d)
        names << QString::number(d);
    for (const QString& name : names) {
        QFile f(dir->filePath(name + QStringLiteral(".mp3")));
        f.open(QIODevice::WriteOnly);
    }
    platform::SetSoundsFolderForTest(dir->path());
    return dir;
}

inline platform::ManualClock& manualClock()
{
    return calvorin::test::clock();
}

inline QPoint twipsPoint(const QWidget* control)
{
    return {Left(control), Top(control)};
}

} // namespace training_test
