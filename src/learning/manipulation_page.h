// The learning window's tab "Manipuler des chiffres et des objets": five
// training activities (forming a number from digits, counting objects, adding
// and taking away balls, multiplying by copies of a frame). The pupil asks a
// question, drags digit pictures into slots and validates; the page reveals
// the correct digits, shows the operation and gives its verdict.
#pragma once

#include "learning/logic/training_rules.h"
#include "learning/training_controls.h"
#include "platform/drag_controller.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class ManipulationPage : public QWidget {
    Q_OBJECT
public:
    explicit ManipulationPage(QWidget* parent = nullptr);

    // The twips area 1 has beyond its designed height, and the areas below it
    // lie lower by: room for the question box to show the longest question
    // (activity 3's four steps) whole under its two-line instruction.
    static constexpr int kQuestionRoom = 990;

    // How the page draws its numbers: by default GenerateOperands in its
    // whole-number mode into the given boxes (the second may be null).
    using DrawOperands = std::function<void(int digits, QLineEdit* first, QLineEdit* second,
                                            const QString& operation)>;
    void setDrawOperands(DrawOperands draw) { m_draw = std::move(draw); }
    // How the object activities draw theirs: whole numbers from 0 to
    // `largest`, what their frames can show, each as likely.
    using DrawWithin = std::function<void(int largest, QLineEdit* first, QLineEdit* second,
                                          const QString& operation)>;
    void setDrawWithin(DrawWithin draw) { m_drawWithin = std::move(draw); }
    // The draws the page makes by default: from the shared random source.
    static DrawWithin drawAtRandom();

    // Gives the ten digit pictures their icons (the window's load calls it).
    void LoadDigitPictures();

    // Handlers, also pressed by code.
    void optTrainining_Click(int index);
    void cmdAskQuestion_Click();
    void cmdValidateResponse_Click();
    void LayoutDigitSlots(int count);
    void ShowTrainingResult();
    void CheckFormedNumber();
    // Both return false when the window went during their pauses.
    bool BlinkControl(QWidget* target, int count, const QString& mode);
    bool FlashFrame(QWidget* frame, int count, double pause);

    // The selected activity as the question sees it (0, 1, 2, 3, else 4).
    int selectedActivity() const;
    const training::DigitSlots& digitSlots() const { return m_slots; }
    qint16 ObjectPictureCounter = 0;
    qint16 FrameCopyCount = 0;
    platform::DragController& drag() { return *m_drag; }

    // Area 0: the activity choice.
    TrainingBox* Frame0;
    std::vector<PictureOption*> optTrainining;
    QLabel* lblActivity;
    // Area 1: instructions, question and the activities' working frames.
    TrainingBox* Frame2;
    std::vector<QLabel*> Label5;
    QPushButton* cmdAskQuestion;
    TextBox* lblQuestion;
    QLineEdit* txtNumber;
    QLineEdit* txtNum1;
    QLineEdit* txtNum2;
    TrainingBox* Frame5;
    TrainingBox* Frame6;
    TrainingBox* Frame7;
    TrainingBox* Frame8;
    // Area 2: the digits.
    TrainingBox* Frame1;
    std::vector<QLabel*> lblInfo;
    std::vector<TrainingBox*> picBasicDigit;
    TrainingBox* picQuestion;
    // Area 3: the slots, the bin and the validation.
    TrainingBox* Frame3;
    ControlArray<TrainingBox> picDigit;
    TrainingBox* Trush;
    QPushButton* cmdValidateResponse;
    // Area 4: the verdict.
    TrainingBox* Frame4;
    ControlArray<TrainingBox> picCorrectDigit;
    QLineEdit* txtResNum1;
    TrainingBox* imgResOper;
    QLineEdit* txtResNum2;
    TrainingBox* imgResEqual;
    QLineEdit* txtResNum;
    TrainingBox* picValidate;
    // Objects.
    ControlArray<TrainingBox> picObject;
    // Addition.
    std::vector<PressButton*> cmddrag;
    TrainingBox* Frame61;
    TrainingBox* Frame62;
    TrainingBox* Frame63;
    TrainingBox* picPlus;
    TrainingBox* picEqual;
    ControlArray<TrainingBox> imgBoolNum1;
    ControlArray<TrainingBox> imgBoolNum2;
    // Subtraction.
    PressButton* cmdSubstract;
    TrainingBox* Frame71;
    TrainingBox* Frame72;
    TrainingBox* Frame73;
    TrainingBox* imgMoins;
    TrainingBox* imgEqual;
    ControlArray<TrainingBox> imgSubtract1;
    ControlArray<TrainingBox> imgSubtract2;
    // Multiplication.
    ControlArray<TrainingBox> Frame81;
    TrainingBox* Frame82;
    TrainingBox* imgMultiplySign;
    TrainingBox* Image1;
    ControlArray<TrainingBox> imgMultiply;

private:
    void build();
    void buildArea1();
    void buildDigits();
    void buildAdditionFrame();
    void buildSubtractionFrame();
    void buildMultiplicationFrame();
    void connectDrags();

    // The window whose closing stops the handlers' pauses.
    const QObject* guard() const;
    bool pause(double seconds) const;
    // Runs `effect` once the press that began a drag has returned.
    void afterPress(std::function<void()> effect);
    void draw(int digits, QLineEdit* first, QLineEdit* second = nullptr, const QString& operation = QString());
    void drawWithin(int largest, QLineEdit* first, QLineEdit* second = nullptr,
                    const QString& operation = QString());

    // The activities' questions; each returns false when the window went.
    bool askFormNumber();
    bool askObjects();
    bool askAddition();
    bool askSubtraction();
    bool askMultiplication();

    // Presses and drops.
    void pressDigit(int digit, Qt::MouseButton button);
    void pressSlot(TrainingBox* slot, Qt::MouseButton button, QPoint point);
    void pressBall(TrainingBox* ball, Qt::MouseButton button, QPoint point);
    void pressFrame(TrainingBox* frame, QPoint point);
    void pressHandle(int index);
    void pressTakeAway(Qt::MouseButton button, QPoint point);
    void pressCopyFrame(Qt::MouseButton button, QPoint point);
    void dragEnters(QWidget* target);
    void dragLeaves(QWidget* target);
    void dropped(QWidget* target, const platform::DragSource& source, QPoint point);
    void dropOnSlot(TrainingBox* slot, const platform::DragSource& source);
    void dropOnBin(const platform::DragSource& source);
    void dropOnAdditionTarget(const platform::DragSource& source, QPoint point);
    void dropOnBall(TrainingBox* ball, const platform::DragSource& source);
    void dropOnSubtractionTarget(const platform::DragSource& source);
    void dropOnCopyTarget(const platform::DragSource& source);
    int slotIndex(const QWidget* control) const;
    bool secondFrameEmpty() const;
    void showSlot(int index);

    DrawOperands m_draw;
    DrawWithin m_drawWithin;
    training::DigitSlots m_slots;
    platform::DragController* m_drag;
    int m_questionActivity = -1; // the activity of the last question asked
    bool m_buildingMultiplication = false;
};
