// The expression pane of the operation calculator: "Plus!" grows the window
// to show it, "Évaluer" has the evaluator write the numbered steps of the
// expression into the steps box, the result goes beside the pupil's answer,
// and demonstration expressions are proposed one after the other.
#include "operation_calculator/expression_pane.h"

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
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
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

// Hands the Enter key and the focus of one expression box to the pane's
// handlers.
class ExpressionBoxEvents : public QObject {
public:
    ExpressionBoxEvents(ExpressionPane* pane, int index, QObject* parent)
        : QObject(parent), m_pane(pane), m_index(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int ascii = 13;
                m_pane->txtExpression_KeyPress(m_index, ascii);
                if (ascii == 0)
                    return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Only the pupil coming back to the box counts: the program's own
            // selection of a faulty token must not wipe the steps it explains.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
                || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                m_pane->txtExpression_GotFocus(m_index);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ExpressionPane* m_pane;
    int m_index;
};

// Puts the caret after the last character of a text box and gives it the
// focus, which scrolls a multi-line box to its last line.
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

// The result box holds the widest text a number takes whole (a sign,
// fifteen digits, a comma and a three-digit exponent), whatever the font:
// a result cut at its left reads as another number.
void FitWidestNumber(QLineEdit* box)
{
    const QString widest = QStringLiteral("-8,88888888888888E-308");
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QFontMetrics metrics = box->fontMetrics();
    const QMargins margins = box->textMargins();
    // The box keeps two pixels each side of its text and one for the caret.
    const QSize text(metrics.horizontalAdvance(widest) + 2 * 2 + 1 + margins.left() + margins.right(),
                     metrics.height() + margins.top() + margins.bottom());
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, box).width());
}

void HidePicture(QWidget* w)
{
    if (w)
        w->setVisible(false);
}

} // namespace

ExpressionPane::ExpressionPane(OperationWindow* window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("PaneArea"));
    hide();

    // The pointing hands live in the pane; the animation moves and resizes them.
    QLabel** hands[] = {&imgHand1, &imgHand2, &imgHand3};
    const char* handNames[] = {"imgHand1", "imgHand2", "imgHand3"};
    const char* handPictures[] = {"hand_left", "hand_down", "hand_left"};
    for (int i = 0; i < 3; ++i) {
        auto* h = new QLabel(this);
        h->setObjectName(QString::fromUtf8(handNames[i]));
        h->setPixmap(QPixmap(QStringLiteral(":/pictures/%1.png").arg(QString::fromUtf8(handPictures[i]))));
        h->setScaledContents(true);
        h->resize(twips(990), twips(768));
        h->hide();
        *hands[i] = h;
    }

    // The pane is laid out from its top and not squeezed: the window's height
    // decides how much of it shows (the frame alone, or the steps box below
    // it as well).
    Frame3 = new QGroupBox(QStringLiteral("Zirezadazad Urod!"), this);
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
    FitWidestNumber(txtExpression[2]);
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
    // A message as long as the row goes on over a second line rather than
    // out of sight; an empty label leaves the row to the other.
    for (QLabel* line : {lblMsg, lblAnswer}) {
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->hide();
    }

    auto* equals = new QLabel(QStringLiteral("="), Frame3);

    grid->addWidget(lblExpression, 0, 0);
    grid->addWidget(txtExpression[0], 0, 1, 1, 3);
    grid->addWidget(cmdCalculer, 0, 4);
    grid->addWidget(cmdHelp, 0, 5);
    grid->addWidget(lblReponse, 1, 0);
    grid->addWidget(txtExpression[1], 1, 1);
    grid->addWidget(equals, 1, 2);
    grid->addWidget(txtExpression[2], 1, 3, 1, 3);
    auto* messages = new QHBoxLayout;
    messages->setSpacing(6);
    messages->addWidget(lblMsg, 1);
    messages->addWidget(lblAnswer, 1);
    grid->addLayout(messages, 2, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    // The message row takes what the boxes' rows leave of the frame (their
    // height is held in PlaceControls), and the room added for a longer message.
    grid->setRowStretch(2, 1);

    txtOperationDisplay = new QPlainTextEdit(this);
    txtOperationDisplay->setObjectName(QStringLiteral("txtOperationDisplay"));
    txtOperationDisplay->setReadOnly(true);
    txtOperationDisplay->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Fixed width, so that the help's tables stand in columns; a line longer
    // than the box (a long expression) goes on below rather than out of sight.
    txtOperationDisplay->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtOperationDisplay->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtOperationDisplay->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // The hands only point: a click goes to what lies below them.
    for (QLabel* hand : {imgHand1, imgHand2, imgHand3}) {
        hand->setAttribute(Qt::WA_TransparentForMouseEvents);
        hand->raise();
    }

    // The window is never too narrow for the pane and its hands.
    setMinimumWidth(Frame3->minimumSizeHint().width() + HandColumnWidth());

    connect(cmdCalculer, &QPushButton::clicked, this, [this] { cmdCalculer_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    PlaceControls();
}

void ExpressionPane::resizeEvent(QResizeEvent* event)
{
    PlaceControls();
    QWidget::resizeEvent(event);
}

void ExpressionPane::SetWindowHeight(int height)
{
    // The operation area keeps the height it has in the closed window; the
    // pane gets what the window grows beyond it, and the room of a message
    // longer than one line.
    m_heightAsked = height;
    const int room = MessageRoom();
    const int spacing = m_window->layout() ? m_window->layout()->spacing() : 0;
    setFixedHeight(std::max(0, twips(height) - twips(HeightOperationArea) - spacing) + room);
    m_window->setHeight(height + toTwips(room));
}

int ExpressionPane::MessageRoom() const
{
    // The row holds one line of the window's face; the labels share its width.
    int needed = 0;   // beyond one line
    int shown = 0;
    for (QLabel* line : {lblMsg, lblAnswer})
        if (!line->text().isEmpty())
            ++shown;
    if (shown == 0)
        return 0;
    const QMargins margins = Frame3->layout()->contentsMargins();
    const int rowWidth = std::min(width() - HandColumnWidth(), twips(PaneMostWidth)) - margins.left()
                         - margins.right() - Frame3->contentsMargins().left() - Frame3->contentsMargins().right();
    const int each = std::max((rowWidth - (shown - 1) * 6) / shown, 1);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    for (QLabel* line : {lblMsg, lblAnswer})
        if (!line->text().isEmpty()) {
            const QFontMetrics metrics = line->fontMetrics();
            const int lines = metrics.boundingRect(QRect(0, 0, each, 100000), flags, line->text()).height();
            const int one = metrics.boundingRect(QRect(0, 0, each, 100000), flags, QStringLiteral("X")).height();
            needed = std::max(needed, lines - one);
        }
    return needed;
}

void ExpressionPane::FitMessage()
{
    PlaceControls();
    if (PaneState == 1 && m_heightAsked > 0)
        SetWindowHeight(m_heightAsked);
}

void ExpressionPane::ShowMessage(const QString& text)
{
    lblMsg->setText(text);
    lblMsg->setVisible(!text.isEmpty());
    FitMessage();
}

void ExpressionPane::ShowAnswer(const QString& text)
{
    lblAnswer->setText(text);
    lblAnswer->setVisible(!text.isEmpty());
    FitMessage();
}

void ExpressionPane::PlaceControls()
{
    // The same width whatever the hands are doing: "Évaluer" and "?" stay put.
    const int paneWidth = std::min(width() - HandColumnWidth(), twips(PaneMostWidth));
    const int room = MessageRoom();
    const int frameHeight = twips(FrameHeight) + room;
    // The boxes' rows get what the frame leaves them beside one line of
    // message, also when the message takes more.
    auto* grid = static_cast<QGridLayout*>(Frame3->layout());
    const int chrome = Frame3->height() - Frame3->contentsRect().height() + grid->contentsMargins().top()
                       + grid->contentsMargins().bottom() + 2 * grid->verticalSpacing();
    const int oneLine = lblMsg->fontMetrics()
                            .boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("X"))
                            .height();
    const int rowHeight = std::max((twips(FrameHeight) - chrome - oneLine) / 2, 1);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (QLayoutItem* item = grid->itemAtPosition(row, column); item && item->widget())
                item->widget()->setMaximumHeight(rowHeight);
    Frame3->setGeometry(0, 0, paneWidth, frameHeight);
    Frame3->layout()->activate();

    // The steps box takes what the window leaves below the frame; at the
    // height of the frame alone nothing of it shows.
    const int stepsTop = frameHeight + 2;
    txtOperationDisplay->setGeometry(0, stepsTop, paneWidth, std::max(twips(StepsHeight), height() - stepsTop));
    // Below the window's edge it is not shown at all (nor read, nor given the focus).
    txtOperationDisplay->setVisible(height() > stepsTop);
    // The hands: one at the expression, one above the steps, one at the result.
    const QRect expression = txtExpression[0]->geometry().translated(Frame3->pos());
    const QRect result = txtExpression[2]->geometry().translated(Frame3->pos());
    const int handsLeft = paneWidth + twips(HandGap);
    imgHand1->move(handsLeft, expression.center().y() - imgHand1->height() / 2);
    imgHand2->move(handsLeft, stepsTop);
    imgHand3->move(handsLeft, result.center().y() - imgHand3->height() / 2);
}

int ExpressionPane::HandColumnWidth()
{
    return twips(HandGap) + twips(HandWidth) + twips(HandSwing);
}

int ExpressionPane::ResultHandLeft() const
{
    return Frame3->geometry().right() + 1 + twips(HandGap);
}

void ExpressionPane::OpenOrClose()
{
    if (EvaluationRunning)
        return;
    if (PaneState == 0) {
        show();
        SetWindowHeight(HeightWithPane);
        emit opened(true);
        PaneState = 1;
    } else {
        hide();
        m_window->setHeight(HeightOperationArea);
        emit opened(false);
        m_window->Timer1->setEnabled(false);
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

bool ExpressionPane::GenereExp(bool load)
{
    if (!load)
        return true;
    DemoExpressions.resize(DemonstrationExpressionCount);
    if (!LoadDemonstrationExpressions(DemoExpressions)) {
        MsgBox(kResourcesLost, MsgBox::Exclamation);
        SharedState::GenereExpression = false;   // for the rest of the run; the stored setting stays
        m_window->unsetCursor();
        return false;
    }
    return true;
}

bool ExpressionPane::e_eval(const QString& expression, vb::Number& value)
{
    ExpressionEvaluator& e = *Evaluator;
    e.onStep = [this](const QString& line) {
        AppendLine(txtOperationDisplay, line);
        CaretToEnd(txtOperationDisplay);
    };
    // A pause lets events run: when the window is closed meanwhile the
    // evaluation stops at once.
    e.onPause = [this] { return Pause(SharedState::Intervalle, m_window); };
    e.onFault = [this](const ExpressionEvaluator::Fault& fault) {
        ShowMessage(fault.message);
        m_window->TextSetFocus(fault.start, txtExpression[0], fault.token, fault.length);
        HandState = QStringLiteral("HAND1");
    };
    m_window->Timer1->setEnabled(true);
    ShowAnswer(QString());
    ShowMessage(QString());
    return e.e_eval(expression, value);
}

void ExpressionPane::SetEvaluationRunning(bool running)
{
    // While the evaluation pauses between its steps nothing may start another
    // one on the same state, close the pane or replace the steps.
    EvaluationRunning = running;
    cmdCalculer->setEnabled(!running);
    cmdHelp->setEnabled(!running);
    emit evaluationRunning(running);
    txtExpression[0]->setReadOnly(running);
    txtExpression[1]->setReadOnly(running);
}

void ExpressionPane::cmdCalculer_Click()
{
    if (EvaluationRunning)
        return;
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
        ShowMessage(QStringLiteral("Aucune expression n'est disponible."));
        busy.reset();
        HandState = QStringLiteral("HAND1");
        m_window->Timer1->setEnabled(true);
        txtExpression[0]->setFocus();
        return;
    }
    if (txtExpression[1]->text().isEmpty()) {
        ShowMessage(QStringLiteral("Entrez votre réponse avant de cliquer sur 'Évaluer'."));
        busy.reset();
        HandState = QStringLiteral("HAND1");
        m_window->Timer1->setEnabled(true);
        txtExpression[1]->setFocus();
        return;
    }
    SetWindowHeight(HeightWithSteps);

    // The evaluator stays alive through this call even if the window goes.
    const std::shared_ptr<ExpressionEvaluator> keep = Evaluator;
    SetEvaluationRunning(true);
    vb::Number value;
    bool ok = false;
    QString result;
    try {
        ok = e_eval(expression, value);
        if (ok) {
            result = vb::NumberText(value);
            if (ContainsLogicalOperator(expression))
                result = BooleanText(QVariant(value.toDouble())).toString();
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
        ShowAnswer(expression + QStringLiteral(" = ") + txtExpression[2]->text());
    } else {
        // Selects again from where the evaluation stopped; this selection stays.
        m_window->TextSetFocus(e.ExprPosition, txtExpression[0], e.ExprTokenText, 1);
    }

    if (!e.ExprError) {
        SelectAllText(txtOperationDisplay);
        HandState = QStringLiteral("HAND3");
        HidePicture(imgHand1);
        HidePicture(imgHand2);
        m_window->Timer1->setEnabled(true);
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

void ExpressionPane::cmdHelp_Click()
{
    if (EvaluationRunning)
        return;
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

void ExpressionPane::txtExpression_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii != 13 || (Index != 0 && Index != 1))
        return;
    KeyAscii = 0;
    if (EvaluationRunning)
        return;
    QPointer<OperationWindow> window(m_window);
    cmdCalculer_Click();
    if (!window || window->isUnloaded())
        return;
    const QString text = txtExpression[0]->text();
    m_window->TextSetFocus(1, txtExpression[0], text, int(text.size()));
}

void ExpressionPane::txtExpression_GotFocus(int Index)
{
    if (Index != 0 || !Evaluator->ExprError)
        return;
    txtOperationDisplay->clear();
    txtExpression[2]->clear();
    SetWindowHeight(HeightAfterFault);
}

void ExpressionPane::AnimateHands()
{
    if (HandState == QLatin1String("HAND1")) {
        imgHand1->setHidden(!imgHand1->isHidden());
        imgHand1->resize(twips(550), imgHand1->height());
        if (!Pause(0.2, m_window))
            return;
        imgHand1->resize(twips(990), imgHand1->height());
    } else if (HandState == QLatin1String("HAND2")) {
        imgHand2->setHidden(!imgHand2->isHidden());
        imgHand2->resize(imgHand2->width(), twips(480));
        if (!Pause(0.2, m_window))
            return;
        imgHand2->resize(imgHand2->width(), twips(768));
    } else if (HandState == QLatin1String("HAND3")) {
        // The hand swings 360 twips toward the result, in its column beside
        // the pane: it never covers "?" or the result box.
        const int nearLeft = ResultHandLeft();
        imgHand3->show();
        imgHand3->move(nearLeft + twips(360), imgHand3->y());
        if (!Pause(0.2, m_window))
            return;
        imgHand3->move(nearLeft, imgHand3->y());
    }
}
