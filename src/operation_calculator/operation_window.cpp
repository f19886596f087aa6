#include "operation_calculator/operation_window.h"

#include "editor/document.h"
#include "operation_calculator/logic/operation_check.h"
#include "operation_calculator/expression_pane.h"
#include "operation_calculator/operation_log.h"
#include "operation_calculator/logic/session_texts.h"
#include "operation_calculator/viewer_side.h"
#include "operation_calculator/viewer_window.h"
#include "operation_calculator/work_session_dialog.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "platform/media.h"
#include "platform/paths.h"
#include "platform/presses.h"
#include "platform/twips.h"
#include "core/number_reading.h"
#include "core/vb.h"
#include "platform/activities.h"
#include "platform/operand_generation.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <new>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("Calculateur");

struct OperationRow {
    const char* caption1;
    const char* caption2;
    const char* sign;      // as the label shows it: our labels take "&" as it is, no access-key marker
    qint16 mode;           // kind of operands proposed
    const char* check;     // the operation GenerateOperands protects the operands for
    const char* tip;
    const char* picture;
};

// Index 1 to 8 in the toolbar's order. Every proposal is one "Calculer"
// computes: modulo proposes its operands with "/" too, so that a proposed
// divisor is never 0; the power with "^", so that it stays within what the
// calculator writes whole; the concatenation with "&", so that no string is
// empty.
const OperationRow kOperations[9] = {
    {"", "", "", 1, "", "", ""},
    {"Premier nombre :", "Deuxième nombre :", "+", 1, "", "Addition", "op_addition"},
    {"Premier nombre :", "Deuxième nombre :", "-", 1, "-", "Soustraction", "op_subtraction"},
    {"Premier nombre :", "Deuxième nombre :", "x", 1, "", "Multiplication", "op_multiplication"},
    {"Dividende :", "Diviseur :", "÷", 1, "/", "Division", "op_division"},
    {"Dividende :", "Diviseur :", "\\", 2, "/", "Division entière", "op_integer_division"},
    {"Dividende :", "Diviseur :", "MOD", 2, "/", "Modulo (reste de la division)", "op_modulo"},
    {"Base :", "Exposant :", "^", 2, "^", "Exponentiation", "op_power"},
    {"Première chaîne :", "Deuxième chaîne :", "&", 3, "&", "Concaténation", "op_concatenation"},
};

QString text(const char* s) { return QString::fromUtf8(s); }

} // namespace

OperationWindow::OperationWindow() : Form<OperationWindow>(QStringLiteral("Feuille1"), Kind::MdiChild)
{
    setDesignedLayout();
    buildLayout();
    setCaption(kTitle);

    Timer1 = new Timer(this, 600);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTick([this] { Timer1_Timer(); });
    Timer2 = new Timer(this, 500);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->onTick([this] { Timer2_Timer(); });
    Timer2->setEnabled(true); // the frame flashes once when the window opens
}

void OperationWindow::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 2, 6, 2);
    outer->setSpacing(3);

    auto label = [this](QLabel*& l, const char* name, const QString& caption) {
        l = new QLabel(caption, this);
        l->setObjectName(text(name));
        return l;
    };
    auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(text(name));
        b->setAutoDefault(false);
        return b;
    };
    auto box = [this](QLineEdit*& e, const char* name) {
        e = new QLineEdit(this);
        e->setObjectName(text(name));
        e->installEventFilter(this);
        return e;
    };

    // The operation toolbar: one button pressed at a time.
    OpToolBar = new QToolBar(this);
    OpToolBar->setObjectName(QStringLiteral("OpToolBar"));
    OpToolBar->setIconSize(QSize(22, 22));
    auto* group = new QActionGroup(OpToolBar);
    group->setExclusive(true);
    OpButtons.push_back(nullptr);
    for (int i = 1; i <= 8; ++i) {
        QAction* a = OpToolBar->addAction(QIcon(QStringLiteral(":/pictures/%1.png").arg(text(kOperations[i].picture))),
                                          text(kOperations[i].tip));
        a->setObjectName(QStringLiteral("OpToolBar(%1)").arg(i));
        a->setToolTip(text(kOperations[i].tip));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { OpToolBar_ButtonClick(i); });
        OpButtons.push_back(a);
    }

    // The operation frame repeats the operation in large type.
    frameOp = new QFrame(this);
    frameOp->setObjectName(QStringLiteral("frameOp"));
    frameOp->setFrameShape(QFrame::StyledPanel);
    frameOp->setAutoFillBackground(true);
    auto* frameLayout = new QHBoxLayout(frameOp);
    frameLayout->setContentsMargins(8, 2, 8, 2);
    QFont big = font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(frameOp);
        l->setObjectName(QStringLiteral("lblOperand(%1)").arg(i));
        l->setFont(big);
        l->setTextFormat(Qt::PlainText);
        lblOperand.push_back(l);
    }
    lblOperator = new QLabel(frameOp);
    lblOperator->setObjectName(QStringLiteral("lblOperator"));
    lblOperator->setFont(big);
    lblOperator->setStyleSheet(QStringLiteral("color: #b00000"));
    frameLayout->addWidget(lblOperand[0], 1, Qt::AlignRight);
    frameLayout->addWidget(lblOperator, 0, Qt::AlignCenter);
    frameLayout->addWidget(lblOperand[1], 1, Qt::AlignLeft);

    auto* top = new QHBoxLayout;
    top->addWidget(OpToolBar);
    top->addWidget(frameOp, 1);
    outer->addLayout(top);

    // Operands, answer, result and score on the left; the commands on the right.
    auto* middle = new QHBoxLayout;
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(3);
    fields->addWidget(label(Etiquette2, "Etiquette2", text(kOperations[1].caption1)), 0, 0);
    fields->addWidget(box(Texte1, "Texte1"), 0, 1, 1, 2);
    fields->addWidget(label(Etiquette3, "Etiquette3", text(kOperations[1].caption2)), 1, 0);
    fields->addWidget(box(Texte2, "Texte2"), 1, 1, 1, 2);
    fields->addWidget(label(Etiquette4, "Etiquette4", QStringLiteral("Votre réponse :")), 2, 0);
    fields->addWidget(box(Texte3, "Texte3"), 2, 1, 1, 2);
    // A number pasted or dropped into an operand or the answer goes in as its
    // keys would type it; with the concatenation the boxes take any text.
    for (QLineEdit* e : {Texte1, Texte2, Texte3})
        platform::ReadInsertionsAsTyped(e, BeepTwice,
                                        [this] { return SelectedOperation() != Concatenation; });
    // The pupil who comes to the answer finds it selected, ready to be typed over
    // (Texte3_GotFocus).
    SelectAllOnArrival(Texte3);
    QFont bold = font();
    bold.setBold(true);
    Etiquette4->setFont(bold);
    fields->addWidget(label(Etiquette8, "Etiquette8", QStringLiteral("Résultat :")), 3, 0);
    fields->addWidget(label(Etiquette9, "Etiquette9", QString()), 3, 1);
    Etiquette9->setTextFormat(Qt::PlainText);
    Etiquette9->setFrameShape(QFrame::Panel);
    Etiquette9->setFrameShadow(QFrame::Sunken);
    Etiquette9->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* score = new QHBoxLayout;
    score->addWidget(label(Etiquette15, "Etiquette15", QStringLiteral("Score :")));
    score->addWidget(label(Etiquette16, "Etiquette16", QString()));
    Etiquette16->setFont(bold);
    Etiquette16->setMinimumWidth(40);
    fields->addLayout(score, 3, 2);
    fields->setColumnStretch(1, 1);
    // The captions column is as wide as its widest caption of any operation,
    // so that the boxes stay where they are when the operation changes.
    int captions = 0;
    for (const OperationRow& row : kOperations)
        for (const char* caption : {row.caption1, row.caption2})
            captions = std::max(captions, Etiquette2->fontMetrics().horizontalAdvance(text(caption)));
    for (QLabel* l : {Etiquette4, Etiquette8})
        captions = std::max(captions, l->fontMetrics().horizontalAdvance(l->text()));
    fields->setColumnMinimumWidth(0, captions + 2);
    middle->addLayout(fields, 3);

    auto* commands = new QGridLayout;
    commands->setSpacing(3);
    QPushButton* order[] = {
        button(Commande1, "Commande1", QStringLiteral("Calculer")),
        button(Commande4, "Commande4", QStringLiteral("Visualiser")),
        button(Commande2, "Commande2", QStringLiteral("Éditer")),
        button(cmdApprendre, "cmdApprendre", QStringLiteral("Apprendre")),
        button(cmdExercice, "cmdExercice", QStringLiteral("s'Exercer")),
        button(cmdTest, "cmdTest", QStringLiteral("Test")),
        button(cmdTables, "cmdTables", QStringLiteral("Tables")),
        button(cmdRegles, "cmdRegles", QStringLiteral("Règles")),
        button(cmdBrouillon, "cmdBrouillon", QStringLiteral("Brouillon")),
        button(Commande5, "Commande5", QStringLiteral("Calculatrice")),
        button(AniPushButton1, "AniPushButton1", QStringLiteral("Plus!")),
        button(Commande3, "Commande3", QStringLiteral("Fermer")),
    };
    for (int i = 0; i < 12; ++i)
        commands->addWidget(order[i], i / 4, i % 4);
    // "Plus!" becomes "Calculateur" while the pane is open: the window keeps its width.
    AniPushButton1->setText(QStringLiteral("Calculateur"));
    AniPushButton1->setMinimumWidth(AniPushButton1->sizeHint().width());
    AniPushButton1->setText(QStringLiteral("Plus!"));
    Commande1->setFont(bold);
    button(cmdSession, "cmdSession", QStringLiteral("Commencer une session"));
    commands->addWidget(cmdSession, 3, 0, 1, 4);
    middle->addLayout(commands, 2);
    outer->addLayout(middle);

    auto* checks = new QHBoxLayout;
    chkDisplayView = new QCheckBox(QStringLiteral("Afficher automatiquement le Visualisateur lors des calculs"), this);
    chkDisplayView->setObjectName(QStringLiteral("chkDisplayView"));
    chkDisplayEditor = new QCheckBox(QStringLiteral("Afficher automatiquement l'Éditeur lors des calculs"), this);
    chkDisplayEditor->setObjectName(QStringLiteral("chkDisplayEditor"));
    checks->addWidget(chkDisplayView);
    checks->addWidget(chkDisplayEditor);
    checks->addStretch(1);
    outer->addLayout(checks);

    // The expression pane below the operation area, hidden until "Plus!".
    m_pane = new ExpressionPane(this);
    outer->addWidget(m_pane, 1);
    connect(m_pane, &ExpressionPane::opened, this, [this](bool open) {
        AniPushButton1->setText(open ? QStringLiteral("Calculateur") : QStringLiteral("Plus!"));
    });
    connect(m_pane, &ExpressionPane::evaluationRunning, this,
            [this](bool running) { AniPushButton1->setEnabled(!running); });

    connect(Texte1, &QLineEdit::textChanged, this, [this] { Texte1_Change(); });
    connect(Texte2, &QLineEdit::textChanged, this, [this] { Texte2_Change(); });
    // Only the pupil's own edits (keys, paste, cut, delete, undo, a drop)
    // give the answer a new turn; the operands the program proposes do not.
    for (QLineEdit* e : {Texte1, Texte2, Texte3})
        connect(e, &QLineEdit::textEdited, this, [this] { answerGetsATurn(); });
    connect(Commande1, &QPushButton::clicked, this, [this] { Commande1_Click(); });
    connect(Commande2, &QPushButton::clicked, this, [this] { Commande2_Click(); });
    connect(Commande3, &QPushButton::clicked, this, [this] { Commande3_Click(); });
    connect(Commande4, &QPushButton::clicked, this, [this] { Commande4_Click(); });
    connect(Commande5, &QPushButton::clicked, this, [this] { Commande5_Click(); });
    connect(cmdApprendre, &QPushButton::clicked, this, [this] { cmdApprendre_Click(); });
    connect(cmdBrouillon, &QPushButton::clicked, this, [this] { cmdBrouillon_Click(); });
    connect(cmdExercice, &QPushButton::clicked, this, [this] { cmdExercice_Click(); });
    connect(cmdSession, &QPushButton::clicked, this, [this] { cmdSession_Click(); });
    connect(cmdTables, &QPushButton::clicked, this, [this] { cmdTables_Click(); });
    connect(cmdRegles, &QPushButton::clicked, this, [this] { cmdRegles_Click(); });
    connect(cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    connect(AniPushButton1, &QPushButton::clicked, this, [this] { AniPushButton1_Click(); });

    setTabOrder(Texte1, Texte2);
    setTabOrder(Texte2, Texte3);
    setTabOrder(Texte3, Commande1);
}

int OperationWindow::SelectedOperation() const
{
    for (int i = 1; i <= 8; ++i)
        if (OpButtons[i]->isChecked())
            return i;
    return 0;
}

void OperationWindow::PressOperationButton(int i)
{
    if (i < 1 || i >= int(OpButtons.size()))
        return;
    if (i != SelectedOperation())
        answerGetsATurn(); // another calculation to mark
    for (int j = 1; j < int(OpButtons.size()); ++j)
        if (OpButtons[j])
            OpButtons[j]->setChecked(j == i);
}

void OperationWindow::SetTool(CalculatorTool tool, bool enabled)
{
    using C = CalculatorTool;
    QPushButton* button = nullptr;
    switch (tool) {
    case C::Calculatrice: button = Commande5; break;
    case C::Apprendre: button = cmdApprendre; break;
    case C::Calculer: button = Commande1; break;
    case C::Test: button = cmdTest; break;
    case C::Editer:
        button = Commande2;
        // The editor's switch also rules the box that shows it after each
        // calculation.
        chkDisplayEditor->setEnabled(enabled);
        break;
    case C::Tables: button = cmdTables; break;
    case C::Exercer: button = cmdExercice; break;
    case C::Regles: button = cmdRegles; break;
    case C::Visualiser:
        button = Commande4;
        chkDisplayView->setEnabled(enabled);
        break;
    }
    if (button)
        button->setEnabled(enabled);
}

void OperationWindow::Form_Load()
{
    BusyCursor busy;
    // Top left of the main window, as wide as the controls need, and as high
    // as the operation area with the expression pane closed.
    Move(0, 0, toTwips(frame()->sizeHint().width()), 3760);
    // The load leaves FichierOuvert alone: a file the user opened in the
    // editor stays his, and the next calculation closes it with its question.
    if (SharedState::SeparateurDecimal.isEmpty())
        GetDecimalSeparator();
    SetTool(CalculatorTool::Visualiser, SharedState::User_Visual);
    Commande5->setEnabled(SharedState::Use_Calculator);
    cmdApprendre->setEnabled(SharedState::User_Learn);
    SetTool(CalculatorTool::Editer, SharedState::User_Editor);
    cmdExercice->setEnabled(SharedState::User_Exercises);
    cmdTables->setEnabled(SharedState::User_Tables);
    cmdRegles->setEnabled(SharedState::User_Rules);
    if (SharedState::TypeUtilisateur == QLatin1String("ELEVE"))
        Commande5->hide();
    OpButtons[1]->setChecked(true);
    OpToolBar_ButtonClick(1);
    // The sound device is opened once the window is up, not on the first
    // "Calculer": the first verdict sound then costs no more than the others.
    QTimer::singleShot(300, this, [this] {
        if (SharedState::Son == QLatin1String("ON"))
            platform::mediaHost().prepare(VerdictSoundPath(1, Sound1Number));
    });
}

void OperationWindow::OpToolBar_ButtonClick(int index)
{
    if (index < 1 || index > 8)
        return;
    // Another operation on the pupil's own operands is a new calculation; the
    // same one chosen again changes nothing. With proposals, see below.
    if (index != OperationCalculee && !SharedState::GenereNombres)
        answerGetsATurn();
    const OperationRow& row = kOperations[index];
    Etiquette2->setText(text(row.caption1));
    Etiquette3->setText(text(row.caption2));
    lblOperator->setText(text(row.sign));
    OpToolBar->update();
    if (!SharedState::GenereNombres)
        return;
    ModeGeneration = row.mode;
    GenerateOperands(SharedState::LongMaxNombres, ModeGeneration, Texte1, Texte2, nullptr, nullptr, text(row.check));
    // An answer already in the box was given for the operands before these:
    // it is marked only once the pupil types (or pastes) one for these.
    if (Texte3->text().isEmpty())
        answerGetsATurn();
    else
        m_operandsAfterAnswer = true;
    FocusAnswer();
    Timer2->setEnabled(true);
}

void OperationWindow::FocusAnswer()
{
    if (!isVisible()) {
        m_focusAnswerWhenShown = true;
        return;
    }
    SelectAllText(Texte3);
}

void OperationWindow::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (!m_focusAnswerWhenShown)
        return;
    m_focusAnswerWhenShown = false;
    // After the window system has given the focus to the window's first box;
    // a window brought to the front meanwhile (the editor opened at once)
    // keeps the front and its focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible())
                return;
            if (subWindow() && subWindow()->mdiArea() && subWindow()->mdiArea()->activeSubWindow() != subWindow())
                return;
            SelectAllText(Texte3);
        },
        Qt::QueuedConnection);
}

void OperationWindow::Texte1_Change()
{
    lblOperand[0]->setText(Texte1->text());
}

void OperationWindow::Texte2_Change()
{
    lblOperand[1]->setText(Texte2->text());
}

QChar OperationWindow::filterKey(QChar key, bool answer, const QString& current)
{
    if (SelectedOperation() == Concatenation)
        return key;
    const bool allowed = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8)
        || key == QLatin1Char(',') || key == QLatin1Char('-') || key == QLatin1Char('.');
    if (!allowed) {
        BeepTwice();
        return QChar();
    }
    if (answer && (key == QLatin1Char(',') || key == QLatin1Char('.'))) {
        // One separator in an answer, the locale's, even over a selection
        // that holds the first one.
        const QString sep = SharedState::SeparateurDecimal.isEmpty() ? GetDecimalSeparator()
                                                                    : SharedState::SeparateurDecimal;
        if (current.contains(sep)) {
            BeepTwice();
            return QChar();
        }
        return sep.at(0);
    }
    // A point in an operand types the decimal comma, which the check reads.
    return DecimalKeyTyped(key);
}

bool OperationWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool operandBox = watched == Texte1 || watched == Texte2;
    const bool answerBox = watched == Texte3;
    if ((operandBox || answerBox) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (operandBox) {
                focusNextChild();
            } else {
                const QPointer<OperationWindow> self(this);
                if (Commande1->isEnabled())
                    Commande1_Click();
                if (!self || isUnloaded())
                    return true;
                TextSetFocus(1, Texte3, Texte3->text(), int(Texte3->text().size()));
            }
            return true;
        }
        const QString typed = key->text();
        if (typed.size() != 1 || (typed.at(0).unicode() < 32 && typed.at(0).unicode() != 8)
            || key->key() == Qt::Key_Backspace)
            return FormBase::eventFilter(watched, event); // editing keys are not characters
        auto* edit = static_cast<QLineEdit*>(watched);
        const QChar c = filterKey(typed.at(0), answerBox, edit->text());
        if (c.isNull())
            return true;
        if (c != typed.at(0)) {
            edit->insert(QString(c));
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void OperationWindow::TextSetFocus(int start, QWidget* box, const QString& token, int length)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    QString content;
    if (edit) {
        content = edit->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        content = plain->toPlainText();
    } else {
        return;
    }
    const int L = int(content.size());
    int s = std::min(start, L);
    if (s < 1)
        return;
    const int p = vb::InStr(s, content, token);
    const int selStart = std::max(0, std::min(p - 1, L));
    if (edit) {
        edit->setSelection(selStart, length);
    } else {
        auto* plain = static_cast<QPlainTextEdit*>(box);
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(selStart);
        cursor.setPosition(std::min(selStart + length, L), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
    box->setFocus();
    Timer1->setEnabled(true);
}

// "Calculer": checks the input, computes, marks the answer, keeps the score,
// sounds the verdict, logs the calculation and proposes the next operands.
void OperationWindow::Commande1_Click()
{
    // A press arriving while "Calculer" still runs (its verdict sound and the
    // viewer wait with events running) is that same press.
    const platform::Press press(Commande1);
    if (press.duringTheLast())
        return;
    if (answerUsed()) {
        // The same answer again: its verdict is given, or it was given for
        // the operands before these. The second press of a double click
        // passes in silence; a later one says why, or a child takes the
        // button for dead. Either way the answer is selected for the next.
        if (!press.withinDoubleClickTime()) {
            const QPointer<OperationWindow> self(this);
            SharedState::MsgTitre = kTitle;
            SharedState::MsgStyle = MsgBox::Exclamation;
            SharedState::MsgTexte = AnswerUsedMessage(m_answerMarked, m_operandsAfterAnswer);
            SharedState::MsgReponse = MsgBox(SharedState::MsgTexte, SharedState::MsgStyle, SharedState::MsgTitre);
            if (!self || isUnloaded())
                return;
        }
        TextSetFocus(1, Texte3, Texte3->text(), int(Texte3->text().size()));
        return;
    }
    // The hourglass for the whole command, but a normal pointer over its boxes.
    std::optional<BusyCursor> busy(std::in_place);
    auto box = [&busy](const QString& message, int style, const QString& title) {
        busy.reset();
        const int answer = MsgBox(message, style, title);
        busy.emplace();
        return answer;
    };
    SharedState::CalculIndisponible = false;
    // The sound and the viewer run their own event loops: the window may be
    // closed meanwhile, and then the command stops.
    const QPointer<OperationWindow> self(this);
    const int op = SelectedOperation();
    const QString raw1 = Texte1->text();
    const QString raw2 = Texte2->text();
    const OperationCheck check =
        CheckOperation(op, raw1, raw2, Texte3->text(), SharedState::NbreChiffresApVirg1);
    if (check.answerTaken)
        ReponseEleve = check.answer;

    if (check.outcome == OperationCheck::Outcome::Refused) {
        SharedState::MsgTitre = kTitle;
        SharedState::MsgStyle = check.icon;
        SharedState::MsgTexte = check.message;
        if (check.unavailable)
            SharedState::CalculIndisponible = true;
        if (check.clearsResult)
            Etiquette9->clear();
        Commande4->setEnabled(false);
        busy.reset();
        SharedState::MsgReponse = MsgBox(SharedState::MsgTexte, SharedState::MsgStyle, SharedState::MsgTitre);
        if (check.refusalWithFocus)
            Texte3->setFocus();
        return;
    }

    if (check.numbersAsStrings)
        box(QStringLiteral("La première variable et la deuxième variable sont ")
                   + QStringLiteral("des chaînes de caractères. Vous pouvez taper aussi d'autres caractères qui ne "
                                    "sont pas nécessairement des chiffres."),
               MsgBox::Information, kTitle);
    if (check.remainder)
        ResteDivision = *check.remainder;

    auto editorFailure = [this, &box](const QString& report) {
        box(report, MsgBox::Exclamation, report.startsWith(QStringLiteral("Dépassement")) ? kTitle : QString());
        SharedState::CalculIndisponible = true;
        Commande4->setEnabled(false);
        Etiquette9->clear();
    };
    // A failure of the editor is reported and the document is kept as it was.
    auto guarded = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::bad_alloc&) {
            editorFailure(QStringLiteral("Dépassement de la capacité de la mémoire.") + QChar(13)
                          + QStringLiteral("L'Éditeur est trop chargé."));
        } catch (const vb::Error& e) {
            if (e.number() == 7)
                editorFailure(QStringLiteral("Dépassement de la capacité de la mémoire.") + QChar(13)
                              + QStringLiteral("L'Éditeur est trop chargé."));
            else
                editorFailure(vb::ErrorReport(QStringLiteral("Impossible d'ajouter l'opération à l'Éditeur."), e));
        }
    };

    if (check.outcome == OperationCheck::Outcome::Failed) {
        box(check.message, MsgBox::Exclamation, kTitle);
        SharedState::CalculIndisponible = true;
        Etiquette9->clear();
        Commande4->setEnabled(false);
    } else {
        Etiquette9->setText(check.result);
        m_answerMarked = true;
        m_operandsAfterAnswer = false;
        const qint32 n = ++SharedState::NbOperationsEffectuees;
        SharedState::ResultatsOperations.resize(n + 1);
        SharedState::ResultatsOperations[n] = check.right;
        if (check.right) {
            ++SharedState::NbOperationsReussies;
            if (SharedState::Son == QLatin1String("ON"))
                PlaySound_1();
        } else if (SharedState::Son == QLatin1String("ON")) {
            PlaySound_2();
        }
        if (!self || isUnloaded())
            return;
        Etiquette16->setText(ScoreText(SharedState::NbOperationsReussies, n));
        guarded([&] {
            operation_log::AppendLogLines(
                OperationLogEntry(op, raw1, raw2, Etiquette9->text(), ReponseEleve, n, check.right));
        });
    }

    Operande1 = check.operand1;
    Operande2 = check.operand2;
    OperationCalculee = op;

    // A tool switched off in the work options is never shown, whatever the
    // boxes ticked before: its button stays disabled.
    Commande4->setEnabled(SharedState::User_Visual);
    if (chkDisplayView->isChecked() && SharedState::User_Visual)
        Commande4_Click();
    if (!self || isUnloaded())
        return;
    if (chkDisplayEditor->isChecked() && SharedState::User_Editor)
        guarded([&] { placeEditorBelowViewer(); });
    if (SharedState::GenereNombres) {
        GenerateOperands(SharedState::LongMaxNombres, ModeGeneration, Texte1, Texte2, nullptr, nullptr,
                         text(kOperations[op].check));
        // Whatever the pupil typed so far answered the operands before these.
        m_operandsAfterAnswer = true;
    }
    guarded([&] {
        if (FormBase* editor = Document::instance().loadedWindow(); editor && editor->Visible())
            operation_log::MoveCaretToEnd();
    });
    TextSetFocus(1, Texte3, Texte3->text(), int(Texte3->text().size()));
}

// "Visualiser": the viewer below the calculator, on the last accepted calculation.
void OperationWindow::Commande4_Click()
{
    BusyCursor busy;

    // The figure shows the operation that was calculated, not the toolbar
    // button pressed since: its operands belong to that calculation.
    const int k = OperationCalculee;
    if (k < 1 || k > 8 || Texte1->text().isEmpty() || Texte2->text().isEmpty() || Etiquette9->text().isEmpty()) {
        MsgBox(QStringLiteral("Aucun calcul n'est disponible pour le visualiser."), MsgBox::Exclamation,
               QStringLiteral("Visualisateur"));
        Commande4->setEnabled(false);
        return;
    }
    const ShownCalculation calculation{.operation = k,
                                       .operand1 = Operande1,
                                       .operand2 = Operande2,
                                       .result = Etiquette9->text(),
                                       .answer = ReponseEleve,
                                       .remainder = ResteDivision};
    if (!viewer_side::ShowCalculation(calculation, Top(), Height()))
        return;

    Commande4->setEnabled(false);
    HoldActivityEntry(Activity::Viewer);
    ViewerWindow::instance().SetFocus();
}

// The editor goes below the viewer when there is room, then shows.
void OperationWindow::placeEditorBelowViewer()
{
    ViewerWindow& viewer = ViewerWindow::instance();
    const int bottom = viewer.Top() + viewer.Height();
    const int mainHeight = MainWindowHeight();
    const int toolbarHeight = MainToolbarHeight();
    FormBase& editor = Document::instance().window();
    if (bottom < mainHeight - toolbarHeight - 830)
        editor.Move(0, bottom, editor.Width(), mainHeight - (toolbarHeight + bottom) - 830);
    editor.Show();
}

QString OperationWindow::VerdictSoundPath(int cycle, int number)
{
    return AddBackslash(platform::SoundsFolder()) + QStringLiteral("Snd") + QString::number(cycle)
        + QString::number(number) + QStringLiteral(".mp3");
}

void OperationWindow::PlaySound_1()
{
    // The window may be closed while the sound plays: nothing of it is
    // touched once the sound has started.
    const QString path = VerdictSoundPath(1, Sound1Number);
    Sound1Number = qint16((Sound1Number + 1) % 13);
    PlayMediaFile(path);
}

void OperationWindow::PlaySound_2()
{
    const QString path = VerdictSoundPath(2, Sound2Number);
    Sound2Number = qint16((Sound2Number + 1) % 15);
    PlayMediaFile(path);
}

void OperationWindow::Timer2_Timer()
{
    auto paint = [this](bool blue) {
        QPalette p = frameOp->palette();
        p.setColor(QPalette::Window, blue ? QColor(0, 0, 255) : palette().color(QPalette::Button));
        frameOp->setPalette(p);
    };
    paint(true);
    if (!Pause(0.3, this))
        return;
    paint(false);
    if (!Pause(0.3, this))
        return;
    paint(true);
    if (!Pause(0.3, this))
        return;
    paint(false);
    Timer2->setEnabled(false);
}

void OperationWindow::Timer1_Timer()
{
    m_pane->AnimateHands();
}

void OperationWindow::AniPushButton1_Click()
{
    m_pane->OpenOrClose();
}

void OperationWindow::Form_Deactivate()
{
    Timer1->setEnabled(false);
    if (ViewerWindow::isLoaded() && ViewerWindow::loaded()->Visible()) {
        if (auto* blink = ViewerWindow::loaded()->findChild<Timer*>(QStringLiteral("Minuterie3")))
            blink->setEnabled(false);
    }
}

void OperationWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    if (unloadMode == vbFormControlMenu || unloadMode == vbAppWindows || unloadMode == vbAppTaskManager) {
        GiveBackMenuEntryUnlessLocked();
        ViewerWindow::unload();
        FocusMainWindow();
    }
}

void OperationWindow::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    ViewerWindow::unload();
}

// "Éditer": the report of the work session at the end of the document.
void OperationWindow::Commande2_Click()
{
    // A double click is one press: the report goes in once. A press made
    // again later appends the report of the session as it is then.
    const platform::Press press(Commande2);
    if (!press.isNew()) {
        // Its second click brought this window back over the editor.
        if (!press.duringTheLast())
            Document::instance().bringShownWindowForward();
        return;
    }
    std::optional<BusyCursor> busy(std::in_place);
    auto failed = [&](const QString& message) {
        busy.reset();
        MsgBox(message, MsgBox::Exclamation);
        SharedState::CalculIndisponible = true;
        Etiquette9->clear();
    };
    try {
        Document& doc = Document::instance();
        doc.window();
        operation_log::AppendToDocument(SessionSummary(SharedState::NbOperationsEffectuees,
                                                       SharedState::NbOperationsReussies,
                                                       SharedState::ResultatsOperations));
        doc.becomeUntitledReport();
        // Readable and savable as a new file, not over the one open before.
        doc.offerCommands({.save = false, .close = false, .open = std::nullopt});
        HoldActivityEntry(Activity::Editor);
        doc.markNotSaved();
        operation_log::MoveCaretToEnd();
    } catch (const std::bad_alloc&) {
        failed(QStringLiteral("Mémoire insuffisante.") + QChar(13) + QStringLiteral("Videz l'Éditeur ou fermez-le."));
        return;
    } catch (const vb::Error& e) {
        failed(e.number() == 7 ? QStringLiteral("Mémoire insuffisante.") + QChar(13)
                       + QStringLiteral("Videz l'Éditeur ou fermez-le.")
                               : vb::ErrorReport(QStringLiteral("Impossible d'afficher l'Éditeur."), e));
        return;
    }
    FormBase& editor = Document::instance().window();
    editor.Show();
    editor.SetFocus();
}

void OperationWindow::Commande3_Click()
{
    Unload(vbFormCode);
    GiveBackMenuEntryUnlessLocked();
}

// "Fermer", the close box and the end of the session give "&Calculateur"
// back; a running test keeps it locked: the end of the test gives it back.
void OperationWindow::GiveBackMenuEntryUnlessLocked()
{
    using S = SharedState;
    if (!S::TestNormalEnCours && !S::TestAvanceEnCours && !S::TestProfEnCours)
        GiveActivityEntryBack(Activity::OperationCalculator);
}

void OperationWindow::cmdSession_Click()
{
    WorkSessionDialog::instance().Show(vbModal);
}
