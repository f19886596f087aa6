// The learning window: numeration, written operations and manipulation, one
// tab each, with the close and advice buttons beside the tabs and a small
// options frame below them. It does not give back the main window's
// "&Apprendre" entry when it closes.
#pragma once

#include "core/settings_table.h"

#include "learning/manipulation_page.h"
#include "platform/form.h"

#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class DemonstratorPage;
class ManipulationPage;
class NumerationPage;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Timer;

// The system's window frmApprendre.
class LearningWindow : public Form<LearningWindow> {
    Q_OBJECT
public:
    LearningWindow();

    // The tabs: 0 "Numération et calcul de base", 1 "Les règles du calcul",
    // 2 "Manipuler des chiffres et des objets".
    QTabWidget* SSTabLevel = nullptr;
    // The page widget of a tab (0 to 2); controls of a tab are placed on it in
    // twips from the tab control's top left (the tabs' strip is at the bottom).
    QWidget* tabPage(int index) const;
    NumerationPage& numeration() const { return *m_numeration; }
    DemonstratorPage& demonstrator() const { return *m_demonstrator; }
    ManipulationPage& manipulation() const { return *m_manipulation; }

    Timer* Timer1 = nullptr;              // the pointing hand of tab 0, 2000 ms
    QPushButton* cmdFermer = nullptr;     // closes the window
    QPushButton* cmdConseiller = nullptr; // the demonstrator's advice
    QPushButton* cmdOptions = nullptr;    // "OPTIONS>>" / "<<OPTIONS": shows the options frame

    // The options frame.
    QGroupBox* frameOptions = nullptr;    // "Options :"
    QGroupBox* frameVoice = nullptr;      // "Son (ON/OFF)"
    std::vector<QRadioButton*> optSon;    // optSon(0) "ON", optSon(1) "OFF"
    QGroupBox* Frame10 = nullptr;
    std::vector<QRadioButton*> optGenere; // optGenere(0) "OUI", optGenere(1) "NON"
    QLabel* Label8 = nullptr;
    QLineEdit* txtLongMaxNombres = nullptr;
    QCheckBox* chkEntier = nullptr;
    QCheckBox* chkPositifs = nullptr;
    QCheckBox* chkEntierPositif = nullptr;
    QPushButton* cmdValidate = nullptr;   // "Valider les options"

    // The French word of each number, index = value 0 to 100 (filled at load).
    QStringList NumberWords;

    // The demonstrator's division state (tab 1).
    QString DivisionMode;
    std::array<bool, 5> DivisionPhaseFlags{};
    bool DivisionFinished = false;

    // How the window draws two operands: GenerateOperands(digits, kind, no
    // boxes, first, second, sign) by default; tests script the drawn texts.
    using OperandDraw =
        std::function<void(int digits, int kind, QString* first, QString* second, const QString& sign)>;
    void setOperandDraw(OperandDraw draw);
    void DrawOperands(int digits, int kind, QString* first, QString* second, const QString& sign = QString());

    // The options frame's window heights (client area, twips).
    // The designed 7695 twips plus the strip of tabs, which lies below the
    // pages here, so that the pages keep their whole designed height, plus
    // the room tab 2 gives its question box.
    static constexpr int kClosedHeight = 7695 + 375 + ManipulationPage::kQuestionRoom;
    static constexpr int kOptionsTop = 8235 + ManipulationPage::kQuestionRoom;
    static constexpr int kOptionsHeight = 1725;

    void InitNumberWords();
    void PrepareDemonstrator();  // tab 1's state at load
    void LoadDigitPictures();    // tab 2's digit pictures at load
    void SSTabLevel_Click(int previousTab);
    void cmdFermer_Click();
    void cmdOptions_Click();
    void optSon_Click(int index);
    void optGenere_Click(int index);
    void cmdValidate_Click();
    // The digits box's filter: "1" to "9" and Backspace pass, the rest is
    // dropped silently.
    static bool DigitsBoxAccepts(QChar key);

    // Called by the tab pages: the window is still open after a wait or a sound.
    bool stillOpen() const { return !isUnloaded(); }
    // The inside of the window, with or without the options frame.
    QSize sizeHint() const override;

protected:
    void Form_Load() override;
    void Form_Deactivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOptionsFrame();
    void fillOptionsFromSettings();
    // Puts what the frame's controls say into the generation settings.
    void readOptionControls();
    void setClientHeight(int tw);
    NumerationPage* m_numeration = nullptr;
    DemonstratorPage* m_demonstrator = nullptr;
    ManipulationPage* m_manipulation = nullptr;
    int m_currentTab = 0;
    int m_clientHeight = kClosedHeight;
    bool m_optionsShown = false;
    // The six options as the frame's controls gave them when it showed the
    // store: validation stores only those that differ.
    std::vector<StoredOption> m_shownOptions;
    OperandDraw m_draw;
};
