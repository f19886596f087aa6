#include "learning/demonstrator_page.h"

#include "core/vb.h"

#include "core/shared_state.h"
#include "learning/logic/demonstrator_advice.h"
#include "learning/logic/demonstrator_figure.h"
#include "learning/logic/demonstrator_proposal.h"
#include "platform/number_box.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/line_widget.h"
#include "platform/painted_text.h"
#include "platform/operand_generation.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QMimeData>
#include <QDropEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>

using namespace calvorin::demonstrator;
namespace fig = calvorin::demonstrator::figure;

// Whether `rest` is `whole` with some of its characters taken out.
static bool holdsInOrder(const QString& whole, const QString& rest)
{
    qsizetype k = 0;
    for (const QChar c : whole)
        if (k < rest.size() && rest.at(k) == c)
            ++k;
    return k == rest.size();
}

// Two beeps: the box refuses what was typed or pasted.
static void refuseKey()
{
    for (int beep = 0; beep < kRefusedKeyBeeps; ++beep)
        Beep();
}

namespace {

// Places are in twips from the tab control's top left, which is the page's:
// the learning window keeps its tab strip at the bottom.
QRect place(double left, double top, double width, double height)
{
    return TwipsRect(left, top, width, height);
}

QColor colour(const Rgb& c)
{
    return QColor(c.r, c.g, c.b);
}

const QStringList kLabels = {
    QStringLiteral("Addition (+)"),         QStringLiteral("Soustraction (-)"),
    QStringLiteral("Multiplication (x)"),   QStringLiteral("Division (÷)"),
    QStringLiteral("Division entière (\\)"), QStringLiteral("Modulo (mod)"),
    QStringLiteral("Exponentiation (^)"), QStringLiteral("Concaténation (&)"),
};
const QString kSelectedPowerLabel = QStringLiteral("Exponentiation (^)");
const int kOptionTops[8] = {3000, 3315, 3645, 3975, 4305, 4635, 4950, 5280};

const QString kFirstNumber = QStringLiteral("1. Entrez le 1er nombre :");
const QString kSecondNumber = QStringLiteral("2. Entrez le 2e nombre :");
const QString kFirstString = QStringLiteral("1. Entrez la 1ère chaîne :");
const QString kSecondString = QStringLiteral("2. Entrez la 2ème chaîne :");
// The remark's "violet", dark enough to read on its white (5.2 : 1).
const QColor kMagenta(kViolet.r, kViolet.g, kViolet.b);
// The carried "1" of an addition or multiplication: white on a red dark
// enough for its 12 points (6 : 1).
const QColor kCarryRed(200, 0, 0);
// The "1" a subtraction puts before a digit: white on a blue violet (6.2 : 1).
const QColor kMarkerViolet(80, 80, 208);
// The power's conclusion and its raised exponent, on the page's grey (5.3 : 1).
const QColor kConclusionRed(144, 0, 0);

QFont boldFont(double points, const QString& family = QString())
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void paintColours(QWidget* widget, const QColor& fore, const QColor& back)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::Text, fore);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Base, back);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A prompt of the entry column: blue on the grey of the page.
QLabel* makePrompt(QWidget* parent, const QString& name, const QString& text, QRect where)
{
    QLabel* label = makeLabel(parent, name, text);
    paintColours(label, QColor(0, 0, 255), QColor(192, 192, 192));
    // our font is wider than the one the places were drawn for: the prompts
    // are set a little narrower, so that the longest ("3. Choisissez une
    // opération :") ends before the figure and the remark beside it, and a
    // prompt grows to its whole text rather than lose its end
    QFont narrow = label->font();
    narrow.setStretch(QFont::SemiCondensed);
    label->setFont(narrow);
    where.setWidth(qMax(where.width(), label->sizeHint().width()));
    label->setGeometry(where);
    return label;
}

// The headings' grey: dark enough for their thin white letters to read at
// 4.5 : 1 and more as painted (the lighter grey of 128 gave 3.95 : 1).
const QColor kHeadingGrey(100, 100, 100);

QLabel* makeHeading(QWidget* parent, int index, const QString& text, QRect where)
{
    QLabel* label = makeLabel(parent, QStringLiteral("Label3(%1)").arg(index), text);
    paintColours(label, Qt::white, kHeadingGrey);
    label->setGeometry(where);
    return label;
}

// One cell of the figure: a digit, a sign or a comma, centred.
QLabel* makeCell(QWidget* parent, const QString& name, QRect where, double points)
{
    QLabel* label = makeLabel(parent, name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(boldFont(points));
    paintColours(label, Qt::black, Qt::white);
    label->setGeometry(where);
    label->hide();
    return label;
}

QVector<QLabel*> makeRow(QWidget* parent, const QString& name, int count, double points,
                         const std::function<QRect(int)>& where)
{
    QVector<QLabel*> row;
    for (int k = 0; k < count; ++k)
        row << makeCell(parent, QStringLiteral("%1(%2)").arg(name).arg(k), where(k), points);
    return row;
}

// A text that may be wider than its box (a string drawn at random, the two
// joined) is set smaller until it shows whole, never below 7 points.
void fitText(QLabel* label, double points)
{
    QFont font = label->font();
    const int room = label->contentsRect().width() - 2 * label->margin();
    for (font.setPointSizeF(points); font.pointSizeF() > 7; font.setPointSizeF(font.pointSizeF() - 0.25))
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= room)
            break;
    label->setFont(font);
}

// The font at the largest size, at most the one given, at which the text fits
// the box whole, the bearings of its glyphs included.
QFont fittingFont(const QString& text, QFont font, QSize box)
{
    const QRect room(QPoint(0, 0), box);
    while (font.pointSizeF() > 6 && QFontMetrics(font).boundingRect(room, Qt::AlignCenter, text).width() > box.width())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

QRect cellPlace(const fig::Rect& r)
{
    return place(r.left, r.top, r.width, r.height);
}

// "´" is the multiplication sign of the figure's symbol font.
QString shownText(const QString& text)
{
    QString shown = text;
    shown.replace(QChar(0x00B4), QChar(0x00D7));
    return shown;
}

QPushButton* makePictureButton(QWidget* parent, const QString& name, const QString& label, QRect where,
                               bool checkable)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(where);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCheckable(checkable);
    button->setProperty("pictureLabel", label);
    button->setAccessibleName(label);
    button->setToolTip(label);
    const QSize size = where.size() - QSize(6, 6);
    QIcon icon;
    icon.addPixmap(DemonstratorButtonPicture(label, size, false), QIcon::Normal, QIcon::Off);
    if (checkable) {
        const QString selected = label == kLabels[6] ? kSelectedPowerLabel : label;
        icon.addPixmap(DemonstratorButtonPicture(selected, size, true), QIcon::Normal, QIcon::On);
    }
    button->setIcon(icon);
    button->setIconSize(size);
    return button;
}

DemonstratorPage::Proposer& proposer()
{
    static DemonstratorPage::Proposer current;
    return current;
}

void propose(int kind, QLineEdit* first, QLineEdit* second, const QString& sign)
{
    if (proposer())
        proposer()(SharedState::LongMaxNombres, kind, first, second, sign);
    else
        GenerateOperands(SharedState::LongMaxNombres, kind, first, second, nullptr, nullptr, sign);
}

} // namespace

void DemonstratorPage::setProposer(Proposer replacement)
{
    proposer() = std::move(replacement);
}

QPixmap DemonstratorButtonPicture(const QString& label, const QSize& size, bool selected)
{
    const QString key = QStringLiteral("demonstrator/%1/%2x%3/%4")
                            .arg(label)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(selected ? 1 : 0);
    return platform::KeptPicture(key, [=] {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient bar(0, 0, 0, size.height());
        bar.setColorAt(0, QColor(232, 232, 232));
        bar.setColorAt(1, QColor(176, 176, 176));
        painter.setPen(QColor(112, 112, 112));
        painter.setBrush(bar);
        painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
        QFont font;
        font.setBold(true);
        font.setPixelSize(qMax(9, int(size.height() * 0.55)));
        painter.setFont(font);
        painter.setPen(selected ? QColor(0, 0, 128) : QColor(128, 64, 0));
        platform::DrawTextInBox(painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, label,
                                QStringLiteral("frmApprendre › DemonstratorPage › bouton ") + label);
        return pixmap;
    });
}

DemonstratorPage::DemonstratorPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DemonstratorPage"));
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(ground);
    setAutoFillBackground(true);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    // the generator draws into these, so that a box the pupil filled is never touched
    m_drawFirst = std::make_unique<QLineEdit>();
    m_drawSecond = std::make_unique<QLineEdit>();
    buildEntryColumn();
    buildFigure();
    PrepareDemonstrator();
}

DemonstratorPage::~DemonstratorPage() = default;

void DemonstratorPage::buildEntryColumn()
{
    Label3[2] = makeHeading(this, 2, QStringLiteral(" Les opérandes :"), place(55, 485, 2190, 230));
    Label3[3] = makeHeading(this, 3, QStringLiteral(" L'opération :"), place(55, 2475, 2190, 230));
    Label3[4] = makeHeading(this, 4, QStringLiteral(" Le déroulement :"), place(60, 5715, 2190, 230));
    Etiquette1 = makePrompt(this, QStringLiteral("Etiquette1"), kFirstNumber, place(135, 825, 1965, 225));
    Etiquette2 = makePrompt(this, QStringLiteral("Etiquette2"), kSecondNumber, place(135, 1605, 1830, 225));
    Etiquette3 = makePrompt(this, QStringLiteral("Etiquette3"), QStringLiteral("3. Choisissez une opération :"),
                            place(90, 2760, 2115, 255));
    Label1 = makePrompt(this, QStringLiteral("Label1"), QStringLiteral("4. Cliquez sur le bouton :"),
                        place(90, 5985, 1995, 240));
    Label2 = makePrompt(this, QStringLiteral("Label2"), QStringLiteral("Puis sur le bouton :"),
                        place(270, 6750, 1860, 195));

    auto makeBox = [this](const QString& name, QRect where) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFont(boldFont(13.5));
        box->setGeometry(where);
        box->installEventFilter(this);
        return box;
    };
    PremierNombre = makeBox(QStringLiteral("PremierNombre"), place(150, 1035, 2025, 495));
    DeuxiemeNombre = makeBox(QStringLiteral("DeuxiemeNombre"), place(150, 1815, 2025, 495));
    // An edit that comes by no key (the box's menu "Annuler" or "Rétablir",
    // which may bring back a text typed for another operation) is weighed as
    // a key is: one that makes no operand is taken back aloud.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = i == 0 ? PremierNombre : DeuxiemeNombre;
        // What the box holds once a change is told: the box tells of an edit
        // before it tells of the change, and tells of the edit's text after
        // a refusal has already put the old one back.
        connect(box, &QLineEdit::textChanged, this, [this, i, box] { m_textNow[i] = box->text(); });
        connect(box, &QLineEdit::textEdited, this, [this, i, box](const QString& text) {
            const std::optional<Operation> weighed = weighingOperation();
            if (!weighed)
                return;
            const OperandFault fault = TypedOperandFault(*weighed, i + 1, text);
            if (fault == OperandFault::None)
                return;
            const QString back = m_textNow[i];
            // what only takes characters out is left as it is: a text the
            // program wrote longer than the box takes is shortened so
            if (holdsInOrder(back, text))
                return;
            const bool typed = box->isModified();
            box->setText(back);
            box->setModified(typed);
            refuseKey();
            showOperandRemark(
                RefusedTextRemark(*weighed, i + 1, fault, back, text.isEmpty() ? QChar() : text.back(), text));
        });
    }

    m_options = new QButtonGroup(this);
    m_options->setExclusive(true);
    for (int i = 0; i < 8; ++i) {
        QPushButton* option = makePictureButton(this, QStringLiteral("OptGrpOperations(%1)").arg(i), kLabels[i],
                                                place(150, kOptionTops[i], 2025, 315), true);
        m_options->addButton(option, i);
        OptGrpOperations << option;
    }
    connect(m_options, &QButtonGroup::idClicked, this, &DemonstratorPage::OptGrpOperations_Click);

    cmdDemontrer = makePictureButton(this, QStringLiteral("cmdDemontrer"), QStringLiteral("Commencer"),
                                     place(135, 6285, 2040, 405), false);
    cmdEtape = makePictureButton(this, QStringLiteral("cmdEtape"), QStringLiteral("Prochaine étape"),
                                 place(135, 7020, 2040, 405), false);
    connect(cmdDemontrer, &QPushButton::clicked, this, &DemonstratorPage::cmdDemontrer_Click);
    connect(cmdEtape, &QPushButton::clicked, this, &DemonstratorPage::cmdEtape_Click);

    // the window's tab order: the options, the two buttons, then the boxes
    QWidget* previous = OptGrpOperations[0];
    for (QWidget* next : {static_cast<QWidget*>(OptGrpOperations[1]), static_cast<QWidget*>(OptGrpOperations[2]),
                          static_cast<QWidget*>(OptGrpOperations[3]), static_cast<QWidget*>(OptGrpOperations[4]),
                          static_cast<QWidget*>(OptGrpOperations[5]), static_cast<QWidget*>(OptGrpOperations[6]),
                          static_cast<QWidget*>(OptGrpOperations[7]), static_cast<QWidget*>(cmdDemontrer),
                          static_cast<QWidget*>(cmdEtape), static_cast<QWidget*>(PremierNombre),
                          static_cast<QWidget*>(DeuxiemeNombre)}) {
        setTabOrder(previous, next);
        previous = next;
    }

    lblCurOperation = makeLabel(this, QStringLiteral("lblCurOperation"), QStringLiteral("Zone des détails de l'opération"));
    paintColours(lblCurOperation, Qt::white, kHeadingGrey);
    lblCurOperation->setGeometry(place(2280, 7290, 8235, 255));
}

void DemonstratorPage::buildFigure()
{
    const auto rowOf = [](fig::Row row) { return [row](int k) { return cellPlace(fig::cell(row, k)); }; };
    lblGrpDigit1 = makeRow(this, QStringLiteral("lblGrpDigit1"), 8, 13.5, rowOf(fig::Row::Digit1));
    lblGrpDigit2 = makeRow(this, QStringLiteral("lblGrpDigit2"), 8, 13.5, rowOf(fig::Row::Digit2));
    lblGrpResultat = makeRow(this, QStringLiteral("lblGrpResultat"), 8, 16.5, rowOf(fig::Row::Result));
    lblGrpResultat1 = makeRow(this, QStringLiteral("lblGrpResultat1"), 9, 16.5, rowOf(fig::Row::Partial1));
    lblGrpResultat2 = makeRow(this, QStringLiteral("lblGrpResultat2"), 9, 16.5, rowOf(fig::Row::Partial2));
    lblGrpResultat3 = makeRow(this, QStringLiteral("lblGrpResultat3"), 9, 16.5, rowOf(fig::Row::Partial3));
    lblGrpResultatMultip = makeRow(this, QStringLiteral("lblGrpResultatMultip"), 9, 16.5, rowOf(fig::Row::ProductSum));
    lblGrpDiviseur = makeRow(this, QStringLiteral("lblGrpDiviseur"), 8, 13.5, rowOf(fig::Row::Divisor));
    lblGrpResultatDivision = makeRow(this, QStringLiteral("lblGrpResultatDivision"), 9, 13.5,
                                     [](int k) { return cellPlace(fig::quotientCell(k)); });

    // the work rows of a long division: remainders on the left, products on the right
    const int workTops[8] = {1875, 2295, 2715, 3135, 3555, 3930, 4305, 4680};
    for (int r = 0; r < 8; ++r) {
        const double restLeft = r < 4 ? 5550 : 5655;
        lblGrpReste << makeRow(this, QStringLiteral("lblGrpReste%1").arg(r), 9, 13.5, [&](int k) {
            return place(restLeft - k * fig::kColumnStep, workTops[r], 330, 390);
        });
        const double productHeight = r < 4 ? 330 : 315;
        lblGrpDividende << makeRow(this, QStringLiteral("lblGrpDividende%1").arg(r), 9, 13.5, [&](int k) {
            return place(6075 - k * fig::kColumnStep, workTops[r], 330, productHeight);
        });
    }
    for (int k = 0; k < 8; ++k) {
        auto* line = new LineWidget(this, QStringLiteral("LigneDivision(%1)").arg(k));
        line->setTwips(5655, 5055, 6495, 5055);
        line->hide();
        LigneDivision << line;
    }

    const int expTops[6] = {1905, 2430, 2955, 3480, 4005, 4530};
    for (int r = 0; r < 6; ++r)
        lblExp << makeRow(this, QStringLiteral("lblExp%1").arg(r), 12, 15,
                          [&](int) { return place(6810, expTops[r], 330, 390); });
    lblResultatExp = makeCell(this, QStringLiteral("lblResultatExp"), cellPlace(fig::powerConclusion()), 13.5);
    lblResultatExp->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblResultatExp->setAutoFillBackground(false);
    paintColours(lblResultatExp, kConclusionRed, Qt::white);
    lblResultatExp->setAutoFillBackground(false);
    lblExpRaised = makeCell(this, QStringLiteral("lblExp"), place(3450, 4155, 225, 240), 9.75);
    paintColours(lblExpRaised, kConclusionRed, Qt::white);
    lblExpRaised->setAutoFillBackground(false);

    // blue, red and teal on white; the red darkened for its 9.75 points (6 : 1)
    const QColor concatColours[3] = {QColor(0, 0, 255), QColor(200, 0, 0), QColor(0, 128, 128)};
    for (int k = 0; k < 3; ++k) {
        const fig::Rect r = fig::concatenationBox(k);
        QLabel* box = makeCell(this, QStringLiteral("lblConcatenation(%1)").arg(k), cellPlace(r), k == 2 ? 13.5 : 9.75);
        QFont plain = box->font();
        plain.setBold(false);
        box->setFont(plain);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        paintColours(box, concatColours[k], Qt::white);
        lblConcatenation << box;
    }
    lblSigneConcat = makeCell(this, QStringLiteral("lblSigneConcat"), place(4665, 405, 330, 315), 13.5);
    lblSigneConcat->setText(QStringLiteral("&"));
    lblSigneOperation = makeCell(this, QStringLiteral("lblSigneOperation"), place(2295, 930, 435, 645), 24);
    lblSigneEgal = makeCell(this, QStringLiteral("lblSigneEgal"), place(2295, 1770, 435, 435), 18);
    lblSigneEgal->setText(QStringLiteral("="));
    lblSigneEgalMultip = makeCell(this, QStringLiteral("lblSigneEgalMultip"), place(2295, 3345, 435, 435), 18);
    lblSigneEgalMultip->setText(QStringLiteral("="));
    for (QLabel* sign : {lblSigneConcat, lblSigneOperation, lblSigneEgal, lblSigneEgalMultip})
        sign->setAutoFillBackground(false);
    Etiquette4 = makeLabel(this, QStringLiteral("Etiquette4"));
    Etiquette4->setGeometry(place(2295, 720, 435, 225));
    Etiquette4->hide();
    const fig::Rect tall = fig::tallLabel();
    Etiquette5 = makeLabel(this, QStringLiteral("Etiquette5"));
    Etiquette5->setGeometry(cellPlace(tall));
    Etiquette5->hide();

    auto makeLine = [this](const QString& name, double x1, double y1, double x2, double y2) {
        auto* line = new LineWidget(this, name);
        line->setTwips(qRound(x1), qRound(y1), qRound(x2), qRound(y2));
        line->hide();
        return line;
    };
    Ligne1 = makeLine(QStringLiteral("Ligne1"), 2295, 1665, 5235, 1665);
    Ligne2 = makeLine(QStringLiteral("Ligne2"), 2295, 3240, 5235, 3245);
    Ligne3 = makeLine(QStringLiteral("Ligne3"), 5445, 720, 5445, 1245);
    Ligne4 = makeLine(QStringLiteral("Ligne4"), 5445, 1245, 8385, 1245);

    lblRetenu = makeCell(this, QStringLiteral("lblRetenu"), place(4875, 465, 285, 270), 12);
    lblRetenu->setText(QStringLiteral("1"));
    paintColours(lblRetenu, Qt::white, kCarryRed);
    // the small "1" written before a digit: as large as its narrow box holds
    const QRect marker = place(4920, 735, 120, 300);
    lblRetenuSoustraction = makeCell(this, QStringLiteral("lblRetenuSoustraction"), marker, 13.5);
    // a narrow face, so that the "1" stands tall in its narrow box
    QFont narrow = boldFont(13.5);
    narrow.setStretch(QFont::Condensed);
    lblRetenuSoustraction->setFont(fittingFont(QStringLiteral("1"), narrow, marker.size()));
    paintColours(lblRetenuSoustraction, Qt::white, kMarkerViolet);

    auto makeTextBox = [this](const QString& name, QRect where) {
        auto* box = new QTextEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setAcceptRichText(false);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setGeometry(where);
        box->hide();
        return box;
    };
    const fig::Rect explanation = fig::explanationBoxDesigned();
    txtGrpExplication = makeTextBox(QStringLiteral("txtGrpExplication(0)"), cellPlace(explanation));
    txtGrpExplication->setFont(boldFont(9.75));
    paintColours(txtGrpExplication, Qt::black, Qt::white);
    const fig::Rect remark = fig::remarkDesigned();
    lblRemarque = makeTextBox(QStringLiteral("lblRemarque"), cellPlace(remark));
    paintColours(lblRemarque, kMagenta, Qt::white);

    // the explanations are read above the figure
    txtGrpExplication->raise();
    lblRemarque->raise();
}

void DemonstratorPage::PrepareDemonstrator()
{
    m_demonstration.reset();
    m_places = {};
    m_options->setExclusive(false);
    for (QPushButton* option : OptGrpOperations) {
        option->setChecked(false);
        option->setEnabled(true);
    }
    m_options->setExclusive(true);
    Etiquette1->setText(kFirstNumber);
    Etiquette2->setText(kSecondNumber);
    PremierNombre->clear();
    DeuxiemeNombre->clear();
    m_limitFirst = m_limitSecond = 0;
    m_limitsLifted = false;
    cmdDemontrer->setEnabled(true);
    cmdEtape->setEnabled(false);
    if (m_adviceButton)
        m_adviceButton->setEnabled(false);
    lblRetenu->hide();
    lblRetenuSoustraction->hide();
    Etiquette5->hide();
    lblRemarque->hide();
    m_remarkOnOperands = false;
    m_wordsUnderConclusion = -1;
    paintColours(lblRemarque, kMagenta, Qt::white);
    txtGrpExplication->hide();
}

void DemonstratorPage::attachAdviceButton(QPushButton* button)
{
    m_adviceButton = button;
    if (!button)
        return;
    // Enter presses nothing on this tab: the advice is given by a click only
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setEnabled(m_demonstration != nullptr);
    connect(button, &QPushButton::clicked, this, &DemonstratorPage::cmdConseiller_Click, Qt::UniqueConnection);
}

Operation DemonstratorPage::selectedOperation() const
{
    const int id = m_options->checkedId();
    return id < 0 ? Operation::None : Operation(id);
}

int DemonstratorPage::typingLimit(const QLineEdit* box) const
{
    return box == PremierNombre ? m_limitFirst : box == DeuxiemeNombre ? m_limitSecond : 0;
}

void DemonstratorPage::OptGrpOperations_Click(int index)
{
    if (index < 0 || index > 7)
        return;
    const bool strings = index == 7;
    Etiquette1->setText(strings ? kFirstString : kFirstNumber);
    Etiquette2->setText(strings ? kSecondString : kSecondNumber);
    for (QLabel* prompt : {Etiquette1, Etiquette2})
        prompt->resize(qMax(prompt->width(), prompt->sizeHint().width()), prompt->height());
    paintColours(lblRemarque, kMagenta, Qt::white);
    // a remark about the boxes of an earlier choice no longer holds
    if (m_remarkOnOperands) {
        lblRemarque->clear();
        lblRemarque->hide();
        m_remarkOnOperands = false;
    }
    removeOperandWordsUnderConclusion();
    m_limitFirst = OperandLengthLimit(Operation(index), 1);
    m_limitSecond = OperandLengthLimit(Operation(index), 2);
    m_limitsLifted = false;
    const QString sign = index == 1 ? QStringLiteral("-") : (index == 3 || index == 4) ? QStringLiteral("/") : QString();
    proposeOperands(Operation(index), strings ? 3 : 2, sign);
    cmdDemontrer->setEnabled(true);
    cmdDemontrer->setFocus();
}

void DemonstratorPage::cmdDemontrer_Click()
{
    BusyCursor busy;
    const Operation operation = selectedOperation();
    // A refusal that corrects a box starts again on the corrected texts, in
    // this loop; one that changes nothing ends after its message.
    CheckOutcome outcome;
    for (;;) {
        // every press starts from an empty remark and empty operand rows
        lblRemarque->clear();
        for (int k = 0; k < kOperandCells; ++k) {
            lblGrpDigit1[k]->clear();
            lblGrpDigit2[k]->clear();
        }
        outcome = CheckOperands(operation, PremierNombre->text(), DeuxiemeNombre->text());
        if (outcome.kind == CheckOutcome::Kind::Accepted)
            break;
        clearFigure(outcome.laid);
        const int icon = outcome.icon == Icon::Exclamation ? MsgBox::Exclamation : MsgBox::Information;
        MsgBox(outcome.message, MsgBox::OKOnly | icon, outcome.title);
        if (outcome.firstCorrection)
            PremierNombre->setText(*outcome.firstCorrection);
        if (outcome.secondCorrection)
            DeuxiemeNombre->setText(*outcome.secondCorrection);
        if (outcome.disableStep) {
            cmdEtape->setEnabled(false);
            cmdDemontrer->setEnabled(true);
        }
        if (outcome.focus == Focus::FirstOperand)
            PremierNombre->setFocus();
        if (!outcome.startAgain)
            return;
    }

    // a posing always starts a demonstration of its own
    if (m_demonstration)
        m_places = m_demonstration->placesLeft();
    m_demonstration = std::make_unique<Demonstration>(operation, outcome.laid, m_places);
    const Snapshot& posed = m_demonstration->posed();
    draw(posed);
    if (!posed.notice.isEmpty()) {
        QApplication::restoreOverrideCursor();
        MsgBox(posed.notice, MsgBox::OKOnly | MsgBox::Information);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    for (int i = 0; i < OptGrpOperations.size(); ++i)
        OptGrpOperations[i]->setEnabled(i == int(operation));
    cmdDemontrer->setEnabled(false);
    cmdEtape->setEnabled(true);
    cmdEtape->setFocus();
    if (m_adviceButton)
        m_adviceButton->setEnabled(true);
    // posed without a new choice (limits lifted): what is typed meanwhile is
    // weighed at the end against this same operation, so it is typed within it
    m_limitFirst = OperandLengthLimit(operation, 1);
    m_limitSecond = OperandLengthLimit(operation, 2);
    m_limitsLifted = false;
    // from here on, what the boxes hold is the operation posed; what the
    // pupil types into them meanwhile is the next one's
    PremierNombre->setModified(false);
    DeuxiemeNombre->setModified(false);
}

// A refused (or at once answered) press leaves nothing of the figure before
// it, which would read as an equation of the new operands: only the operands
// it laid stand in the operand rows, right-aligned when refused for their
// decimals, aligned on their commas when refused later. A demonstration under
// way ends there, and the choice of operation is free again.
void DemonstratorPage::clearFigure(const LaidOperands& laid)
{
    if (m_demonstration) {
        m_places = m_demonstration->placesLeft();
        m_demonstration.reset();
    }
    draw(RefusedFigure(laid));
    txtGrpExplication->hide();
    lblRemarque->hide();
    m_remarkOnOperands = false;
    m_wordsUnderConclusion = -1;
    cmdEtape->setEnabled(false);
    EnableOperationChoice();
}

void DemonstratorPage::cmdEtape_Click()
{
    BusyCursor busy;
    if (selectedOperation() == Operation::None || !m_demonstration) {
        const Snapshot none = NoOperationPress();
        QApplication::restoreOverrideCursor();
        MsgBox(none.explanation.isEmpty() ? kChooseOperationFirst : none.explanation,
               MsgBox::OKOnly | MsgBox::Exclamation);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cmdDemontrer->setEnabled(true);
        cmdDemontrer->setFocus();
        cmdEtape->setEnabled(false);
        return;
    }
    const bool emptiedBefore = m_demonstration->current().emptyBoxes;
    const Snapshot snapshot = m_demonstration->press();
    draw(snapshot);
    m_places = m_demonstration->placesLeft();
    // the boxes are emptied by the press that says so (the end of a
    // multiplication's partial products, or the end of a demonstration),
    // but a number the pupil typed meanwhile for the next one stays
    if (snapshot.emptyBoxes && !emptiedBefore) {
        for (QLineEdit* box : {PremierNombre, DeuxiemeNombre})
            if (!box->isModified())
                box->clear();
    }
    if (snapshot.finished)
        endOfDemonstration(snapshot);
}

void DemonstratorPage::endOfDemonstration(const Snapshot& snapshot)
{
    EnableOperationChoice();
    // the pupil now types the next operands, whose operation is not chosen
    // yet: the limits of the one just shown must not cut them (5000 typed
    // for a subtraction after a power); the choice weighs them
    m_limitFirst = m_limitSecond = 0;
    m_limitsLifted = true;
    cmdEtape->setEnabled(false);
    cmdDemontrer->setEnabled(true);
    cmdDemontrer->setFocus();
    if (snapshot.proposalKind != 0)
        proposeOperands(snapshot.operation, snapshot.proposalKind, snapshot.proposalSign);
}

// The generator draws within the digit setting, whatever the operation; the
// draw is then brought within the operation's limits, so that "Commencer"
// poses it as it stands. A string drawn empty is drawn again.
namespace {

// The text cut to what the box shows without scrolling.
QString shownWhole(const QLineEdit* box, QString text)
{
    const QMargins margins = box->textMargins();
    const int room = box->contentsRect().width() - margins.left() - margins.right()
                     - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
    while (!text.isEmpty() && box->fontMetrics().horizontalAdvance(text) > room)
        text.chop(1);
    return text;
}

} // namespace

void DemonstratorPage::proposeOperands(Operation operation, int kind, const QString& sign)
{
    const ProposedOperands boxes{PremierNombre->text(), DeuxiemeNombre->text()};
    const bool keepFirst = OperandFits(operation, 1, boxes.first);
    const bool keepSecond = OperandFits(operation, 2, boxes.second);
    // what the pupil typed and must give up is told, never dropped in silence
    QStringList unfit;
    const bool firstGivesWay = !keepFirst && !boxes.first.isEmpty() && PremierNombre->isModified();
    const bool secondGivesWay = !keepSecond && !boxes.second.isEmpty() && DeuxiemeNombre->isModified();
    if (firstGivesWay && secondGivesWay)
        unfit << UnfitOperandsRemark(operation, boxes.first, boxes.second);
    else if (firstGivesWay)
        unfit << UnfitOperandRemark(operation, 1, boxes.first);
    else if (secondGivesWay)
        unfit << UnfitOperandRemark(operation, 2, boxes.second);
    if (keepFirst && keepSecond)
        return;

    constexpr int kDraws = 10;
    ProposedOperands fitted = boxes;
    for (int draw = 0; draw < kDraws; ++draw) {
        propose(kind, m_drawFirst.get(), m_drawSecond.get(), sign);
        const ProposedOperands drawn{m_drawFirst->text(), m_drawSecond->text()};
        if (operation == Operation::None) {
            fitted = drawn;
            break;
        }
        fitted = ProposalBeside(operation, boxes, keepFirst, keepSecond, drawn, SharedState::GenerePositif);
        if (operation == Operation::Concatenation) {
            // Drawn letters may be wide ("ÚÞœÆ…"): a proposal shows whole in its box.
            if (!keepFirst)
                fitted.first = shownWhole(PremierNombre, fitted.first);
            if (!keepSecond)
                fitted.second = shownWhole(DeuxiemeNombre, fitted.second);
        }
        if (CheckOperands(operation, fitted.first, fitted.second).kind != CheckOutcome::Kind::Refused)
            break;
    }
    if (!keepFirst)
        PremierNombre->setText(fitted.first);
    if (!keepSecond)
        DeuxiemeNombre->setText(fitted.second);
    if (!unfit.isEmpty())
        showOperandRemark(unfit.join(QStringLiteral("\n")));
}

// Why a typed operand gave way. At the end of a demonstration the remark box
// holds its conclusion, which stays: the words come under it. At the choice
// of an operation they stand in the zone of the operation's details, under
// the figure, where no figure of the earlier demonstration reaches.
void DemonstratorPage::showOperandRemark(const QString& text)
{
    if (!lblRemarque->isHidden() && !lblRemarque->toPlainText().isEmpty() && !m_remarkOnOperands) {
        // new words replace the earlier ones under the conclusion
        removeOperandWordsUnderConclusion();
        m_wordsUnderConclusion = lblRemarque->document()->characterCount() - 1;
        lblRemarque->append(QStringLiteral("\n") + text);
        // the box grows down towards the zone of the details to show both whole,
        // the conclusion first
        const int room = lblCurOperation->geometry().top() - 4 - lblRemarque->y();
        for (int pass = 0; pass < 3; ++pass) {
            const int needed = int(std::ceil(lblRemarque->document()->size().height())) + 2 * lblRemarque->frameWidth();
            lblRemarque->resize(lblRemarque->width(), qBound(lblRemarque->height(), needed, qMax(room, 0)));
        }
        lblRemarque->moveCursor(QTextCursor::Start);
        lblRemarque->ensureCursorVisible();
        return;
    }
    const QRect zone = lblCurOperation->geometry();
    const int top = zone.bottom() + 4;
    const int height = qMin(cellPlace(fig::remarkDesigned()).height(), this->height() - top - 2);
    lblRemarque->setGeometry(zone.left(), top, zone.width(), height);
    lblRemarque->setPlainText(text);
    lblRemarque->show();
    lblRemarque->raise();
    m_remarkOnOperands = true;
}

// The conclusion stays; the words on the operands under it go.
void DemonstratorPage::removeOperandWordsUnderConclusion()
{
    if (m_wordsUnderConclusion < 0)
        return;
    QTextCursor words(lblRemarque->document());
    words.setPosition(qMin(m_wordsUnderConclusion, lblRemarque->document()->characterCount() - 1));
    words.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    words.removeSelectedText();
    m_wordsUnderConclusion = -1;
}

void DemonstratorPage::EnableOperationChoice()
{
    for (QPushButton* option : OptGrpOperations)
        option->setEnabled(true);
}

void DemonstratorPage::cmdConseiller_Click()
{
    const Advice advice = m_advice.next();
    txtGrpExplication->show();
    paintColours(txtGrpExplication, colour(advice.colour), Qt::white);
    txtGrpExplication->setPlainText(advice.text);
}

void DemonstratorPage::drawRow(const QVector<QLabel*>& labels, const QVector<Cell>& cells, bool shown)
{
    for (int k = 0; k < labels.size(); ++k) {
        QLabel* label = labels[k];
        const Cell cell = k < cells.size() ? cells[k] : Cell{};
        label->setText(shownText(cell.text));
        paintColours(label, colour(cell.fore), colour(cell.back));
        // a shown row stands whole: an empty cell is a cell of its colour
        label->setVisible(shown && (k < kOperandCells || !cell.text.isEmpty()));
    }
}

void DemonstratorPage::drawPlacedRows(const QVector<QVector<QLabel*>>& rows,
                                      const QVector<QVector<PlacedCell>>& cells)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < rows[r].size(); ++k) {
            QLabel* label = rows[r][k];
            const PlacedCell cell = cells.value(r).value(k);
            if (!cell.shown) {
                label->hide();
                continue;
            }
            label->setText(cell.text);
            paintColours(label, colour(cell.fore), colour(cell.back));
            label->setGeometry(cellPlace(cell.place));
            label->show();
        }
}

void DemonstratorPage::hideFigure()
{
    for (const auto& row : {lblGrpDigit1, lblGrpDigit2, lblGrpResultat, lblGrpResultat1, lblGrpResultat2,
                            lblGrpResultat3, lblGrpResultatMultip, lblGrpDiviseur, lblGrpResultatDivision})
        for (QLabel* label : row)
            label->hide();
    for (const auto& rows : {lblGrpReste, lblGrpDividende, lblExp})
        for (const auto& row : rows)
            for (QLabel* label : row)
                label->hide();
    for (LineWidget* line : LigneDivision)
        line->hide();
}

void DemonstratorPage::draw(const Snapshot& s)
{
    const Visibility& v = s.shown;
    hideFigure();
    drawRow(lblGrpDigit1, s.top, v.digit1);
    drawRow(lblGrpDigit2, s.bottom, v.digit2);
    drawRow(lblGrpResultat, s.result, v.result);
    drawRow(lblGrpDiviseur, s.divisor, v.divisor);

    // a multiplication's partial-product lines, their sum and the marks around them
    const QVector<QLabel*>* partialRows[3] = {&lblGrpResultat1, &lblGrpResultat2, &lblGrpResultat3};
    for (int line = 0; line < 3; ++line) {
        for (int k = 0; k < partialRows[line]->size(); ++k)
            (*partialRows[line])[k]->setGeometry(cellPlace(fig::partialCell(line + 1, k)));
        drawRow(*partialRows[line], s.partial.value(line), line < v.partialLines);
    }
    const fig::ProductLayout& layout = s.productLayout;
    for (int k = 0; k < lblGrpResultatMultip.size(); ++k) {
        fig::Rect r = fig::cell(fig::Row::ProductSum, k);
        if (layout.sumMoved)
            r.top = layout.sumTop;
        lblGrpResultatMultip[k]->setGeometry(cellPlace(r));
    }
    drawRow(lblGrpResultatMultip, s.productSum, v.productSum);
    if (v.equalProduct && s.operation == Operation::Multiplication)
        lblSigneEgalMultip->setGeometry(place(2295, layout.equalTop, 435, layout.equalHeight));
    lblSigneEgalMultip->setVisible(v.equalProduct && v.productSum);
    if (v.tallLabel && s.operation == Operation::Multiplication)
        Etiquette5->setGeometry(place(2295, layout.tallLabelTop, 435, layout.tallLabelHeight));
    Etiquette5->setVisible(v.tallLabel);
    if (v.productRule)
        Ligne2->setTwips(2295, qRound(layout.ruleY), 5235, qRound(layout.ruleY));
    Ligne2->setVisible(v.productRule);

    lblSigneOperation->setText(shownText(s.sign));
    lblSigneOperation->setVisible(v.sign);
    lblSigneEgal->setVisible(v.equal);
    Etiquette4->setVisible(v.firstLabel);
    Ligne1->setVisible(v.rule);
    Ligne3->setVisible(v.bracket);
    Ligne4->setVisible(v.bracket);

    // the long division: quotient, product and remainder rows, their rules
    for (int k = 0; k < lblGrpResultatDivision.size(); ++k) {
        const Cell cell = s.quotient.value(k);
        lblGrpResultatDivision[k]->setText(cell.text);
        paintColours(lblGrpResultatDivision[k], colour(cell.fore), colour(cell.back));
        lblGrpResultatDivision[k]->setVisible(!cell.text.isEmpty());
    }
    drawPlacedRows(lblGrpDividende, s.productRows);
    drawPlacedRows(lblGrpReste, s.remainderRows);
    for (int r = 0; r < LigneDivision.size(); ++r) {
        const RuleLine rule = s.divisionRules.value(r);
        if (rule.shown)
            LigneDivision[r]->setTwips(qRound(rule.x1), qRound(rule.y), qRound(rule.x2), qRound(rule.y));
        LigneDivision[r]->setVisible(rule.shown);
    }

    // the power's staircase: b × b × … × b, then one product more each row
    drawPlacedRows(lblExp, s.powerRows);
    for (int r = 0; r < lblExp.size(); ++r)
        for (QLabel* label : lblExp[r])
            label->setText(shownText(label->text()));
    lblResultatExp->setText(s.powerConclusion);
    lblResultatExp->setVisible(!s.powerConclusion.isEmpty());
    lblExpRaised->setText(s.powerExponent);
    placeRaisedExponent();
    lblExpRaised->setVisible(!s.powerExponent.isEmpty());
    lblExpRaised->raise();

    for (int k = 0; k < lblConcatenation.size(); ++k) {
        lblConcatenation[k]->setText(s.concatenation.value(k));
        fitText(lblConcatenation[k], k == 2 ? 13.5 : 9.75);
        lblConcatenation[k]->setVisible(v.concatenation);
    }
    lblSigneConcat->setVisible(v.concatenation);

    lblRetenu->setText(s.carry.text);
    lblRetenu->setGeometry(place(s.carry.left, s.carry.top, 285, 270));
    lblRetenu->setVisible(s.carry.shown);
    lblRetenuSoustraction->setText(s.marker.text);
    lblRetenuSoustraction->setGeometry(markerPlace(s.marker));
    lblRetenuSoustraction->setVisible(s.marker.shown);

    // the explanation, placed for the operation; it keeps its colour where the step sets none
    if (const auto where = fig::PlaceExplanationBox(s.operation)) {
        const fig::Rect designed = fig::explanationBoxDesigned();
        txtGrpExplication->setGeometry(place(where->left, where->top, designed.width, designed.height));
        QFont font = txtGrpExplication->font();
        font.setPointSizeF(where->fontSize);
        txtGrpExplication->setFont(font);
        txtGrpExplication->show();
    }
    if (!s.explanationColourKept)
        paintColours(txtGrpExplication, colour(s.explanationColour), Qt::white);
    txtGrpExplication->setPlainText(QString(s.explanation).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const fig::RemarkPlace remark = fig::PlaceRemark(s.operation, fig::cell(fig::Row::Result, 0).top,
                                                     layout.sumMoved ? layout.sumTop
                                                                     : fig::cell(fig::Row::ProductSum, 0).top);
    const fig::Rect remarkSize = fig::remarkDesigned();
    switch (remark.kind) {
    case fig::RemarkPlace::Kind::Moved:
        lblRemarque->setGeometry(place(remark.left, remark.top, remarkSize.width, remarkSize.height));
        lblRemarque->setVisible(s.remarkShown);
        m_remarkOnOperands = false;
        break;
    case fig::RemarkPlace::Kind::Hidden:
        lblRemarque->hide();
        m_remarkOnOperands = false;
        break;
    case fig::RemarkPlace::Kind::Unchanged:
        // the words on the operands said their piece once the operation is posed
        if (m_remarkOnOperands) {
            lblRemarque->hide();
            m_remarkOnOperands = false;
        }
        break;
    }
    if (!s.remark.isEmpty())
        paintColours(lblRemarque, colour(s.remarkColour), Qt::white);
    lblRemarque->setPlainText(QString(s.remark).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_wordsUnderConclusion = -1;
    // An empty remark is a white box with nothing to read: where it stands
    // over the explanation (the concatenation's, posed where an earlier
    // demonstration left the remark) it gives the explanation its room.
    if (s.remark.isEmpty() && !txtGrpExplication->isHidden()
        && lblRemarque->geometry().intersects(txtGrpExplication->geometry()))
        lblRemarque->hide();
    txtGrpExplication->raise();
    lblRemarque->raise();
}

// The subtraction's "1" stands at the top left of the digit it goes with. Our
// digits are wider than the designed ones, so its box keeps to the gap before
// the digit's ink instead of covering the digit's left.
QRect DemonstratorPage::markerPlace(const Mark& marker) const
{
    QRect where = place(marker.left, marker.top, 120, 300);
    const QLabel* digit = lblGrpDigit1[0];
    const QFontMetrics metrics(digit->font());
    int inkStart = digit->width();
    for (QChar d = QLatin1Char('0'); d <= QLatin1Char('9'); d = QChar(d.unicode() + 1))
        inkStart = qMin(inkStart, (digit->width() - metrics.horizontalAdvance(d)) / 2 + metrics.boundingRect(d).left());
    where.moveRight(where.left() + inkStart - 1);
    return where;
}

// The raised exponent of the power's conclusion stands right after the base,
// in the two blanks the line leaves before "=", whatever the base's width.
void DemonstratorPage::placeRaisedExponent()
{
    const QString line = lblResultatExp->text();
    const qsizetype gap = line.indexOf(QStringLiteral("  ="));
    if (gap < 0 || lblExpRaised->text().isEmpty())
        return;
    const QFontMetrics lineMetrics(lblResultatExp->font());
    const QRect inside = lblResultatExp->contentsRect().adjusted(lblResultatExp->margin(), 0, 0, 0);
    const int baseEnd = lblResultatExp->x() + inside.left() + lineMetrics.horizontalAdvance(line.left(gap));
    const QFontMetrics raisedMetrics(lblExpRaised->font());
    const QRect designed = place(3450, 4155, 225, 240);
    const int width = raisedMetrics.horizontalAdvance(lblExpRaised->text()) + 2;
    lblExpRaised->setGeometry(baseEnd + 1, designed.top(), width, designed.height());
}

bool DemonstratorPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != PremierNombre && watched != DeuxiemeNombre)
        return QWidget::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(box, static_cast<QKeyEvent*>(event));
    // Text that comes by the mouse goes where Ctrl+V goes: the middle
    // button's paste of the selection, a drop, the menu's "Coller".
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            box->setFocus(Qt::MouseFocusReason);
            return true;
        }
        // a double click takes the whole operand, its comma included, so
        // that what is typed next replaces it
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            const QClipboard* clipboard = QApplication::clipboard();
            pasteText(box, clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection
                                                                          : QClipboard::Clipboard));
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->source() == box) // the box's own text moved within it
            break;
        if (drag->mimeData()->hasText())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == box && drop->dropAction() == Qt::MoveAction)
            break;
        const QString text = drop->mimeData()->text();
        drop->acceptProposedAction();
        box->setFocus(Qt::MouseFocusReason);
        pasteText(box, text);
        return true;
    }
    case QEvent::ContextMenu:
        platform::PopUpBoxMenuPastingThrough(box, static_cast<QContextMenuEvent*>(event)->globalPos(),
                                             [this, box] { pasteText(box, QApplication::clipboard()->text()); });
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Text pasted into an operand box is taken as Ctrl+V is: refused with two
// beeps where the box takes numbers, which are typed key by key; a string to
// concatenate takes it whole where it fits in the room the typing limit
// leaves, and is refused whole, with two beeps, where it does not: a paste
// is never cut to what fits. The remark says which.
void DemonstratorPage::pasteText(QLineEdit* box, const QString& text)
{
    const int which = box == PremierNombre ? 1 : 2;
    if (selectedOperation() != Operation::Concatenation) {
        refuseKey();
        showOperandRemark(RefusedPasteRemark(which));
        return;
    }
    const int limit = typingLimit(box);
    const int room = limit > 0 ? qMax(0, limit - int(box->text().size() - box->selectedText().size()))
                               : int(text.size());
    if (text.size() > room) {
        refuseKey();
        showOperandRemark(TooLongPasteRemark(which));
        return;
    }
    if (!text.isEmpty())
        box->insert(text);
}

// The character a key types, as a code: Ctrl+letter gives its control code,
// Enter 13, Backspace 8; 0 for a key that types nothing (arrows, Delete).
static int typedCode(const QKeyEvent* key)
{
    const int k = key->key();
    if ((key->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return 13;
    if (k == Qt::Key_Backspace)
        return 8;
    if (k == Qt::Key_Escape || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Delete)
        return 0;
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & Qt::ControlModifier))
        return 0;
    return text.at(0).unicode();
}

// The text the box would hold once the character is typed at the caret, over
// the selection.
static QString textAfterTyping(const QLineEdit* box, QChar typed)
{
    QString text = box->text();
    const int start = box->hasSelectedText() ? int(box->selectionStart()) : int(box->cursorPosition());
    text.replace(start, int(box->selectedText().size()), typed);
    return text;
}

bool DemonstratorPage::filterKey(QLineEdit* box, QKeyEvent* key)
{
    // Ctrl+A types no character: it selects the whole operand, which the
    // next key then replaces
    if (key->matches(QKeySequence::SelectAll))
        return false;
    const int code = typedCode(key);
    if (code == 0)
        return false;
    const Operation chosen = selectedOperation();
    const bool strings = chosen == Operation::Concatenation;
    if (code == 22) { // Ctrl+V
        pasteText(box, QApplication::clipboard()->text());
        return true;
    }
    if (!OperandKeyPasses(chosen, QChar(code))) {
        if (code == 13) {
            refuseKey();
            showOperandRemark(EnterKeyRemark());
        } else {
            refuseTypedKey(box, OperandFault::NotADigit, QChar(code));
        }
        return true;
    }
    if (code < 32)
        return false;
    // A number takes the decimal point as the comma it is written with, so
    // the pupil sees the number the demonstration will read; a string to
    // concatenate keeps its point.
    const QChar typed = code == '.' && !strings ? QLatin1Char(',') : QChar(code);
    // A key is refused at once when what it makes can become no operand
    // that "Commencer" would take, whatever is typed next: a second comma, a
    // full box (a second digit in the exponent box must not leave a silent
    // 2 ^ 1 where the pupil typed 10). Once a demonstration has ended, the
    // next operation is not chosen yet: a number keeps to what any operation
    // on numbers takes, a string (after a concatenation) to nothing.
    if (const std::optional<Operation> weighed = weighingOperation()) {
        const OperandFault fault =
            TypedOperandFault(*weighed, box == PremierNombre ? 1 : 2, textAfterTyping(box, typed));
        if (fault != OperandFault::None) {
            refuseTypedKey(box, fault, typed);
            return true;
        }
    }
    if (typed != QChar(code)) {
        box->insert(typed);
        return true;
    }
    return false;
}

std::optional<Operation> DemonstratorPage::weighingOperation() const
{
    const Operation chosen = selectedOperation();
    if (!m_limitsLifted)
        return chosen;
    if (chosen == Operation::Concatenation)
        return std::nullopt;
    return Operation::None;
}

// A refused key sounds its two beeps, and the remark says why, then the
// operation's limits; before the next operation is chosen, what any number
// takes.
void DemonstratorPage::refuseTypedKey(QLineEdit* box, OperandFault fault, QChar key)
{
    refuseKey();
    const Operation operation = m_limitsLifted ? Operation::None : selectedOperation();
    showOperandRemark(RefusedTextRemark(operation, box == PremierNombre ? 1 : 2, fault, box->text(), key));
}
