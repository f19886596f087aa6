#include "platform/window_procedures.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/media.h"
#include "platform/twips.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

void CenterForm(FormBase& form)
{
    QSize area;
    if (form.subWindow() && form.subWindow()->mdiArea())
        area = form.subWindow()->mdiArea()->viewport()->size();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry().size();
    else
        return;
    const int left = (toTwips(area.width()) - form.Width()) / 2;
    const int top = (toTwips(area.height()) - form.Height()) / 2;
    QPoint origin;
    if (!form.subWindow())
        if (QScreen* screen = QGuiApplication::primaryScreen())
            origin = screen->availableGeometry().topLeft();
    form.Move(left + toTwips(origin.x()), top + toTwips(origin.y()));
}

bool Pause(double seconds, const QObject* guard)
{
    return platform::clockHost().pause(seconds, guard);
}

void SelectAllText(QWidget* control)
{
    if (!control)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else {
        return;
    }
    if (control->isVisible() && control->isEnabled())
        control->setFocus();
}

void PlayMediaFile(const QString& path)
{
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    platform::mediaHost().play(local);
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}
