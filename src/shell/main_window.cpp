#include "shell/main_window.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "shell/child_access_keys.h"
#include "shell/shell_pictures.h"
#include "shell/toolbar_customize.h"
#include "shell/logic/toolbar_layout.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kLayoutKey = QStringLiteral("Calvorin\\MainToolBar");
const QString kLayoutValue = QStringLiteral("CUSTOM");
const char* kWithdrawn = "withdrawn";
} // namespace

// The frame stacks three parts with no margins: the menu bar, the toolbar and the MDI area, which
// takes all the remaining height (stretch 1). The menus are built before the toolbar and before
// ChildAccessKeys, which is handed the finished menu bar.
MainWindow::MainWindow() : Form<MainWindow>(QStringLiteral("Feuille7"), Kind::TopLevel)
{
    setWindowFlags(Qt::Window);
    setWindowIcon(CalvorinIcon());
    // The dialogs opened while no other window of the program is active belong to it.
    FormBase::setMainWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(MenuBar);
    MainToolBar = new QToolBar(this);
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setIconSize(QSize(32, 32));
    MainToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    MainToolBar->setMovable(false);
    layout->addWidget(MainToolBar);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_area, 1);
    m_area->setBackground(Qt::white);
    // The next and previous child (Ctrl+Tab) go by the order the children
    // were used; a child that closes gives the front back itself, to the one
    // used before it (FormBase::giveFrontBack).
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // The viewport's resize and paint events are handled in eventFilter, which draws the white
    // background and the picture.
    m_area->viewport()->installEventFilter(this);
    BuildMenus();
    BuildToolbar();
    new ChildAccessKeys(MenuBar, m_area, this);
    setCaption(QStringLiteral("CALVORIN"));
}

// Creates a menu entry named after the given member name. A null handler leaves the entry inert
// and keeps it out of m_commands, so RunCommand cannot reach it.
QAction* MainWindow::entry(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    menu->addAction(a);
    if (handler) {
        m_commands.insert(a->objectName(), handler);
        // A checkable entry's handler sets its check mark itself.
        connect(a, &QAction::triggered, this, [a, handler] {
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            handler();
        });
    }
    return a;
}

namespace {
QAction* separator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
// With no parent menu, the returned action is the menu's own menuAction; the caller then adds the
// menu to the bar, which uses that same action. Either way, the out-parameter gets the menu's name
// so it can be found like any entry.
QMenu* submenu(QWidget* owner, QMenu* parent, const char* name, const QString& caption, QAction*& action)
{
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(QString::fromLatin1(name));
    action = parent ? parent->addMenu(menu) : menu->menuAction();
    action->setObjectName(QString::fromLatin1(name));
    return menu;
}
} // namespace

void MainWindow::BuildMenus()
{
    // Receives the bar entries of the menus whose entry is not kept in a member.
    QAction* unused = nullptr;
    // A&ctivité
    mnuFenetre = submenu(this, nullptr, "mnuFenetre", QStringLiteral("A&ctivité"), unused);
    MenuBar->addMenu(mnuFenetre);
    mnuFenetreEditeur = entry(mnuFenetre, "mnuFenetreEditeur", QStringLiteral("&Editeur"), [this] { mnuFenetreEditeur_Click(); });
    mnuFenetreCalculateur = entry(mnuFenetre, "mnuFenetreCalculateur", QStringLiteral("&Calculateur"),
                                  [this] { mnuFenetreCalculateur_Click(); });
    mnuItemVisualisateur = entry(mnuFenetre, "mnuItemVisualisateur", QStringLiteral("&Visualisateur"),
                                 [this] { mnuItemVisualisateur_Click(); });
    mnuItemExerciceur = entry(mnuFenetre, "mnuItemExerciceur", QStringLiteral("E&xerciseur"),
                              [this] { mnuItemExerciceur_Click(); });
    mnuItemApprendre = entry(mnuFenetre, "mnuItemApprendre", QStringLiteral("&Apprendre"), [this] { mnuItemApprendre_Click(); });
    mnuItemCalculatrice = entry(mnuFenetre, "mnuItemCalculatrice", QStringLiteral("Ca&lculatrice"),
                                [this] { mnuItemCalculatrice_Click(); });
    // The scientific calculator entry starts disabled; code elsewhere decides when it may be used.
    mnuItemCalculatrice->setEnabled(false);
    barre0 = separator(mnuFenetre, "barre0");
    mnuFenetreQuitter = entry(mnuFenetre, "mnuFenetreQuitter", QStringLiteral("&Quitter Calvorin"),
                              [this] { mnuFenetreQuitter_Click(); });

    // &Affichage
    mnuView = submenu(this, nullptr, "mnuView", QStringLiteral("&Affichage"), unused);
    MenuBar->addMenu(mnuView);
    mnuViewToolbar = entry(mnuView, "mnuViewToolbar", QStringLiteral("Barre de menu"), [this] { mnuViewToolbar_Click(); });
    mnuViewToolbar->setCheckable(true);
    mnuViewToolbar->setChecked(true);
    mnuViewTextLabel = entry(mnuView, "mnuViewTextLabel", QStringLiteral("Étiquettes texte"),
                             [this] { mnuViewTextLabel_Click(); });
    // The check mark is the handler's to invert: the action must not toggle it itself.
    mnuViewTextLabel->setCheckable(true);
    mnuViewTextLabel->setChecked(true);
    mnuViewBar1 = separator(mnuView, "mnuViewBar1");
    mnuViewPersonalize = entry(mnuView, "mnuViewPersonalize", QStringLiteral("Personnaliser la barre de menu"),
                               [this] { mnuViewPersonalize_Click(); });
    mnuViewRestore = entry(mnuView, "mnuViewRestore", QStringLiteral("Restaurer la barre de menu"),
                           [this] { mnuViewRestore_Click(); });

    // &Tables
    QMenu* tables = submenu(this, nullptr, "mnuItemTable", QStringLiteral("&Tables"), mnuItemTable);
    MenuBar->addMenu(tables);
    mnuItemAddition = entry(tables, "mnuItemAddition", QStringLiteral("&Addition"), [this] { mnuItemAddition_Click(); });
    mnuItemSoustraction = entry(tables, "mnuItemSoustraction", QStringLiteral("&Soustraction"),
                                [this] { mnuItemSoustraction_Click(); });
    mnuItemMultiplication = entry(tables, "mnuItemMultiplication", QStringLiteral("&Multiplication"),
                                  [this] { mnuItemMultiplication_Click(); });
    QMenu* division = submenu(this, tables, "mnuItemDivision", QStringLiteral("&Division"), mnuItemDivision);
    mnuItemDivisionPar2 = entry(division, "mnuItemDivisionPar2", QStringLiteral("par &2"), [this] { mnuItemDivisionPar2_Click(); });
    mnuItemDivisionPar3 = entry(division, "mnuItemDivisionPar3", QStringLiteral("par &3"), [this] { mnuItemDivisionPar3_Click(); });
    mnuItemDivisionPar5 = entry(division, "mnuItemDivisionPar5", QStringLiteral("par &5"), [this] { mnuItemDivisionPar5_Click(); });
    mnuItemDivisionPar7 = entry(division, "mnuItemDivisionPar7", QStringLiteral("par &7"), [this] { mnuItemDivisionPar7_Click(); });
    mnuItemDivisionPar10 = entry(division, "mnuItemDivisionPar10", QStringLiteral("par 10"), [this] { mnuItemDivisionPar10_Click(); });
    mnuItemDivisionPar11 = entry(division, "mnuItemDivisionPar11", QStringLiteral("par 11"), [this] { mnuItemDivisionPar11_Click(); });

    // &Examen
    QMenu* exam = submenu(this, nullptr, "mnuItemExamen", QStringLiteral("&Examen"), mnuItemExamen);
    MenuBar->addMenu(exam);
    mnuItemTestNormal = entry(exam, "mnuItemTestNormal", QStringLiteral("&Test normal"), [this] { mnuItemTestNormal_Click(); });
    mnuItemTestAvance = entry(exam, "mnuItemTestAvance", QStringLiteral("Test &avancé"), [this] { mnuItemTestAvance_Click(); });
    mnuTestProf = entry(exam, "mnuTestProf", QStringLiteral("Test du &Prof."), [this] { mnuTestProf_Click(); });
    mnuItemExamenBar1 = separator(exam, "mnuItemExamenBar1");
    mnuItemExamenPrepTest = entry(exam, "mnuItemExamenPrepTest", QStringLiteral("Préparer un test"),
                                  [this] { mnuItemExamenPrepTest_Click(); });

    // &Outils
    QMenu* tools = submenu(this, nullptr, "mnuItemOutils", QStringLiteral("&Outils"), mnuItemOutils);
    MenuBar->addMenu(tools);
    QMenu* rules = submenu(this, tools, "mnuRegles", QStringLiteral("&Règles"), mnuRegles);
    const QStringList ruleCaptions = {"&Addition", "&Soustraction", "&Multiplication", "&Division",
                                      "Division &entière", "M&odulo", "E&xponentiation", "&Concaténation"};
    // Rule entries are made by hand, not through entry(): each is registered as "mnuRegle(i)" with
    // i from 0 to 7, and clicking it calls mnuRegle_Click(i) directly, with no check-mark
    // handling.
    for (int i = 0; i < ruleCaptions.size(); ++i) {
        auto* a = new QAction(ruleCaptions[i], this);
        a->setObjectName(QStringLiteral("mnuRegle(%1)").arg(i));
        rules->addAction(a);
        m_commands.insert(a->objectName(), [this, i] { mnuRegle_Click(i); });
        connect(a, &QAction::triggered, this, [this, i] { mnuRegle_Click(i); });
        mnuRegle.push_back(a);
    }
    mnuReglePlus = entry(tools, "mnuReglePlus", QStringLiteral("Règles &plus!"), [this] { mnuReglePlus_Click(); });
    mnuBrouillon = entry(tools, "mnuBrouillon", QStringLiteral("&Brouillon"), [this] { mnuBrouillon_Click(); });
    mnuItemOutilsBar1 = separator(tools, "mnuItemOutilsBar1");
    QMenu* passwords = submenu(this, tools, "mnuItemPasse", QStringLiteral("&Mot de passe"), mnuItemPasse);
    const QStringList passwordCaptions = {QStringLiteral("&Créer"), QStringLiteral("&Modifier")};
    // The two password entries follow the same scheme: "mnuItemMotDePasse(0)" creates a password
    // and "mnuItemMotDePasse(1)" changes it.
    for (int i = 0; i < 2; ++i) {
        auto* a = new QAction(passwordCaptions[i], this);
        a->setObjectName(QStringLiteral("mnuItemMotDePasse(%1)").arg(i));
        passwords->addAction(a);
        m_commands.insert(a->objectName(), [this, i] { mnuItemMotDePasse_Click(i); });
        connect(a, &QAction::triggered, this, [this, i] { mnuItemMotDePasse_Click(i); });
        mnuItemMotDePasse.push_back(a);
    }
    mnuItemOutilsBar2 = separator(tools, "mnuItemOutilsBar2");
    mnuItemOptions = entry(tools, "mnuItemOptions", QStringLiteral("&Options"), [this] { mnuItemOptions_Click(); });

    // &Fenêtres: the open child windows.
    QAction* windowsAction = nullptr;
    mnuWindows = submenu(this, nullptr, "mnuWindows", QStringLiteral("&Fenêtres"), windowsAction);
    MenuBar->addMenu(mnuWindows);
    // The list of windows is rebuilt each time the menu opens, so it always matches the open
    // children.
    connect(mnuWindows, &QMenu::aboutToShow, this, [this] { FillWindowList(); });

    // A&ide
    QMenu* help = submenu(this, nullptr, "mnuItemAide", QStringLiteral("A&ide"), unused);
    MenuBar->addMenu(help);
    mnuAide = entry(help, "mnuAide", QStringLiteral("Aide de Calvorin"), [this] { mnuAide_Click(); });
    mnuAide->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelpIndex = entry(help, "mnuHelpIndex", QStringLiteral("Index"), [this] { mnuHelpIndex_Click(); });
    mnuHelpOnNavigator = entry(help, "mnuHelpOnNavigator", QStringLiteral("Aide sur le navigateur"),
                               [this] { mnuHelpOnNavigator_Click(); });
    mnuDemo = entry(help, "mnuDemo", QStringLiteral("DEMO"), [this] { mnuDemo_Click(); });
    mnuItemLisezMoi = entry(help, "mnuItemLisezMoi", QStringLiteral("&Lisez-moi"), [this] { mnuItemLisezMoi_Click(); });
    mnuItemLisezMoi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    barre11 = separator(help, "barre11");
    mnuItemCopyRight = entry(help, "mnuItemCopyRight", QStringLiteral("À &propos de Calvorin"),
                             [this] { mnuItemCopyRight_Click(); });
    // Shortcuts work in the whole frame, child windows included.
    for (QAction* a : {mnuAide, mnuItemLisezMoi})
        a->setShortcutContext(Qt::WindowShortcut);
}

void MainWindow::FillWindowList()
{
    // clear() removes the previous entries before the list is rebuilt, so no entry is left over
    // from a window that has closed.
    mnuWindows->clear();
    // The list keeps the order the windows were opened in, whichever was used last.
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        // Hidden subwindows are left out of the list.
        if (!sub->isVisible())
            continue;
        QAction* a = mnuWindows->addAction(sub->windowTitle());
        a->setCheckable(true);
        // Only the active subwindow gets the check mark.
        a->setChecked(sub == m_area->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { m_area->setActiveSubWindow(sub); });
    }
}

void MainWindow::BuildToolbar()
{
    // Slots 0 to 18 are created, and slot 0 stays null, so each button is stored under its
    // designed index from 1 to 18.
    m_buttons.assign(19, nullptr);
    for (const ToolbarButtonDef& def : MainToolbarButtons()) {
        QAction* a = nullptr;
        // Separators get no icon and no click handler, but they still carry a name and command
        // data like the buttons.
        if (def.style == ToolbarButtonDef::Separator) {
            a = new QAction(this);
            a->setSeparator(true);
        } else {
            a = new QAction(MainToolbarIcon(def.picture), def.caption, this);
            a->setToolTip(def.tooltip);
            connect(a, &QAction::triggered, this, [this, a] { MainToolBar_ButtonClick(a); });
        }
        a->setObjectName(QStringLiteral("MainToolBar(%1)").arg(def.index));
        a->setData(def.command);
        // Drop-down items are numbered from 1 in their object names and in m_buttonMenus, which is
        // what ButtonMenu's 1-based item expects.
        if (def.style == ToolbarButtonDef::DropDown) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("MainToolBar(%1).ButtonMenus").arg(def.index));
            int n = 0;
            for (const DropDownItem& item : ToolbarDropDown(def.index)) {
                QAction* it = menu->addAction(item.text);
                it->setObjectName(QStringLiteral("MainToolBar(%1).ButtonMenus(%2)").arg(def.index).arg(++n));
                it->setData(item.key);
                const int parent = def.index;
                const QString key = item.key;
                // A drop-down item passes its button's index and its own key;
                // MainToolBar_ButtonMenuClick maps the pair to a command name.
                connect(it, &QAction::triggered, this, [this, parent, key] { MainToolBar_ButtonMenuClick(parent, key); });
                m_buttonMenus[def.index].push_back(it);
            }
            a->setMenu(menu);
        }
        m_buttons[def.index] = a;
    }
    // The spacer and the picture must be in the bar before ApplyToolbarLayout runs, because the
    // buttons are inserted in front of the spacer.
    auto* spacer = new QWidget(MainToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_spacerAction = MainToolBar->addWidget(spacer);
    picCopyRight = new QLabel(MainToolBar);
    picCopyRight->setObjectName(QStringLiteral("picCopyRight"));
    picCopyRight->setPixmap(CopyrightPicture());
    // The label's fixed size is given in twips and converted by twips().
    picCopyRight->setFixedSize(twips(3840), twips(480));
    m_pictureAction = MainToolBar->addWidget(picCopyRight);
    MainToolBar->installEventFilter(this);
    QStringList all;
    for (const ToolbarButtonDef& def : MainToolbarButtons())
        all << def.command;
    // At start-up every designed command is passed in its designed order, so every button is shown
    // where it was designed.
    ApplyToolbarLayout(all);
}

QAction* MainWindow::ButtonMenu(int button, int item) const
{
    const auto it = m_buttonMenus.constFind(button);
    // item is 1-based: item 1 returns element 0. A button with no drop-down, or an item of 0 or
    // past the end, gives nullptr.
    if (it == m_buttonMenus.constEnd() || item < 1 || item > int(it->size()))
        return nullptr;
    return it->at(item - 1);
}

void MainWindow::WithdrawButton(int n)
{
    // The property is what keeps the button hidden through later ApplyToolbarLayout calls. at()
    // throws std::out_of_range for n outside 0 to 18.
    m_buttons.at(n)->setProperty(kWithdrawn, true);
    m_buttons.at(n)->setVisible(false);
}

QStringList MainWindow::ToolbarLayout() const
{
    QStringList commands;
    for (QAction* a : MainToolBar->actions()) {
        // The spacer, the picture and hidden buttons (withdrawn ones included) are skipped, and so
        // is any action with an empty command.
        if (a == m_spacerAction || a == m_pictureAction || !a->isVisible())
            continue;
        const QString command = a->data().toString();
        if (!command.isEmpty())
            commands << command;
    }
    return commands;
}

void MainWindow::ApplyToolbarLayout(const QStringList& commands)
{
    // Every button is taken out of the bar and put back below, so the new order is built from
    // scratch.
    for (int i = 1; i <= 18; ++i)
        MainToolBar->removeAction(m_buttons[i]);
    QList<QAction*> shown;
    // Each command picks the first button that has it and is not taken yet. Unknown commands are
    // ignored, and a repeated command is used once. For example, with A as button 1 and B as
    // button 2, the list ["B", "A", "B"] gives shown = [B, A].
    for (const QString& command : commands)
        for (int i = 1; i <= 18; ++i)
            if (m_buttons[i]->data().toString() == command && !shown.contains(m_buttons[i]))
                shown << m_buttons[i];
    // Buttons left out of the layout stay in the bar, hidden, after the others,
    // so that the customisation can bring them back.
    QList<QAction*> ordered = shown;
    for (int i = 1; i <= 18; ++i)
        if (!ordered.contains(m_buttons[i]))
            ordered << m_buttons[i];
    // An empty list leaves every button in the bar but hidden. Inserting before the spacer keeps
    // the buttons to the left of the spacer and the picture.
    for (QAction* a : ordered) {
        MainToolBar->insertAction(m_spacerAction, a);
        a->setVisible(shown.contains(a) && !a->property(kWithdrawn).toBool());
        // A button's widget only exists once its action is in the bar, so the split drop-down mode
        // is set again after each insertion.
        if (a->menu())
            if (auto* button = qobject_cast<QToolButton*>(MainToolBar->widgetForAction(a)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    PlacePicture();
}

void MainWindow::Form_Load()
{
    // The frame covers the whole screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // The labels entry starts checked, so this call turns the labels off at load: the captions are
    // saved and the buttons show icons only.
    mnuViewTextLabel_Click();
    // The tool switches are applied by the activity controller, which hears this load.
    qApp->setProperty("HelpFile", AddBackslash(platform::ProgramFolder()) + QStringLiteral("cvhelp.hlp"));
}

// Tables and Rules return the submenu's own entry, so enabling or hiding it acts on the whole
// submenu. An activity not listed gives nullptr.
QAction* MainWindow::ActivityEntry(Activity activity) const
{
    using A = Activity;
    switch (activity) {
    case A::Editor: return mnuFenetreEditeur;
    case A::OperationCalculator: return mnuFenetreCalculateur;
    case A::Viewer: return mnuItemVisualisateur;
    case A::ExerciseRunner: return mnuItemExerciceur;
    case A::Learning: return mnuItemApprendre;
    case A::ScientificCalculator: return mnuItemCalculatrice;
    case A::Tables: return mnuItemTable;
    case A::Rules: return mnuRegles;
    case A::RulesPlus: return mnuReglePlus;
    case A::ScratchPad: return mnuBrouillon;
    case A::NormalTest: return mnuItemTestNormal;
    case A::AdvancedTest: return mnuItemTestAvance;
    case A::TeacherTest: return mnuTestProf;
    case A::TestPreparation: return mnuItemExamenPrepTest;
    case A::Options: return mnuItemOptions;
    }
    return nullptr;
}

void MainWindow::WithdrawPupilEntries()
{
    mnuItemCalculatrice->setVisible(false);
    mnuItemPasse->setVisible(false);
    mnuItemOptions->setVisible(false);
    WithdrawButton(15);
    mnuItemExamenPrepTest->setVisible(false);
    // These are items 4 and 5 of button 11's drop-down, counted from 1.
    ButtonMenu(11, 4)->setVisible(false);
    ButtonMenu(11, 5)->setVisible(false);
    mnuItemExamenBar1->setVisible(false);
    mnuItemOutilsBar1->setVisible(false);
    mnuItemOutilsBar2->setVisible(false);
}

void MainWindow::RunCommand(const QString& command)
{
    // A name with no registered handler does nothing.
    const auto it = m_commands.constFind(command);
    if (it != m_commands.constEnd())
        (*it)();
}

void MainWindow::MainToolBar_ButtonClick(QAction* button)
{
    // A null action or a separator runs nothing.
    if (!button || button->isSeparator())
        return;
    RunCommand(button->data().toString());
}

void MainWindow::MainToolBar_ButtonMenuClick(int parentIndex, const QString& key)
{
    // An empty command from the lookup means the item has no command, and nothing runs.
    const QString command = DropDownCommand(parentIndex, key);
    if (!command.isEmpty())
        RunCommand(command);
}

void MainWindow::mnuViewTextLabel_Click()
{
    // The handler inverts the mark itself; see the note in entry().
    mnuViewTextLabel->setChecked(!mnuViewTextLabel->isChecked());
    const bool on = mnuViewTextLabel->isChecked();
    const int count = int(m_buttons.size()) - 1;
    // Turning the labels off saves every caption at its button index, 1 to 18, before the texts
    // are cleared.
    if (!on) {
        ToolbarCaptions.resize(count + 1);
        for (int i = 1; i <= count; ++i)
            ToolbarCaptions[i] = m_buttons[i]->text();
    }
    for (int i = 1; i <= count; ++i) {
        if (m_buttons[i]->isSeparator())
            continue;
        // Turning them back on restores the saved captions. A button with no saved caption, for
        // example when the labels were never off, gets an empty text.
        m_buttons[i]->setText(on && i < int(ToolbarCaptions.size()) ? ToolbarCaptions[i] : QString());
    }
    MainToolBar->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // The bar's size hint changes with the button style, so the bar is resized before PlacePicture
    // measures it.
    MainToolBar->adjustSize();
    PlacePicture();
}

void MainWindow::mnuViewToolbar_Click()
{
    // The mark as it stood before the click decides: checked hides the bar, unchecked shows it.
    // The mark is then set from the bar's real state.
    const bool wasChecked = mnuViewToolbar->isChecked();
    MainToolBar->setVisible(!wasChecked);
    mnuViewToolbar->setChecked(!MainToolBar->isHidden());
}

void MainWindow::mnuViewPersonalize_Click()
{
    // The dialog changes the bar itself; what it leaves is saved.
    ToolbarCustomizeDialog::Customize(*this);
    // Passed by reference to WriteRegValue.
    int type = REG_SZ;
    // The layout saved holds only the buttons left visible, in their order.
    WriteRegValue(HKEY_CURRENT_USER, kLayoutKey, kLayoutValue, ToolbarLayoutText(ToolbarLayout()), type);
}

void MainWindow::mnuViewRestore_Click()
{
    QString saved;
    // When there is no key or no value, nothing changes.
    if (!platform::RegistryKeyExists(HKEY_CURRENT_USER, kLayoutKey))
        return;
    if (!GetRegValue(HKEY_CURRENT_USER, kLayoutKey, kLayoutValue, saved, QString()))
        return;
    const QStringList commands = ParseToolbarLayout(saved);
    // An empty or unreadable layout leaves the bar as it is, rather than hiding every button as an
    // empty list passed to ApplyToolbarLayout would.
    if (!commands.isEmpty())
        ApplyToolbarLayout(commands);
}

void MainWindow::PlacePicture()
{
    // The picture sits at the toolbar's right end through the stretching
    // spacer before it. When the buttons (with their labels) leave no room
    // for it, it steps aside rather than push buttons out of the bar.
    if (!m_pictureAction)
        return;
    // Sums each visible button's hinted width plus the layout spacing. For example, buttons using
    // 700 pixels, a 256-pixel picture and a 24-pixel margin fit in a 1000-pixel bar (980 ≤ 1000)
    // but not in a 960-pixel one.
    int used = 0;
    for (QAction* a : MainToolBar->actions()) {
        if (a == m_spacerAction || a == m_pictureAction || !a->isVisible())
            continue;
        if (QWidget* w = MainToolBar->widgetForAction(a))
            used += w->sizeHint().width() + MainToolBar->layout()->spacing();
    }
    const bool fits = used + picCopyRight->width() + 24 <= MainToolBar->width();
    // The visibility is changed only when it differs, so resizes that change nothing leave the bar
    // alone.
    if (m_pictureAction->isVisible() != fits)
        m_pictureAction->setVisible(fits);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    FormBase::resizeEvent(event);
    PlacePicture();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The background is brought up to date before the paint that follows a resize.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        PaintBackground();
    if (watched == m_area->viewport() && event->type() == QEvent::Paint) {
        // White, with the picture kept at the size shown from the top-left
        // corner: only the picture's part of the area is held in memory.
        QPainter p(m_area->viewport());
        const QRect dirty = static_cast<QPaintEvent*>(event)->rect();
        p.fillRect(dirty, Qt::white);
        // Only the damaged rectangle is filled and copied from the image. The parts of that
        // rectangle outside the image stay white.
        p.drawImage(dirty.topLeft(), m_backgroundPicture, dirty);
        // Returning true stops the viewport's own painting, which would cover this drawing.
        return true;
    }
    // The bar's width decides whether the picture fits.
    if (watched == MainToolBar && event->type() == QEvent::Resize)
        PlacePicture();
    return FormBase::eventFilter(watched, event);
}

void MainWindow::PaintBackground()
{
    // Drawn once at the size shown, and again only when that size changes.
    const QSize size = m_area->viewport()->size().expandedTo(QSize(1, 1));
    if (size == m_backgroundSize)
        return;
    m_backgroundSize = size;
    m_backgroundPicture = BackgroundPicture(size);
}
