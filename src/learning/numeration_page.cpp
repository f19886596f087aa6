/*
 * Builds and drives the numeration tab: a PictureToolbar that lays checkable picture buttons five
 * to a row, and the NumerationPage whose constructor places every control in twips. Choosing a
 * level resets the step, shows either the number area (levels 0 and 1) or the operation area, and
 * sets the title. Next and Previous then either walk the numbers through Walk(), revealing buttons
 * with their word, sound and stars, or draw an operation and play its five elements in turn. After
 * a sound or a pause, the handlers check m_window.stillOpen() and stop when the window has gone.
 */
#include "learning/numeration_page.h"

#include "core/vb.h"
#include "learning/learning_pictures.h"
#include "learning/learning_sounds.h"
#include "learning/learning_window.h"
#include "learning/logic/numeration.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <optional>

using namespace calvorin::numeration;

namespace {

// The background fill is switched on so that the palette's Window colour is actually painted
// behind the white text.
QLabel* heading(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    // dark enough for the thin white letters: 5.9 : 1 (the grey of 128 gave 3.95 : 1)
    palette.setColor(QPalette::Window, QColor(100, 100, 100));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// The star starts hidden and scales its picture to its size; the caller gives it its pixmap and
// its place.
QLabel* starImage(const QString& name, QWidget* parent)
{
    auto* star = new QLabel(parent);
    star->setObjectName(name);
    star->setScaledContents(true);
    star->hide();
    return star;
}

// The first star's place and size in the frame of stars, in twips.
constexpr QPoint kFirstStar(405, 135);
constexpr QSize kStarSize(240, 285);
// Left edge that puts a level's area out of the window.
constexpr int kOutside = -20000;

} // namespace

// ---- PictureToolbar ---------------------------------------------------------

PictureToolbar::PictureToolbar(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

void PictureToolbar::setExclusive(bool exclusive)
{
    // The group is made once. ExclusiveOptional lets the checked button be unchecked, so all
    // buttons may be released. Only buttons added after this call join the group.
    if (exclusive && !m_group) {
        m_group = new QActionGroup(this);
        m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    if (!exclusive) {
        delete m_group;
        m_group = nullptr;
    }
}

QAction* PictureToolbar::addButton(const QString& key, int picture, const QString& tag)
{
    // Indexes are 1-based to match button(i) and the object name, so the first button of
    // ToolbarLevel12 is named "ToolbarLevel12(1)".
    const int index = count() + 1;
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("%1(%2)").arg(objectName()).arg(index));
    action->setCheckable(true);
    action->setIcon(NumberIcon(picture));
    action->setProperty("Key", key);
    action->setProperty("Tag", tag);
    if (m_group)
        m_group->addAction(action);
    auto* widget = new QToolButton(this);
    widget->setDefaultAction(action);
    widget->setAutoRaise(true);
    widget->setIconSize(QSize(kNumberPictureSide, kNumberPictureSide));
    widget->setFixedSize(buttonSize());
    widget->setFocusPolicy(Qt::NoFocus);
    // The index is captured when the button is added, so buttonClicked always reports this
    // button's fixed 1-based position.
    connect(action, &QAction::triggered, this, [this, index] { emit buttonClicked(index); });
    // A button shown or hidden moves the ones after it.
    connect(action, &QAction::visibleChanged, this, [this] { relayout(); });
    m_actions.push_back(action);
    m_buttons.push_back(widget);
    relayout();
    return action;
}

void PictureToolbar::clear()
{
    // Widget and action are removed in pairs from the back, which keeps the two vectors the same
    // length for button() and buttonWidget().
    while (!m_actions.empty()) {
        delete m_buttons.back();
        delete m_actions.back();
        m_buttons.pop_back();
        m_actions.pop_back();
    }
    relayout();
}

void PictureToolbar::relayout()
{
    // Visible buttons take consecutive slots and hidden ones are skipped. The fourth visible
    // button (shown = 3) goes to column 3, row 0, at x = 213 px.
    const QSize side = buttonSize();
    int shown = 0;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        QToolButton* widget = m_buttons[i];
        if (!m_actions[i]->isVisible()) {
            widget->hide();
            continue;
        }
        widget->move((shown % 5) * side.width(), (shown / 5) * side.height());
        widget->show();
        ++shown;
    }
    // The row count rounds up and never drops below one. With all 101 buttons visible there are 21
    // rows, so the toolbar is 355 x 1470 px.
    const int rows = std::max(1, (shown + 4) / 5);
    resize(5 * side.width(), rows * side.height());
}

// ---- NumerationPage ---------------------------------------------------------

NumerationPage::NumerationPage(LearningWindow& window) : m_window(window)
{
    shpRec = new QFrame(this);
    shpRec->setObjectName(QStringLiteral("shpRec"));
    shpRec->setFrameShape(QFrame::Box);
    PlaceTwips(shpRec, 0, 360, 3435, 3840);

    Label3.push_back(heading(QStringLiteral(" 1. Sélectionnez un niveau :"), QStringLiteral("Label3(0)"), this));
    PlaceTwips(Label3[0], 15, 360, 3405, 270);

    // The six level buttons are 330 twips apart and auto-exclusive, so only one is checked at a
    // time. None is checked at start, so chosenLevel() returns -1 until a click.
    static const int levelTops[] = {675, 1005, 1335, 1665, 1995, 2325};
    for (int i = 0; i < 6; ++i) {
        auto* option = new QToolButton(this);
        option->setObjectName(QStringLiteral("opLevel(%1)").arg(i));
        option->setCheckable(true);
        option->setAutoExclusive(true);
        option->setAutoRaise(true);
        // The chosen level's pencil stands out.
        option->setStyleSheet(QStringLiteral(
            "QToolButton { border: 1px solid transparent; }"
            "QToolButton:checked { background: #cfe3ff; border: 1px solid #3a7bd5; border-radius: 3px; }"));
        option->setIcon(LearningPicture(QStringLiteral("learning_level_%1").arg(i + 1), QSize(213, 20)));
        option->setIconSize(QSize(213, 20));
        PlaceTwips(option, 45, levelTops[i], 3315, 330);
        connect(option, &QToolButton::clicked, this, [this] { opLevel_Click(); });
        opLevel.push_back(option);
    }

    Label3.push_back(heading(QStringLiteral(" 2. Cliquez sur l'un des boutons :"), QStringLiteral("Label3(1)"), this));
    PlaceTwips(Label3[1], 15, 2805, 3405, 240);

    // k = 0 is Next (right arrow) and k = 1 is Previous. Both stay disabled until a level is
    // chosen; Previous is placed to the left of Next.
    for (int k = 0; k < 2; ++k) {
        auto* step = new QPushButton(this);
        step->setObjectName(QStringLiteral("cmdNextPrev(%1)").arg(k));
        step->setIcon(LearningPicture(k == 0 ? QStringLiteral("learning_arrow_right")
                                             : QStringLiteral("learning_arrow_left"),
                                      QSize(26, 26)));
        step->setIconSize(QSize(26, 26));
        step->setEnabled(false);
        connect(step, &QPushButton::clicked, this, [this, k] { cmdNextPrev_Click(k); });
        cmdNextPrev.push_back(step);
    }
    PlaceTwips(cmdNextPrev[1], 45, 3060, 525, 465);
    PlaceTwips(cmdNextPrev[0], 570, 3060, 525, 465);

    imgHand = new QLabel(this);
    imgHand->setObjectName(QStringLiteral("imgHand"));
    imgHand->setScaledContents(true);
    imgHand->setPixmap(LearningPicture(QStringLiteral("learning_hand"), QSize(48, 48)));
    PlaceTwips(imgHand, 1170, 3015, 720, 720);
    imgHand->hide();

    lblNextMessage = new QLabel(this);
    lblNextMessage->setObjectName(QStringLiteral("lblNextMessage"));
    lblNextMessage->setWordWrap(true);
    PlaceTwips(lblNextMessage, 120, 3555, 3210, 600);

    lblSteps = new QLabel(this);
    lblSteps->setObjectName(QStringLiteral("lblSteps"));
    PlaceTwips(lblSteps, 15, 4230, 3280, 255);

    lblDetails = new QLabel(this);
    lblDetails->setObjectName(QStringLiteral("lblDetails"));
    lblDetails->setAlignment(Qt::AlignCenter);
    lblDetails->setWordWrap(true);
    QFont big(QStringLiteral("Arial"), 22, QFont::Bold);
    lblDetails->setFont(big);
    PlaceTwips(lblDetails, 90, 4590, 3300, 1320);

    lblStars = new QLabel(QStringLiteral("Examinez le nombre des étoiles :"), this);
    lblStars->setObjectName(QStringLiteral("lblStars"));
    PlaceTwips(lblStars, 90, 5955, 3210, 240);
    lblStars->hide();

    const QPixmap star = LearningPicture(QStringLiteral("learning_star"), QSize(27, 29));
    static const int starLefts[] = {540, 990, 1440, 1890, 2340};
    // The ten small stars sit in two rows of five. i % 5 picks the column, and stars 0 to 4 go at
    // 6210 twips, 5 to 9 at 6705.
    for (int i = 0; i < 10; ++i) {
        QLabel* small = starImage(QStringLiteral("imgElement(%1)").arg(i), this);
        small->setPixmap(star);
        PlaceTwips(small, starLefts[i % 5], i < 5 ? 6210 : 6705, 405, 435);
        imgElement.push_back(small);
    }

    lblLevelDescription = new QLabel(this);
    lblLevelDescription->setObjectName(QStringLiteral("lblLevelDescription"));
    lblLevelDescription->setAlignment(Qt::AlignCenter);
    lblLevelDescription->setAutoFillBackground(true);
    {
        QPalette palette = lblLevelDescription->palette();
        // the activity's orange, deep enough for its white words: 5.2 : 1
        // (the bright orange of 255, 128, 0 gave 2.5 : 1)
        palette.setColor(QPalette::Window, QColor(170, 85, 0));
        palette.setColor(QPalette::WindowText, Qt::white);
        lblLevelDescription->setPalette(palette);
    }
    PlaceTwips(lblLevelDescription, 3510, 45, 7755, 240);

    picLevel12 = new QWidget(this);
    picLevel12->setObjectName(QStringLiteral("picLevel12"));
    PlaceTwips(picLevel12, 3445, 365, 5385, 6300);
    ToolbarLevel12 = new PictureToolbar(QStringLiteral("ToolbarLevel12"), picLevel12);
    // Button i shows picture i, so number i - 1 has picture i, as FindImageIndex requires. The
    // keys are empty until InitToolbarKeys fills them.
    for (int i = 1; i <= 101; ++i)
        ToolbarLevel12->addButton(QString(), i, QString());
    ToolbarLevel12->hide();
    connect(ToolbarLevel12, &PictureToolbar::buttonClicked, this,
            [this](int index) { ToolbarLevel12_ButtonClick(index); });

    VScrollToolBar = new QScrollBar(Qt::Vertical, this);
    VScrollToolBar->setObjectName(QStringLiteral("VScrollToolBar"));
    // Each of the 12 steps scrolls one row of buttons; VScrollToolBar_Change turns the value into
    // an offset.
    VScrollToolBar->setRange(0, 12);
    VScrollToolBar->setPageStep(1);
    PlaceTwips(VScrollToolBar, 8970, 360, 240, 6800);
    VScrollToolBar->hide();
    // A step, a click and a drag of the box all scroll alike.
    connect(VScrollToolBar, &QScrollBar::valueChanged, this, [this] { VScrollToolBar_Change(); });

    picLevel345 = new QWidget(this);
    picLevel345->setObjectName(QStringLiteral("picLevel345"));
    PlaceTwips(picLevel345, 3445, 365, 5385, 6300);
    ToolbarLevel345 = new PictureToolbar(QStringLiteral("ToolbarLevel345"), picLevel345);
    // The toolbar is still empty here, so the exclusivity applies to the buttons drawOperation
    // adds later.
    ToolbarLevel345->setExclusive(true);
    ToolbarLevel345->hide();
    connect(ToolbarLevel345, &PictureToolbar::buttonClicked, this,
            [this](int index) { ToolbarLevel345_ButtonClick(index); });

    frmStars = new QFrame(this);
    frmStars->setObjectName(QStringLiteral("frmStars"));
    frmStars->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(frmStars, 9270, 280, 1995, 6900);
    frmStars->hide();
    // Only imgStar(0) exists at construction; UpdateImages adds copies and removes them again.
    QLabel* first = starImage(QStringLiteral("imgStar(0)"), frmStars);
    PlaceTwips(first, kFirstStar.x(), kFirstStar.y(), kStarSize.width(), kStarSize.height());
    imgStar.push_back(first);

    // The frame is sent below its siblings so that the heading and the level buttons drawn over it
    // stay visible.
    shpRec->lower();
}

int NumerationPage::chosenLevel() const
{
    for (int i = 0; i < int(opLevel.size()); ++i)
        if (opLevel[size_t(i)]->isChecked())
            return i;
    return -1;
}

// The left edge is lblSteps' right edge plus 150 twips: 15 + 3280 + 150 = 3445, the constructor's
// own left. The top is the title's bottom plus 10, about 295 twips.
void NumerationPage::PlaceLevelAreas()
{
    const QRect steps = lblSteps->geometry();
    const QRect title = lblLevelDescription->geometry();
    const int left = toTwips(steps.x() + steps.width()) + 150;
    const int top = toTwips(title.y() + title.height()) + 10;
    picLevel12->move(twips(left), twips(top));
    picLevel345->move(twips(left), twips(top));
}

void NumerationPage::InitToolbarKeys()
{
    // Button i takes word i - 1, so button 1 shows the word for zero.
    for (int i = 1; i <= ToolbarLevel12->count(); ++i)
        ToolbarLevel12->button(i)->setProperty("Key", m_window.NumberWords.value(i - 1));
}

void NumerationPage::hideNumberButtons()
{
    // Every number button is hidden and unchecked. Each hide triggers relayout through
    // visibleChanged.
    for (int i = 1; i <= ToolbarLevel12->count(); ++i) {
        QAction* b = ToolbarLevel12->button(i);
        b->setVisible(false);
        b->setChecked(false);
    }
}

void NumerationPage::releaseAll(PictureToolbar* toolbar)
{
    for (int i = 1; i <= toolbar->count(); ++i)
        toolbar->button(i)->setChecked(false);
}

void NumerationPage::opLevel_Click()
{
    // Nothing happens when no level is checked. Otherwise the step goes back to 0, only Next is
    // enabled, and the hand timer stops.
    const int level = chosenLevel();
    if (level < 0)
        return;
    picLevel12->hide();
    picLevel345->hide();
    CurrentStep = 0;
    cmdNextPrev[0]->setEnabled(true);
    cmdNextPrev[0]->setFocus();
    cmdNextPrev[1]->setEnabled(false);
    m_window.Timer1->setEnabled(false);
    imgHand->hide();
    frmStars->hide();
    lblNextMessage->setText(QString());

    const QRect frame = shpRec->geometry();
    // Just right of shpRec's edge: 0 + 3435 + 10 = 3445 twips. The unused area is moved to
    // kOutside, so it is off the window as well as hidden.
    const int besideLevels = toTwips(frame.x() + frame.width()) + 10;
    const bool numbers = level <= 1;
    picLevel12->setVisible(numbers);
    picLevel12->move(twips(numbers ? besideLevels : kOutside), picLevel12->y());
    picLevel345->setVisible(!numbers);
    picLevel345->move(twips(numbers ? kOutside : besideLevels), picLevel345->y());
    const QRect title = lblLevelDescription->geometry();
    // Both areas are then lowered to 80 twips under the title, whatever their left edge.
    const int top = twips(toTwips(title.y() + title.height()) + 80);
    picLevel345->move(picLevel345->x(), top);
    picLevel12->move(picLevel12->x(), top);

    lblDetails->setText(QString());
    UpdateImages(-1);
    hideNumberButtons();

    static const char* const titles[] = {
        "Activité : Énumération de 0 à 9 avec son",
        "Activité : Énumération de 10 à 100 avec son",
        "Activité : Addition des nombres compris entre 0 et 9 avec son",
        "Activité : Addition des nombres compris entre 0 et 100 avec son",
        "Activité : Multiplication des nombres compris entre 0 et 9 avec son",
        "Activité : Multiplication des nombres compris entre 0 et 100 avec son",
    };
    // The number toolbar goes back to the top and stays hidden until a step shows it. The
    // scrollbar is hidden at level 0; at level 1 it keeps its visibility and only resets to 0.
    if (numbers) {
        ToolbarLevel12->move(ToolbarLevel12->x(), 0);
        ToolbarLevel12->hide();
        VScrollToolBar->setValue(0);
        if (level == 0)
            VScrollToolBar->hide();
    } else {
        ToolbarLevel345->hide();
    }
    // The title is indexed by the level, which is 0 to 5 because there are six level buttons.
    lblLevelDescription->setText(QString::fromUtf8(titles[level]));
}

void NumerationPage::ToolbarLevel12_ButtonClick(int index)
{
    // Only the pressed button stays checked. The star frame shows only from button 11 on, which is
    // number 10.
    for (int j = 1; j <= ToolbarLevel12->count(); ++j)
        ToolbarLevel12->button(j)->setChecked(j == index);
    lblDetails->show();
    frmStars->setVisible(index > 10);
    lblDetails->setText(ToolbarLevel12->button(index)->property("Key").toString());
    // The sound is named by the number, not the button: button 11 plays "10".
    PlaySon(QString::number(index - 1));
    // PlaySon can return after the window was closed, so the stars are not touched then.
    if (!m_window.stillOpen())
        return;
    UpdateImages(index - 1);
}

void NumerationPage::VScrollToolBar_Change()
{
    // One step is a button's height and the gap of 105 twips between rows.
    const int buttonHeight = toTwips(PictureToolbar::buttonSize().height());
    // One step is a button's height plus the 105-twip gap. With a button of about 1050 twips,
    // value 3 gives a top of about -3 × 1155 = -3465 twips.
    const int top = -VScrollToolBar->value() * (buttonHeight + 105);
    ToolbarLevel12->move(ToolbarLevel12->x(), twips(top));
}

void NumerationPage::Timer1_Timer()
{
    // Each tick flips the hand's visibility and narrows it to 550 twips; after a 0.4 s pause it is
    // widened back to 1100.
    imgHand->setHidden(!imgHand->isHidden());
    imgHand->resize(twips(550), imgHand->height());
    if (!Pause(0.4, &m_window))
        return; // the window was closed during the wait
    imgHand->resize(twips(1100), imgHand->height());
}

void NumerationPage::UpdateImages(int n)
{
    const StarsView view = StarsFor(n);
    // For small counts, the frame hides and the first smallStars small stars show. lblStars shows
    // only when there is at least one.
    if (view.smallStarsSet) {
        frmStars->hide();
        for (QLabel* small : imgElement)
            small->hide();
        for (int i = 0; i < view.smallStars; ++i)
            imgElement[size_t(i)]->show();
        lblStars->setVisible(view.smallStars > 0);
        return;
    }
    // The stars of the number before go first.
    while (imgStar.size() > 1) {
        delete imgStar.back();
        imgStar.pop_back();
    }
    QLabel* first = imgStar.front();
    first->hide();
    first->setPixmap(imgElement.front()->pixmap());
    // With Keep, imgStar(0) stays hidden and the frame keeps its current visibility.
    if (view.frame == StarsView::Keep)
        return;
    frmStars->show();
    first->show();
    const QVector<QPoint> places = StarPlaces(view.frameStars, kFirstStar, kStarSize);
    imgStar.reserve(size_t(places.size()));
    // The loop starts at 1 because imgStar(0) is already shown; each later place gets a new copy
    // named imgStar(i) with the same picture.
    for (int i = 1; i < places.size(); ++i) {
        QLabel* copy = starImage(QStringLiteral("imgStar(%1)").arg(i), frmStars);
        copy->setPixmap(first->pixmap());
        PlaceTwips(copy, places[i].x(), places[i].y(), kStarSize.width(), kStarSize.height());
        copy->show();
        imgStar.push_back(copy);
    }
}

void NumerationPage::cmdNextPrev_Click(int k)
{
    hideNumberButtons();
    // The pressed button is hidden while the step runs. It is shown again only if the window is
    // still open, and it gets the focus only if the step left it enabled.
    QPushButton* pressed = cmdNextPrev[size_t(k)];
    pressed->hide();
    const int level = chosenLevel();
    try {
        if (level == 0 || level == 1)
            walk(level, k == 0);
        else if (IsOperationLevel(level))
            drawOperation(level);
    } catch (const vb::Error& e) {
        if (!m_window.stillOpen())
            return;
        MsgBox(vb::ErrorReport(QStringLiteral("Impossible de générer l'activité courante."), e), MsgBox::Exclamation);
    }
    if (!m_window.stillOpen())
        return;
    pressed->show();
    if (pressed->isEnabled())
        pressed->setFocus();
}

void NumerationPage::walk(int level, bool next)
{
    ToolbarLevel12->show();
    lblDetails->show();
    if (level == 0)
        VScrollToolBar->hide();
    // Walk gives the new step, which buttons are enabled and what to show. If the pressed button
    // became disabled, the focus moves to the other one.
    const WalkStep w = Walk(level, CurrentStep, next);
    CurrentStep = qint16(w.step);
    QPushButton* nextButton = cmdNextPrev[0];
    QPushButton* previousButton = cmdNextPrev[1];
    previousButton->setEnabled(w.previousEnabled);
    nextButton->setEnabled(w.nextEnabled);
    QPushButton* pressed = next ? nextButton : previousButton;
    QPushButton* other = next ? previousButton : nextButton;
    if (!pressed->isEnabled())
        other->setFocus();

    // A single number reveals just its button, its word and its sound. Level 1 scrolls back to the
    // top because the scrollbar is then hidden.
    if (w.showsNumber) {
        if (level == 1)
            VScrollToolBar->hide();
        lblNextMessage->hide();
        if (level == 1)
            ToolbarLevel12->move(ToolbarLevel12->x(), 0);
        m_window.Timer1->setEnabled(false);
        imgHand->hide();
        QAction* shown = ToolbarLevel12->button(w.button);
        shown->setVisible(true);
        shown->setChecked(false);
        lblDetails->setText(shown->property("Key").toString());
        PlaySon(QString::number(w.number));
        if (!m_window.stillOpen())
            return;
    } else if (w.atEnd) {
        if (level == 1) {
            VScrollToolBar->show();
            VScrollToolBar->setValue(0);
        }
        lblNextMessage->setText(EndOfWalkMessage());
        lblDetails->setText(QString());
        lblNextMessage->show();
        m_window.Timer1->setEnabled(true);
        for (int b = w.firstButton; b <= w.lastButton; ++b) {
            QAction* shown = ToolbarLevel12->button(b);
            shown->setVisible(true);
            shown->setChecked(false);
        }
    }
    if (w.updatesStars)
        UpdateImages(w.stars);
}

void NumerationPage::drawOperation(int level)
{
    // Level 5 may draw many times before a product of 100 or less.
    std::optional<BusyCursor> busy;
    // The optional holds the busy cursor only for level 5, and it lasts until the function
    // returns.
    if (level == 5)
        busy.emplace();
    picLevel12->hide();
    VScrollToolBar->hide();
    picLevel345->show();
    ToolbarLevel345->show();
    ToolbarLevel345->move(ToolbarLevel345->x(), 0);

    const OperationLevel rule = OperationLevelOf(level);
    calvorin::numeration::Operation operation;
    // Operands are drawn again until OperationFromTexts accepts the pair for this level.
    for (;;) {
        QString first;
        QString second;
        // No sign: neither the order of a difference nor a divisor to protect.
        m_window.DrawOperands(rule.digits, 2, &first, &second);
        if (OperationFromTexts(level, first, second, operation))
            break;
    }

    ToolbarLevel345->clear();
    const QStringList tags = operation.tags();
    // The sign shows picture 103 for "Fois", else 102. The fourth element is picture 104, and
    // numbers show FindImageIndex + 1, so 7 shows picture 8.
    const int signPicture = operation.sign == QStringLiteral("Fois") ? 103 : 102;
    ToolbarLevel345->addButton(QString(), FindImageIndex(operation.a) + 1, tags[0]);
    ToolbarLevel345->addButton(operation.sign, signPicture, tags[1]);
    ToolbarLevel345->addButton(QString(), FindImageIndex(operation.b) + 1, tags[2]);
    ToolbarLevel345->addButton(DetailText(tags[3]), 104, tags[3]);
    ToolbarLevel345->addButton(QString(), FindImageIndex(operation.result) + 1, tags[4]);
    PlayOperationSequence(tags);
}

void NumerationPage::PlayOperationSequence(const QStringList& tags)
{
    // At most five elements are played, and never more than there are tags. repaint() draws the
    // detail before the sound plays.
    for (int e = 1; e <= 5 && e <= tags.size(); ++e) {
        const QString& tag = tags[e - 1];
        ToolbarLevel345->button(e)->setChecked(true);
        lblDetails->setText(DetailText(tag));
        lblDetails->repaint();
        // Element 1 is released again before its sound, elements 2 to 4 after theirs, and element
        // 5 stays checked.
        if (e == 1) {
            releaseAll(ToolbarLevel345);
            PlaySon(tag);
        } else if (e <= 4) {
            PlaySon(tag);
            if (!m_window.stillOpen())
                return;
            releaseAll(ToolbarLevel345);
        } else {
            PlaySon(tag);
        }
        if (!m_window.stillOpen())
            return;
    }
    // The detail is cleared only when the whole sequence played; an early return for a closed
    // window skips it.
    lblDetails->setText(QString());
}

void NumerationPage::ToolbarLevel345_ButtonClick(int index)
{
    QAction* b = ToolbarLevel345->button(index);
    lblDetails->show();
    // The operation toolbar is exclusive, so checking this button releases the others.
    b->setChecked(true);
    const QString tag = b->property("Tag").toString();
    int value = 0;
    // A number tag shows its value when it is 0 or more; a negative one leaves the previous text.
    // Any other tag shows the button's key.
    if (TagNumber(tag, value)) {
        if (value >= 0)
            lblDetails->setText(QString::number(value));
    } else {
        lblDetails->setText(b->property("Key").toString());
    }
    PlaySon(tag);
}

int NumerationPage::FindImageIndex(int n)
{
    // Numbers 1 to kNumberPictureCount map to themselves; 0 and anything out of range give 0. So
    // 100 shows picture 101, and 200 shows picture 1, like 0.
    return n >= 1 && n <= kNumberPictureCount ? n : 0;
}
