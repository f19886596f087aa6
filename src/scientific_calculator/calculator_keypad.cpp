// The calculator's keys and the keyboard: the keypad, the function keys and
// their switches, the statistics keys and the letter keypad as the window
// places them, the display that keeps the focus and types through the
// engine's filter, the tape, and the engine's view of the window.
#include "scientific_calculator/calculator_window.h"

#include "core/message_style.h"
#include "core/number_reading.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/font_fit.h"
#include "platform/window_procedures.h"
#include "scientific_calculator/calculator_layout.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QToolBar>

using namespace calculator_layout;

namespace {

// The tape shows each line within the list's width, and no number cut: a
// rule (a line of underscores only) is cut at the list's edge; an ordinary
// line keeps the list's face, one wider than the list takes a narrower and
// smaller face, and one still wider (a function's name with a long argument)
// goes on over a second line, broken before its bracket, never inside a
// number that fits a line. Nothing scrolls across.
class TapeDelegate : public QStyledItemDelegate {
public:
    explicit TapeDelegate(QListWidget* list) : QStyledItemDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The size of the line as drawn (its face fitted): a line that fits
        // says so; a rule and a wrapped line take the list's width.
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (shown.textElideMode == Qt::ElideNone)
            size.setWidth(std::min(size.width(), m_list->viewport()->width()));
        if (shown.features & QStyleOptionViewItem::WrapText) {
            const QFontMetrics metrics(shown.font);
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, room(), 10000),
                                                       Qt::TextWrapAnywhere | Qt::AlignLeft, shown.text);
            size.setHeight(std::max(size.height(), wrapped.height() + 2));
        }
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.isEmpty())
            return;
        if (option->text.count(QLatin1Char('_')) == option->text.size()) {
            option->textElideMode = Qt::ElideNone;
            return;
        }
        // A line is judged by the room it is painted into: the style's own
        // measure of the line (its text, a blank at its end included, and
        // the margins it paints around it) against the list's width, which
        // is the width of the rectangle the line is painted in. Judged by
        // the text's advance alone, "y=(ax+b)Cos(cx+d) " passed and was
        // painted "y=(ax+b)Cos(cx+…".
        if (fitsLine(*option))
            return;
        // Too wide for the list's face: a narrower one, smaller if need be.
        QFont narrow = option->font;
        narrow.setStretch(QFont::Condensed);
        option->font = platform::FitTextsToWidth(narrow, {option->text}, room(*option), kSmallestPoints);
        option->fontMetrics = QFontMetrics(option->font);
        if (fitsLine(*option))
            return;
        // Still too wide: the line goes on below, the argument on its own.
        option->textElideMode = Qt::ElideNone;
        option->features |= QStyleOptionViewItem::WrapText;
        option->text.replace(QStringLiteral("("), QStringLiteral("\u200B("));
    }

private:
    static constexpr double kSmallestPoints = 6.5;
    // The width the style gives the line, margins included.
    int lineWidth(const QStyleOptionViewItem& option) const
    {
        return m_list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), m_list).width();
    }
    bool fitsLine(const QStyleOptionViewItem& option) const
    {
        return lineWidth(option) <= m_list->viewport()->width();
    }
    // The text's room in this face: the list's width less what the style
    // lays around the text.
    int room(const QStyleOptionViewItem& option) const
    {
        const int around = lineWidth(option) - QFontMetrics(option.font).horizontalAdvance(option.text);
        return m_list->viewport()->width() - std::max(around, 0);
    }
    // The room of a wrapped line's text: the list's width less the item's margins.
    int room() const
    {
        return m_list->viewport()->width() - 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    }
    QListWidget* m_list;
};

} // namespace

QPushButton* ScientificCalculatorWindow::key(const QString& name, const QString& caption, int left, int top, int width,
                                             int height, const QString& tip)
{
    auto* b = new QPushButton(caption, m_panel);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    place(b, left, top, width, height);
    return b;
}

void ScientificCalculatorWindow::buildKeys()
{
    ReadOut = new QLineEdit(QStringLiteral("0") + (SharedState::SeparateurDecimal.isEmpty()
                                                       ? QStringLiteral(",")
                                                       : SharedState::SeparateurDecimal),
                            m_panel);
    ReadOut->setObjectName(QStringLiteral("ReadOut"));
    ReadOut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = ReadOut->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    ReadOut->setFont(big);
    // Every number shows whole, sign and exponent included: a long one takes
    // a smaller face.
    m_readOutFont = big;
    connect(ReadOut, &QLineEdit::textChanged, this, [this] { fitReadOut(); });
    place(ReadOut, 45, 395, 3270, 420);
    ReadOut->installEventFilter(this);

    // Digits, decimal, "=".
    const int xs[] = {110, 630, 1155};
    const int ys[] = {915, 1440, 1965, 2490};
    Number.assign(10, nullptr);
    const int grid[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int d = grid[r][c];
            Number[d] = key(QStringLiteral("Number(%1)").arg(d), QString::number(d), xs[c], ys[r], 500, 500);
        }
    Number[0] = key(QStringLiteral("Number(0)"), QStringLiteral("0"), xs[0], ys[3], 500, 500);
    TheDecimal = key(QStringLiteral("TheDecimal"), QStringLiteral(","), xs[1], ys[3], 500, 500);
    for (int d = 0; d < 10; ++d)
        connect(Number[d], &QPushButton::clicked, this, [this, d] {
            if (keyIntoPrompt(QString(QChar(u'0' + d))))
                return;
            m_engine->Number_Click(d);
            KeepFocusOnReadOut(nullptr);
        });
    connect(TheDecimal, &QPushButton::clicked, this, [this] {
        if (keyIntoPrompt(QStringLiteral(",")))
            return;
        m_engine->TheDecimal_Click();
        KeepFocusOnReadOut(nullptr);
    });

    // Operators: captions are the pending-operator codes.
    struct Op {
        int index, left, top;
        const char* tip;
    };
    static const Op ops[] = {{1, 1755, 915, "Addition"},     {3, 1755, 1440, "Soustraction"},
                             {2, 1755, 1965, "Multiplication"}, {0, 1755, 2490, "Division"},
                             {5, 2295, 915, "Division entière"}, {6, 2295, 1440, "Modulo"},
                             {7, 2295, 1965, "Exposant"},     {8, 2295, 2490, "Concaténation"},
                             {4, 1155, 2490, ""}};
    // What each operator key types into a curve's parameter or function, by
    // index, as the keyboard types it: "=" is Enter, "Mod" the word.
    static const char16_t* const typedOperators[9] = {u"/", u"+", u"*", u"-", u"\r", u"\\", u"mod", u"^", u"&"};
    Operator.assign(9, nullptr);
    for (const Op& op : ops) {
        const int i = op.index;
        Operator[i] = key(QStringLiteral("Operator(%1)").arg(i), CalculatorEngine::OperatorCaptions()[i], op.left,
                          op.top, 500, 500, QString::fromUtf8(op.tip));
        connect(Operator[i], &QPushButton::clicked, this, [this, i] {
            if (keyIntoPrompt(QString::fromUtf16(typedOperators[i])))
                return;
            m_engine->Operator_Click(i);
            KeepFocusOnReadOut(nullptr);
        });
    }

    cmdBackSpace = key(QStringLiteral("cmdBackSpace"), QStringLiteral("←"), 3375, 395, 500, 420);
    connect(cmdBackSpace, &QPushButton::clicked, this, [this] {
        if (!keyIntoPrompt(QString(QChar(8))))
            m_engine->cmdBackSpace_Click();
    });
    AniPushButton1 = key(QStringLiteral("AniPushButton1"), QStringLiteral("Graphe"), 2890, 915, 1000, 375,
                         QStringLiteral("Tracer le graphe de la fonction"));
    AniPushButton1->setEnabled(false);
    connect(AniPushButton1, &QPushButton::clicked, this, [this] { AniPushButton1_Click(); });
    Percent = key(QStringLiteral("Percent"), QStringLiteral("%"), 2890, 1320, 480, 420);
    connect(Percent, &QPushButton::clicked, this, [this] {
        if (!keyIntoPrompt(QStringLiteral("%")))
            m_engine->Percent_Click();
    });
    cmdPlusMoins = key(QStringLiteral("cmdPlusMoins"), QStringLiteral("+/-"), 3410, 1320, 480, 420);
    connect(cmdPlusMoins, &QPushButton::clicked, this, [this] {
        if (!signIntoPrompt())
            m_engine->cmdPlusMoins_Click();
    });
    Cancel = key(QStringLiteral("Cancel"), QStringLiteral("C"), 2890, 1800, 480, 420, QStringLiteral("Tout initialiser"));
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    CancelEntry = key(QStringLiteral("CancelEntry"), QStringLiteral("CE"), 3410, 1800, 480, 420);
    connect(CancelEntry, &QPushButton::clicked, this, [this] {
        if (clearPromptValue())
            return;
        m_engine->CancelEntry_Click();
        KeepFocusOnReadOut(nullptr);
    });
    const QStringList memCaptions{QStringLiteral("MS"), QStringLiteral("MR"), QStringLiteral("MC")};
    const QStringList memTips{QStringLiteral("Stocker en mémoire"),
                              QStringLiteral("Récupérer le dernier élément dans la mémoire"),
                              QStringLiteral("Supprimer la mémoire")};
    const int memX[] = {3580, 3235, 2890}; // "MC", "MR", "MS" from the left
    for (int i = 0; i < 3; ++i) {
        cmdMemory.push_back(key(QStringLiteral("cmdMemory(%1)").arg(i), memCaptions[i], memX[i], 2250, 330, 360, memTips[i]));
        connect(cmdMemory[i], &QPushButton::clicked, this, [this, i] {
            m_engine->cmdMemory_Click(i);
        });
    }
    txtMemory = new QLineEdit(m_panel);
    txtMemory->setObjectName(QStringLiteral("txtMemory"));
    txtMemory->setFocusPolicy(Qt::NoFocus);
    txtMemory->setReadOnly(true);
    txtMemory->setAlignment(Qt::AlignCenter);
    place(txtMemory, 2890, 2660, 1000, 330);

    // Function keys, angle unit, "Hyp".
    chkHyp = new QCheckBox(QStringLiteral("Hyp"), m_panel);
    chkHyp->setObjectName(QStringLiteral("chkHyp"));
    chkHyp->setFocusPolicy(Qt::NoFocus);
    QFont small = chkHyp->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    chkHyp->setFont(small);
    place(chkHyp, 4140, 450, 640, 330);
    connect(chkHyp, &QCheckBox::clicked, this, [this] { chkHyp_Click(); });
    const QStringList units{QStringLiteral("Deg"), QStringLiteral("Rad"), QStringLiteral("Grad")};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(units[i], m_panel);
        o->setObjectName(QStringLiteral("optAngle(%1)").arg(i));
        o->setFocusPolicy(Qt::NoFocus);
        o->setFont(small);
        place(o, 4800 + i * 725, 450, 720, 330);
        connect(o, &QRadioButton::clicked, this, [this, i] { optAngle_Click(i); });
        optAngle.push_back(o);
    }
    struct Fn {
        const char* caption;
        const char* tip;
    };
    static const Fn fns[20] = {
        {"Exp", "Exponentiel"}, {"Ln", "Logarithme népérien (à base e=2.7...)"}, {"Log", "Logarithme décimal"},
        {"10^x", "Puissance à base 10"}, {"x^2", "Carrée"}, {"x^3", "Cube"}, {"√", "Racine carrée"},
        {"1/x", "Inverse"}, {"Cos", "Cosinus"}, {"Sin", "Sinus"}, {"Tan", "Tangente"}, {"ACos", "Arc cosinus"},
        {"ASin ", "Arc sinus"}, {"ATan", "Arc tangente"}, {"n!", "Factoriel"}, {"π", "Nombre PI=3.14..."},
        {"[x]", "Partie entière"}, {"⌈X⌉", "Plafond"}, {"⌊X⌋", "Plancher"}, {"√", "Racine cubique"}};
    for (int i = 0; i < 20; ++i) {
        const int col = i % 5, row = i / 5;
        QPushButton* b = key(QStringLiteral("cmdFonction(%1)").arg(i), QString::fromUtf8(fns[i].caption),
                             4140 + col * 540, ys[row], 500, 500, QString::fromUtf8(fns[i].tip));
        connect(b, &QPushButton::clicked, this, [this, i] { m_engine->cmdFonction_Click(i); });
        cmdFonction.push_back(b);
        FitKeyCaption(b);
    }

    // Statistics.
    cmdStat = key(QStringLiteral("cmdStat"), QStringLiteral("&NStat"), 6975, 395, 700, 375,
                  QStringLiteral("Mode statistique/scientifique"));
    connect(cmdStat, &QPushButton::clicked, this, [this] { cmdStat_Click(); });
    cmdData = key(QStringLiteral("cmdData"), QStringLiteral("&Data"), 7690, 395, 700, 375,
                  QStringLiteral("Ajouter une donnée"));
    connect(cmdData, &QPushButton::clicked, this, [this] { m_engine->cmdData_Click(); });
    AniPushButton2 = key(QStringLiteral("AniPushButton2"), QStringLiteral("Histogramme"), 8405, 395, 1105, 375,
                         QStringLiteral("Tracer l'histogramme"));
    for (QPushButton* b : {cmdStat, cmdData, AniPushButton2})
        b->setFont(small);
    connect(AniPushButton2, &QPushButton::clicked, this, [this] { AniPushButton2_Click(); });
    lstData = new QListWidget(m_panel);
    lstData->setObjectName(QStringLiteral("lstData"));
    lstData->setSelectionMode(QAbstractItemView::MultiSelection);
    lstData->setFocusPolicy(Qt::NoFocus);
    place(lstData, 6975, 765, 1995, 1620);
    // The tape keeps the window's face: only a line too wide for it takes a
    // smaller one (the delegate's), so no scroll bar across takes a line's room.
    lstData->setItemDelegate(new TapeDelegate(lstData));
    lstData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstData->viewport()->installEventFilter(this);
    lbln = new QLabel(QStringLiteral("n=0"), m_panel);
    lbln->setObjectName(QStringLiteral("lbln"));
    // The count has the room right of the variance and deviation keys, to the
    // list's right edge: the largest count the list can hold shows whole in
    // the window's face.
    place(lbln, 8010, 2745, 1500, 300);
    lbln->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statCountFont = lbln->font();
    cmdEffacerDernier = key(QStringLiteral("cmdEffacerDernier"), QStringLiteral("χ"), 9030, 765, 480, 375,
                            QStringLiteral("Supprimer les éléments sélectionnés"));
    connect(cmdEffacerDernier, &QPushButton::clicked, this, [this] { cmdEffacerDernier_Click(); });
    cmdClearAll = key(QStringLiteral("cmdClearAll"), QStringLiteral("CA"), 9030, 1170, 480, 375,
                      QStringLiteral("Tout effacer"));
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { cmdClearAll_Click(); });
    cmdMax = key(QStringLiteral("cmdMax"), QStringLiteral("MAX"), 9030, 1575, 480, 375, QStringLiteral("Maximum"));
    connect(cmdMax, &QPushButton::clicked, this, [this] {
        BusyCursor busy;
        m_engine->cmdMax_Click();
    });
    struct St {
        QPushButton** target;
        const char* name;
        const char* caption;
        const char* tip;
    };
    const St stats[] = {{&cmdMIN, "cmdMIN", "min", "minimum"},
                        {&cmdSum, "cmdSum", "Σ", "Somme"},
                        {&cmdSumSquare, "cmdSumSquare", "ΣX", "Somme des carrés"},
                        {&cmdSumCub, "cmdSumCub", "ΣX", "Somme des cubes"},
                        {&cmdAvg, "cmdAvg", "&Moy", "Moyenne"},
                        {&cmdVar, "cmdVar", "&Var", "Variance"},
                        {&cmdEcart, "cmdEcart", "σ", "Écart-Type"}};
    // "min" under "MAX", the sums and the mean in a row under the list, the
    // variance and the deviation below them.
    for (int i = 0; i < 7; ++i) {
        const int left = i == 0 ? 9030 : 6975 + ((i - 1) % 4) * 505;
        const int top = i == 0 ? 1980 : i <= 4 ? 2430 : 2745;
        *stats[i].target = key(QString::fromUtf8(stats[i].name), QString::fromUtf8(stats[i].caption), left, top,
                               i == 0 ? 480 : 490, i == 0 ? 375 : 300, QString::fromUtf8(stats[i].tip));
    }
    connect(cmdMIN, &QPushButton::clicked, this, [this] {
        BusyCursor busy;
        m_engine->cmdMIN_Click();
    });
    connect(cmdSum, &QPushButton::clicked, this, [this] { m_engine->cmdSum_Click(); });
    connect(cmdSumSquare, &QPushButton::clicked, this, [this] { m_engine->cmdSumSquare_Click(); });
    connect(cmdSumCub, &QPushButton::clicked, this, [this] { m_engine->cmdSumCub_Click(); });
    connect(cmdAvg, &QPushButton::clicked, this, [this] { cmdAvg_Click(); });
    connect(cmdVar, &QPushButton::clicked, this, [this] { m_engine->cmdVar_Click(); });
    connect(cmdEcart, &QPushButton::clicked, this, [this] { m_engine->cmdEcart_Click(); });

    // The small exponents drawn over their keys.
    const QStringList smalls{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3")};
    QWidget* under[] = {cmdFonction[19], cmdSumSquare, cmdSumCub};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(smalls[i], m_panel);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setFrame(false);
        t->setAlignment(Qt::AlignCenter);
        QFont f(QStringLiteral("Serif"));
        f.setPointSize(6);
        t->setFont(f);
        const QRect g = under[i]->geometry();
        t->setGeometry(g.x() + g.width() / 2 + (i == 0 ? -14 : 7), g.y() + 2, 9, 10);
        t->installEventFilter(this);
        t->raise();
        Text1.push_back(t);
    }

    txtDisplay = new QPlainTextEdit(m_panel);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay->setFocusPolicy(Qt::NoFocus);
    // Each calculation shows whole, as on the tape: a line wider than the box
    // goes on below, broken between its terms, and nothing scrolls across.
    txtDisplay->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtDisplay->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(txtDisplay, 4000, 3060, 5505, 2790);
    txtDisplay->viewport()->installEventFilter(this);
    picFlexGrid = new QWidget(m_panel);
    picFlexGrid->setObjectName(QStringLiteral("picFlexGrid"));
    picFlexGrid->setGeometry(txtDisplay->geometry());
    picFlexGrid->hide();
    buildDataTable();
    picGraph = new platform::DrawingBox(m_panel);
    picGraph->setObjectName(QStringLiteral("picGraph"));
    picGraph->BackColor = Qt::black;
    picGraph->ForeColor = Qt::red;
    place(picGraph, 4005, 395, 5595, 5470);
    picGraph->hide();

    // The letter keypad: a to i, j to r, s to z and the capitals key, then the
    // punctuation, "ESPACE" last.
    lettre.assign(59, nullptr);
    auto slot = [](int n, int& x, int& y) {
        x = 110 + (n % 9) * 345;
        y = 3150 + (n / 9) * 375;
    };
    int x = 0, y = 0;
    for (int i = 0; i < 26; ++i) {
        slot(i, x, y);
        lettre[i] = key(QStringLiteral("lettre(%1)").arg(i), QString(), x, y, 330, 315);
    }
    slot(26, x, y);
    cmdMajMin = key(QStringLiteral("cmdMajMin"), QString(), x, y, 330, 315);
    connect(cmdMajMin, &QPushButton::clicked, this, [this] { cmdMajMin_Click(); });
    for (int i = 27; i <= 58; ++i) {
        slot(i, x, y);
        lettre[i] = key(QStringLiteral("lettre(%1)").arg(i), QString(), x, y, 330, 315);
    }
    slot(59, x, y);
    lettre[26] = key(QStringLiteral("lettre(26)"), QString(), x, y, 330 * 4 + 15 * 3 + 30, 315);
    for (int i = 0; i <= 58; ++i)
        connect(lettre[i], &QPushButton::clicked, this, [this, i] { lettre_Click(i); });

    Toolbar1->raise();
    picGraph->raise();
    m_lastActive = ReadOut;
}
// ---- focus ----

void ScientificCalculatorWindow::FocusReadOut()
{
    SelectAllText(ReadOut);
    m_lastActive = ReadOut;
}

void ScientificCalculatorWindow::KeepFocusOnReadOut(QPushButton* key)
{
    if (key)
        key->click();
    ReadOut->end(false);
    if (ReadOut->isVisible())
        SelectAllText(ReadOut);
    m_lastActive = ReadOut;
}
void ScientificCalculatorWindow::fitReadOut()
{
    bool whole = false;
    QFont face = platform::FitLineBox(ReadOut, m_readOutFont, 6.0, &whole);
    if (!whole) {
        // A function typed for the curve plotter: a narrower face, plain,
        // before the box scrolls as it is typed.
        QFont narrow = m_readOutFont;
        narrow.setBold(false);
        narrow.setStretch(QFont::Condensed);
        face = platform::FitLineBox(ReadOut, narrow, 6.0, &whole);
    }
    if (face != ReadOut->font())
        ReadOut->setFont(face);
}

// A key typed into the display goes through the engine's keyboard filter:
// it presses a key, is typed, or is discarded.
bool ScientificCalculatorWindow::readOutKeyPress(QKeyEvent* k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QChar c;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: c = QChar(13); break;
    case Qt::Key_Backspace: c = QChar(8); break;
    case Qt::Key_Tab: c = QChar(9); break;
    default:
        if (k->text().size() != 1 || !k->text().at(0).isPrint())
            return false; // arrows, Delete, ...: the box's own
        c = k->text().at(0);
    }
    return typeIntoReadOut(c);
}

// One character as the keyboard types it into the display; false when the
// display's own editing is to take it (Backspace).
bool ScientificCalculatorWindow::typeIntoReadOut(QChar c)
{
    const CalculatorEngine::KeyResult r = m_engine->ReadOut_KeyPress(c);
    if (r.outcome == CalculatorEngine::KeyOutcome::Type && r.character == QChar(8))
        return false; // the box's own backspace
    applyTypedKey(r);
    return true;
}

void ScientificCalculatorWindow::applyTypedKey(const CalculatorEngine::KeyResult& r)
{
    switch (r.outcome) {
    case CalculatorEngine::KeyOutcome::PressGraph:
        if (AniPushButton1->isEnabled())
            AniPushButton1->click();
        return;
    case CalculatorEngine::KeyOutcome::Discard: return;
    case CalculatorEngine::KeyOutcome::Type:
        if (r.character == QChar(8))
            ReadOut->backspace();
        else if (r.character != QChar(13) && r.character != QChar(9))
            ReadOut->insert(QString(r.character));
        return;
    }
}

// ---- the curve plotter's parameters from the keypad ----

namespace {

bool askingForParameter(const CalculatorEngine& engine)
{
    return engine.LastKeyKind == QLatin1String("GRAPH");
}

// Where the value starts behind the prompt's label ("a =", "x0 =", "y ="),
// blanks after the "=" left aside; -1 when the label was erased.
int valueStart(const QString& text)
{
    const int equals = int(text.indexOf(QLatin1Char('=')));
    if (equals < 0)
        return -1;
    int at = equals + 1;
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    return at;
}

} // namespace

bool ScientificCalculatorWindow::keyIntoPrompt(const QString& keys)
{
    if (!askingForParameter(*m_engine))
        return false;
    // The display keeps its caret and its selection (the keys take no
    // focus): the key goes where the typed one would, over the "?" first.
    ReadOut->setFocus();
    m_lastActive = ReadOut;
    for (const QChar key : keys) {
        if (!askingForParameter(*m_engine))
            break;   // Enter drew the curve
        applyTypedKey(m_engine->ReadOut_KeyPress(key));
    }
    return true;
}

bool ScientificCalculatorWindow::signIntoPrompt()
{
    if (!askingForParameter(*m_engine))
        return false;
    ReadOut->setFocus();
    m_lastActive = ReadOut;
    QString text = ReadOut->text();
    const int at = valueStart(text);
    if (at < 0) {
        Beep();
        return true;
    }
    // The "?" still waiting for the value stays selected: "a =-?" takes the
    // digits next.
    const bool markWaits = ReadOut->selectedText() == QLatin1String("?") && ReadOut->selectionEnd() == text.size();
    if (text.mid(at).startsWith(QLatin1Char('-')))
        text.remove(at, 1);
    else
        text.insert(at, QLatin1Char('-'));
    ReadOut->setText(text);
    if (markWaits && text.endsWith(QLatin1Char('?')))
        ReadOut->setSelection(int(text.size()) - 1, 1);
    else
        ReadOut->end(false);
    return true;
}

bool ScientificCalculatorWindow::clearPromptValue()
{
    if (!askingForParameter(*m_engine))
        return false;
    ReadOut->setFocus();
    m_lastActive = ReadOut;
    const QString text = ReadOut->text();
    const int at = valueStart(text);
    if (at < 0) {
        Beep();
        return true;
    }
    ReadOut->setText(text.left(int(text.indexOf(QLatin1Char('='))) + 1) + QLatin1Char('?'));
    ReadOut->setSelection(int(ReadOut->text().size()) - 1, 1);
    return true;
}

// "Coller" into the display: while the display takes text (letters, the
// second text of "&&") the clipboard's text goes in as it is; while it asks
// for a curve's parameter or function, each character goes in as its key.
// Otherwise a
// number goes in as its keys would type it, so "4 800" (either blank) is
// 4800, "1.5" is 1,5, and the first digit replaces the "0," or the result
// shown; a number in the E form, which no key types, takes the display's
// place as a recalled value does. A signed number starts a new entry with
// its sign. Anything else, or a number that cannot
// join the entry under way (a second comma, a sign within it), is refused
// with the refused key's beep, and the display stays as it was.
void ScientificCalculatorWindow::pasteIntoReadOut(const QString& text)
{
    const bool textEntry = m_engine->LastKeyKind == QLatin1String("LETTER")
        || (m_engine->AlphabetMode && m_engine->PendingOperator == QLatin1String("&&")
            && m_engine->LastKeyKind == QLatin1String("OPS"));
    if (textEntry) {
        ReadOut->insert(text);
        m_engine->ValueShown();
        return;
    }
    if (m_engine->LastKeyKind == QLatin1String("GRAPH")) {
        // A parameter or a typed function: every key types, so every
        // character of the paste does, a number's groups joined.
        for (const QChar c : DigitGroupsJoined(text.trimmed()))
            if (c.isPrint())
                typeIntoReadOut(c);
        return;
    }
    const std::optional<QString> typed = NumberTextAsTyped(text);
    if (!typed) {
        beep();
        return;
    }
    // Whether the paste starts a new entry, as its first digit would.
    const bool newEntry = typingReplacesReadOut() || m_engine->LastKeyKind != QLatin1String("NUMS");
    const QString sep = vb::DecimalSeparator();
    if (typed->contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
        if (!newEntry) {
            beep();
            return;
        }
        setReadOut(typed->startsWith(QLatin1Char('+')) ? typed->mid(1).toUpper() : typed->toUpper());
        m_engine->ValueShown();
        FocusReadOut();
        return;
    }
    QString kept = ReadOut->text();
    if (ReadOut->hasSelectedText())
        kept.remove(ReadOut->selectionStart(), ReadOut->selectedText().size());
    const bool negative = typed->startsWith(QLatin1Char('-'));
    const bool sign = negative || typed->startsWith(QLatin1Char('+'));
    // A sign within the entry under way, or after the "-" that began a
    // negative entry, would be a second one.
    if ((!newEntry && (sign || (typed->contains(sep) && kept.contains(sep))))
        || (sign && m_engine->LastKeyKind == QLatin1String("NEG"))) {
        beep();
        return;
    }
    // A pasted number is one number: its sign is its own, never the
    // subtraction or the addition that a typed "-" or "+" would press. Its
    // digits start the new entry as typed, and a "-" then goes in front as
    // "+/-" puts it.
    for (const QChar c : sign ? typed->mid(1) : *typed)
        typeIntoReadOut(c);
    double value = 0;
    if (negative && ReadNumberText(ReadOut->text(), value) && value != 0) {
        ReadOut->setText(QLatin1Char('-') + ReadOut->text());
        ReadOut->end(false);
    }
}

// ---- letters ----

void ScientificCalculatorWindow::lettre_Click(int index)
{
    QString shown = lettre[index]->text();
    if (shown == QLatin1String("&&"))
        shown = QStringLiteral("&");
    m_engine->lettre_Click(shown, index == 26);
}

void ScientificCalculatorWindow::cmdMajMin_Click()
{
    for (int i = 0; i < 26; ++i) {
        const QString t = lettre[i]->text();
        if (t == t.toLower()) {
            lettre[i]->setText(t.toUpper());
            cmdMajMin->setText(QStringLiteral("Min"));
        } else {
            lettre[i]->setText(t.toLower());
            cmdMajMin->setText(QStringLiteral("Maj"));
        }
    }
    FocusReadOut();
}
// ---- function keys' switches ----

void ScientificCalculatorWindow::optAngle_Click(int index)
{
    static const char* units[] = {"DEG", "RAD", "GRAD"};
    if (index >= 0 && index < 3)
        m_engine->AngleUnit = QLatin1String(units[index]);
}

void ScientificCalculatorWindow::chkHyp_Click()
{
    const bool ticked = chkHyp->isChecked();
    m_engine->Hyp = ticked;
    for (int i = 0; i < 20; ++i)
        if (i < 8 || i > 13)
            cmdFonction[i]->setEnabled(!ticked);
    Text1[0]->setEnabled(!ticked);
    FocusReadOut();
}

void ScientificCalculatorWindow::hypUnticked()
{
    chkHyp->setChecked(false);
    chkHyp_Click();
}

void ScientificCalculatorWindow::Text1_Click(int index)
{
    switch (index) {
    case 0: m_engine->cmdFonction_Click(19); break;
    case 1: m_engine->cmdSumSquare_Click(); break;
    case 2: m_engine->cmdSumCub_Click(); break;
    default: break;
    }
}
void ScientificCalculatorWindow::setLetterKeysEnabled(int first, int last, bool enabled)
{
    for (int i = first; i <= last; ++i)
        lettre[i]->setEnabled(enabled);
    if (!enabled && first == 0 && last == 58)
        cmdMajMin->setEnabled(false);
}

// ---- the engine's view of the window ----

QString ScientificCalculatorWindow::readOut() const
{
    return ReadOut->text();
}

void ScientificCalculatorWindow::setReadOut(const QString& text)
{
    ReadOut->setText(text);
}

bool ScientificCalculatorWindow::typingReplacesReadOut() const
{
    return ReadOut->text().isEmpty() || ReadOut->selectedText() == ReadOut->text();
}

void ScientificCalculatorWindow::caretToEnd()
{
    ReadOut->setFocus();
    ReadOut->deselect();
    ReadOut->end(false);
}

void ScientificCalculatorWindow::addTapeLine(const QString& line)
{
    lstData->addItem(line);
    // The newest line shows whole, also when a failure ends the key before
    // the tape scrolls.
    lstData->scrollToBottom();
}

int ScientificCalculatorWindow::tapeCount() const
{
    return lstData->count();
}

QString ScientificCalculatorWindow::tapeLine(int index) const
{
    QListWidgetItem* item = lstData->item(index);
    return item ? item->text() : QString();
}

void ScientificCalculatorWindow::scrollTapeToEnd()
{
    QScrollBar* bar = lstData->verticalScrollBar();
    const int n = lstData->count();
    const int first = bar->value();
    if (n >= 5 && first == n - 5)
        bar->setValue(first + 4);
    if (bar->value() == first && n >= 4)
        bar->setValue(n - 4);
    lstData->scrollToBottom();
}

void ScientificCalculatorWindow::appendToTextCopy(const QString& text)
{
    // The text box keeps one paragraph a line: CR LF ends the line.
    QString added = text;
    added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor end(txtDisplay->document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
    txtDisplay->moveCursor(QTextCursor::End);
}

int ScientificCalculatorWindow::message(const QString& text, int style, const QString& title)
{
    return MsgBox(text, style, title);
}

void ScientificCalculatorWindow::beep()
{
    Beep();
}

void ScientificCalculatorWindow::setMemoryIndicator(const QString& text)
{
    txtMemory->setText(text);
}

void ScientificCalculatorWindow::statCountChanged(int count)
{
    showStatCount(count);
}

void ScientificCalculatorWindow::showStatCount(int count)
{
    const QString text = QStringLiteral("n=") + QString::number(count);
    // Its own face; a smaller one only where a font leaves the count too
    // little room.
    const int room = lbln->contentsRect().width() - 2 * lbln->margin() - std::max(lbln->indent(), 0);
    const QFont face = platform::FitTextsToWidth(m_statCountFont, {text}, room, 6.0, 0.5);
    if (face != lbln->font())
        lbln->setFont(face);
    lbln->setText(text);
}
