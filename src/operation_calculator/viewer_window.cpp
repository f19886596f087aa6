/*
 * Builds the viewer window and fills it. The top rows set the pupil's operands and answer against
 * the right ones, with counts and a face picture; the figure below is made of cells, labels and
 * lines that ShowLayout fills from a written_sum::Layout. Every widget is placed in twips at a
 * fixed design position. Callers clear the figure with ResetFigure before ShowLayout. Two timers,
 * Minuterie2 (800) and Minuterie3 (1000), make the face and the parts of the figure named by the
 * SharedState blink flags and Clignotement blink; they run only while the window is active.
 */
#include "operation_calculator/viewer_window.h"

#include "operation_calculator/operation_window.h"
#include "platform/clock.h"
#include "platform/twips.h"
#include "platform/activities.h"
#include "core/shared_state.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The window's inside, as designed (twips).
constexpr int kDesignWidth = 8850;
// The constructor fixes the window at this size, converted with twips(), so it cannot be resized.
constexpr int kDesignHeight = 3600;

// The text colour of the four captions and of the operation title.
const QColor kDarkBlue(0, 0, 128);

// Gives the label an object name so it can be found by name; the caption is empty unless given.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption = QString())
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// A cell of a figure: one character, centred, on white with a single black
// border whatever the colour of its text.
QColor inkColor(written_sum::Ink ink)
{
    // Only Ink::Red gives red; any other ink is drawn black.
    return ink == written_sum::Ink::Red ? QColor(Qt::red) : QColor(Qt::black);
}

// Replaces the whole style sheet, so the white background and black border are set again each
// time. ShowLayout relies on this to recolour the quotient and remainder cells without losing
// them.
void setCellColor(QLabel* cell, QColor textColor)
{
    cell->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid black; color: %1; }")
                            .arg(textColor.name()));
}

// Every cell is 390 twips high; only its width varies (435 for txtCellule, 330 for the division
// cells).
QLabel* makeCell(QWidget* parent, const QString& name, int left, int top, int width, QColor textColor)
{
    QLabel* cell = makeLabel(parent, name);
    cell->setAlignment(Qt::AlignCenter);
    setCellColor(cell, textColor);
    QFont f = cell->font();
    f.setPointSize(12);
    f.setBold(true);
    cell->setFont(f);
    PlaceTwips(cell, left, top, width, 390);
    return cell;
}

// Colours the text through the palette's WindowText role, not a style sheet.
void setTextColor(QLabel* label, QColor color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Boxes are 405 twips high; their fill comes from the palette's Base role.
QLineEdit* makeBox(QWidget* parent, const QString& name, int left, int top, int width, QColor background)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // The viewer only shows: what is typed in its boxes is discarded.
    box->setReadOnly(true);
    // Focus comes only from a click, so Tab does not stop in these boxes.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setAlignment(Qt::AlignCenter);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, background);
    box->setPalette(p);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    PlaceTwips(box, left, top, width, 405);
    return box;
}

// The picture is scaled into a square of `size` twips.
QLabel* makeImage(QWidget* parent, const QString& name, int left, int top, int size)
{
    QLabel* image = makeLabel(parent, name);
    image->setScaledContents(true);
    PlaceTwips(image, left, top, size, size);
    return image;
}

// One blink step: shows a hidden widget and hides a shown one.
void toggle(QWidget* w)
{
    w->setVisible(w->isHidden());
}

} // namespace

// A straight line drawn as a filled widget; it lets mouse events through to the widgets under it.
ViewerLine::ViewerLine(QWidget* parent, const QString& name, QColor color, int borderWidth)
    : QWidget(parent), m_color(color), m_width(borderWidth)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The points are in twips; the geometry is their bounding box converted by twips(), at least
// m_width pixels each way so a flat line still has thickness. For example, (5145, 2550) to (6510,
// 2550) has y1 == y2, so it gets height max(0, 2) = 2 and moves up by 1.
void ViewerLine::setPoints(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    const int left = twips(std::min(x1, x2));
    const int top = twips(std::min(y1, y2));
    const int w = std::max(twips(std::abs(x2 - x1)), m_width);
    const int h = std::max(twips(std::abs(y2 - y1)), m_width);
    // A horizontal line stands centred on its y, a vertical one on its x.
    setGeometry(x1 == x2 ? left - m_width / 2 : left, y1 == y2 ? top - m_width / 2 : top, w, h);
}

// The line is the widget's whole rectangle filled with its colour.
void ViewerLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

// The pictures live in the core library's resources, which a static library
// must register before the first use.
static void registerPictures()
{
    // The static initializer runs on the first call only, so the resources are registered once.
    static const bool once = [] {
        Q_INIT_RESOURCE(calvorin);
        return true;
    }();
    (void)once;
}

// Maps an id to a picture: 101 to 108 are the operation signs (callers pass 100 + operation), 109
// the equal sign, 110 the smiling face and 111 the neutral one. For example, 103 loads
// ":/pictures/viewer_operation_3.png". Any other id, or a missing file, gives a null pixmap, which
// callers treat as a lost picture.
QPixmap ViewerIcon(int id)
{
    registerPictures();
    QString name;
    if (id >= 101 && id <= 108)
        name = QStringLiteral("operation_%1").arg(id - 100);
    else if (id == 109)
        name = QStringLiteral("equal");
    else if (id == 110)
        name = QStringLiteral("face_smiling");
    else if (id == 111)
        name = QStringLiteral("face_neutral");
    else
        return QPixmap();
    return QPixmap(QStringLiteral(":/pictures/viewer_%1.png").arg(name));
}

ViewerWindow::ViewerWindow() : Form<ViewerWindow>(QStringLiteral("Feuille6"), Kind::MdiChild)
{
    setDesignedLayout();
    setCaption(QStringLiteral("Visualisateur"));
    setFixedSize(twips(kDesignWidth), twips(kDesignHeight));

    // The answer area: the pupil's row, the right row, the counts and the face.
    Etiquette1 = makeLabel(this, QStringLiteral("Etiquette1"), QStringLiteral("VOTRE RÉPONSE :"));
    Etiquette2 = makeLabel(this, QStringLiteral("Etiquette2"), QStringLiteral("LA BONNE RÉPONSE :"));
    Etiquette3 = makeLabel(this, QStringLiteral("Etiquette3"), QStringLiteral("OPÉRATIONS EFFECTUÉES :"));
    Etiquette4 = makeLabel(this, QStringLiteral("Etiquette4"), QStringLiteral("OPÉRATIONS RÉUSSIES :"));
    // The four captions share a bold 8-point font and dark blue text.
    for (QLabel* l : {Etiquette1, Etiquette2, Etiquette3, Etiquette4}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(8);
        l->setFont(f);
        setTextColor(l, kDarkBlue);
    }
    PlaceTwips(Etiquette1, 105, 0, 3000, 240);
    PlaceTwips(Etiquette2, 105, 885, 3000, 240);
    Etiquette3->setWordWrap(true);
    Etiquette4->setWordWrap(true);
    PlaceTwips(Etiquette3, 105, 1830, 1290, 465);
    PlaceTwips(Etiquette4, 105, 2325, 1290, 465);

    // The pupil's row (Texte5, Texte7, Texte9 at 255) is shaded yellow and the right row (Texte6,
    // Texte8, Texte10 at 1140) green, each under its caption.
    const QColor answerBack(255, 255, 192);
    const QColor rightBack(192, 255, 192);
    Texte5 = makeBox(this, QStringLiteral("Texte5"), 105, 255, 2520, answerBack);
    Texte7 = makeBox(this, QStringLiteral("Texte7"), 3255, 255, 2445, answerBack);
    Texte9 = makeBox(this, QStringLiteral("Texte9"), 6300, 255, 2445, answerBack);
    Texte6 = makeBox(this, QStringLiteral("Texte6"), 105, 1140, 2520, rightBack);
    Texte8 = makeBox(this, QStringLiteral("Texte8"), 3255, 1140, 2445, rightBack);
    Texte10 = makeBox(this, QStringLiteral("Texte10"), 6300, 1140, 2445, rightBack);
    Texte3 = makeBox(this, QStringLiteral("Texte3"), 1440, 1890, 1020, Qt::white);
    Texte4 = makeBox(this, QStringLiteral("Texte4"), 1440, 2385, 1020, Qt::white);
    // Image1 and Image2 hold the operation sign between the operands; Image3 and Image4 hold the
    // equal sign before the result.
    Image1 = makeImage(this, QStringLiteral("Image1"), 2730, 225, 480);
    Image3 = makeImage(this, QStringLiteral("Image3"), 5775, 225, 480);
    Image2 = makeImage(this, QStringLiteral("Image2"), 2730, 1110, 480);
    Image4 = makeImage(this, QStringLiteral("Image4"), 5775, 1110, 480);
    Image5 = makeImage(this, QStringLiteral("Image5"), 7980, 2025, 540);

    // The figure.
    lblOperationTitle = makeLabel(this, QStringLiteral("lblOperationTitle"));
    {
        QFont f = lblOperationTitle->font();
        f.setBold(true);
        f.setPointSize(11);
        lblOperationTitle->setFont(f);
        setTextColor(lblOperationTitle, kDarkBlue);
        PlaceTwips(lblOperationTitle, 3240, 1710, 3930, 330);
    }
    auto bigLabel = [this](const QString& name, const QString& caption, int pointSize) {
        QLabel* l = makeLabel(this, name, caption);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(pointSize);
        l->setFont(f);
        return l;
    };
    lblOperation = bigLabel(QStringLiteral("lblOperation"), QString(), 14);
    lblOperation->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblOperation, 4920, 2400, 435, 390);
    lblEgal = bigLabel(QStringLiteral("lblEgal"), QStringLiteral("="), 14);
    lblEgal->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblEgal, written_sum::kEqualLeft, written_sum::kEqualTop, 330, 390);
    lblBase = bigLabel(QStringLiteral("lblBase"), QString(), 12);
    lblBase->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(lblBase, 2295, 2790, 1905, 285);
    lblExposant = bigLabel(QStringLiteral("lblExposant"), QString(), 8);
    lblExposant->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblExposant, 4200, 2640, 1170, 240);
    lblEgal1 = bigLabel(QStringLiteral("lblEgal1"), QStringLiteral("="), 12);
    PlaceTwips(lblEgal1, 4560, 2700, 300, 315);
    lblExponentiation = bigLabel(QStringLiteral("lblExponentiation"), QString(), 12);
    // a red deep enough to read at 4.5 : 1 on the window's grey (pure red: 3.5 : 1)
    setTextColor(lblExponentiation, QColor(192, 0, 0));
    PlaceTwips(lblExponentiation, 4860, 2700, 3990, 315);

    static const int columnLefts[] = {6720, 6300, 5880, 5460, 5040, 4620, 4200};
    // Fifteen cells: 0 to 3 form the top row at 2100 and 4 to 7 the second row at 2475, both on
    // columnLefts[0..3] running right to left. Cells 8 to 14 form the red result row at 3000 on
    // all seven columns. For example, i = 9 gives top 3000 and left columnLefts[1] = 6300.
    for (int i = 0; i <= 14; ++i) {
        const int top = i < 4 ? 2100 : (i < 8 ? 2475 : 3000);
        const int left = columnLefts[i < 8 ? i % 4 : i - 8];
        txtCellule.push_back(makeCell(this, QStringLiteral("txtCellule(%1)").arg(i), left, top, 435,
                                      i >= 8 ? Qt::red : Qt::black));
    }
    static const int dividendLefts[] = {4725, 4410, 4095, 3780};
    static const int divisorLefts[] = {6195, 5880, 5565, 5250};
    // The division figure has four columns. The dividend (top) and remainder (bottom) share
    // dividendLefts, and the divisor (top) and quotient (bottom, red) share divisorLefts.
    for (int i = 0; i < 4; ++i) {
        txtCellule1.push_back(makeCell(this, QStringLiteral("txtCellule1(%1)").arg(i), dividendLefts[i], 2100, 330,
                                       Qt::black));
        txtCellule2.push_back(makeCell(this, QStringLiteral("txtCellule2(%1)").arg(i), divisorLefts[i], 2100, 330,
                                       Qt::black));
        txtCellule3.push_back(makeCell(this, QStringLiteral("txtCellule3(%1)").arg(i), divisorLefts[i], 2625, 330,
                                       Qt::red));
        txtCellule4.push_back(makeCell(this, QStringLiteral("txtCellule4(%1)").arg(i), dividendLefts[i], 2625, 330,
                                       Qt::black));
    }

    // Ligne is the yellow bar above the result. Ligne1 (vertical) and Ligne2 (horizontal) in red
    // form the division bracket at x 5145, between the dividend and divisor columns.
    Ligne = new ViewerLine(this, QStringLiteral("Ligne"), Qt::yellow, 2);
    Ligne->setPoints(written_sum::kBarLeft, written_sum::kBarY, written_sum::kBarRight, written_sum::kBarY);
    Ligne1 = new ViewerLine(this, QStringLiteral("Ligne1"), Qt::red, 2);
    Ligne1->setPoints(5145, 2100, 5145, 2550);
    Ligne2 = new ViewerLine(this, QStringLiteral("Ligne2"), Qt::red, 2);
    Ligne2->setPoints(5145, 2550, 6510, 2550);

    Commande1 = new QPushButton(QStringLiteral("Fermer"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    PlaceTwips(Commande1, 7440, 3030, 1260, 450);
    connect(Commande1, &QPushButton::clicked, this, [this] { Commande1_Click(); });

    // Both timers start enabled; Form_Activate and Form_Deactivate turn them on and off with the
    // window's activation.
    Minuterie2 = new Timer(this, 800);
    Minuterie2->setObjectName(QStringLiteral("Minuterie2"));
    Minuterie2->onTick([this] { Minuterie2_Timer(); });
    Minuterie2->setEnabled(true);
    Minuterie3 = new Timer(this, 1000);
    Minuterie3->setObjectName(QStringLiteral("Minuterie3"));
    Minuterie3->onTick([this] { Minuterie3_Timer(); });
    Minuterie3->setEnabled(true);
}

void ViewerWindow::Form_Load()
{
    // Resizes the enclosing frame to the form only when the form lives inside one.
    if (QWidget* f = frame(); f != this)
        f->adjustSize();
    // Without a calculation the viewer keeps the place it was designed at.
    if (SharedState::CalculIndisponible)
        return;
    // Places the viewer just under the calculator when that point lies inside the main window,
    // otherwise at the top. For example, calculator top 1000 and height 3000 give 4000, which is
    // used if the main window is taller than 4000.
    OperationWindow& calculator = OperationWindow::instance();
    const int below = calculator.Top() + calculator.Height();
    setLeft(0);
    setTop(below < MainWindowHeight() ? below : 0);
}

void ViewerWindow::Form_Activate()
{
    Minuterie2->setEnabled(true);
    Minuterie3->setEnabled(true);
}

void ViewerWindow::Form_Deactivate()
{
    Minuterie2->setEnabled(false);
    Minuterie3->setEnabled(false);
}

// However the viewer closes ("Fermer" or its close box), the activity
// controller gives "&Visualisateur" back.
void ViewerWindow::Commande1_Click()
{
    Unload();
}

void ViewerWindow::HideResultElements()
{
    // Null checks let this run on vectors and widgets that are not yet built.
    for (auto* cells : {&txtCellule, &txtCellule1, &txtCellule2, &txtCellule3, &txtCellule4})
        for (QLabel* cell : *cells)
            if (cell)
                cell->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lblEgal, lblOperation, Ligne, Ligne1, Ligne2, lblBase,
                                                     lblExposant, lblExponentiation, lblEgal1})
        if (w)
            w->hide();
}

void ViewerWindow::Minuterie2_Timer()
{
    // Each tick shows or hides the face, so it blinks.
    toggle(Image5);
}

// Blinks the part of the figure the blink modes name; every cell toggles by
// itself, so cells shown together blink together.
void ViewerWindow::Minuterie3_Timer()
{
    if (!SharedState::ClignotementActif)
        return;
    // In result mode, toggles the first resultCells cells of the result row (resultCells 3 toggles
    // cells 8, 9 and 10) and keeps the quotient and remainder rows hidden on every tick.
    if (SharedState::ClignoterResultat.toBool()) {
        for (int i = 0; i < Clignotement.resultCells; ++i)
            toggle(txtCellule[8 + i]);
        for (int i = 0; i < 4; ++i) {
            txtCellule3[i]->hide();
            txtCellule4[i]->hide();
        }
    }
    if (SharedState::ClignoterOperandes.toBool()) {
        for (int i = 0; i < 4; ++i) {
            // The quotient row takes precedence; the remainder row blinks only when the quotient
            // row does not.
            if (Clignotement.quotientRow)
                toggle(txtCellule3[i]);
            else if (Clignotement.remainderRow)
                toggle(txtCellule4[i]);
        }
        // Operand mode keeps the result row, the power result and both equal signs hidden.
        for (int i = 8; i <= 14; ++i)
            txtCellule[i]->hide();
        lblExponentiation->hide();
        lblEgal1->hide();
        lblEgal->hide();
    }
    if (SharedState::ClignoterExposant) {
        if (Clignotement.powerLabel)
            toggle(lblExponentiation);
        // Exponent mode keeps the result row and the lower division rows hidden.
        for (int i = 8; i <= 14; ++i)
            txtCellule[i]->hide();
        for (int i = 0; i < 4; ++i) {
            txtCellule3[i]->hide();
            txtCellule4[i]->hide();
        }
    }
}

void ViewerWindow::ResetFigure()
{
    // Clears only the text of the cells; their visibility is left for ShowLayout to set.
    for (auto* cells : {&txtCellule, &txtCellule1, &txtCellule2, &txtCellule3, &txtCellule4})
        for (QLabel* cell : *cells)
            cell->clear();
    // Returns the bar and the equal sign to their design places, which ShowLayout may have moved.
    Ligne->setPoints(written_sum::kBarLeft, written_sum::kBarY, written_sum::kBarRight, written_sum::kBarY);
    lblEgal->move(twips(written_sum::kEqualLeft), twips(written_sum::kEqualTop));
}

void ViewerWindow::ShowLayout(const written_sum::Layout& l)
{
    lblOperationTitle->setText(l.title);
    // Every figure cell gets both its text and its visibility from the layout.
    for (int i = 0; i <= 14; ++i) {
        txtCellule[i]->setText(l.cellule[i]);
        txtCellule[i]->setVisible(l.celluleVisible[i]);
    }
    // An empty sign keeps the previous sign's text; its visibility is still set.
    if (!l.sign.isEmpty())
        lblOperation->setText(l.sign);
    lblOperation->setVisible(l.signVisible);
    // The bar starts where the layout says and always ends at kBarRight on kBarY.
    Ligne->setPoints(l.barLeft, written_sum::kBarY, written_sum::kBarRight, written_sum::kBarY);
    Ligne->setVisible(l.barVisible);
    lblEgal->move(twips(l.equalLeft), twips(written_sum::kEqualTop));
    lblEgal->setVisible(l.equalVisible);

    for (int i = 0; i < 4; ++i) {
        txtCellule1[i]->setText(l.dividend[i]);
        txtCellule2[i]->setText(l.divisor[i]);
        txtCellule3[i]->setText(l.quotient[i]);
        txtCellule4[i]->setText(l.remainder[i]);
        // The quotient and remainder colours come from the layout and override the red given at
        // creation.
        setCellColor(txtCellule3[i], inkColor(l.quotientColor));
        setCellColor(txtCellule4[i], inkColor(l.remainderColor));
        // The four division rows and both bracket lines share the single divisionVisible flag.
        for (QLabel* cell : {txtCellule1[i], txtCellule2[i], txtCellule3[i], txtCellule4[i]})
            cell->setVisible(l.divisionVisible);
    }
    Ligne1->setVisible(l.divisionVisible);
    Ligne2->setVisible(l.divisionVisible);

    lblBase->setText(l.base);
    lblExposant->setText(l.exponent);
    lblExponentiation->setText(l.power);
    // The base, the exponent, the second equal sign and the power result appear or hide together.
    for (QLabel* label : {lblBase, lblExposant, lblEgal1, lblExponentiation})
        label->setVisible(l.powerVisible);
}
