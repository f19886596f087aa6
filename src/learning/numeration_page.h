// Tab 0 of the learning window, "Numération et calcul de base": the pupil
// picks one of six levels and walks the numbers 0 to 100 (a gold picture, its
// French word, its sound and as many stars), or hears small sums and products
// built element by element. The rules are in logic/numeration.h.
#pragma once

#include <QWidget>
#include <vector>

class LearningWindow;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// A toolbar of picture buttons laid out five to a row from its top left; a
// hidden button takes no place. Each button is a checkable QAction named
// "<toolbar>(i)" (i from 1), with its key (property "Key") and its tag
// (property "Tag"); pressing it from code is trigger().
class PictureToolbar : public QWidget {
    Q_OBJECT
public:
    PictureToolbar(const QString& name, QWidget* parent);
    // A button group: pressing one button releases the others (all may be
    // released).
    void setExclusive(bool exclusive);
    // Adds button `index` (count() + 1) with its key ("" for none), the
    // position of its picture among the number pictures, and its tag.
    QAction* addButton(const QString& key, int picture, const QString& tag);
    // Removes every button, from the last to the first.
    void clear();
    int count() const { return int(m_actions.size()); }
    // Button i, 1 to count().
    QAction* button(int i) const { return m_actions.at(size_t(i - 1)); }
    QToolButton* buttonWidget(int i) const { return m_buttons.at(size_t(i - 1)); }
    // A button's size in pixels (about 1065 x 1050 twips).
    static QSize buttonSize() { return QSize(71, 70); }
signals:
    void buttonClicked(int index);
private:
    void relayout();
    std::vector<QAction*> m_actions;
    std::vector<QToolButton*> m_buttons;
    QActionGroup* m_group = nullptr;
};

class NumerationPage : public QWidget {
    Q_OBJECT
public:
    explicit NumerationPage(LearningWindow& window);

    std::vector<QLabel*> Label3;                // the headings of the level choice and the steps
    std::vector<QToolButton*> opLevel;          // opLevel(0) .. opLevel(5), the six levels
    QFrame* shpRec = nullptr;                   // frames the level choice
    std::vector<QPushButton*> cmdNextPrev;      // cmdNextPrev(0) Next, cmdNextPrev(1) Previous
    QLabel* imgHand = nullptr;                  // the pointing hand
    QLabel* lblNextMessage = nullptr;
    QLabel* lblDetails = nullptr;               // the word or element being said
    QLabel* lblStars = nullptr;                 // "Examinez le nombre des étoiles :"
    std::vector<QLabel*> imgElement;            // the ten small stars
    QLabel* lblLevelDescription = nullptr;      // the title of the chosen level
    QLabel* lblSteps = nullptr;                 // places the level areas at load
    QWidget* picLevel12 = nullptr;              // viewport of the number toolbar
    PictureToolbar* ToolbarLevel12 = nullptr;   // the numbers 0 to 100
    QScrollBar* VScrollToolBar = nullptr;       // scrolls the number toolbar, 0 to 12
    QWidget* picLevel345 = nullptr;             // viewport of the operation toolbar
    PictureToolbar* ToolbarLevel345 = nullptr;  // the five elements of an operation
    QFrame* frmStars = nullptr;                 // the stars of the numbers 10 to 100
    std::vector<QLabel*> imgStar;               // imgStar(0) and the copies made

    qint16 CurrentStep = 0; // the number reached at levels 0 and 1

    // The chosen level, 0 to 5, or -1 before any choice.
    int chosenLevel() const;

    void PlaceLevelAreas();          // at load: the two areas beside lblSteps
    void InitToolbarKeys();          // button i's key is the word of i - 1
    void opLevel_Click();
    void ToolbarLevel12_ButtonClick(int index);
    void VScrollToolBar_Change();
    void Timer1_Timer();
    // Shows n stars: small ones for 1 to 9, a frame of rows of five for 10 to
    // 100, none above (the frame keeps its visibility).
    void UpdateImages(int n);
    void cmdNextPrev_Click(int k);
    void PlayOperationSequence(const QStringList& tags);
    void ToolbarLevel345_ButtonClick(int index);
    // The position (1 to 106) of the number picture whose index is n, 0 when
    // none has it. A button shows picture FindImageIndex(n) + 1, so the number
    // n (0 to 100) shows picture n + 1.
    static int FindImageIndex(int n);

private:
    void walk(int level, bool next);
    void drawOperation(int level);
    void releaseAll(PictureToolbar* toolbar);
    void hideNumberButtons();
    LearningWindow& m_window;
};
