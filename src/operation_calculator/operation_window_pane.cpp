// The expression pane of the operation calculator: "Plus!" grows the window
// to show it, "Évaluer" has the evaluator write the numbered steps of the
// expression into the steps box, the result goes beside the pupil's answer,
// and demonstration expressions are proposed one after the other.
#include "operation_calculator/operation_window.h"

#include "core/builtin_texts.h"
#include "operation_calculator/logic/demonstration_expressions.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Window heights, in twips: the operation area alone, with the pane's frame,
// with the steps box below it as well, and the frame without the steps box
// when the pupil returns to a faulty expression.
constexpr int HeightOperationArea = 3760;
constexpr int HeightWithPane = 5070;
constexpr int HeightWithSteps = 7080;
constexpr int HeightAfterFault = 5060;

// The pane's frame and the least height of the steps box, in twips; the
// pane is at most 10440 twips wide, and a column on its right holds the
// hands, the width of a hand and of the result hand's swing: a hand never
// lies over a box or a button of the pane.
constexpr int FrameHeight = 1250;
constexpr int StepsHeight = 1950;
constexpr int PaneMostWidth = 10440;
constexpr int HandWidth = 990;
constexpr int HandSwing = 360;
constexpr int HandGap = 60;

const QString kResourcesLost = QStringLiteral("Impossible de charger les ressources.");

// Hands the Enter key and the focus of one expression box to the window's
// handlers.
class ExpressionBoxEvents : public QObject {
public:
    ExpressionBoxEvents(OperationWindow* window, int index, QObject* parent)
        : QObject(parent), m_window(window), m_index(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int ascii = 13;
                m_window->txtExpression_KeyPress(m_index, ascii);
                if (ascii == 0)
                    return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Only the pupil coming back to the box counts: the program's own
            // selection of a faulty token must not wipe the steps it explains.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
                || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                m_window->txtExpression_GotFocus(m_index);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    OperationWindow* m_window;
    int m_index;
};

// Puts the caret after the last character of a text box and gives it the
// focus, which scrolls a multi-line box to its last line.
// Lays the pane out again when its place changes size.
class PaneAreaEvents : public QObject {
public:
    PaneAreaEvents(OperationWindow* window, QObject* parent) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_window->PlaceExpressionPane();
        return QObject::eventFilter(watched, event);
    }

private:
    OperationWindow* m_window;
};

void CaretToEnd(QWidget* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->moveCursor(QTextCursor::End);
        plain->ensureCursorVisible();
        if (plain->isVisible())
            plain->setFocus();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setCursorPosition(line->text().size());
        if (line->isVisible())
            line->setFocus();
    }
}

// Adds one line to the steps box.
void AppendLine(QPlainTextEdit* box, const QString& line)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line + QLatin1Char('\n'));
}

void HidePicture(QWidget* w)
{
    if (w)
        w->setVisible(false);
}

} // namespace

void OperationWindow::SetWindowHeight(int height)
{
    // The operation area keeps the height it has in the closed window; the
    // pane's place gets what the window grows beyond it.
    if (PaneArea) {
        const int spacing = layout() ? layout()->spacing() : 0;
        PaneArea->setFixedHeight(std::max(0, twips(height) - twips(HeightOperationArea) - spacing));
    }
    setHeight(height);
}

void OperationWindow::EnsureExpressionPane()
{
    if (Frame3)
        return;
    QWidget* area = PaneArea;
    // The pane is laid out from the top of its place and not squeezed: the
    // window's height decides how much of it shows (the frame alone, or the
    // steps box below it as well).
    area->installEventFilter(new PaneAreaEvents(this, area));

    Frame3 = new QGroupBox(QStringLiteral("Zirezadazad Urod!"), area);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout(Frame3);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(Frame3);
        box->setObjectName(QStringLiteral("txtExpression(%1)").arg(i));
        txtExpression.push_back(box);
    }
    txtExpression[2]->setReadOnly(true);
    txtExpression[2]->setToolTip(QStringLiteral("Résultat"));
    for (int i = 0; i < 2; ++i)
        txtExpression[i]->installEventFilter(new ExpressionBoxEvents(this, i, txtExpression[i]));

    auto* lblExpression = new QLabel(QStringLiteral("Tapez votre expression :"), Frame3);
    lblExpression->setObjectName(QStringLiteral("lblExpression"));
    lblExpression->setBuddy(txtExpression[0]);
    auto* lblReponse = new QLabel(QStringLiteral("Tapez votre réponse :"), Frame3);
    lblReponse->setObjectName(QStringLiteral("lblReponse"));
    lblReponse->setBuddy(txtExpression[1]);

    cmdCalculer = new QPushButton(QStringLiteral("Évaluer"), Frame3);
    cmdCalculer->setObjectName(QStringLiteral("cmdCalculer"));
    cmdCalculer->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("?"), Frame3);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    cmdHelp->setFixedWidth(28);

    lblMsg = new QLabel(Frame3);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblAnswer = new QLabel(Frame3);
    lblAnswer->setObjectName(QStringLiteral("lblAnswer"));
    lblAnswer->setStyleSheet(QStringLiteral("color: #00309a; font-weight: bold;"));

    auto* equals = new QLabel(QStringLiteral("="), Frame3);

    grid->addWidget(lblExpression, 0, 0);
    grid->addWidget(txtExpression[0], 0, 1, 1, 3);
    grid->addWidget(cmdCalculer, 0, 4);
    grid->addWidget(cmdHelp, 0, 5);
    grid->addWidget(lblReponse, 1, 0);
    grid->addWidget(txtExpression[1], 1, 1);
    grid->addWidget(equals, 1, 2);
    grid->addWidget(txtExpression[2], 1, 3, 1, 3);
    grid->addWidget(lblMsg, 2, 0, 1, 3);
    grid->addWidget(lblAnswer, 2, 3, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    txtOperationDisplay = new QPlainTextEdit(area);
    txtOperationDisplay->setObjectName(QStringLiteral("txtOperationDisplay"));
    txtOperationDisplay->setReadOnly(true);
    txtOperationDisplay->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Fixed width, so that the help's tables stand in columns; a line longer
    // than the box (a long expression) goes on below rather than out of sight.
    txtOperationDisplay->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtOperationDisplay->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtOperationDisplay->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // The hands only point: a click goes to what lies below them.
    for (QLabel* hand : {imgHand1, imgHand2, imgHand3})
        if (hand) {
            hand->setAttribute(Qt::WA_TransparentForMouseEvents);
            hand->raise();
        }

    // The window is never too narrow for the pane and its hands.
    area->setMinimumWidth(Frame3->minimumSizeHint().width() + HandColumnWidth());

    connect(cmdCalculer, &QPushButton::clicked, this, [this] { cmdCalculer_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    PlaceExpressionPane();
}

void OperationWindow::PlaceExpressionPane()
{
    if (!Frame3)
        return;
    // The same width whatever the hands are doing: "Évaluer" and "?" stay put.
    const int width = std::min(PaneArea->width() - HandColumnWidth(), twips(PaneMostWidth));
    Frame3->setGeometry(0, 0, width, twips(FrameHeight));
    // The steps box takes what the window leaves below the frame; at the
    // height of the frame alone nothing of it shows.
    const int stepsTop = twips(FrameHeight) + 2;
    txtOperationDisplay->setGeometry(0, stepsTop, width, std::max(twips(StepsHeight), PaneArea->height() - stepsTop));
    // The hands: one at the expression, one above the steps, one at the result.
    const QRect expression = txtExpression[0]->geometry().translated(Frame3->pos());
    const QRect result = txtExpression[2]->geometry().translated(Frame3->pos());
    const int handsLeft = width + twips(HandGap);
    if (imgHand1)
        imgHand1->move(handsLeft, expression.center().y() - imgHand1->height() / 2);
    if (imgHand2)
        imgHand2->move(handsLeft, stepsTop);
    if (imgHand3)
        imgHand3->move(handsLeft, result.center().y() - imgHand3->height() / 2);
}

int OperationWindow::HandColumnWidth()
{
    return twips(HandGap) + twips(HandWidth) + twips(HandSwing);
}

int OperationWindow::ResultHandLeft() const
{
    return Frame3 ? Frame3->geometry().right() + 1 + twips(HandGap) : 0;
}

void OperationWindow::AniPushButton1_Click()
{
    if (EvaluationRunning)
        return;
    EnsureExpressionPane();
    if (PaneState == 0) {
        PaneArea->show();
        SetWindowHeight(HeightWithPane);
        AniPushButton1->setText(QStringLiteral("Calculateur"));
        PaneState = 1;
    } else {
        PaneArea->hide();
        setHeight(HeightOperationArea);
        AniPushButton1->setText(QStringLiteral("Plus!"));
        Timer1->setEnabled(false);
        PaneState = 0;
    }
    for (QLineEdit* box : txtExpression)
        box->clear();
    HidePicture(imgHand1);
    HidePicture(imgHand2);
    HidePicture(imgHand3);
    txtExpression[0]->setFocus();

    if (SharedState::GenereExpression && PaneState == 1 && GenereExp(true))
        txtExpression[0]->setText(DemoExpressions.value(0));
}

bool OperationWindow::GenereExp(bool load)
{
    if (!load)
        return true;
    DemoExpressions.resize(DemonstrationExpressionCount);
    if (!LoadDemonstrationExpressions(DemoExpressions)) {
        MsgBox(kResourcesLost, MsgBox::Exclamation);
        SharedState::GenereExpression = false;   // for the rest of the run; the stored setting stays
        unsetCursor();
        return false;
    }
    return true;
}

bool OperationWindow::e_eval(const QString& expression, double& value)
{
    EnsureExpressionPane();
    ExpressionEvaluator& e = *Evaluator;
    e.onStep = [this](const QString& line) {
        AppendLine(txtOperationDisplay, line);
        CaretToEnd(txtOperationDisplay);
    };
    // A pause lets events run: when the window is closed meanwhile the
    // evaluation stops at once.
    e.onPause = [this] { return Pause(SharedState::Intervalle, this); };
    e.onFault = [this](const ExpressionEvaluator::Fault& fault) {
        lblMsg->setText(fault.message);
        TextSetFocus(fault.start, txtExpression[0], fault.token, fault.length);
        HandState = QStringLiteral("HAND1");
    };
    Timer1->setEnabled(true);
    lblAnswer->clear();
    lblMsg->clear();
    return e.e_eval(expression, value);
}

void OperationWindow::SetEvaluationRunning(bool running)
{
    // While the evaluation pauses between its steps nothing may start another
    // one on the same state, close the pane or replace the steps.
    EvaluationRunning = running;
    cmdCalculer->setEnabled(!running);
    cmdHelp->setEnabled(!running);
    if (AniPushButton1)
        AniPushButton1->setEnabled(!running);
    txtExpression[0]->setReadOnly(running);
    txtExpression[1]->setReadOnly(running);
}

void OperationWindow::cmdCalculer_Click()
{
    if (EvaluationRunning)
        return;
    EnsureExpressionPane();
    std::optional<BusyCursor> busy;
    busy.emplace();
    ExpressionEvaluator& e = *Evaluator;
    e.ExprPosition = 0;
    HidePicture(imgHand2);
    HidePicture(imgHand1);
    HidePicture(imgHand3);
    HandState = QStringLiteral("HAND2");
    const QString expression = txtExpression[0]->text();
    txtOperationDisplay->setPlainText(QStringLiteral("Étapes d'évaluation de l'expression : ") + expression
                                      + QLatin1Char('\n'));
    txtExpression[2]->clear();
    e.ExprStepCount = 1;

    if (expression.isEmpty()) {
        lblMsg->setText(QStringLiteral("Aucune expression n'est disponible."));
        busy.reset();
        HandState = QStringLiteral("HAND1");
        Timer1->setEnabled(true);
        txtExpression[0]->setFocus();
        return;
    }
    if (txtExpression[1]->text().isEmpty()) {
        lblMsg->setText(QStringLiteral("Entrez votre réponse avant de cliquer sur 'Evaluer'."));
        busy.reset();
        HandState = QStringLiteral("HAND1");
        Timer1->setEnabled(true);
        txtExpression[1]->setFocus();
        return;
    }
    SetWindowHeight(HeightWithSteps);

    // The evaluator stays alive through this call even if the window goes.
    const std::shared_ptr<ExpressionEvaluator> keep = Evaluator;
    SetEvaluationRunning(true);
    double value = 0;
    bool ok = false;
    QString result;
    try {
        ok = e_eval(expression, value);
        if (ok) {
            result = vb::NumberText(value);
            if (ContainsLogicalOperator(expression))
                result = BooleanText(QVariant(value)).toString();
        }
    } catch (const ExpressionEvaluator::Stopped&) {
        return;   // the window was closed during a pause: nothing of it is left to touch
    } catch (const vb::Error&) {
        SetEvaluationRunning(false);
        busy.reset();
        MsgBox(QStringLiteral("L'expression en cours ne peut être évaluée, car un calcul demandé est impossible."),
               MsgBox::Exclamation | MsgBox::OKOnly);
        return;   // the steps so far stay; no result, no new demonstration expression
    }
    SetEvaluationRunning(false);

    if (ok) {
        txtExpression[2]->setText(result);
        lblAnswer->setVisible(true);
        lblAnswer->setText(expression + QStringLiteral(" = ") + txtExpression[2]->text());
    } else {
        // Selects again from where the evaluation stopped; this selection stays.
        TextSetFocus(e.ExprPosition, txtExpression[0], e.ExprTokenText, 1);
    }

    if (!e.ExprError) {
        SelectAllText(txtOperationDisplay);
        HandState = QStringLiteral("HAND3");
        HidePicture(imgHand1);
        HidePicture(imgHand2);
        Timer1->setEnabled(true);
        if (SharedState::GenereExpression && !DemoExpressions.isEmpty()) {
            DemoIndex = static_cast<qint16>((DemoIndex + 1) % DemoExpressions.size());
            txtExpression[0]->setText(DemoExpressions.value(DemoIndex));
            SelectAllText(txtExpression[1]);
        }
    } else {
        HandState = QStringLiteral("HAND1");
        HidePicture(imgHand3);
        HidePicture(imgHand2);
    }
}

void OperationWindow::cmdHelp_Click()
{
    if (EvaluationRunning)
        return;
    EnsureExpressionPane();
    std::optional<BusyCursor> busy;
    busy.emplace();
    txtOperationDisplay->clear();
    QString text;
    if (!ReadBuiltinText(QStringLiteral("expression_help.txt"), text)) {
        busy.reset();
        MsgBox(kResourcesLost, MsgBox::Exclamation);
        return;
    }
    while (text.endsWith(QChar(0)))
        text.chop(1);
    txtOperationDisplay->setPlainText(text);
    SetWindowHeight(HeightWithSteps);
}

void OperationWindow::txtExpression_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii != 13 || (Index != 0 && Index != 1))
        return;
    EnsureExpressionPane();
    KeyAscii = 0;
    if (EvaluationRunning)
        return;
    QPointer<OperationWindow> self(this);
    cmdCalculer_Click();
    if (!self || isUnloaded())
        return;
    const QString text = txtExpression[0]->text();
    TextSetFocus(1, txtExpression[0], text, int(text.size()));
}

void OperationWindow::txtExpression_GotFocus(int Index)
{
    if (Index != 0 || !Evaluator->ExprError)
        return;
    EnsureExpressionPane();
    txtOperationDisplay->clear();
    txtExpression[2]->clear();
    SetWindowHeight(HeightAfterFault);
}
