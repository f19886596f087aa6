#include "exercises_tests/exercise_runner.h"

#include "core/builtin_texts.h"
#include "editor/document.h"
#include "platform/activities.h"
#include "platform/dialogs.h"
#include "platform/plain_text.h"
#include "platform/presses.h"
#include "platform/twips.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int width)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twips(left), twips(60), twips(width), twips(375));
    // Four buttons share the narrow window: a smaller type keeps their captions whole.
    QFont font = button->font();
    font.setPointSizeF(7.5);
    button->setFont(font);
    return button;
}

} // namespace

ExerciseRunnerWindow::ExerciseRunnerWindow() : Form<ExerciseRunnerWindow>(QStringLiteral("Feuille9"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Exerciseur"));
    setDesignedLayout();
    setFixedSize(twips(4470), twips(7680));
    // The row's width goes where the captions are long: "< Précédente" keeps
    // room on both sides of its text, "Éditer" and "Fermer" need less.
    cmdPrecedent = makeButton(this, "cmdPrecedent", QStringLiteral("< Précédente"), 45, 1260);
    cmdSuivant = makeButton(this, "cmdSuivant", QStringLiteral("Suivante >"), 1320, 1125);
    cmdOuvrirFichierExercice = makeButton(this, "cmdOuvrirFichierExercice", QStringLiteral("Éditer"), 2460, 960);
    cmdFermer = makeButton(this, "cmdFermer", QStringLiteral("Fermer"), 3435, 990);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(0, twips(480), twips(4470), twips(60));
    Etiquette1 = new QLabel(QStringLiteral("Fiche d'exercices :"), this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette1->setGeometry(twips(60), twips(570), twips(4300), twips(255));
    connect(cmdSuivant, &QPushButton::clicked, this, [this] { cmdSuivant_Click(); });
    connect(cmdPrecedent, &QPushButton::clicked, this, [this] { cmdPrecedent_Click(); });
    connect(cmdOuvrirFichierExercice, &QPushButton::clicked, this, [this] { cmdOuvrirFichierExercice_Click(); });
    connect(cmdFermer, &QPushButton::clicked, this, [this] { cmdFermer_Click(); });
}

bool ExerciseRunnerWindow::SheetText(int index, QString& text)
{
    if (index < 0 || index >= SheetCount)
        return false;
    return ReadBuiltinText(QStringLiteral("exercise_sheet_%1.txt").arg(index + 1), text);
}

void ExerciseRunnerWindow::Form_Load()
{
    Move(0, 0);
    NumeroFiche = 0;
    // Box 0 is part of the window's design; the others are made now, hidden.
    for (int k = 0; k < SheetCount; ++k) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QStringLiteral("txtGrpExercice(%1)").arg(k));
        box->setGeometry(twips(5), twips(855), twips(4465), twips(6820));
        // A heading longer than the box goes on over the next line, whole.
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, Qt::blue);
        box->setPalette(palette);
        box->setVisible(k == 0);
        txtGrpExercice.push_back(box);
        connect(box, &QPlainTextEdit::textChanged, this, [this, k] { txtGrpExercice_Change(k); });
    }
    txtGrpExercice_Change(0);
    cmdSuivant->setEnabled(true);
    cmdPrecedent->setEnabled(false);
}

void ExerciseRunnerWindow::txtGrpExercice_Change(int index)
{
    QString text;
    if (!SheetText(index, text)) {
        MsgBox(QStringLiteral("Impossible de charger les ressources."), MsgBox::Exclamation);
        return;
    }
    QPlainTextEdit* box = txtGrpExercice[index];
    // The box shows the lines without their CR; the sheet's own text comes back.
    const QString shown = QString(text).remove(QLatin1Char('\r'));
    if (platform::PlainTextOf(*box->document()) == shown)
        return;
    const QSignalBlocker quiet(box);
    box->setPlainText(shown);
}

void ExerciseRunnerWindow::ShowSheet(int index)
{
    txtGrpExercice_Change(index);
    for (int k = 0; k < SheetCount; ++k)
        txtGrpExercice[k]->setVisible(k == index);
}

void ExerciseRunnerWindow::cmdSuivant_Click()
{
    if (NumeroFiche >= SheetCount - 1)
        return;
    ++NumeroFiche;
    ShowSheet(NumeroFiche);
    cmdPrecedent->setEnabled(true);
    if (NumeroFiche == SheetCount - 1)
        cmdSuivant->setEnabled(false);
}

void ExerciseRunnerWindow::cmdPrecedent_Click()
{
    if (NumeroFiche <= 0)
        return;
    --NumeroFiche;
    ShowSheet(NumeroFiche);
    cmdSuivant->setEnabled(true);
    if (NumeroFiche == 0)
        cmdPrecedent->setEnabled(false);
}

void AppendExerciseToEditor(qint16 n)
{
    QString text;
    if (!ExerciseRunnerWindow::SheetText(n, text))
        return;
    Document::instance().append(text, AppendPolicy::AtEnd);
}

void ExerciseRunnerWindow::cmdOuvrirFichierExercice_Click()
{
    // A double click is one press: the sheet goes in once. A press made
    // again later appends another copy.
    const platform::Press press(cmdOuvrirFichierExercice);
    if (!press.isNew()) {
        // Its second click brought this window back over the editor.
        if (!press.duringTheLast())
            Document::instance().bringShownWindowForward();
        return;
    }
    QString text;
    if (!SheetText(NumeroFiche, text))
        return;
    QGuiApplication::clipboard()->setText(text);
    Document& doc = Document::instance();
    AppendExerciseToEditor(NumeroFiche);
    // The sheet can be saved or printed from the editor; an open file keeps
    // its own "Fermer".
    doc.offerCommands({.save = true, .close = doc.isOpen(), .open = std::nullopt});
    FormBase& editor = doc.window();
    editor.Show();
    editor.SetFocus();
}

void ExerciseRunnerWindow::cmdFermer_Click()
{
    Unload(vbFormCode);
}

void ExerciseRunnerWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // Closed by the user's close box (or the system): the main window takes
    // the focus back. "Fermer" and the shut-down close from code.
    if (unloadMode == vbFormControlMenu || unloadMode == vbAppWindows || unloadMode == vbAppTaskManager)
        FocusMainWindow();
}
