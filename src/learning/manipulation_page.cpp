/*
 * Builds the manipulation page in twips and runs its questions. Asking a question calls the ask
 * routine of the selected activity. That routine draws operands, lays out objects or balls with
 * short pauses, writes the expected answer into txtNumber, and lays out one digit slot per
 * character. The pupil then drags toolbar digits, slots, balls, frames, the take-away button or
 * frame copies. The DragController's enter, leave and drop callbacks route each drop by its target
 * to a drop handler. m_slots mirrors the picDigit slot widgets, and validation reveals the correct
 * digits, shows the operation row and judges the formed number. Every loop that pauses returns at
 * once when a pause reports false.
 */
#include "learning/manipulation_page.h"

#include "core/shared_state.h"
#include "learning/learning_sounds.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/operand_generation.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using training::Verdict;

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h)
{
    // The label belongs to `parent`; its place and size are given in twips.
    auto* l5 = new QLabel(text, parent);
    l5->setObjectName(name);
    SetTwips(l5, l, t, w, h);
    return l5;
}

QLineEdit* bigBox(QWidget* parent, const QString& name, double points, const QColor& ink)
{
    // A bold Arial box with centred text and no margins or padding. It starts hidden; each
    // activity shows the boxes it uses.
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    box->setFont(font);
    box->setFrame(true);
    box->setAlignment(Qt::AlignCenter);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, ink);
    box->setPalette(palette);
    box->setTextMargins(0, 0, 0, 0);
    box->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; }"));
    box->hide();
    return box;
}

TrainingBox* frame(QWidget* parent, const QString& name, int l, int t, int w, int h, const QString& heading = {})
{
    // An empty heading leaves the frame without a title.
    auto* f = new TrainingBox(TrainingBox::Frame, parent, name);
    SetTwips(f, l, t, w, h);
    f->setHeading(heading);
    return f;
}

TrainingBox* picture(TrainingBox::Role role, QWidget* parent, const QString& name, int l, int t, int w, int h,
                     int index = -1)
{
    // `index` is the element number within a control array; element 0 is what each array's setZero
    // receives.
    auto* p = new TrainingBox(role, parent, name, index);
    SetTwips(p, l, t, w, h);
    return p;
}

// The picture an empty digit slot and picQuestion show.
const QString kEmptySlot = QStringLiteral("training_slot");
const QString kTitle = QStringLiteral("Calvorin");

} // namespace

ManipulationPage::ManipulationPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ManipulationPage"));
    // The drag controller lives as long as the page; connectDrags installs its callbacks.
    m_drag = new platform::DragController(this);
    // Both draw functions are members, so another drawing can replace them; draw() and
    // drawWithin() do nothing when they are empty.
    m_draw = [](int digits, QLineEdit* first, QLineEdit* second, const QString& operation) {
        GenerateOperands(digits, 2, first, second, nullptr, nullptr, operation);
    };
    m_drawWithin = drawAtRandom();
    // Widgets are built before connectDrags, which connects presses on widgets that build creates.
    build();
    connectDrags();
    // Checking the first option fires its toggled handler, which hides lblQuestion. The next lines
    // then set the question again, with an extra CR LF, and show it.
    optTrainining[0]->setChecked(true);
    lblQuestion->setText(training::QuestionText(training::FormNumber) + QStringLiteral("\r\n"));
    lblQuestion->show();
    // The title the window opens with ends with a blank, as designed.
    lblActivity->setText(training::ActivityTitle(training::FormNumber) + QLatin1Char(' '));
    FitTextToWidth(lblActivity);
    // The height adds the question room, converted from twips, to the base size.
    setMinimumSize(760, 510 + twips(kQuestionRoom));
}

void ManipulationPage::build()
{
    Frame0 = frame(this, QStringLiteral("Frame0"), 45, 310, 11310, 885);
    // Twip lefts and widths of the five options, in activity order.
    const int lefts[] = {45, 2115, 5490, 7290, 9225};
    const int widths[] = {2130, 3435, 1860, 1995, 2040};
    const QString captions[] = {QStringLiteral("Former des nombres"),
                                QStringLiteral("Former des nombres à partir d'objets"),
                                QStringLiteral("Addition (+)"), QStringLiteral("Soustraction (-)"),
                                QStringLiteral("Multiplication (x)")};
    for (int k = 0; k < training::kActivityCount; ++k) {
        auto* option = new PictureOption(Frame0, QStringLiteral("optTrainining"), k, captions[k]);
        SetTwips(option, lefts[k], 135, widths[k], 690);
        // Only the option being checked runs the click, so the option being unchecked does not run
        // it a second time.
        connect(option, &QAbstractButton::toggled, this, [this, k](bool on) {
            if (on)
                optTrainining_Click(k);
        });
        optTrainining.push_back(option);
    }
    lblActivity = label(this, QStringLiteral("lblActivity"), QString(), 45, 1170, 11310, 230);
    lblActivity->setStyleSheet(QStringLiteral("QLabel { color: white; background: black; }"));
    // buildArea1 creates the cmddrag handles that the subtraction and multiplication frames take
    // over, so it must run before anything that uses cmddrag[2] or cmddrag[3].
    buildArea1();
    buildDigits();
}

void ManipulationPage::buildArea1()
{
    Frame2 = frame(this, QStringLiteral("Frame2"), 45, 1440, 11310, 2760 + kQuestionRoom,
                   QStringLiteral("1. Instructions :"));
    Label5.push_back(label(Frame2, QStringLiteral("Label5(0)"), QStringLiteral("  Appuyez sur le bouton :"), 315, 360,
                           2670, 255));
    Label5.push_back(label(Frame2, QStringLiteral("Label5(1)"),
                           QStringLiteral("  Lisez et répondez à la question suivante :"), 315, 1080, 3210, 255));
    // Both instructions in one size: the second, longer than its width at
    // that size, goes on two lines rather than shrink.
    FitTextToWidth(Label5[0]);
    Label5[1]->setFont(Label5[0]->font());
    Label5[1]->setWordWrap(true);
    Label5[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The wrapped height is measured against the label's real width with a tall box of 1000 px.
    // The label then grows to that height but never shrinks below its set height.
    const int instructionHeight =
        QFontMetrics(Label5[1]->font())
            .boundingRect(QRect(0, 0, Label5[1]->width(), 1000), Qt::TextWordWrap, Label5[1]->text())
            .height();
    SetTwips(Label5[1], Left(Label5[1]), Top(Label5[1]), Width(Label5[1]),
             std::max(Height(Label5[1]), toTwips(instructionHeight)));
    cmdAskQuestion = new QPushButton(QStringLiteral("Pose-moi la question"), Frame2);
    cmdAskQuestion->setObjectName(QStringLiteral("cmdAskQuestion"));
    SetTwips(cmdAskQuestion, 270, 585, 3345, 465);
    connect(cmdAskQuestion, &QPushButton::clicked, this, [this] { cmdAskQuestion_Click(); });

    // The question box: as wide as the button above it, from under the
    // instruction down to the bottom of the area, in the text boxes' usual
    // face, so that the longest question shows whole without scrolling.
    lblQuestion = new TextBox(Frame2, QStringLiteral("lblQuestion"));
    lblQuestion->setStyleSheet(QStringLiteral("QPlainTextEdit { color: rgb(255, 128, 0); background: black; }"));
    QFont questionFont(QStringLiteral("Liberation Sans"));
    questionFont.setPointSizeF(8.25);
    lblQuestion->setFont(questionFont);
    // (a pixel under the instruction, three above the area's bottom line)
    const int questionTop = Top(Label5[1]) + Height(Label5[1]) + 15;
    // The box keeps 45 twips free above Frame2's bottom line.
    SetTwips(lblQuestion, Left(cmdAskQuestion), questionTop, Width(cmdAskQuestion),
             Height(Frame2) - 45 - questionTop);

    txtNumber = bigBox(Frame2, QStringLiteral("txtNumber"), 36, Qt::black);
    // txtNumber holds the expected answer, which the pupil does not type.
    txtNumber->setReadOnly(true);
    SetTwips(txtNumber, 3735, 1305, 4650, 975);
    txtNum1 = bigBox(Frame2, QStringLiteral("txtNum1"), 36, Qt::black);
    SetTwips(txtNum1, 3690, 855, 1320, 1005);
    txtNum2 = bigBox(Frame2, QStringLiteral("txtNum2"), 36, Qt::black);
    SetTwips(txtNum2, 5805, 405, 690, 1005);

    // The four activity frames overlap at one place, and optTrainining_Click hides all but one.
    Frame5 = frame(Frame2, QStringLiteral("Frame5"), 3645, 135, 7620, 2595);
    Frame6 = frame(Frame2, QStringLiteral("Frame6"), 3645, 135, 7575, 2595);
    Frame7 = frame(Frame2, QStringLiteral("Frame7"), 3645, 135, 7575, 2595);
    Frame8 = frame(Frame2, QStringLiteral("Frame8"), 3645, 180, 7575, 2535);
    for (TrainingBox* f : {Frame5, Frame6, Frame7, Frame8})
        f->hide();
    picObject.setZero(picture(TrainingBox::Image, Frame5, QStringLiteral("picObject"), 45, 120, 300, 330, 0));
    buildAdditionFrame();
    buildSubtractionFrame();
    buildMultiplicationFrame();
    // The operand boxes lie over the frames.
    txtNum1->raise();
    txtNum2->raise();
    txtNumber->raise();
}

void ManipulationPage::buildAdditionFrame()
{
    const QString handleTip = QStringLiteral("Cliquer pour déplacer le contenu de ce cadre en bas");
    // The four handles serve the addition frames (0, 1), the subtraction frame (2) and the
    // multiplication frame (3). Only the first three get the tooltip. A press on handle i goes to
    // pressHandle(i).
    for (int i = 0; i < 4; ++i) {
        // Created without a parent so that each frame builder can adopt its own handle.
        auto* handle = new PressButton(nullptr, QStringLiteral("cmddrag"), i);
        if (i < 3)
            handle->setToolTip(handleTip);
        connect(handle, &PressButton::mousePressed, this, [this, i](Qt::MouseButton, QPoint) { pressHandle(i); });
        cmddrag.push_back(handle);
    }
    cmddrag[0]->setParent(Frame6);
    SetTwips(cmddrag[0], 450, 225, 195, 285);
    Frame61 = frame(Frame6, QStringLiteral("Frame61"), 630, 135, 2850, 1095);
    picPlus = picture(TrainingBox::Image, Frame6, QStringLiteral("picPlus"), 3720, 495, 615, 615);
    picPlus->setNamedPicture(QStringLiteral("training_sign_plus"));
    cmddrag[1]->setParent(Frame6);
    SetTwips(cmddrag[1], 4455, 225, 195, 285);
    Frame62 = frame(Frame6, QStringLiteral("Frame62"), 4635, 135, 2850, 1095);
    picEqual = picture(TrainingBox::Image, Frame6, QStringLiteral("picEqual"), 45, 1665, 570, 570);
    picEqual->setNamedPicture(QStringLiteral("training_sign_equal"));
    Frame63 = frame(Frame6, QStringLiteral("Frame63"), 630, 1230, 6855, 1320);
    // Element 0 of each ball array; askAddition makes the other balls as copies of it.
    imgBoolNum1.setZero(picture(TrainingBox::Image, Frame61, QStringLiteral("imgBoolNum1"), 20, 120, 290, 290, 0));
    imgBoolNum2.setZero(picture(TrainingBox::Image, Frame62, QStringLiteral("imgBoolNum2"), 30, 120, 290, 290, 0));
}

void ManipulationPage::buildSubtractionFrame()
{
    // A press on this button starts the take-away drag (pressTakeAway); the button's icon becomes
    // the picture of each ball it takes away.
    cmdSubstract = new PressButton(Frame7, QStringLiteral("cmdSubstract"));
    cmdSubstract->setToolTip(QStringLiteral("Bouton de soustraction"));
    cmdSubstract->setStyleSheet(QStringLiteral("QPushButton { background: white; }"));
    cmdSubstract->setIconNumber(123);
    SetTwips(cmdSubstract, 45, 225, 420, 420);
    cmddrag[2]->setParent(Frame7);
    SetTwips(cmddrag[2], 495, 225, 135, 285);
    Frame71 = frame(Frame7, QStringLiteral("Frame71"), 630, 135, 2985, 1005);
    imgMoins = picture(TrainingBox::Image, Frame7, QStringLiteral("imgMoins"), 3780, 540, 600, 600);
    imgMoins->setNamedPicture(QStringLiteral("training_sign_minus"));
    Frame72 = frame(Frame7, QStringLiteral("Frame72"), 4410, 135, 3075, 1005);
    Frame73 = frame(Frame7, QStringLiteral("Frame73"), 630, 1125, 6855, 1410);
    imgEqual = picture(TrainingBox::Image, Frame7, QStringLiteral("imgEqual"), 45, 1710, 960, 960);
    imgEqual->setNamedPicture(QStringLiteral("training_sign_equal"));
    imgEqual->setStretch(false);
    // The equal sign lies beneath the frames that overlap it.
    imgEqual->lower();
    auto* first = picture(TrainingBox::Image, Frame71, QStringLiteral("imgSubtract1"), 45, 135, 240, 240, 0);
    auto* second = picture(TrainingBox::Image, Frame72, QStringLiteral("imgSubtract2"), 90, 135, 240, 240, 0);
    // Both element-0 balls start with the minus picture; askSubtraction gives them icon 122 for
    // each question.
    first->setNamedPicture(QStringLiteral("training_sign_minus"));
    second->setNamedPicture(QStringLiteral("training_sign_minus"));
    imgSubtract1.setZero(first);
    imgSubtract2.setZero(second);
}

void ManipulationPage::buildMultiplicationFrame()
{
    cmddrag[3]->setParent(Frame8);
    SetTwips(cmddrag[3], 270, 225, 195, 285);
    // Element 0 of the Frame81 array is the multiplicand frame itself; its copies are made from it
    // on Frame82.
    auto* multiplicand = new TrainingBox(TrainingBox::Frame, Frame8, QStringLiteral("Frame81"), 0);
    SetTwips(multiplicand, 450, 135, 1140, 1075);
    Frame81.setZero(multiplicand);
    // Pressing the frame starts the copy drag.
    connect(multiplicand, &TrainingBox::mousePressed, this,
            [this](Qt::MouseButton button, QPoint point) { pressCopyFrame(button, point); });
    imgMultiplySign = picture(TrainingBox::Image, Frame8, QStringLiteral("imgMultiplySign"), 1620, 585, 510, 600);
    imgMultiplySign->setNamedPicture(QStringLiteral("training_sign_times"));
    Image1 = picture(TrainingBox::Image, Frame8, QStringLiteral("Image1"), 45, 1710, 390, 615);
    Image1->setNamedPicture(QStringLiteral("training_sign_equal"));
    Frame82 = frame(Frame8, QStringLiteral("Frame82"), 450, 1170, 7035, 1320);
    imgMultiply.setZero(picture(TrainingBox::Image, multiplicand, QStringLiteral("imgMultiply"), 45, 135, 240, 240, 0));
    // A ball is part of its frame: a press on it picks the frame up, a drop
    // on it lands on the frame.
    imgMultiply(0)->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ManipulationPage::buildDigits()
{
    // The digit area and the areas below it are moved down by the room given to the question.
    Frame1 = frame(this, QStringLiteral("Frame1"), 45, 4185 + kQuestionRoom, 11310, 1500, QStringLiteral("2. Chiffres :"));
    // Black on the green: white on it reads at 2.5 : 1 only.
    const QString style = QStringLiteral("QLabel { color: black; background: rgb(0, 192, 0); }");
    lblInfo.push_back(label(Frame1, QStringLiteral("lblInfo(0)"),
                            QStringLiteral(" Pour former le nombre demandé, sélectionnez les chiffres nécessaires "
                                           "ci-dessous et déplacez-les un à un vers leurs bonnes positions."),
                            90, 315, 11130, 255));
    lblInfo.push_back(label(Frame1, QStringLiteral("lblInfo(1)"),
                            QStringLiteral(" Si vous vous trompez d'un chiffre, remplacez-le par le bon chiffre "
                                           "ci-dessus ou sélectionnez-le et mettez-le dans la corbeille ci-dessous."),
                            90, 1170, 11130, 255));
    for (QLabel* info : lblInfo) {
        info->setStyleSheet(style);
        FitTextToWidth(info);
        info->hide();
    }
    // Digits 0 to 9, 495 twips apart; a press on digit d starts its drag.
    for (int d = 0; d < 10; ++d) {
        auto* digit = picture(TrainingBox::PictureBox, Frame1, QStringLiteral("picBasicDigit"), 90 + 495 * d, 630,
                              450, 465, d);
        digit->setBorderStyle(1);
        connect(digit, &TrainingBox::mousePressed, this,
                [this, d](Qt::MouseButton button, QPoint) { pressDigit(d, button); });
        picBasicDigit.push_back(digit);
    }
    picQuestion = picture(TrainingBox::PictureBox, Frame1, QStringLiteral("picQuestion"), 6000, 630, 480, 480);
    picQuestion->setNamedPicture(kEmptySlot);
    picQuestion->hide();

    Frame3 = frame(this, QStringLiteral("Frame3"), 45, 5680 + kQuestionRoom, 11310, 915,
                   QStringLiteral("3. Nombre demandé:"));
    // Slot 0 stays hidden until LayoutDigitSlots shows the slots of a question.
    auto* slot0 = picture(TrainingBox::PictureBox, Frame3, QStringLiteral("picDigit"), 90, 270, 450, 465, 0);
    slot0->hide();
    picDigit.setZero(slot0);
    Trush = picture(TrainingBox::PictureBox, Frame3, QStringLiteral("Trush"), 5670, 270, 600, 510);
    Trush->setNamedPicture(QStringLiteral("training_bin"));
    Trush->setToolTip(QStringLiteral("Corbeille pour nombres"));
    cmdValidateResponse = new QPushButton(QStringLiteral("Valide ma réponse"), Frame3);
    cmdValidateResponse->setObjectName(QStringLiteral("cmdValidateResponse"));
    SetTwips(cmdValidateResponse, 8055, 270, 3075, 510);
    connect(cmdValidateResponse, &QPushButton::clicked, this, [this] { cmdValidateResponse_Click(); });

    Frame4 = frame(this, QStringLiteral("Frame4"), 45, 6615 + kQuestionRoom, 11310, 960,
                   QStringLiteral("4. Validation :"));
    // The correct digits stay hidden until validation reveals them one by one.
    auto* correct0 = picture(TrainingBox::PictureBox, Frame4, QStringLiteral("picCorrectDigit"), 90, 360, 450, 465, 0);
    correct0->setBorderStyle(1);
    correct0->hide();
    picCorrectDigit.setZero(correct0);
    const QColor purple(128, 0, 128);
    txtResNum1 = bigBox(Frame4, QStringLiteral("txtResNum1"), 27.75, purple);
    SetTwips(txtResNum1, 5085, 270, 700, 660);
    imgResOper = picture(TrainingBox::Image, Frame4, QStringLiteral("imgResOper"), 5895, 405, 375, 375);
    imgResOper->hide();
    txtResNum2 = bigBox(Frame4, QStringLiteral("txtResNum2"), 27.75, purple);
    SetTwips(txtResNum2, 6390, 270, 705, 660);
    imgResEqual = picture(TrainingBox::Image, Frame4, QStringLiteral("imgResEqual"), 7200, 405, 330, 375);
    imgResEqual->hide();
    txtResNum = bigBox(Frame4, QStringLiteral("txtResNum"), 27.75, purple);
    SetTwips(txtResNum, 7740, 270, 700, 660);
    // The result row only repeats the question's operands and answer.
    for (QLineEdit* box : {txtResNum1, txtResNum2, txtResNum})
        box->setReadOnly(true);
    picValidate = picture(TrainingBox::PictureBox, Frame4, QStringLiteral("picValidate"), 9135, 135, 915, 780);
}

void ManipulationPage::connectDrags()
{
    // Slots 1 and above are connected when LayoutDigitSlots first creates them.
    connect(picDigit(0), &TrainingBox::mousePressed, this,
            [this](Qt::MouseButton b, QPoint p) { pressSlot(picDigit(0), b, p); });
    for (TrainingBox* f : {Frame61, Frame62, Frame71, Frame72}) {
        connect(f, &TrainingBox::mousePressed, this, [this, f](Qt::MouseButton, QPoint p) { pressFrame(f, p); });
    }
    // Balls other than element 0 are connected when askAddition creates them.
    for (TrainingBox* ball : {imgBoolNum1(0), imgBoolNum2(0)})
        connect(ball, &TrainingBox::mousePressed, this,
                [this, ball](Qt::MouseButton b, QPoint p) { pressBall(ball, b, p); });
    connect(cmdSubstract, &PressButton::mousePressed, this,
            [this](Qt::MouseButton b, QPoint p) { pressTakeAway(b, p); });
    m_drag->onEnter = [this](QWidget* target, const platform::DragSource&) { dragEnters(target); };
    m_drag->onLeave = [this](QWidget* target, const platform::DragSource&) { dragLeaves(target); };
    m_drag->onDrop = [this](QWidget* target, const platform::DragSource& source, QPoint point) {
        dropped(target, source, point);
    };
}

// ---------------------------------------------------------------------------
// Helpers

const QObject* ManipulationPage::guard() const
{
    // The nearest FormBase ancestor, else the top window, is the object pause() watches.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<FormBase*>(w))
            return w;
    return window();
}

bool ManipulationPage::pause(double seconds) const
{
    // A false result means the guarded window went away; every caller then returns without
    // touching its widgets.
    return Pause(seconds, guard());
}

void ManipulationPage::afterPress(std::function<void()> effect)
{
    // A zero-delay timer, so the press handler returns before the effect's sound and pauses run.
    QTimer::singleShot(0, this, std::move(effect));
}

void ManipulationPage::draw(int digits, QLineEdit* first, QLineEdit* second, const QString& operation)
{
    if (m_draw)
        m_draw(digits, first, second, operation);
}

// The proposals of GenerateOperands run to the digit setting (7 digits by
// default), far beyond the 24 balls of a frame: cut down to what a frame
// shows, nearly every question would ask the same. The object activities
// draw within their frames instead.
ManipulationPage::DrawWithin ManipulationPage::drawAtRandom()
{
    // The operation text is ignored, and the second box is optional.
    return [](int largest, QLineEdit* first, QLineEdit* second, const QString&) {
        first->setText(QString::number(DrawWholeNumber(largest)));
        if (second)
            second->setText(QString::number(DrawWholeNumber(largest)));
    };
}

void ManipulationPage::drawWithin(int largest, QLineEdit* first, QLineEdit* second, const QString& operation)
{
    if (m_drawWithin)
        m_drawWithin(largest, first, second, operation);
}

int ManipulationPage::selectedActivity() const
{
    // Only options 0 to 3 are tested; anything else, including no checked option, means the
    // multiplication.
    for (int k = 0; k < 4; ++k)
        if (optTrainining[size_t(k)]->isChecked())
            return k;
    return training::Multiplication;
}

void ManipulationPage::LoadDigitPictures()
{
    // Icons 112 to 121 are the pictures of digits 0 to 9, matching the 112 + digit used by
    // pressDigit and dropOnSlot.
    for (int d = 0; d < 10; ++d)
        picBasicDigit[size_t(d)]->setIcon(112 + d);
}

// ---------------------------------------------------------------------------
// The frame of every activity

void ManipulationPage::optTrainining_Click(int index)
{
    lblQuestion->setText(training::QuestionText(index));
    lblActivity->setText(training::ActivityTitle(index));
    FitTextToWidth(lblActivity);
    TrainingBox* frames[] = {Frame5, Frame6, Frame7, Frame8};
    // For forming numbers, every activity frame hides. Otherwise the frames other than the chosen
    // one hide (frames[k - 1] belongs to activity k). The chosen frame itself shows only when a
    // question is asked.
    if (index == training::FormNumber) {
        for (TrainingBox* f : frames)
            f->hide();
    } else {
        txtNumber->hide();
        for (int k = 1; k <= 4; ++k)
            if (k != index)
                frames[k - 1]->hide();
    }
    // The new question text stays hidden until a question is asked.
    lblQuestion->hide();
    txtNum1->hide();
    txtNum2->hide();
    if (cmdAskQuestion->isEnabled())
        cmdAskQuestion->setFocus();
}

void ManipulationPage::cmdAskQuestion_Click()
{
    // Both buttons stay disabled while the balls or objects appear, so a second question or a
    // validation cannot start in the middle.
    cmdAskQuestion->setEnabled(false);
    cmdValidateResponse->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{picValidate, txtResNum1, txtResNum2, txtResNum, imgResOper,
                                                      imgResEqual})
        w->hide();
    lblQuestion->show();
    const int activity = selectedActivity();
    // The result row later shows this activity, even if the pupil picks another option in between.
    m_questionActivity = activity;
    bool alive = true;
    switch (activity) {
    case training::FormNumber:
        alive = askFormNumber();
        break;
    case training::CountObjects:
        alive = askObjects();
        break;
    case training::Addition:
        alive = askAddition();
        break;
    case training::Subtraction:
        alive = askSubtraction();
        break;
    default:
        alive = askMultiplication();
        break;
    }
    // If the question was cut short, the buttons also stay disabled.
    if (!alive)
        return; // the window went: nothing more is touched
    lblInfo[0]->show();
    lblInfo[1]->show();
    cmdAskQuestion->setEnabled(true);
    cmdValidateResponse->setEnabled(true);
}

void ManipulationPage::cmdValidateResponse_Click()
{
    cmdValidateResponse->setEnabled(false);
    cmdAskQuestion->setEnabled(false);
    // The correct digits appear one by one, 0.2 s apart.
    for (int i : picCorrectDigit.indexes()) {
        if (TrainingBox* digit = picCorrectDigit(i))
            digit->show();
        if (!pause(0.2))
            return;
    }
    ShowTrainingResult();
    CheckFormedNumber();
    cmdValidateResponse->setEnabled(true);
    cmdAskQuestion->setEnabled(true);
    if (cmdAskQuestion->isEnabled())
        cmdAskQuestion->setFocus();
}

void ManipulationPage::ShowTrainingResult()
{
    txtResNum1->setText(txtNum1->text());
    txtResNum2->setText(txtNum2->text());
    txtResNum->setText(txtNumber->text());
    // The row shows the operation of the question that was asked, whatever
    // activity is selected now.
    const int activity = m_questionActivity;
    // Activities 0 and 1 leave the operator icon as it was, but their row stays hidden.
    if (activity == training::Addition)
        imgResOper->setIcon(101);
    else if (activity == training::Subtraction)
        imgResOper->setIcon(102);
    else if (activity == training::Multiplication)
        imgResOper->setIcon(103);
    imgResEqual->setIcon(109);
    if (activity >= training::Addition) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtResNum1, txtResNum2, txtResNum, imgResOper, imgResEqual})
            w->show();
    }
}

void ManipulationPage::CheckFormedNumber()
{
    // The formed digits are compared with the expected answer in txtNumber.
    const Verdict verdict = training::Judge(m_slots.formed(), txtNumber->text());
    if (verdict == Verdict::None)
        return; // no question asked: nothing to judge
    // The sound plays before picValidate is shown; the pointer makes sure the page still exists
    // afterwards.
    QPointer<ManipulationPage> alive(this);
    if (verdict == Verdict::Right) {
        picValidate->setBitmap(101);
        PlaySon(QStringLiteral("Bravo"));
    } else {
        picValidate->setBitmap(102);
        PlaySon(QStringLiteral("faux"));
    }
    if (alive)
        picValidate->show();
}

bool ManipulationPage::BlinkControl(QWidget* target, int count, const QString& mode)
{
    auto* box = qobject_cast<TrainingBox*>(target);
    // A target that is not a TrainingBox is skipped, and the call counts as a success.
    if (!box)
        return true;
    QPointer<TrainingBox> watched(box);
    if (mode == QLatin1String("border")) {
        // The loop runs 2 × count + 1 steps, 0.1 s each, starting and ending in the even state.
        // Count 1 gives border on, off, on, and count 5 takes 1.1 s. A box deleted during the loop
        // ends the call with true. An unknown mode does nothing.
        for (int i = 0; i <= 2 * count; ++i) {
            if (!watched)
                return true;
            watched->setBorderStyle(i % 2 == 0 ? 1 : 0);
            if (!pause(0.1))
                return false;
        }
    } else if (mode == QLatin1String("visible")) {
        for (int i = 0; i <= 2 * count; ++i) {
            if (!watched)
                return true;
            watched->setVisible(i % 2 == 0);
            if (!pause(0.1))
                return false;
        }
    }
    return true;
}

bool ManipulationPage::FlashFrame(QWidget* frame, int count, double seconds)
{
    auto* box = qobject_cast<TrainingBox*>(frame);
    // Odd steps are green without a border and even steps are white with a border, so an even
    // count such as 6 ends on white with a border. A frame that is not a TrainingBox still waits
    // count × seconds.
    for (int i = 1; i <= count; ++i) {
        if (box) {
            if (i % 2 == 1) {
                box->setBorderStyle(0);
                box->setBackColor(QColor(100, 150, 0));
            } else {
                box->setBorderStyle(1);
                box->setBackColor(QColor(255, 255, 255));
            }
        }
        if (!pause(seconds))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Digit slots

void ManipulationPage::LayoutDigitSlots(int count)
{
    // A count of 0 or less keeps the previous slots and correct digits.
    if (!m_slots.layout(count))
        return;
    picDigit.removeAllButZero();
    TrainingBox* zero = picDigit(0);
    for (int i = 0; i < count; ++i) {
        TrainingBox* slot = zero;
        if (i > 0) {
            bool made = false;
            // `made` tells whether a new widget was created, so that its press is connected only
            // once.
            slot = picDigit.create(i, [zero, i] { return zero->copy(i); }, &made);
            if (made)
                connect(slot, &TrainingBox::mousePressed, this,
                        [this, slot](Qt::MouseButton b, QPoint p) { pressSlot(slot, b, p); });
            TrainingBox* previous = picDigit(i - 1);
            // Each slot sits 30 twips right of the previous one, at slot 0's top and size.
            SetTwips(slot, Left(previous) + Width(previous) + 30, Top(zero), Width(zero), Height(zero));
        }
        // The model was just reset, so every slot shows the empty tile.
        showSlot(i);
        slot->show();
    }
    picCorrectDigit.removeAllButZero();
    TrainingBox* first = picCorrectDigit(0);
    // txtNumber must already hold the answer: each correct digit takes its picture from the
    // answer's character at its place. A missing or non-digit character shows 0.
    const QString expected = txtNumber->text();
    for (int i = 0; i < count; ++i) {
        TrainingBox* digit = first;
        if (i > 0) {
            digit = picCorrectDigit.create(i, [first, i] { return first->copy(i); });
            TrainingBox* previous = picCorrectDigit(i - 1);
            MoveTwips(digit, Left(previous) + Width(previous) + 30, Top(previous));
        }
        digit->hide();
        digit->clearPicture();
        const int d = i < expected.size() ? training::CorrectDigit(expected.at(i)) : 0;
        digit->setPicture(picBasicDigit[size_t(d)]->picture());
    }
}

// Gives slot `index` the look of its model: the digit's picture or the tile,
// and its digit as the tooltip.
void ManipulationPage::showSlot(int index)
{
    TrainingBox* slot = picDigit(index);
    if (!slot || index >= m_slots.count())
        return;
    const QString digit = m_slots.at(index).digit;
    slot->setToolTip(digit);
    // A filled slot keeps the picture its drop gave it; only an empty slot gets the tile.
    if (digit.isEmpty())
        slot->setNamedPicture(kEmptySlot);
}

int ManipulationPage::slotIndex(const QWidget* control) const
{
    // Returns -1 for any control that is not a current slot; dropped() uses this to recognise
    // slots.
    for (int i : picDigit.indexes())
        if (picDigit(i) == control)
            return i;
    return -1;
}

void ManipulationPage::pressDigit(int digit, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    TrainingBox* source = picBasicDigit[size_t(digit)];
    // The drag picture is the digit's icon, held by its centre.
    m_drag->begin({QStringLiteral("picBasicDigit"), digit, source}, QPoint(source->width() / 2, source->height() / 2),
                  RenderPicture({BuiltInPicture::Icon, 112 + digit, {}}, source->size()));
    // The page says the digit aloud, then blinks each slot's border once. The blinking stops if a
    // pause fails.
    afterPress([this, digit] {
        PlaySon(QString::number(digit));
        for (int i : picDigit.indexes()) {
            if (!BlinkControl(picDigit(i), 1, QStringLiteral("border")))
                return;
        }
    });
}

void ManipulationPage::pressSlot(TrainingBox* slot, Qt::MouseButton button, QPoint point)
{
    if (button != Qt::LeftButton)
        return;
    m_drag->begin({QStringLiteral("picDigit"), slotIndex(slot), slot}, point);
}

void ManipulationPage::dragEnters(QWidget* target)
{
    const int i = slotIndex(target);
    // Only slots that have not yet received a drop draw their border during a drag; a filled slot
    // keeps the border set when its digit dropped.
    if (i >= 0 && m_slots.highlights(i))
        picDigit(i)->setBorderStyle(1);
}

void ManipulationPage::dragLeaves(QWidget* target)
{
    const int i = slotIndex(target);
    if (i >= 0 && m_slots.highlights(i))
        picDigit(i)->setBorderStyle(0);
}

void ManipulationPage::dropped(QWidget* target, const platform::DragSource& source, QPoint point)
{
    // A slot is tested first, then the bin, then the three targets. Frame82 also takes drops on
    // its copies and their balls. The last test accepts only balls of the first subtraction frame;
    // any other target does nothing.
    if (slotIndex(target) >= 0)
        dropOnSlot(static_cast<TrainingBox*>(target), source);
    else if (target == Trush)
        dropOnBin(source);
    else if (target == Frame63)
        dropOnAdditionTarget(source, point);
    else if (target == Frame73)
        dropOnSubtractionTarget(source);
    else if (target == Frame82 || Frame82->isAncestorOf(target))
        dropOnCopyTarget(source); // a copy or its balls take the drop as the free part does
    else if (auto* ball = qobject_cast<TrainingBox*>(target); ball && imgSubtract1(ball->index()) == ball)
        dropOnBall(ball, source);
}

void ManipulationPage::dropOnSlot(TrainingBox* slot, const platform::DragSource& source)
{
    const int i = slotIndex(slot);
    // A toolbar digit gives the slot that digit's icon.
    if (source.name == QLatin1String("picBasicDigit")) {
        m_slots.dropDigit(i, source.index);
        slot->setIcon(112 + source.index);
    } else if (source.name == QLatin1String("picDigit")) {
        const int from = slotIndex(source.control);
        if (from < 0)
            return;
        m_slots.dropSlot(i, from);
        slot->setPicture(picDigit(from)->picture());
    } else {
        // Balls, frames and the take-away button change nothing in a slot.
        Beep();
        Beep();
        return;
    }
    slot->setBorderStyle(1);
    slot->setToolTip(m_slots.at(i).digit);
}

void ManipulationPage::dropOnBin(const platform::DragSource& source)
{
    // Only slots can be thrown away; a digit from the toolbar dropped on the bin is ignored.
    if (source.name != QLatin1String("picDigit"))
        return;
    const int i = slotIndex(source.control);
    if (i < 0)
        return;
    // The digit goes and the tile returns, but the slot no longer highlights during drags.
    m_slots.empty(i);
    showSlot(i);
}

// ---------------------------------------------------------------------------
// Activity 0: forming a number

bool ManipulationPage::askFormNumber()
{
    // The generator gets the digit setting as the number of digits.
    draw(SharedState::LongMaxNombres, txtNumber);
    txtNumber->show();
    // With a negative digit setting, the slots of the previous question stay as they were.
    if (SharedState::LongMaxNombres >= 0)
        LayoutDigitSlots(int(txtNumber->text().size()));
    return true;
}

// ---------------------------------------------------------------------------
// Activity 1: counting objects

bool ManipulationPage::askObjects()
{
    Frame5->show();
    // The counter cycles from 0 to 82, so bitmaps run from 185 down to 103, changing with each
    // question.
    if (ObjectPictureCounter >= 83)
        ObjectPictureCounter = 0;
    const int picture = 185 - ObjectPictureCounter;
    TrainingBox* zero = picObject(0);
    zero->setBitmap(picture);
    zero->show();
    // At most three digits are drawn, within 146 copies: a setting of 1 draws up to 9, 2 up to 99,
    // and 3 or more up to 146.
    drawWithin(training::DrawLimit(std::min<int>(SharedState::LongMaxNombres, 3), training::kObjectsDrawnMost),
               txtNumber);
    const int copies = training::ObjectCopies(txtNumber->text());
    picObject.removeAllButZero();
    for (int i = 0; i < copies; ++i) {
        const int j = i + 1;
        TrainingBox* object = picObject.create(j, [zero, j] { return zero->copy(j); });
        MoveTwips(object, training::ObjectPosition(j, {Left(zero), Top(zero)}, Width(zero), Height(zero)).x(),
                  training::ObjectPosition(j, {Left(zero), Top(zero)}, Width(zero), Height(zero)).y());
        object->setBitmap(picture);
        object->show();
        // Objects appear 0.1 s apart.
        if (!pause(0.1))
            return false;
    }
    // The answer counts element 0 as well: a drawn "12" makes 12 copies, 13 objects and the answer
    // "13".
    txtNumber->setText(QString::number(copies + 1));
    LayoutDigitSlots(int(txtNumber->text().size()));
    ObjectPictureCounter = qint16(ObjectPictureCounter + 1);
    return true;
}

// ---------------------------------------------------------------------------
// Activity 2: addition with balls

bool ManipulationPage::askAddition()
{
    cmddrag[0]->show();
    cmddrag[1]->show();
    Frame6->show();
    for (QWidget* w : std::initializer_list<QWidget*>{txtNum1, txtNum2, Frame61, Frame62})
        w->hide();
    // A previous question may have left the frames in Frame63: they go back into Frame6, each
    // beside its handle.
    PutInto(Frame61, Frame6);
    PutInto(Frame62, Frame6);
    MoveTwips(Frame61, Left(cmddrag[0]) + Width(cmddrag[0]), 150);
    MoveTwips(Frame62, Left(cmddrag[1]) + Width(cmddrag[1]), 150);
    // The operand boxes take the frames' size and place in Frame2 coordinates but stay hidden
    // until a frame is dropped.
    SetTwips(txtNum1, Left(Frame6) + Left(Frame61), Top(Frame6) + Top(Frame61), Width(Frame61), Height(Frame61));
    SetTwips(txtNum2, Left(Frame6) + Left(Frame62), Top(Frame6) + Top(Frame62), Width(Frame62), Height(Frame62));
    Frame61->show();
    Frame62->show();
    // Both operands are drawn within 23, a frame's ball limit.
    const int most = training::DrawLimit(SharedState::LongMaxNombres, training::kAdditionDrawnMost);
    drawWithin(most, txtNum1);
    drawWithin(most, txtNum2);
    imgBoolNum1.removeAllButZero();
    imgBoolNum2.removeAllButZero();
    if (ObjectPictureCounter >= 83)
        ObjectPictureCounter = 0;
    const int picture = 185 - ObjectPictureCounter;
    TrainingBox* zero1 = imgBoolNum1(0);
    // Element 0 may have been dropped into Frame63; it returns to its frame's first place.
    PutInto(zero1, Frame61);
    MoveTwips(zero1, 20, 120);
    zero1->setBitmap(picture);
    zero1->show();
    TrainingBox* zero2 = imgBoolNum2(0);
    PutInto(zero2, Frame62);
    MoveTwips(zero2, 30, 120);
    zero2->setBitmap(picture);
    zero2->show();
    const training::BallFrame a = training::BallsFor(txtNum1->text(), training::kAdditionDrawnMost);
    const training::BallFrame b = training::BallsFor(txtNum2->text(), training::kAdditionDrawnMost);
    for (auto [array, frame] : {std::pair{&imgBoolNum1, a}, std::pair{&imgBoolNum2, b}}) {
        TrainingBox* zero = (*array)(0);
        // An operand of 0 leaves its frame empty.
        if (frame.created == 0)
            zero->hide();
        for (int i = 0; i < frame.created; ++i) {
            const int j = i + 1;
            bool made = false;
            TrainingBox* ball = array->create(j, [zero, j] { return zero->copy(j); }, &made);
            if (made)
                connect(ball, &TrainingBox::mousePressed, this,
                        [this, ball](Qt::MouseButton btn, QPoint p) { pressBall(ball, btn, p); });
            const QPoint at = training::AdditionBallPosition(j, {Left(zero), Top(zero)}, Width(zero), Height(zero));
            MoveTwips(ball, at.x(), at.y());
            ball->show();
            // Balls appear 0.15 s apart.
            if (!pause(0.15))
                return false;
        }
    }
    // The operands and answer count element 0 too: drawn "5" and "3" give 6 + 4 = 10.
    txtNum1->setText(QString::number(a.operand));
    txtNum2->setText(QString::number(b.operand));
    txtNumber->setText(QString::number(a.operand + b.operand));
    LayoutDigitSlots(int(txtNumber->text().size()));
    ObjectPictureCounter = qint16(ObjectPictureCounter + 1);
    return true;
}

void ManipulationPage::pressBall(TrainingBox* ball, Qt::MouseButton, QPoint point)
{
    m_drag->begin({ball->arrayName(), ball->index(), ball}, point);
    // While the ball is dragged, the target frame's border blinks 5 times.
    afterPress([this] { BlinkControl(Frame63, 5, QStringLiteral("border")); });
}

void ManipulationPage::pressFrame(TrainingBox* frame, QPoint point)
{
    // Index -1 marks a whole frame rather than an element.
    m_drag->begin({frame->arrayName(), -1, frame}, point);
    // The addition frames point to Frame63, and Frame71 points to Frame73.
    TrainingBox* target = (frame == Frame61 || frame == Frame62) ? Frame63 : Frame73;
    afterPress([this, target] { FlashFrame(target, 6, 0.4); });
}

void ManipulationPage::pressHandle(int index)
{
    switch (index) {
    case 0:
        // A handle drags its frame, held by the frame's corner.
        pressFrame(Frame61, QPoint(0, 0));
        break;
    case 1:
        pressFrame(Frame62, QPoint(0, 0));
        break;
    case 2:
        pressFrame(Frame71, QPoint(0, 0));
        break;
    case 3:
        // Handle 3 drags the multiplicand frame, as a press on the frame does.
        pressCopyFrame(Qt::LeftButton, QPoint(0, 0));
        break;
    default:
        break;
    }
}

void ManipulationPage::dropOnAdditionTarget(const platform::DragSource& source, QPoint point)
{
    QWidget* dragged = source.control;
    if (!dragged)
        return;
    if (source.name == QLatin1String("imgBoolNum1") || source.name == QLatin1String("imgBoolNum2")) {
        // A ball moves into Frame63 at the drop point, converted to twips.
        PutInto(dragged, Frame63);
        MoveTwips(dragged, toTwips(point.x()), toTwips(point.y()));
    } else if (source.name == QLatin1String("Frame61") || source.name == QLatin1String("Frame62")) {
        // A frame that already lies in the target stays where it is.
        if (dragged->parentWidget() == Frame63)
            return;
        const bool first = dragged == Frame61;
        QLineEdit* box = first ? txtNum1 : txtNum2;
        // The width is read before the frame moves: the second frame is placed that far plus 200
        // twips from the left, so the two frames lie side by side.
        const int width = Width(dragged);
        PutInto(box, Frame6);
        // The operand box takes the place the frame leaves in Frame6, so the number stays where
        // its balls were.
        MoveTwips(box, Left(dragged), Top(dragged));
        box->show();
        box->raise();
        PutInto(dragged, Frame63);
        MoveTwips(dragged, first ? 150 : width + 200, 150);
        // A dropped frame's handle hides, so the frame cannot be dragged in again.
        cmddrag[first ? 0 : 1]->hide();
    }
}

// ---------------------------------------------------------------------------
// Activity 3: subtraction with balls

bool ManipulationPage::askSubtraction()
{
    cmddrag[2]->show();
    // The take-away button stays disabled until every ball has appeared.
    cmdSubstract->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNum1, txtNum2, Frame71, Frame72})
        w->hide();
    Frame7->show();
    // Both frames return to Frame7; the first may have been dropped into Frame73 before.
    PutInto(Frame71, Frame7);
    PutInto(Frame72, Frame7);
    MoveTwips(Frame71, Left(cmddrag[2]) + Width(cmddrag[2]), 150);
    MoveTwips(Frame72, Left(imgMoins) + Width(imgMoins) + 60, 150);
    SetTwips(txtNum1, Left(Frame7) + Left(Frame71), Top(Frame7) + Top(Frame71), Width(Frame71), Height(Frame71));
    SetTwips(txtNum2, Left(Frame7) + Left(Frame72), Top(Frame7) + Top(Frame72), Width(Frame72), Height(Frame72));
    Frame71->show();
    Frame72->show();
    cmdSubstract->setIconNumber(123);
    // Both operands are drawn within 26, a frame's ball limit.
    drawWithin(training::DrawLimit(SharedState::LongMaxNombres, training::kSubtractionDrawnMost), txtNum1, txtNum2,
               QStringLiteral("-"));
    // A difference below zero has no slot for its sign: the larger number
    // always comes first.
    if (training::SwapForSubtraction(txtNum1->text(), txtNum2->text())) {
        const QString first = txtNum1->text();
        txtNum1->setText(txtNum2->text());
        txtNum2->setText(first);
    }
    imgSubtract1.removeAllButZero();
    imgSubtract2.removeAllButZero();
    TrainingBox* zero1 = imgSubtract1(0);
    PutInto(zero1, Frame71);
    zero1->setIcon(122);
    zero1->show();
    // Tag "1" marks a first-frame ball that can still be taken away. The tag is set again on every
    // question, and second-frame balls never get it.
    zero1->Tag = QStringLiteral("1");
    TrainingBox* zero2 = imgSubtract2(0);
    PutInto(zero2, Frame72);
    zero2->setIcon(122);
    zero2->show();
    const training::BallFrame a = training::BallsFor(txtNum1->text(), training::kSubtractionDrawnMost);
    const training::BallFrame b = training::BallsFor(txtNum2->text(), training::kSubtractionDrawnMost);
    for (auto [array, frame, tagged] : {std::tuple{&imgSubtract1, a, true}, std::tuple{&imgSubtract2, b, false}}) {
        TrainingBox* zero = (*array)(0);
        if (frame.created == 0)
            zero->hide();
        for (int i = 0; i < frame.created; ++i) {
            const int j = i + 1;
            TrainingBox* ball = array->create(j, [zero, j] { return zero->copy(j); });
            const QPoint at =
                training::SubtractionBallPosition(j, {Left(zero), Top(zero)}, Width(zero), Height(zero));
            MoveTwips(ball, at.x(), at.y());
            ball->show();
            if (tagged)
                ball->Tag = QStringLiteral("1");
            if (!pause(0.15))
                return false;
        }
    }
    txtNum1->setText(QString::number(a.operand));
    txtNum2->setText(QString::number(b.operand));
    // Both operands count element 0, and the swap keeps the first the larger, even after capping.
    // "9" and "4" give 10 − 5 = 5.
    txtNumber->setText(QString::number(qint16(a.operand - b.operand)));
    LayoutDigitSlots(int(txtNumber->text().size()));
    cmdSubstract->setEnabled(true);
    return true;
}

bool ManipulationPage::secondFrameEmpty() const
{
    // The second frame is empty once only element 0 is left and it is hidden: each take-away
    // removes the highest ball, and hides element 0 last.
    return imgSubtract2.count() == 1 && imgSubtract2(0)->isHidden();
}

void ManipulationPage::pressTakeAway(Qt::MouseButton button, QPoint point)
{
    if (button != Qt::LeftButton || !cmdSubstract->isEnabled())
        return;
    // When there is nothing left to subtract, a message shows instead of a drag, and the button is
    // released first.
    if (secondFrameEmpty()) {
        cmdSubstract->setDown(false);
        MsgBox(QStringLiteral("ATTENTION : Il ne reste plus de boules à soustraire, car le deuxième cadre est vide."),
               MsgBox::Information, kTitle);
        return;
    }
    // The drag picture is the button's icon at 16 by 16.
    m_drag->begin({QStringLiteral("cmdSubstract"), -1, cmdSubstract}, point,
                  RenderPicture({BuiltInPicture::Icon, 123, {}}, QSize(16, 16)));
}

void ManipulationPage::dropOnBall(TrainingBox* ball, const platform::DragSource& source)
{
    // The button is released whatever the drop does.
    cmdSubstract->setDown(false);
    // Only the take-away button counts, and only on a ball still tagged "1".
    if (source.name != QLatin1String("cmdSubstract") || ball->Tag != QLatin1String("1"))
        return;
    // The ball takes the button's icon, and tag "0" keeps it from being taken twice.
    ball->setIcon(cmdSubstract->iconNumber());
    ball->Tag = QStringLiteral("0");
    // Each take-away also removes one ball of the second frame, the highest first, hiding element
    // 0 last.
    if (imgSubtract2.count() > 1)
        imgSubtract2.remove(imgSubtract2.highest());
    else
        imgSubtract2(0)->hide();
}

void ManipulationPage::dropOnSubtractionTarget(const platform::DragSource& source)
{
    cmdSubstract->setDown(false);
    // Only the first frame is dropped here, by its handle or by a press on it.
    if (source.name != QLatin1String("Frame71"))
        return;
    // The frame already lies in the target: a second drop changes nothing.
    if (Frame71->parentWidget() == Frame73)
        return;
    PutInto(txtNum1, Frame7);
    PutInto(txtNum2, Frame7);
    // The operand boxes take the places the two frames had in Frame7.
    MoveTwips(txtNum1, Left(Frame71), Top(Frame71));
    MoveTwips(txtNum2, Left(Frame72), Top(Frame72));
    txtNum1->show();
    txtNum1->raise();
    PutInto(Frame71, Frame73);
    MoveTwips(Frame71, 150, 150);
    // The second frame hides, and its number shows in txtNum2.
    Frame72->hide();
    txtNum2->show();
    txtNum2->raise();
}

// ---------------------------------------------------------------------------
// Activity 4: multiplication by copying a frame

bool ManipulationPage::askMultiplication()
{
    cmddrag[3]->show();
    // The operand boxes move into Frame8: txtNum1 sits over the multiplicand frame, 100 twips
    // lower, and txtNum2 sits right of the sign.
    PutInto(txtNum1, Frame8);
    PutInto(txtNum2, Frame8);
    txtNum1->hide();
    txtNum2->hide();
    Frame8->show();
    TrainingBox* multiplicand = Frame81(0);
    PutInto(multiplicand, Frame8);
    multiplicand->show();
    SetTwips(txtNum1, Left(multiplicand), Top(multiplicand) + 100, Width(multiplicand), Height(multiplicand) - 100);
    SetTwips(txtNum2, Left(imgMultiplySign) + Width(imgMultiplySign), Top(txtNum1), 700, Height(txtNum1));
    txtNum1->raise();
    txtNum2->raise();
    // Each question starts counting copies from zero.
    FrameCopyCount = 0;
    // Copy drops are refused while this is set.
    m_buildingMultiplication = true;
    // The multiplicand is drawn with at least 2 digits and the multiplier with at least 1, so
    // DrawLimit gives 11 and 5 even for a digit setting of 1.
    drawWithin(training::DrawLimit(std::max<int>(SharedState::LongMaxNombres, 2), training::kMultiplicandDrawnMost),
               txtNum1);
    drawWithin(training::DrawLimit(std::max<int>(SharedState::LongMaxNombres, 1), training::kMultiplierDrawnMost),
               txtNum2);
    const int m = training::MultiplierFor(txtNum2->text());
    txtNum2->setText(QString::number(m));
    imgMultiply.removeAllButZero();
    // Copies from the previous question are removed; element 0, the multiplicand frame, stays.
    Frame81.removeAllButZero();
    TrainingBox* zero = imgMultiply(0);
    PutInto(zero, multiplicand);
    zero->setIcon(122);
    zero->show();
    const training::Multiplicand n = training::MultiplicandFor(txtNum1->text());
    // A drawn "1" hides element 0, leaving the frame empty.
    if (n.empty)
        zero->hide();
    for (int i = 0; i < n.created; ++i) {
        const int j = i + 1;
        TrainingBox* ball = imgMultiply.create(j, [zero, j] { return zero->copy(j); });
        // Presses pass through the ball to the frame, so any press on the frame picks it up.
        ball->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint at = training::MultiplyBallPosition(j, {Left(zero), Top(zero)}, Width(zero), Height(zero));
        MoveTwips(ball, at.x(), at.y());
        ball->show();
        if (!pause(0.15))
            return false;
    }
    txtNum1->setText(QString::number(n.balls));
    // Drawn "4" and "3" give 5 balls and 5 × 3 = 15.
    txtNumber->setText(QString::number(qint16(n.balls * m)));
    txtNum2->show();
    LayoutDigitSlots(int(txtNumber->text().size()));
    m_buildingMultiplication = false;
    return true;
}

void ManipulationPage::pressCopyFrame(Qt::MouseButton button, QPoint point)
{
    if (button != Qt::LeftButton)
        return;
    // Whichever copy was pressed, the drag carries the original multiplicand frame.
    m_drag->begin({QStringLiteral("Frame81"), 0, Frame81(0)}, point);
    // The copy target flashes 6 times, 0.4 s apart, while the frame is dragged.
    afterPress([this] { FlashFrame(Frame82, 6, 0.4); });
}

void ManipulationPage::dropOnCopyTarget(const platform::DragSource& source)
{
    // The frame's balls are still appearing: the copy would not be complete.
    if (source.name == QLatin1String("Frame81") && !m_buildingMultiplication) {
        const training::CopyDrop drop = training::DropFrameCopy(FrameCopyCount, txtNum1->text(), txtNum2->text());
        if (drop.kind == training::CopyDrop::Limit) {
            MsgBox(QStringLiteral("Le nombre de fois que le cadre peut être reproduit est atteint.\r"
                                  "Vous ne pouvez plus en reproduire d'autres exemplaires."),
                   MsgBox::Information, kTitle);
        } else if (drop.kind == training::CopyDrop::Copy) {
            const int c = drop.copy;
            TrainingBox* original = Frame81(0);
            bool made = false;
            // Copy c is made from the original and put on Frame82; its press is connected only
            // when the widget is new.
            TrainingBox* copy = Frame81.create(c, [original, c, this] { return original->copy(c, Frame82); }, &made);
            if (made)
                connect(copy, &TrainingBox::mousePressed, this,
                        [this](Qt::MouseButton b, QPoint p) { pressCopyFrame(b, p); });
            PutInto(copy, Frame82);
            // Copy 1 sits at 50 twips; each later copy sits 20 twips right of the one before. When
            // that one is missing, CopyLeft computes the place.
            if (c == 1) {
                MoveTwips(copy, 50, 100);
            } else if (TrainingBox* previous = Frame81(c - 1)) {
                MoveTwips(copy, Left(previous) + Width(previous) + 20, 100);
            } else {
                MoveTwips(copy, training::CopyLeft(c, Width(original)), 100);
            }
            TrainingBox* zero = imgMultiply(0);
            for (int j = 1; j <= drop.balls; ++j) {
                copy->show();
                // Each copy's balls take their own indices in imgMultiply. With 5 balls, the
                // original holds 0 to 4, copy 1 holds 5 to 9 and copy 2 holds 10 to 14. A
                // multiplicand of 0 balls leaves the copies empty.
                const int k = c * drop.balls + j - 1;
                TrainingBox* ball = imgMultiply.create(k, [zero, k] { return zero->copy(k); });
                ball->setAttribute(Qt::WA_TransparentForMouseEvents);
                PutInto(ball, copy);
                // Balls are placed in rows of 4 from element 0's place, inside the copy.
                const QPoint at =
                    training::MultiplyBallPosition(j - 1, {Left(zero), Top(zero)}, Width(zero), Height(zero));
                MoveTwips(ball, at.x(), at.y());
                ball->show();
            }
            copy->show();
        }
    }
    // The multiplication handle is released after any drop on the copy target.
    cmddrag[3]->setDown(false);
}
