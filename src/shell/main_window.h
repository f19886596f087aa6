// The main window ("CALVORIN"): a frame that fills the screen and holds the
// activity windows, with the menus and the 18-button toolbar that open them,
// the tool switches and locks, the help commands and the program's shut-down.
#pragma once

#include "core/activity.h"
#include "platform/form.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;

// The system's window Feuille7.
class MainWindow : public Form<MainWindow> {
    Q_OBJECT
public:
    MainWindow();
    QMdiArea* mdiArea() const { return m_area; }
    // The background's picture as drawn for the size shown (white around it).
    const QImage& BackgroundShown() const { return m_backgroundPicture; }

    // "A&ctivité"
    QMenu* mnuFenetre = nullptr;
    QAction* mnuFenetreEditeur = nullptr;
    QAction* mnuFenetreCalculateur = nullptr;
    QAction* mnuItemVisualisateur = nullptr;
    QAction* mnuItemExerciceur = nullptr;
    QAction* mnuItemApprendre = nullptr;
    QAction* mnuItemCalculatrice = nullptr;
    QAction* barre0 = nullptr;
    QAction* mnuFenetreQuitter = nullptr;
    // "&Affichage"
    QMenu* mnuView = nullptr;
    QAction* mnuViewToolbar = nullptr;
    QAction* mnuViewTextLabel = nullptr;
    QAction* mnuViewBar1 = nullptr;
    QAction* mnuViewPersonalize = nullptr;
    QAction* mnuViewRestore = nullptr;
    // "&Tables" (mnuItemTable is the menu's own entry in the bar)
    QAction* mnuItemTable = nullptr;
    QAction* mnuItemAddition = nullptr;
    QAction* mnuItemSoustraction = nullptr;
    QAction* mnuItemMultiplication = nullptr;
    QAction* mnuItemDivision = nullptr;
    QAction* mnuItemDivisionPar2 = nullptr;
    QAction* mnuItemDivisionPar3 = nullptr;
    QAction* mnuItemDivisionPar5 = nullptr;
    QAction* mnuItemDivisionPar7 = nullptr;
    QAction* mnuItemDivisionPar10 = nullptr;
    QAction* mnuItemDivisionPar11 = nullptr;
    // "&Examen"
    QAction* mnuItemExamen = nullptr;
    QAction* mnuItemTestNormal = nullptr;
    QAction* mnuItemTestAvance = nullptr;
    QAction* mnuTestProf = nullptr;
    QAction* mnuItemExamenBar1 = nullptr;
    QAction* mnuItemExamenPrepTest = nullptr;
    // "&Outils"
    QAction* mnuItemOutils = nullptr;
    QAction* mnuRegles = nullptr;
    std::vector<QAction*> mnuRegle;          // 0 to 7
    QAction* mnuReglePlus = nullptr;
    QAction* mnuBrouillon = nullptr;
    QAction* mnuItemOutilsBar1 = nullptr;
    QAction* mnuItemPasse = nullptr;
    std::vector<QAction*> mnuItemMotDePasse; // 0 "&Créer", 1 "&Modifier"
    QAction* mnuItemOutilsBar2 = nullptr;
    QAction* mnuItemOptions = nullptr;
    // "&Fenêtres"
    QMenu* mnuWindows = nullptr;
    // "A&ide"
    QAction* mnuAide = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* mnuHelpOnNavigator = nullptr;
    QAction* mnuDemo = nullptr;
    QAction* mnuItemLisezMoi = nullptr;
    QAction* barre11 = nullptr;
    QAction* mnuItemCopyRight = nullptr;

    QMenuBar* MenuBar = nullptr;
    QToolBar* MainToolBar = nullptr;
    QLabel* picCopyRight = nullptr;

    // Toolbar button n (1 to 18, as designed; it keeps its command when moved).
    QAction* Button(int n) const { return m_buttons.at(n); }
    // Item i (1-based) of the drop-down menu of button 10, 11 or 13.
    QAction* ButtonMenu(int button, int item) const;
    // Takes a button away for good: hidden, and never shown again by the
    // customisation or a restored layout (the pupil's "Options").
    void WithdrawButton(int n);
    // The commands of the buttons shown, in their order.
    QStringList ToolbarLayout() const;
    // Puts the buttons shown in this order (withdrawn ones stay hidden).
    void ApplyToolbarLayout(const QStringList& commands);

    std::vector<QString> ToolbarCaptions; // captions put aside while labels are off (1-based)
    QString NavigatorHelpPath;

    // The menu entry (or menu) that opens an activity; nullptr for none.
    QAction* ActivityEntry(Activity activity) const;
    // Hides the entries and drop-down items a pupil never sees and withdraws
    // the "Options" button.
    void WithdrawPupilEntries();

    // Runs a menu entry's handler by its command name ("mnuRegle(3)" for an array).
    void RunCommand(const QString& command);

    // Toolbar.
    void MainToolBar_ButtonClick(QAction* button);
    void MainToolBar_ButtonMenuClick(int parentIndex, const QString& key);
    void mnuViewToolbar_Click();
    void mnuViewTextLabel_Click();
    void mnuViewPersonalize_Click();
    void mnuViewRestore_Click();
    void PlacePicture();
    // Help.
    void mnuAide_Click();
    void mnuHelpIndex_Click();
    void mnuHelpOnNavigator_Click();
    // Activity windows and test locks.
    void mnuFenetreEditeur_Click();
    void mnuFenetreCalculateur_Click();
    void mnuItemVisualisateur_Click();
    void mnuItemExerciceur_Click();
    void mnuItemApprendre_Click();
    void mnuItemCalculatrice_Click();
    void mnuItemAddition_Click();
    void mnuItemSoustraction_Click();
    void mnuItemMultiplication_Click();
    void mnuItemDivisionPar2_Click();
    void mnuItemDivisionPar3_Click();
    void mnuItemDivisionPar5_Click();
    void mnuItemDivisionPar7_Click();
    void mnuItemDivisionPar10_Click();
    void mnuItemDivisionPar11_Click();
    void mnuItemTestNormal_Click();
    void mnuItemTestAvance_Click();
    void mnuTestProf_Click();
    void mnuItemExamenPrepTest_Click();
    void mnuRegle_Click(int index);
    void mnuReglePlus_Click();
    void mnuBrouillon_Click();
    void mnuItemMotDePasse_Click(int index);
    void mnuItemOptions_Click();
    void mnuDemo_Click();
    void mnuItemLisezMoi_Click();
    void mnuItemCopyRight_Click();
    // Shut-down.
    void mnuFenetreQuitter_Click();

    // The read-me text: the built-in text up to its first NUL character.
    static QString ReadMeText();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void FillWindowList();
    void PaintBackground();
    void ShowHelpBook(const QString& page);
    void TablesCommand(int table, const QString& typeDeTable = QString()); // table: a Feuille11::Table
    QAction* entry(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler);

    QMdiArea* m_area = nullptr;
    std::vector<QAction*> m_buttons;                 // index 0 unused
    QHash<int, std::vector<QAction*>> m_buttonMenus; // items of the drop-downs
    QAction* m_spacerAction = nullptr;
    QAction* m_pictureAction = nullptr;
    QHash<QString, std::function<void()>> m_commands;
    bool m_endAfterUnload = false;
    bool m_quitRequested = false;
    QSize m_backgroundSize;      // of the area when the background was drawn last
    QImage m_backgroundPicture;  // the picture's part of that area
};
