// The tab "Les règles du calcul" of the learning window: the pupil chooses an
// operation, keeps or types the two operands, presses "Commencer", then
// "Prochaine étape" again and again while the written figure grows. The page
// owns the entry column and every label of the figure; the demonstration
// itself (checks, steps, texts, places) is the engine's, and the page only
// draws the snapshots it returns.
#pragma once

#include "learning/logic/demonstrator_advice.h"
#include "learning/logic/demonstrator_engine.h"
#include "learning/logic/demonstrator_proposal.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class LineWidget;

// The picture of one of the demonstrator's buttons: its label drawn on a grey
// bar, brown, or dark blue for the selected option.
QPixmap DemonstratorButtonPicture(const QString& label, const QSize& size, bool selected);

class DemonstratorPage : public QWidget {
    Q_OBJECT
public:
    // Where proposed operands come from: GenerateOperands unless a test
    // installs its own (given the digit count, kind, the two boxes and sign).
    using Proposer = std::function<void(int maxDigits, int kind, QLineEdit* first, QLineEdit* second,
                                        const QString& sign)>;
    static void setProposer(Proposer proposer);

    explicit DemonstratorPage(QWidget* parent = nullptr);
    ~DemonstratorPage() override;

    // What the learning window's load prepares on this tab: no operation
    // chosen, empty boxes without limits, "Prochaine étape" and "Conseiller"
    // disabled, the carry labels and the tall label hidden.
    void PrepareDemonstrator();
    // The window's "Conseiller" button, outside the tabs: the posing enables
    // it and its clicks show the next advice here.
    void attachAdviceButton(QPushButton* button);

    void OptGrpOperations_Click(int index);
    void cmdDemontrer_Click();
    void cmdEtape_Click();
    void cmdConseiller_Click();
    void EnableOperationChoice();

    // The operation whose option is selected, None without one.
    calvorin::demonstrator::Operation selectedOperation() const;
    // The typing limit of each box (0: none); a proposal may be longer.
    int typingLimit(const QLineEdit* box) const;
    // The demonstration on show, null before the first posing and after a
    // refused one.
    const calvorin::demonstrator::Demonstration* demonstration() const { return m_demonstration.get(); }

    // Entry column.
    QLabel* Label3[5] = {};
    QLabel* Etiquette1 = nullptr;
    QLabel* Etiquette2 = nullptr;
    QLabel* Etiquette3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* PremierNombre = nullptr;
    QLineEdit* DeuxiemeNombre = nullptr;
    QVector<QPushButton*> OptGrpOperations;
    QPushButton* cmdDemontrer = nullptr;
    QPushButton* cmdEtape = nullptr;
    QLabel* lblCurOperation = nullptr;

    // The figure; element 0 of a row is its units column.
    QVector<QLabel*> lblGrpDigit1;
    QVector<QLabel*> lblGrpDigit2;
    QVector<QLabel*> lblGrpResultat;
    QVector<QLabel*> lblGrpResultat1;
    QVector<QLabel*> lblGrpResultat2;
    QVector<QLabel*> lblGrpResultat3;
    QVector<QLabel*> lblGrpResultatMultip;
    QVector<QLabel*> lblGrpDiviseur;
    QVector<QLabel*> lblGrpResultatDivision; // runs from left to right
    QVector<QVector<QLabel*>> lblGrpReste;     // lblGrpReste0 … lblGrpReste7
    QVector<QVector<QLabel*>> lblGrpDividende; // lblGrpDividende0 … lblGrpDividende7
    QVector<LineWidget*> LigneDivision;
    QVector<QVector<QLabel*>> lblExp; // lblExp0 … lblExp5
    QLabel* lblResultatExp = nullptr;
    QLabel* lblExpRaised = nullptr; // the label named lblExp
    QVector<QLabel*> lblConcatenation;
    QLabel* lblSigneConcat = nullptr;
    QLabel* lblSigneOperation = nullptr;
    QLabel* lblSigneEgal = nullptr;
    QLabel* lblSigneEgalMultip = nullptr;
    QLabel* Etiquette4 = nullptr;
    QLabel* Etiquette5 = nullptr;
    LineWidget* Ligne1 = nullptr;
    LineWidget* Ligne2 = nullptr;
    LineWidget* Ligne3 = nullptr;
    LineWidget* Ligne4 = nullptr;
    QLabel* lblRetenu = nullptr;
    QLabel* lblRetenuSoustraction = nullptr;
    QTextEdit* txtGrpExplication = nullptr; // the single element 0
    QTextEdit* lblRemarque = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEntryColumn();
    void buildFigure();
    void draw(const calvorin::demonstrator::Snapshot& snapshot);
    void drawRow(const QVector<QLabel*>& labels, const QVector<calvorin::demonstrator::Cell>& cells, bool shown);
    void drawPlacedRows(const QVector<QVector<QLabel*>>& rows,
                        const QVector<QVector<calvorin::demonstrator::PlacedCell>>& cells);
    void hideFigure();
    void clearFigure(const calvorin::demonstrator::LaidOperands& laid);
    void placeRaisedExponent();
    QRect markerPlace(const calvorin::demonstrator::Mark& marker) const;
    void endOfDemonstration(const calvorin::demonstrator::Snapshot& snapshot);
    // Proposes operands for the operation in the boxes left empty or holding
    // what the operation cannot take; a text that fits stays as it is.
    void proposeOperands(calvorin::demonstrator::Operation operation, int kind, const QString& sign);
    void showOperandRemark(const QString& text);
    void removeOperandWordsUnderConclusion();
    bool filterKey(QLineEdit* box, class QKeyEvent* key);
    void refuseTypedKey(QLineEdit* box, calvorin::demonstrator::OperandFault fault, QChar key);
    // The operation whose limits a key typed now must keep to: the chosen
    // one; once a demonstration has ended, None (what any number takes), or
    // nothing at all for a string after a concatenation.
    std::optional<calvorin::demonstrator::Operation> weighingOperation() const;
    void pasteText(QLineEdit* box, const QString& text);

    QButtonGroup* m_options = nullptr;
    QPointer<QPushButton> m_adviceButton;
    int m_limitFirst = 0;
    int m_limitSecond = 0;
    calvorin::demonstrator::AdviceCycle m_advice;
    std::unique_ptr<calvorin::demonstrator::Demonstration> m_demonstration;
    calvorin::demonstrator::CarriedPlaces m_places;
    std::unique_ptr<QLineEdit> m_drawFirst;  // where the generator writes a draw
    std::unique_ptr<QLineEdit> m_drawSecond;
    bool m_remarkOnOperands = false; // the remark box tells why a typed operand gave way
    // Where words on the operands begin under a conclusion kept in the remark
    // box (-1: none), so that new words replace them rather than pile up.
    int m_wordsUnderConclusion = -1;
    // From the end of a demonstration to the next choice of an operation, the
    // boxes take the numbers of any operation: the typing limits are lifted.
    bool m_limitsLifted = false;
    // Each box's text before its last change, and now.
    QString m_textNow[2];
};
