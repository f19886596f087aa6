#include "scientific_calculator/calculator_window.h"

#include "core/message_style.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "platform/display_renderer.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolbarPixels = 24;
// The keypad is drawn a little lower than designed so that the standard
// height still shows its last row under our menu bar: rows keep their order
// and spacing, scaled by this factor below the display's top.
constexpr double kRowScale = 0.86;
constexpr int kDesignTop = 395;

QAction* makeAction(QObject* owner, const QString& name, const QString& caption, const QString& keys = QString())
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(QKeySequence(keys));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return a;
}

// The tape shows each line within the list's width: a rule (a line of
// underscores only) is cut at the list's edge, a longer line ends with "..."
// (the text copy below keeps it whole); nothing scrolls across.
class TapeDelegate : public QStyledItemDelegate {
public:
    explicit TapeDelegate(QListWidget* list) : QStyledItemDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::min(size.width(), m_list->viewport()->width()));
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->text.isEmpty() && option->text.count(QLatin1Char('_')) == option->text.size())
            option->textElideMode = Qt::ElideNone;
    }

private:
    QListWidget* m_list;
};

// The widest line an ordinary calculation writes on the tape: a result of 15
// significant digits with its sign and comma.
const QString kWidestTapeLine = QStringLiteral(" = -8,88888888888888");

// The entries of a menu and of its submenus that carry a shortcut key.
void collectShortcutActions(QMenu* menu, QList<QAction*>& found)
{
    for (QAction* a : menu->actions()) {
        if (a->menu())
            collectShortcutActions(a->menu(), found);
        else if (!a->shortcut().isEmpty())
            found.append(a);
    }
}

int rowPixels(int top)
{
    return kToolbarPixels + 2 + int((std::max(top, kDesignTop) - kDesignTop) * kRowScale / 15.0 + 0.5);
}

int heightPixels(int height)
{
    return std::max(int(height * kRowScale / 15.0 + 0.5), 12);
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), rowPixels(top), twips(width), heightPixels(height));
}

// A key narrower than its caption in our fonts ("10^x", "Maj") takes a
// smaller face rather than cut it; the other keys keep theirs.
void FitKeyCaption(QPushButton* key)
{
    QStyleOptionButton option;
    option.initFrom(key);
    option.text = key->text();
    const int room = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key).width();
    QFont face = key->font();
    while (face.pointSizeF() > 6.0
           && QFontMetrics(face).horizontalAdvance(QString(key->text()).remove(QLatin1Char('&'))) > room)
        face.setPointSizeF(face.pointSizeF() - 0.5);
    if (face != key->font())
        key->setFont(face);
}

} // namespace

ScientificCalculatorWindow::ScientificCalculatorWindow()
    : Form<ScientificCalculatorWindow>(QStringLiteral("Calculator"), Kind::MdiChild),
      m_engine(std::make_unique<CalculatorEngine>(static_cast<CalculatorHost&>(*this)))
{
    setCaption(QStringLiteral("Calculatrice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(MenuBar);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("CalculatorPanel"));
    layout->addWidget(m_panel, 1);

    buildMenus();
    buildToolbar();
    buildKeys();
    buildHistogramAndPrinting();
    // The menus' shortcut keys work while the focus is anywhere in the
    // window: the entries belong to the window as well as to their menus.
    QList<QAction*> shortcuts;
    for (QAction* top : MenuBar->actions())
        if (top->menu())
            collectShortcutActions(top->menu(), shortcuts);
    addActions(shortcuts);

    setFocusProxy(ReadOut);
    // The keys keep their own font when the frame's title takes a smaller one.
    QFont own = font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    setFont(own);
    // The designed window: the scientific layout.
    Move(0, 0, 9750, 6615 - toolbarHeightTwips());
}

ScientificCalculatorWindow::~ScientificCalculatorWindow() = default;

int ScientificCalculatorWindow::toolbarHeightTwips() const
{
    return toTwips(kToolbarPixels);
}

void ScientificCalculatorWindow::buildMenus()
{
    QMenu* calc = MenuBar->addMenu(QStringLiteral("&Calculatrice"));
    calc->menuAction()->setObjectName(QStringLiteral("mnuCalculatrice"));
    mnuConfigurePrinter = makeAction(this, QStringLiteral("mnuConfigurePrinter"), QStringLiteral("Configurer l'imprimante"));
    calc->addAction(mnuConfigurePrinter);
    const QStringList prints{QStringLiteral("&Imprimer le graphe"), QStringLiteral("&Imprimer le texte"),
                             QStringLiteral("&Imprimer l'histogramme")};
    const QStringList printKeys{QStringLiteral("Ctrl+G"), QStringLiteral("Ctrl+T"), QStringLiteral("Ctrl+H")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuPrint(%1)").arg(i), prints[i], printKeys[i]);
        calc->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuPrint_Click(i); });
        mnuPrint.push_back(a);
    }
    calc->addSeparator();
    mnuQuitter = makeAction(this, QStringLiteral("mnuQuitter"), QStringLiteral("&Quitter Calculatrice"));
    calc->addAction(mnuQuitter);
    connect(mnuQuitter, &QAction::triggered, this, [this] { mnuQuitter_Click(); });

    QMenu* view = MenuBar->addMenu(QStringLiteral("&Affichage"));
    view->menuAction()->setObjectName(QStringLiteral("mnuAffichage"));
    QMenu* numbers = view->addMenu(QStringLiteral("&Nombres seulement"));
    numbers->menuAction()->setObjectName(QStringLiteral("mnuNombres"));
    mnuStandard = makeAction(this, QStringLiteral("mnuStandard"), QStringLiteral("Standard"));
    mnuScientifique = makeAction(this, QStringLiteral("mnuScientifique"), QStringLiteral("Scientifique"));
    mnuStandard->setCheckable(true);
    mnuScientifique->setCheckable(true);
    numbers->addAction(mnuStandard);
    numbers->addAction(mnuScientifique);
    connect(mnuStandard, &QAction::triggered, this, [this] { mnuStandard_Click(); });
    connect(mnuScientifique, &QAction::triggered, this, [this] { mnuScientifique_Click(); });
    numbers->addSeparator();
    QMenu* options = numbers->addMenu(QStringLiteral("&Options"));
    options->menuAction()->setObjectName(QStringLiteral("mnuOptionsNombres"));
    QMenu* decimals = options->addMenu(QStringLiteral("Nombre de chiffres après la virgule"));
    decimals->menuAction()->setObjectName(QStringLiteral("mnuNbreChiffres"));
    for (int k = 0; k < 14; ++k) {
        QAction* a = makeAction(this, QStringLiteral("mnuNChVirg(%1)").arg(k), QString::number(k + 1));
        a->setCheckable(true);
        a->setChecked(k == 1);
        decimals->addAction(a);
        connect(a, &QAction::triggered, this, [this, k] { mnuNChVirg_Click(k); });
        mnuNChVirg.push_back(a);
    }
    QMenu* letters = view->addMenu(QStringLiteral("&Alphabets seulement"));
    letters->menuAction()->setObjectName(QStringLiteral("mnuAlphabets"));
    const QStringList cases{QStringLiteral("&Majuscule"), QStringLiteral("m&inuscule")};
    for (int i = 0; i < 2; ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuOptionsApparance(%1)").arg(i), cases[i]);
        a->setCheckable(true);
        letters->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuOptionsApparance_Click(i); });
        mnuOptionsApparance.push_back(a);
    }
    // The curve plotter's menu: its families and options come with the plotter.
    mnuGraphique = view->addMenu(QStringLiteral("Graphique"));
    mnuGraphique->setObjectName(QStringLiteral("mnuGraphiqueMenu"));
    mnuGraphique->menuAction()->setObjectName(QStringLiteral("mnuGraphique"));
    mnuGraphique->menuAction()->setCheckable(true);
    mnuShowHideGraph = makeAction(this, QStringLiteral("mnuShowHideGraph"), QStringLiteral("Montrer/Cacher Graphique"),
                                  QStringLiteral("Ctrl+M"));
    view->addAction(mnuShowHideGraph);
    connect(mnuShowHideGraph, &QAction::triggered, this, [this] { mnuShowHideGraph_Click(); });
    buildCurvePlotterMenu();
    // The data table's entry, in the "Graphique" menu, presses its button.
    connect(mnuProgramFunction, &QAction::triggered, this, [this] {
        cmdProgramFunction->setEnabled(true);
        cmdProgramFunction->click();
    });

    mnuEdition = MenuBar->addMenu(QStringLiteral("&Edition"));
    mnuEdition->setObjectName(QStringLiteral("mnuEditionMenu"));
    mnuEdition->menuAction()->setObjectName(QStringLiteral("mnuEdition"));
    connect(mnuEdition, &QMenu::aboutToShow, this, [this] { mnuEdition_Click(); });
    mnuSelectionner = makeAction(this, QStringLiteral("mnuSelectionner"), QStringLiteral("&Sélectionner"));
    mnuEdition->addAction(mnuSelectionner);
    connect(mnuSelectionner, &QAction::triggered, this, [this] { mnuSelectionner_Click(); });
    mnuEdition->addSeparator();
    const QStringList edits{QStringLiteral("Co&uper"), QStringLiteral("&Copier"), QStringLiteral("Co&ller"),
                            QStringLiteral("&Effacer")};
    const QStringList editKeys{QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+V"),
                               QStringLiteral("Del")};
    for (int i = 0; i < 4; ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuEdit(%1)").arg(i), edits[i], editKeys[i]);
        mnuEdition->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuEdit_Click(i); });
        mnuEdit.push_back(a);
    }

    QMenu* help = MenuBar->addMenu(QStringLiteral("&?"));
    help->menuAction()->setObjectName(QStringLiteral("mnuAide"));
    mnuApropos = makeAction(this, QStringLiteral("mnuApropos"), QStringLiteral("A propos de Calculatrice"));
    help->addAction(mnuApropos);
    connect(mnuApropos, &QAction::triggered, this, [this] { mnuApropos_Click(); });
}

void ScientificCalculatorWindow::buildToolbar()
{
    Toolbar1 = new QToolBar(m_panel);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setFixedHeight(kToolbarPixels);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setFocusPolicy(Qt::NoFocus);
    struct Button {
        int index;
        const char* text;
        const char* tip;
    };
    static const Button buttons[] = {
        {1, "✕", "Fermer la calculatrice"},   {3, "Imprimer", "Imprimer"},
        {5, "Std", "Calculatrice standard"}, {6, "Sci", "Calculatrice scientifique"},
        {7, "ABC", "Calculatrice alphabétique"}, {8, "Graph", "Calculatrice Graphique"},
        {10, "Copier", "Copier"},             {11, "Coller", "Coller"},
        {12, "Couper", "Couper"},             {14, "Graphe", "Afficher/Cacher le graphe"},
    };
    Toolbar1Buttons.assign(15, nullptr);
    int next = 0;
    for (int index = 1; index <= 14; ++index) {
        QAction* a = nullptr;
        if (index == 2 || index == 4 || index == 9 || index == 13) {
            a = Toolbar1->addSeparator();
        } else {
            const Button& b = buttons[next++];
            a = Toolbar1->addAction(QString::fromUtf8(b.text));
            a->setToolTip(QString::fromUtf8(b.tip));
            a->setCheckable((index >= 5 && index <= 8) || index == 14);
            connect(a, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        }
        a->setObjectName(QStringLiteral("Toolbar1(%1)").arg(index));
        Toolbar1Buttons[index] = a;
    }
    for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);
    Toolbar1->setGeometry(0, 0, twips(9660), kToolbarPixels);
    // The toolbar spans the window: a narrow mode folds its last buttons
    // behind the toolbar's own arrow.
    m_panel->installEventFilter(this);
}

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
            m_engine->Number_Click(d);
            KeepFocusOnReadOut(nullptr);
        });
    connect(TheDecimal, &QPushButton::clicked, this, [this] {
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
    Operator.assign(9, nullptr);
    for (const Op& op : ops) {
        const int i = op.index;
        Operator[i] = key(QStringLiteral("Operator(%1)").arg(i), CalculatorEngine::OperatorCaptions()[i], op.left,
                          op.top, 500, 500, QString::fromUtf8(op.tip));
        connect(Operator[i], &QPushButton::clicked, this, [this, i] {
            m_engine->Operator_Click(i);
            KeepFocusOnReadOut(nullptr);
        });
    }

    cmdBackSpace = key(QStringLiteral("cmdBackSpace"), QStringLiteral("←"), 3375, 395, 500, 420);
    connect(cmdBackSpace, &QPushButton::clicked, this, [this] { m_engine->cmdBackSpace_Click(); });
    AniPushButton1 = key(QStringLiteral("AniPushButton1"), QStringLiteral("Graphe"), 2890, 915, 1000, 375,
                         QStringLiteral("Tracer le graphe de la fonction"));
    AniPushButton1->setEnabled(false);
    connect(AniPushButton1, &QPushButton::clicked, this, [this] { AniPushButton1_Click(); });
    Percent = key(QStringLiteral("Percent"), QStringLiteral("%"), 2890, 1320, 480, 420);
    connect(Percent, &QPushButton::clicked, this, [this] { m_engine->Percent_Click(); });
    cmdPlusMoins = key(QStringLiteral("cmdPlusMoins"), QStringLiteral("+/-"), 3410, 1320, 480, 420);
    connect(cmdPlusMoins, &QPushButton::clicked, this, [this] { m_engine->cmdPlusMoins_Click(); });
    Cancel = key(QStringLiteral("Cancel"), QStringLiteral("C"), 2890, 1800, 480, 420, QStringLiteral("Initialiser tous"));
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    CancelEntry = key(QStringLiteral("CancelEntry"), QStringLiteral("CE"), 3410, 1800, 480, 420);
    connect(CancelEntry, &QPushButton::clicked, this, [this] {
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
        {"1/x", "Inverse"}, {"Cos", "Cosinus"}, {"Sin", "Sinus"}, {"Tan", "Tangente"}, {"ACos", "Arc Cosinus"},
        {"ASin ", "Arc Sinus"}, {"ATan", "Arc Tangente"}, {"n!", "Factoriel"}, {"π", "Nombre PI=3.14..."},
        {"[x]", "Partie entière"}, {"⌈X⌉", "Plafond"}, {"⌊X⌋", "Plancher"}, {"√", "Racine Cubique"}};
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
    // An ordinary calculation's lines fit the tape's width (a narrower face,
    // a smaller size if need be): no scroll bar across takes a line's room.
    lstData->setItemDelegate(new TapeDelegate(lstData));
    lstData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QFont tapeFont = lstData->font();
        tapeFont.setStretch(QFont::SemiCondensed);
        const int margins = 2 * lstData->frameWidth() + 2 * (lstData->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        const int room = lstData->width() - lstData->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - margins;
        while (tapeFont.pointSizeF() > 6.5 && QFontMetrics(tapeFont).horizontalAdvance(kWidestTapeLine) > room)
            tapeFont.setPointSizeF(tapeFont.pointSizeF() - 0.5);
        lstData->setFont(tapeFont);
    }
    lstData->viewport()->installEventFilter(this);
    lbln = new QLabel(QStringLiteral("n=0"), m_panel);
    lbln->setObjectName(QStringLiteral("lbln"));
    place(lbln, 9030, 2430, 480, 285);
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
                        {&cmdEcart, "cmdEcart", "σ", "Ecart-Type"}};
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
    txtDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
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

// ---- load and modes ----

void ScientificCalculatorWindow::Form_Load()
{
    CalculatorEngine& e = *m_engine;
    e.resetFields();
    // At its first load the window has just become a child of the main
    // window's area, which gives it a small size: it takes its scientific
    // size. "C" loads again and keeps the size the window has.
    if (!m_sizedInArea) {
        Move(0, 0, 9750, 6615 - toolbarHeightTwips());
        m_sizedInArea = true;
    } else {
        Move(0, 0);
    }
    PrinterReduction = 1.0f;
    PrecisionLevel = 1;
    DrawMode = 1;
    if (SharedState::NbreChiffresApVirg > 0) {
        mnuNChVirg[1]->setChecked(false);
        const int k = SharedState::NbreChiffresApVirg - 1;
        if (k >= 0 && k < int(mnuNChVirg.size()))
            mnuNChVirg[k]->setChecked(true);
    }
    optAngle[0]->setChecked(true);
    optAngle_Click(0);
    e.StatCount = 0;
    lbln->setText(QStringLiteral("n=0"));
    AxisUnits = 50;
    txtDisplay->clear();
    picGraph->update();
    emptyTape(false);
    for (int i = 0; i < 26; ++i)
        lettre[i]->setText(QString(QLatin1Char(char('a' + i))));
    lettre[26]->setText(QStringLiteral("ESPACE"));
    int i = 27;
    for (int code = 33; code <= 126; ++code) {
        const QChar c(code);
        if (c.isLetterOrNumber())
            continue;
        // A push button takes "&" as its access mark: "&&" shows one.
        lettre[i++]->setText(c == QLatin1Char('&') ? QStringLiteral("&&") : QString(c));
    }
    setLetterKeysEnabled(0, 58, false);
    Operator[8]->setEnabled(false);
    // The plot area: AxisUnits user units each way, centred.
    XMin = -AxisUnits / 2.0f;
    XMax = AxisUnits / 2.0f;
    YMin = -AxisUnits / 2.0;
    YMax = AxisUnits / 2.0f;
    ResetDataGrid();
    ApplyCalculatorMode(QStringLiteral("SCIENTIFIQUE"));
    setStatisticKeysEnabled(e.StatisticsMode);
}

void ScientificCalculatorWindow::ApplyCalculatorMode(const QString& mode)
{
    struct Row {
        const char* key;
        bool graph, text, histogram;
        QAction* checked;
    };
    QAction* graphique = mnuGraphique->menuAction();
    const Row rows[] = {{"STANDARD", false, false, false, mnuStandard},
                        {"SCIENTIFIQUE", true, true, false, mnuScientifique},
                        {"GRAPHIQUE", true, false, false, mnuScientifique},
                        {"ALPHABETS1", false, false, false, mnuOptionsApparance[0]},
                        {"ALPHABETS2", false, false, false, mnuOptionsApparance[1]}};
    for (const Row& r : rows) {
        if (mode != QLatin1String(r.key))
            continue;
        mnuPrint[0]->setVisible(r.graph);
        mnuPrint[1]->setVisible(r.text);
        mnuPrint[2]->setVisible(r.histogram);
        for (QAction* a : {mnuStandard, mnuScientifique, graphique, mnuOptionsApparance[0], mnuOptionsApparance[1]})
            a->setChecked(a == r.checked);
        return;
    }
    for (QAction* a : mnuPrint)
        a->setVisible(false);
}

void ScientificCalculatorWindow::UpdateModeMenuChecks(int code)
{
    for (int i = 5; i <= 8; ++i)
        Toolbar1Buttons[i]->setChecked(i == code);
    QAction* named = code == 5 ? mnuStandard
                     : code == 6 ? mnuScientifique
                     : code == 7 ? mnuOptionsApparance[0]
                     : code == -7 ? mnuOptionsApparance[1]
                                  : nullptr;
    if (!named && code != 8)
        return;
    for (QAction* a : {mnuStandard, mnuScientifique, mnuOptionsApparance[0], mnuOptionsApparance[1]})
        a->setChecked(a == named);
}

void ScientificCalculatorWindow::EnableNumericKeys()
{
    ReadOut->clear();
    setLetterKeysEnabled(0, 25, false);
    Operator[8]->setEnabled(false);
    for (QPushButton* b : Number)
        b->setEnabled(true);
    for (int i = 0; i <= 7; ++i)
        Operator[i]->setEnabled(true);
    TheDecimal->setEnabled(true);
    Percent->setEnabled(true);
}

void ScientificCalculatorWindow::mnuStandard_Click()
{
    CalculatorEngine& e = *m_engine;
    Move(Left(), Top(), 4020, 3450);
    emptyTape(true);
    txtDisplay->clear();
    AniPushButton1->setEnabled(false);
    ShowGraph(false);
    for (QPushButton* b : {cmdPlusMoins, TheDecimal, Percent, Cancel})
        b->setEnabled(true);
    e.LastKeyKind = QStringLiteral("NONE");
    e.TextEntryKind = QStringLiteral("NONE");
    e.AlphabetMode = false;
    ReadOut->clear();
    EnableNumericKeys();
    ApplyCalculatorMode(QStringLiteral("STANDARD"));
    UpdateModeMenuChecks(5);
    setCaption(QStringLiteral("Calculatrice [mode standard]"));
    FocusReadOut();
}

void ScientificCalculatorWindow::mnuScientifique_Click()
{
    CalculatorEngine& e = *m_engine;
    Move(Left(), Top(), 9750, 6615 - toolbarHeightTwips());
    lstData->show();
    emptyTape(true);
    txtDisplay->show();
    ShowGraph(false);
    txtDisplay->clear();
    AniPushButton1->setEnabled(false);
    setLetterKeysEnabled(0, 58, false);
    cmdMajMin->setEnabled(false);
    for (QPushButton* b : {cmdPlusMoins, TheDecimal, Percent, Cancel})
        b->setEnabled(true);
    optAngle[0]->setChecked(true);
    optAngle_Click(0);
    e.LastKeyKind = QStringLiteral("NONE");
    e.TextEntryKind = QStringLiteral("NONE");
    e.AlphabetMode = false;
    ReadOut->clear();
    EnableNumericKeys();
    ApplyCalculatorMode(QStringLiteral("SCIENTIFIQUE"));
    UpdateModeMenuChecks(6);
    setCaption(QStringLiteral("Calculatrice - [mode scientifique]"));
    FocusReadOut();
}

void ScientificCalculatorWindow::mnuOptionsApparance_Click(int index)
{
    CalculatorEngine& e = *m_engine;
    Move(Left(), Top(), 4020, 6615 - toolbarHeightTwips());
    AniPushButton1->setEnabled(false);
    ShowGraph(false);
    emptyTape(true);
    txtDisplay->clear();
    e.TextEntryKind = QStringLiteral("NONE");
    e.LastKeyKind = QStringLiteral("LETTER");
    e.AlphabetMode = true;
    ReadOut->clear();
    e.DecimalEntered = false;
    for (QPushButton* b : Number)
        b->setEnabled(true);
    setLetterKeysEnabled(0, 58, true);
    cmdMajMin->setEnabled(true);
    for (int i = 0; i <= 8; ++i)
        Operator[i]->setEnabled(i == 4 || i == 8);
    for (QPushButton* b : {cmdPlusMoins, TheDecimal, Percent})
        b->setEnabled(false);
    for (int i = 0; i < 26; ++i) {
        const QString letter(QLatin1Char(char('a' + i)));
        lettre[i]->setText(index == 1 ? letter : letter.toUpper());
    }
    cmdMajMin->setText(index == 1 ? QStringLiteral("Maj") : QStringLiteral("Min"));
    FitKeyCaption(cmdMajMin);
    ApplyCalculatorMode(index == 1 ? QStringLiteral("ALPHABETS2") : QStringLiteral("ALPHABETS1"));
    UpdateModeMenuChecks(index == 1 ? -7 : 7);
    setCaption(QStringLiteral("Calculatrice - [mode alphabétique]"));
    FocusReadOut();
}

void ScientificCalculatorWindow::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1: Unload(); return;
    case 3:
        if (Toolbar1Buttons[8]->isChecked())
            mnuPrint_Click(0);
        else if (Toolbar1Buttons[6]->isChecked())
            mnuPrint_Click(1);
        else
            mnuPrint_Click(2);
        return;
    case 5: mnuStandard_Click(); break;
    case 6: mnuScientifique_Click(); break;
    case 7: mnuOptionsApparance_Click(0); break;
    case 8: {
        mnuScientifique_Click();
        QWidget* button = Toolbar1->widgetForAction(Toolbar1Buttons[8]);
        const QPoint at = button ? QPoint(button->x(), button->height()) : QPoint(0, Toolbar1->height());
        mnuGraphique->popup(Toolbar1->mapToGlobal(at));
        setCaption(QStringLiteral("Calculatrice [mode scientifique et graphique]"));
        break;
    }
    case 10: mnuEdit_Click(1); return;
    case 11: mnuEdit_Click(2); return;
    case 12: mnuEdit_Click(0); return;
    case 14: picGraph->setVisible(Toolbar1Buttons[14]->isChecked()); return;
    default: return;
    }
    UpdateModeMenuChecks(index);
}

void ScientificCalculatorWindow::Cancel_Click()
{
    CalculatorEngine& e = *m_engine;
    if (!e.AlphabetMode) {
        e.ClearNumbers();
        cancelDrawing();
        Form_Load();
        resetPlotMenuMarks();
    } else {
        e.Accumulator = CalcValue::text(QString());
        e.SecondOperand = CalcValue::text(QString());
        ReadOut->clear();
        e.TextEntryKind = QStringLiteral("NONE");
    }
    picGraph->update();
    FocusReadOut();
}

void ScientificCalculatorWindow::mnuQuitter_Click()
{
    Unload();
}

void ScientificCalculatorWindow::mnuApropos_Click()
{
    // A rights line and two lines of thanks.
    SharedState::MsgTexte = QStringLiteral("Calculatrice de Calvorin - Tous droits réservés.") + QStringLiteral("\r\n")
                            + QStringLiteral("Merci aux élèves qui l'ont essayée jour après jour,") + QStringLiteral("\r\n")
                            + QStringLiteral("et aux enseignants dont les remarques l'ont améliorée.");
    MsgBox(SharedState::MsgTexte, MsgBox::OKOnly, QStringLiteral("Calculatrice"));
}

void ScientificCalculatorWindow::ShowGraph(bool show)
{
    picGraph->setVisible(show);
    Toolbar1Buttons[14]->setChecked(show);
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

void ScientificCalculatorWindow::fitCaption()
{
    QMdiSubWindow* frame = subWindow();
    if (!frame)
        return;
    if (!m_titleFontKnown) {
        m_titleFont = frame->font();
        m_titleFontKnown = true;
    }
    // The title bar's label inside the frame's border, less the margin the
    // style keeps around its text.
    QStyle* style = frame->style();
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.text = frame->windowTitle();
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = int(frame->windowState());
    option.subControls = QStyle::SC_All;
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    option.rect = QRect(border, border, frame->width() - 2 * border,
                        style->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    const int room = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame).width() - 16;
    // The narrow layouts take a smaller title font rather than cut their caption.
    QFont title = m_titleFont;
    while (title.pointSizeF() > 6.5 && QFontMetrics(title).horizontalAdvance(option.text) > room)
        title.setPointSizeF(title.pointSizeF() - 0.5);
    if (frame->font() == title)
        return;
    frame->setFont(title);
    // A frame resized a moment ago paints its title from what it measured
    // then, in the former font, for a while: paint it again after that.
    QTimer::singleShot(400, frame, [frame] { frame->update(); });
}

bool ScientificCalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (subWindow() && watched == subWindow()
        && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Resize))
        fitCaption();
    if (watched == m_panel && event->type() == QEvent::Resize)
        Toolbar1->setGeometry(0, 0, m_panel->width(), kToolbarPixels);
    if (watched == ReadOut && event->type() == QEvent::FocusIn)
        m_lastActive = ReadOut;
    if (watched == txtCellEdit && event->type() == QEvent::KeyPress)
        return dataTableKey(static_cast<QKeyEvent*>(event));
    if (watched == ReadOut && event->type() == QEvent::ShortcutOverride) {
        // The display would take Ctrl+X, Ctrl+C, Ctrl+V and Del as its own
        // editing keys: they are the "&Edition" entries', which act on it.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* a : mnuEdit)
            if (a->shortcut() == pressed) {
                mnuEdition_Click();
                return true;
            }
    }
    if (watched == ReadOut && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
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
        const CalculatorEngine::KeyResult r = m_engine->ReadOut_KeyPress(c);
        switch (r.outcome) {
        case CalculatorEngine::KeyOutcome::PressGraph:
            if (AniPushButton1->isEnabled())
                AniPushButton1->click();
            return true;
        case CalculatorEngine::KeyOutcome::Discard: return true;
        case CalculatorEngine::KeyOutcome::Type:
            if (r.character == QChar(8))
                return false;
            if (r.character == QChar(13) || r.character == QChar(9))
                return true;
            ReadOut->insert(QString(r.character));
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtDisplay->viewport()) {
            m_lastActive = txtDisplay;
            return false;
        }
        if (watched == lstData->viewport()) {
            SelectAllText(ReadOut);
            return false;
        }
        for (int i = 0; i < int(Text1.size()); ++i)
            if (watched == Text1[i]) {
                if (Text1[i]->isEnabled())
                    Text1_Click(i);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress)
        for (int i = 0; i < int(Text1.size()); ++i)
            if (watched == Text1[i]) {
                Text1_Click(i);
                return true;
            }
    return Form<ScientificCalculatorWindow>::eventFilter(watched, event);
}

// ---- letters, edit menu, digits ----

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

void ScientificCalculatorWindow::mnuEdition_Click()
{
    bool selection = false;
    if (m_lastActive == ReadOut)
        selection = ReadOut->hasSelectedText();
    else if (m_lastActive == txtDisplay)
        selection = txtDisplay->textCursor().hasSelection();
    mnuEdit[0]->setEnabled(selection);
    mnuEdit[1]->setEnabled(selection);
    mnuEdit[3]->setEnabled(selection);
    mnuEdit[2]->setEnabled(true);
}

void ScientificCalculatorWindow::mnuEdit_Click(int index)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (m_lastActive == ReadOut) {
        const QString selected = ReadOut->selectedText();
        switch (index) {
        case 0:
            clipboard->clear();
            clipboard->setText(selected);
            ReadOut->del();
            break;
        case 1:
            clipboard->clear();
            clipboard->setText(selected);
            break;
        case 2:
            ReadOut->insert(clipboard->text());
            // The pasted number is the next operator's operand.
            m_engine->ValueShown();
            break;
        case 3: ReadOut->del(); break;
        default: break;
        }
    } else if (m_lastActive == txtDisplay) {
        QTextCursor cursor = txtDisplay->textCursor();
        const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        switch (index) {
        case 0:
            clipboard->clear();
            clipboard->setText(selected);
            cursor.removeSelectedText();
            break;
        case 1:
            clipboard->clear();
            clipboard->setText(selected);
            break;
        case 2: cursor.insertText(clipboard->text()); break;
        case 3: cursor.removeSelectedText(); break;
        default: break;
        }
        txtDisplay->setTextCursor(cursor);
    }
}

void ScientificCalculatorWindow::mnuSelectionner_Click()
{
    if (m_lastActive == txtDisplay) {
        txtDisplay->selectAll();
    } else {
        FocusReadOut();
    }
}

void ScientificCalculatorWindow::mnuNChVirg_Click(int index)
{
    SharedState::NbreChiffresApVirg = qint16(index + 1);
    for (int k = 0; k < int(mnuNChVirg.size()); ++k)
        mnuNChVirg[k]->setChecked(k == index);
    LastDigitsEntry = index;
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

// ---- statistics ----

void ScientificCalculatorWindow::setStatisticKeysEnabled(bool enabled)
{
    for (QPushButton* b : {cmdAvg, cmdData, cmdEcart, cmdSum, cmdSumCub, cmdSumSquare, cmdVar, cmdMax, cmdMIN,
                           AniPushButton2})
        b->setEnabled(enabled);
    Text1[1]->setEnabled(enabled);
    Text1[2]->setEnabled(enabled);
}

void ScientificCalculatorWindow::cmdStat_Click()
{
    CalculatorEngine& e = *m_engine;
    emptyTape(true);
    if (cmdStat->text() == QLatin1String("&NStat")) {
        cmdStat->setText(QStringLiteral("&Stat"));
        e.StatisticsMode = true;
        mnuPrint[0]->setVisible(false);
        mnuPrint[1]->setVisible(false);
        mnuPrint[2]->setVisible(true);
        setStatisticKeysEnabled(true);
        setCaption(QStringLiteral("Calculatrice [mode scientifique et statistique]"));
    } else {
        cmdStat->setText(QStringLiteral("&NStat"));
        e.StatisticsMode = false;
        mnuPrint[1]->setVisible(true);
        mnuPrint[2]->setVisible(false);
        setStatisticKeysEnabled(false);
        setCaption(QStringLiteral("Calculatrice [mode scientifique]"));
    }
    FocusReadOut();
}

void ScientificCalculatorWindow::cmdEffacerDernier_Click()
{
    if (lstData->selectedItems().isEmpty()) {
        MsgBox(QStringLiteral("Sélectionner d'abord l'élément à enlever dans la liste."), MsgBox::Exclamation);
        return;
    }
    // Outside the sub-mode the list is the tape: its lines are no values.
    const bool counted = m_engine->StatisticsMode;
    for (int i = lstData->count() - 1; i >= 0; --i) {
        if (!lstData->item(i)->isSelected())
            continue;
        delete lstData->takeItem(i);
        m_engine->itemRemoved(i, counted);
    }
    FocusReadOut();
}

void ScientificCalculatorWindow::cmdClearAll_Click()
{
    emptyTape(true);
    FocusReadOut();
}

void ScientificCalculatorWindow::emptyTape(bool resetCount)
{
    lstData->clear();
    m_engine->listEmptied(resetCount);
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
    lbln->setText(QStringLiteral("n=") + QString::number(count));
}
