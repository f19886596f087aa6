// The rules window ("Règles"): the rule of the operation whose button is
// pressed on the operation calculator's toolbar when the window loads, its
// title, its text and a worked example drawn with labels and lines.
#pragma once

#include "platform/form.h"

#include <QList>
#include <QPlainTextEdit>
#include <vector>

class QLabel;
class QPushButton;

// The rule text box: it scrolls, selects and copies, and takes no typing.
class RuleTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RuleTextBox(QWidget* parent);
};

// The system's window Feuille13.
class RulesWindow : public Form<RulesWindow> {
    Q_OBJECT
public:
    RulesWindow();

    // The rule shown (0 addition ... 7 concatenation). It outlives the window:
    // a load with no operation pressed shows it again; "Fermer" sets it to 0.
    static inline int NumeroRegle = 0;
    // A load's worked example or rule text failed; from then on no load of
    // the run shows a title, and each load ends with the window hidden.
    static inline bool ErreurChargement = false;
    // Both back to the start of a run (tests).
    static void ResetWindowVariables();

    int RegleAffichee = 0; // the operation button (1 to 8) pressed at the load, 0 for none

    std::vector<QLabel*> lblGrpNomRegle;      // the titles, element k for rule k
    std::vector<RuleTextBox*> txtGrpRegle;    // the texts, element k for rule k
    QLabel* Label13 = nullptr;                // "Exemple:"
    QPushButton* cmdReglesPLus = nullptr;
    QPushButton* cmdFermer = nullptr;

    // The worked example of rule `index`: fills its figure and hides the
    // others; any other index changes nothing.
    void txtGrpRegle_Change(int index);
    // The hiding operations, one a figure.
    void CacherAdditionSoustraction();
    void CacherMultiplication();
    void CacherDivision();
    void CacherExponentiation();
    void CacherConcatenation();
    void Les_Trois_Divisions();

    // A control of the figures by its name (lblDigit11, Line41, lblExp(3) ...).
    QWidget* figureControl(const QString& name) const;

    // Tests make the worked example fail: the check runs at the start of
    // txtGrpRegle_Change and may raise vb::Error.
    static void setExampleCheck(std::function<void(int index)> check);

protected:
    void Form_Load() override;

private:
    void buildFigures();
    void lblGrpNomRegle_Change(int index);
    void loadFailed();
    void hide(const QStringList& names);
    void show(const QStringList& names);
    void setText(const QString& name, const QString& text);
};
