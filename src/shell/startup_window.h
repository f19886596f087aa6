// The start-up window, later the about box ("À propos de CALVORIN"): at start
// it loads the settings, asks the first-run questions, finds the decimal
// separator and, after two seconds with the marquee running, hands over to
// the user choice. It then stays loaded and hidden; the about command shows
// it again, modally, and a click or Escape only hides it.
#pragma once

#include "platform/clock.h"
#include "platform/form.h"

#include <vector>

class QLabel;
class QPushButton;

// The system's window Feuille4.
class StartupWindow : public Form<StartupWindow> {
    Q_OBJECT
public:
    StartupWindow();

    std::vector<QLabel*> Label1;   // "CALVORIN" twice: black over light grey, in relief
    QLabel* Label6 = nullptr;      // "Version 1.1"
    QLabel* Label3 = nullptr;      // the user's name
    QLabel* Label5 = nullptr;      // the user's institution
    QLabel* Label7 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label9 = nullptr;      // the marquee
    QLabel* lblStatus = nullptr;
    QLabel* lblCheckUpdate = nullptr; // "Rechercher des mises à jour"
    QPushButton* cmdOKInformation = nullptr; // never shown; hidden by the about command
    Timer* Timer1 = nullptr;

    bool StartupDone = false;
    int MarqueePos = 0;
    static const QString RightsNotice;

    // Shows the window as the about box, loading it without the start-up
    // work when the shut-down or a test had released it.
    static void ShowAbout();

    void cmdOKInformation_Click();
    void lblCheckUpdate_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FirstRunQuestions();
    void Make3D(int a, int b);
    static inline bool s_loadAsAbout = false;
};
