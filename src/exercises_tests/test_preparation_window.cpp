#include "exercises_tests/test_preparation_window.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "editor/text_document_file.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "exercises_tests/test_window_controls.h"
#include "platform/dialogs.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QChar kCr(13);

// Whether a file of a sheet is there, or out of reach behind another user's
// link (which the save or removal then names): asked by the walk the save
// takes (platform/path_walk.h), never through such a link.
bool SheetFileThere(const platform::FileFound& file)
{
    return file.kind != platform::FileFound::Missing || file.refused();
}

// Whether the sheets folder is there, or out of reach behind another user's
// link, or its name taken by a file, a pipe or a socket, or by another
// user's folder, which the reading, the save or the removal then names.
bool SheetFolderThere(const QString& folder)
{
    const platform::FolderWalk walk = sheets::WalkToSheetsFolder(folder);
    return walk.reached() || walk.refused() || !walk.notFolder.isEmpty();
}
const QString kSaved = QStringLiteral("Préparer un test");
const QString kNotSaved = QStringLiteral("Préparer un test - ATTENTION : Fiche non encore enregistrée");
const QString kJustChanged = QStringLiteral("Préparer un test - Fiche non enregistrée !");
const QString kSaveFirst = QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?");
const QString kSelectSheet = QStringLiteral("Sélectionnez une fiche dans la liste des fiches");

QLabel* makeLabel(QWidget* parent, const QString& caption)
{
    return new QLabel(caption, parent);
}

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A box's text on one line of a question, cut after 60 characters.
QString excerpt(const QString& text)
{
    const QString line = text.simplified();
    return line.size() > 60 ? line.left(59) + QChar(0x2026) : line;
}

} // namespace

TestPreparationWindow::TestPreparationWindow()
    : Form<TestPreparationWindow>(QStringLiteral("frmTestPrep"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Préparer un test"));
    resize(twips(9300), twips(6600));
    auto* sheets = new QGroupBox(QStringLiteral("Fiches d'exercices"), this);
    sheets->setObjectName(QStringLiteral("fraFiches"));
    txtExFileDate = new QLineEdit(sheets);
    txtExFileDate->setObjectName(QStringLiteral("txtExFileDate"));
    txtExFileDate->installEventFilter(this);
    cmdNewExFile = MakeTestButton(sheets, QStringLiteral("cmdNewExFile"), QStringLiteral("Nouvelle fiche d'exercices"));
    cmdSaveExFile = MakeTestButton(sheets, QStringLiteral("cmdSaveExFile"), QStringLiteral("Enregistrer la fiche d'exercices"));
    cmdEditExFile.push_back(MakeTestButton(sheets, QStringLiteral("cmdEditExFile(0)"), QStringLiteral("Éditer la fiche d'exercices")));
    cmdEditExFile.push_back(MakeTestButton(sheets, QStringLiteral("cmdEditExFile(1)"), QStringLiteral("Éditer la fiche des solutions")));
    cboExFilesListe = new QComboBox(sheets);
    cboExFilesListe->setObjectName(QStringLiteral("cboExFilesListe"));
    cboExFilesListe->setEditable(false);
    cmdOpenFiche = MakeTestButton(sheets, QStringLiteral("cmdOpenFiche"), QStringLiteral("Ouvrir la fiche d'exercices"));
    cmdDelFiche = MakeTestButton(sheets, QStringLiteral("cmdDelFiche"), QStringLiteral("Supprimer la fiche d'exercices"));
    auto* sheetsLayout = new QGridLayout(sheets);
    sheetsLayout->addWidget(makeLabel(sheets, QStringLiteral("Date prévue de la fiche d'exercices : ")), 0, 0);
    sheetsLayout->addWidget(txtExFileDate, 1, 0);
    sheetsLayout->addWidget(cmdNewExFile, 2, 0);
    sheetsLayout->addWidget(cmdSaveExFile, 3, 0);
    sheetsLayout->addWidget(cmdEditExFile[0], 4, 0);
    sheetsLayout->addWidget(cmdEditExFile[1], 5, 0);
    sheetsLayout->addWidget(makeLabel(sheets, QStringLiteral("Liste des fiches d'exercices :")), 6, 0);
    sheetsLayout->addWidget(cboExFilesListe, 7, 0);
    sheetsLayout->addWidget(cmdOpenFiche, 8, 0);
    sheetsLayout->addWidget(cmdDelFiche, 9, 0);
    // The calendar opens in the column's free room under the sheet buttons,
    // where it covers nothing the teacher needs while choosing a date.
    m_calendarSlot = new QWidget(sheets);
    m_calendarSlot->setObjectName(QStringLiteral("calendarSlot"));
    sheetsLayout->addWidget(m_calendarSlot, 10, 0, Qt::AlignLeft | Qt::AlignTop);
    // The room moves as the window is laid out; an open calendar follows it.
    m_calendarSlot->installEventFilter(this);
    sheets->installEventFilter(this);
    sheetsLayout->setRowStretch(11, 1);

    Frame1 = new QGroupBox(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtExercise = new QPlainTextEdit(Frame1);
    txtExercise->setObjectName(QStringLiteral("txtExercise"));
    txtExercise->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResponse = new QLineEdit(Frame1);
    txtResponse->setObjectName(QStringLiteral("txtResponse"));
    // Entering either box selects its whole text (txtExercise_GotFocus,
    // txtResponse_GotFocus).
    SelectAllOnArrival(txtExercise);
    SelectAllOnArrival(txtResponse);
    lblCurEx = new QLabel(Frame1);
    lblCurEx->setObjectName(QStringLiteral("lblCurEx"));
    lblCurEx->setAlignment(Qt::AlignCenter);
    const QStyle::StandardPixmap pictures[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                                QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    const char* tips[4] = {"Premier exercice", "Exercice précédent", "Exercice suivant", "Dernier exercice"};
    auto* moves = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = MakeTestButton(Frame1, QStringLiteral("cmdMove(%1)").arg(i), QString());
        b->setIcon(style()->standardIcon(pictures[i]));
        b->setToolTip(QString::fromUtf8(tips[i]));
        b->setEnabled(false);
        cmdMove.push_back(b);
        moves->addWidget(b);
        if (i == 1)
            moves->addWidget(lblCurEx);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
    }
    cmdAddEx = MakeTestButton(Frame1, QStringLiteral("cmdAddEx"), QStringLiteral("Ajouter un exercice"));
    cmdDelEx = MakeTestButton(Frame1, QStringLiteral("cmdDelEx"), QStringLiteral("Supprimer un exercice"));
    cmdClose = MakeTestButton(Frame1, QStringLiteral("cmdClose"), QStringLiteral("Fermer"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(makeLabel(Frame1, QStringLiteral("Énoncé de l'exercice :")));
    frameLayout->addWidget(txtExercise, 1);
    frameLayout->addWidget(makeLabel(Frame1, QStringLiteral("Réponse de l'exercice :")));
    frameLayout->addWidget(txtResponse);
    frameLayout->addLayout(moves);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdAddEx);
    commands->addWidget(cmdDelEx);
    commands->addWidget(cmdClose);
    frameLayout->addLayout(commands);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sheets);
    layout->addWidget(Frame1, 1);

    for (QPushButton* b : {cmdSaveExFile, cmdEditExFile[0], cmdEditExFile[1], cmdAddEx, cmdDelEx})
        b->setEnabled(false);
    setTabOrder(txtExFileDate, cmdNewExFile);

    // The calendar is a child over the window, shown only while a date is chosen.
    cal = new QCalendarWidget(this);
    cal->setObjectName(QStringLiteral("cal"));
    cal->setGridVisible(true);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->hide();
    m_calendarSlot->setFixedSize(cal->sizeHint());
    cal->installEventFilter(this);
    for (QWidget* inner : cal->findChildren<QWidget*>())
        inner->installEventFilter(this);

    connect(cal, &QCalendarWidget::clicked, this, [this] { cal_Click(); });
    connect(cal, &QCalendarWidget::activated, this, [this] { cal_Click(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The calendar hides itself when it loses the focus.
        if (cal->isVisible() && now && now != cal && !cal->isAncestorOf(now))
            HideCalendar();
    });
    connect(cmdNewExFile, &QPushButton::clicked, this, [this] { cmdNewExFile_Click(); });
    connect(cmdSaveExFile, &QPushButton::clicked, this, [this] { cmdSaveExFile_Click(); });
    connect(cmdEditExFile[0], &QPushButton::clicked, this, [this] { cmdEditExFile_Click(0); });
    connect(cmdEditExFile[1], &QPushButton::clicked, this, [this] { cmdEditExFile_Click(1); });
    connect(cmdOpenFiche, &QPushButton::clicked, this, [this] { cmdOpenFiche_Click(); });
    connect(cmdDelFiche, &QPushButton::clicked, this, [this] { cmdDelFiche_Click(); });
    connect(cmdAddEx, &QPushButton::clicked, this, [this] { cmdAddEx_Click(); });
    connect(cmdDelEx, &QPushButton::clicked, this, [this] { cmdDelEx_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(txtExercise, &QPlainTextEdit::textChanged, this, [this] { CaptionWhileTyping(); });
    connect(txtResponse, &QLineEdit::textChanged, this, [this] { CaptionWhileTyping(); });
}

void TestPreparationWindow::Form_Load()
{
    Move(0, 0);
    if (!LoadExFilesList())
        MsgBox(m_listingFailure, MsgBox::Exclamation);
    ResetExFileData();
    RememberSavedSheet();
    setCaption(kSaved);
    txtExFileDate->setFocus(Qt::OtherFocusReason);
    txtExFileDate_GotFocus();
}

bool TestPreparationWindow::LoadExFilesList()
{
    SheetDirectory = sheets::SheetFolderInUse(SharedState::TestDirectory, platform::ProgramFolder());
    const sheets::SheetListing listing = sheets::ListSheets(SheetDirectory);
    for (const QDate& date : listing.dates)
        cboExFilesListe->addItem(sheets::SheetDateText(date));
    m_listingFailure = sheets::SheetListingFailureText(listing);
    return listing.ok;
}

bool TestPreparationWindow::RefuseOthersFolder(const QString& failure)
{
    const platform::FolderWalk folder = sheets::WalkToSheetsFolder(SheetDirectory);
    if (folder.othersFolder.isEmpty())
        return false;
    MsgBox(vb::ErrorReport(failure, sheets::SheetError(vb::ErrPermissionDenied, QString(), folder.othersFolder)),
           MsgBox::Exclamation);
    return true;
}

void TestPreparationWindow::AddDate(const QDate& date)
{
    // One entry per date, in date order.
    const QString text = sheets::SheetDateText(date);
    int at = 0;
    for (; at < cboExFilesListe->count(); ++at) {
        const std::optional<QDate> listed = sheets::ReadSheetDate(cboExFilesListe->itemText(at));
        if (cboExFilesListe->itemText(at) == text)
            return;
        if (listed && *listed > date)
            break;
    }
    cboExFilesListe->insertItem(at, text);
}

void TestPreparationWindow::ResetExFileData()
{
    SheetExercises.clear();
    SheetAnswers.clear();
    SheetCount = 0;
    SheetCurrent = 0;
    SheetSaved = true;
}

void TestPreparationWindow::UpdateExNavigation()
{
    for (QPushButton* b : cmdMove)
        b->setEnabled(true);
    cmdDelEx->setEnabled(SheetCount >= 1);
    const QString counter = QString::number(SheetCurrent) + QLatin1Char('/') + QString::number(SheetCount);
    if (SheetCount > 1) {
        if (SheetCurrent == SheetCount) {
            cmdMove[2]->setEnabled(false);
            cmdMove[3]->setEnabled(false);
        }
        if (SheetCurrent == 1) {
            cmdMove[0]->setEnabled(false);
            cmdMove[1]->setEnabled(false);
        }
        lblCurEx->setText(counter);
    } else {
        for (QPushButton* b : cmdMove)
            b->setEnabled(false);
        lblCurEx->setText(SheetCount == 1 ? counter : QString());
    }
    setCaption(SheetSaved ? kSaved : kNotSaved);
}

void TestPreparationWindow::CaptionWhileTyping()
{
    // What the teacher types into the exercise shown changes the sheet, as
    // much as a move that takes it in would; what the window writes there
    // itself does not.
    if (!m_writingBoxes && SheetCurrent >= 1)
        SheetSaved = false;
    setCaption(SheetSaved ? kSaved : kNotSaved);
}

void TestPreparationWindow::ShowInBoxes(const QString& exercise, const QString& answer)
{
    m_writingBoxes = true;
    txtExercise->setPlainText(exercise);
    txtResponse->setText(answer);
    m_writingBoxes = false;
}

bool TestPreparationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_calendarSlot || watched == m_calendarSlot->parentWidget())
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        PlaceCalendar();
    } else if (watched == txtExFileDate && event->type() == QEvent::FocusIn) {
        txtExFileDate_GotFocus();
    } else if ((watched == cal || cal->isAncestorOf(qobject_cast<QWidget*>(watched)))
               && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Backspace) {
            HideCalendar();
            cmdNewExFile->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return Form<TestPreparationWindow>::eventFilter(watched, event);
}

void TestPreparationWindow::txtExFileDate_GotFocus()
{
    PlaceCalendar();
    if (txtExFileDate->text().isEmpty())
        cal->setSelectedDate(QDate::currentDate());
    else if (const std::optional<QDate> typed = sheets::ReadSheetDate(txtExFileDate->text()))
        cal->setSelectedDate(*typed);
    cal->show();
    cal->raise();
    cal->setFocus(Qt::OtherFocusReason);
}

void TestPreparationWindow::PlaceCalendar()
{
    if (!cal)
        return; // the window is still being made
    cal->setGeometry(QRect(m_calendarSlot->mapTo(this, QPoint(0, 0)), m_calendarSlot->size()));
}

void TestPreparationWindow::HideCalendar()
{
    cal->hide();
}

void TestPreparationWindow::cal_Click()
{
    txtExFileDate->setText(sheets::SheetDateText(cal->selectedDate()));
    HideCalendar();
    cmdAddEx->setEnabled(true);
    cmdAddEx->setFocus(Qt::OtherFocusReason);
}

void TestPreparationWindow::cmdNewExFile_Click()
{
    // Before anything of the sheet on screen is asked about: another
    // user's folder at the sheets folder's name takes neither the new sheet
    // nor the save of the one on screen, whatever the answers.
    const QString failure = QStringLiteral("Impossible de créer une nouvelle fiche.");
    if (RefuseOthersFolder(failure))
        return;
    // The boxes keep their text for the new sheet; only an edit of the
    // exercise shown belongs to the sheet being left.
    if (SheetCurrent >= 1 && SheetCurrent <= SheetCount && HoldsTypedExercise() && !KeepTypedExercise())
        return;
    if (const QString question = SaveQuestionDue(QStringLiteral("Voulez-vous enregistrer la fiche d'exercice déjà "
                                                                "ouverte avant d'en créer une nouvelle ?"));
        !question.isEmpty() && MsgBox(question, MsgBox::YesNo | MsgBox::Question) == MsgBox::Yes
        && !WriteOpenSheet())
        return; // the work that could not be saved stays
    const std::optional<QDate> date = sheets::ReadSheetDate(txtExFileDate->text());
    if (!date) {
        MsgBox(QStringLiteral("Date de fiche non valide."), MsgBox::Exclamation);
        txtExFileDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString exercisePath = sheets::SheetFilePath(SheetDirectory, sheets::ExerciseFileName(*date));
    const QString solutionPath = sheets::SheetFilePath(SheetDirectory, sheets::SolutionFileName(*date));
    // Another user's link in a file's place, or in the folder's (leading
    // anywhere or nowhere), is refused before anything is asked, or any
    // read-only mark cleared where it leads. Whether the sheet is there is
    // asked by the same walk, never through such a link, and through the
    // sheets folder judged as such: a colleague's folder put at its name
    // since the look above is named too, no question asked of his sheets.
    QString othersFolder;
    const platform::FileFound exercises = sheets::FindSheetFile(exercisePath, &othersFolder);
    const platform::FileFound solutions = sheets::FindSheetFile(solutionPath, &othersFolder);
    const platform::FolderWalk folder = sheets::WalkToSheetsFolder(SheetDirectory);
    if (othersFolder.isEmpty())
        othersFolder = folder.othersFolder;
    if (!othersFolder.isEmpty()) {
        MsgBox(vb::ErrorReport(failure, sheets::SheetError(vb::ErrPermissionDenied, QString(), othersFolder)),
               MsgBox::Exclamation);
        return;
    }
    if (const QString link = exercises.refused() ? exercises.refusedLink : solutions.refusedLink; !link.isEmpty()) {
        MsgBox(vb::ErrorReport(failure, sheets::SheetError(vb::ErrPermissionDenied, link)), MsgBox::Exclamation);
        return;
    }
    // A file, a pipe or a socket at the folder's name is named.
    if (!folder.reached()) {
        MsgBox(vb::ErrorReport(failure, sheets::SheetError(vb::ErrPathNotFound, folder.notFolder)),
               MsgBox::Exclamation);
        return;
    }
    // A pipe or a device in a file's place is no sheet to replace: the
    // save refuses it, naming it, before anything is asked.
    const bool noSheetFile =
        exercises.kind == platform::FileFound::Other || solutions.kind == platform::FileFound::Other;
    if (!noSheetFile && (SheetFileThere(exercises) || SheetFileThere(solutions))) {
        if (MsgBox(QStringLiteral("Une fiche d'exercices de la même date existe déjà.") + kCr
                       + QStringLiteral("Voulez-vous la remplacer ?"),
                   MsgBox::YesNo | MsgBox::Question)
            != MsgBox::Yes) {
            txtExFileDate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Both files made empty together: a sheet that was there is replaced,
    // its read-only mark cleared first (and given back if it stays).
    sheets::SheetRefusal refused;
    if (const int error = sheets::WriteSheet(exercisePath, {}, solutionPath, {}, &refused,
                                             sheets::ReadOnlySheet::Replaced)) {
        MsgBox(error == sheets::kSheetFolderBusy ? failure + kCr + sheets::SheetFolderBusyText()
                                                 : vb::ErrorReport(failure, sheets::SheetError(error, refused)),
               MsgBox::Exclamation);
        return;
    }
    ResetExFileData();
    RememberSavedSheet();
    OpenExercisePath = exercisePath;
    OpenSolutionPath = solutionPath;
    UpdateExNavigation();
    // The new sheet takes its exercises at once, whether its date came from
    // the calendar or was typed.
    for (QPushButton* b : {cmdSaveExFile, cmdEditExFile[0], cmdEditExFile[1], cmdAddEx})
        b->setEnabled(true);
    AddDate(*date);
    Frame1->setTitle(QStringLiteral("FICHE datée de : ") + date->toString(QStringLiteral("dd/MM/yyyy")));
    txtExercise->setFocus(Qt::OtherFocusReason);
}

void TestPreparationWindow::ForgetOpenSheet()
{
    // The window shows what it holds: no sheet, no exercise, nothing to add
    // to until a date is chosen again.
    ResetExFileData();
    RememberSavedSheet();
    OpenExercisePath.clear();
    OpenSolutionPath.clear();
    ShowInBoxes(QString(), QString());
    for (QPushButton* b : {cmdSaveExFile, cmdEditExFile[0], cmdEditExFile[1], cmdDelEx, cmdAddEx})
        b->setEnabled(false);
    UpdateExNavigation();
    Frame1->setTitle(QString());
}

void TestPreparationWindow::cmdOpenFiche_Click()
{
    const QString selected = cboExFilesListe->currentText();
    if (selected.isEmpty()) {
        MsgBox(kSelectSheet, MsgBox::Exclamation);
        return;
    }
    if (!SheetFolderThere(SheetDirectory)) {
        MsgBox(QStringLiteral("Répertoire des fiches introuvable."), MsgBox::Exclamation);
        return;
    }
    // Before anything of the sheet on screen is asked about or let go.
    if (RefuseOthersFolder(QStringLiteral("Impossible d'ouvrir la fiche.")))
        return;
    const std::optional<QDate> date = sheets::ReadSheetDate(selected);
    if (!date)
        return;
    if (!KeepTypedExercise())
        return;
    if (const QString question = SaveQuestionDue(kSaveFirst);
        !question.isEmpty() && MsgBox(question, MsgBox::YesNo | MsgBox::Question) == MsgBox::Yes
        && !WriteOpenSheet())
        return;
    const QString exercisePath = sheets::SheetFilePath(SheetDirectory, sheets::ExerciseFileName(*date));
    const QString solutionPath = sheets::SheetFilePath(SheetDirectory, sheets::SolutionFileName(*date));
    // Both files of one save, also while another copy saves this sheet.
    const auto [exercises, answers] = sheets::ReadSheet(exercisePath, solutionPath);
    for (const sheets::SheetFileRead* read : {&exercises, &answers}) {
        if (read->outcome == sheets::ReadOutcome::TooLong) {
            // Refused whole: the sheet in the window stays as it was.
            MsgBox(QStringLiteral("Impossible d'ouvrir la fiche.") + kCr + sheets::SheetTooLongText(),
                   MsgBox::Exclamation);
            return;
        }
        if (read->outcome == sheets::ReadOutcome::Failed) {
            ForgetOpenSheet();
            MsgBox(vb::ErrorReport(QStringLiteral("Impossible d'ouvrir la fiche."),
                                   sheets::SheetError(read->error, read->refusedLink, read->othersFolder)),
                   MsgBox::Exclamation);
            return;
        }
    }
    const qsizetype n = exercises.items.size();
    const qsizetype m = answers.items.size();
    if (n != m && n > 0 && m > 0) {
        ForgetOpenSheet();
        MsgBox(QStringLiteral("Impossible d'afficher la fiche d'exercices, car le nombre des réponses est différent "
                              "de celui des questions."),
               MsgBox::Exclamation);
        return;
    }
    const bool bothThere = exercises.outcome == sheets::ReadOutcome::Read && answers.outcome == sheets::ReadOutcome::Read;
    if (n == 0 || m == 0) {
        // A sheet of two empty files is open and empty; one file missing or
        // empty beside the other's items is no sheet to work on.
        if (bothThere && n == 0 && m == 0) {
            ResetExFileData();
            RememberSavedSheet();
            OpenExercisePath = exercisePath;
            OpenSolutionPath = solutionPath;
            for (QPushButton* b : {cmdSaveExFile, cmdEditExFile[0], cmdEditExFile[1]})
                b->setEnabled(true);
            cmdAddEx->setEnabled(true);
            UpdateExNavigation();
            Frame1->setTitle(QStringLiteral("FICHE datée de : ") + date->toString(QStringLiteral("dd/MM/yyyy")));
        } else {
            ForgetOpenSheet();
        }
        MsgBox(QStringLiteral("Fiche d'exercices vide."), MsgBox::Information);
        txtExercise->setFocus(Qt::OtherFocusReason);
        return;
    }
    ResetExFileData();
    SheetExercises = exercises.items;
    SheetAnswers = answers.items;
    SheetCount = qint16(n);
    SheetCurrent = 1;
    OpenExercisePath = exercisePath;
    OpenSolutionPath = solutionPath;
    for (QPushButton* b : {cmdAddEx, cmdDelEx, cmdSaveExFile, cmdEditExFile[0], cmdEditExFile[1]})
        b->setEnabled(true);
    ShowInBoxes(SheetExercises.first(), SheetAnswers.first());
    SheetSaved = true;
    RememberSavedSheet();
    UpdateExNavigation();
    txtExercise->setFocus(Qt::OtherFocusReason);
    Frame1->setTitle(QStringLiteral("FICHE datée de : ") + date->toString(QStringLiteral("dd/MM/yyyy")));
}

bool TestPreparationWindow::SheetIsOpen() const
{
    return !OpenExercisePath.isEmpty() && !OpenSolutionPath.isEmpty();
}

bool TestPreparationWindow::cmdSaveExFile_Click()
{
    // What the boxes hold goes into the sheet only as the teacher says.
    if (SheetIsOpen() && !KeepTypedExercise())
        return false;
    return WriteOpenSheet();
}

bool TestPreparationWindow::WriteOpenSheet()
{
    // A sheet created or opened here is open until the window closes: its
    // files, or its folder, gone meanwhile (a colleague deleted one, renamed
    // the folder) are written again at their names, the folder made again
    // as the listing makes it. Only a window where no sheet was created or
    // opened has none to save.
    if (!SheetIsOpen()) {
        MsgBox(QStringLiteral("Aucune fiche n'est ouverte.") + kCr + QStringLiteral("Vous devez en créer/ouvrir une."),
               MsgBox::Exclamation);
        return false;
    }
    if (SheetExercises.size() != SheetAnswers.size()) {
        MsgBox(QStringLiteral("Impossible d'enregistrer la fiche courante."), MsgBox::Exclamation);
        return false;
    }
    BusyCursor busy;
    // Nothing is written that the opening would not read back as it is.
    const sheets::SaveCheck check = sheets::CheckSheetForSave(SheetExercises, SheetAnswers);
    if (check.refusal != sheets::SaveCheck::None) {
        QString why = sheets::SheetTooLongText();
        if (check.refusal == sheets::SaveCheck::SeparatorLine) {
            why = (check.inAnswer ? QStringLiteral("La réponse de l'exercice %1") : QStringLiteral("L'exercice %1"))
                      .arg(check.item)
                  + QStringLiteral(" contient la ligne « %1 », qui sépare deux exercices dans le fichier.")
                        .arg(check.line)
                  + kCr + QStringLiteral("Modifiez cette ligne, puis enregistrez de nouveau.");
        }
        SheetSaved = false;
        setCaption(kNotSaved);
        MsgBox(QStringLiteral("Impossible d'enregistrer la fiche.") + kCr + why, MsgBox::Exclamation);
        return false;
    }
    // Where it can't be written (another user's link, a folder this user
    // may not write in, a folder that can't be made again), the message
    // names what refused it, and the sheet stays on screen.
    sheets::SheetRefusal refused;
    if (const int error = sheets::WriteSheet(OpenExercisePath, SheetExercises, OpenSolutionPath, SheetAnswers,
                                             &refused, sheets::ReadOnlySheet::Refused, sheets::MissingFolder::Made)) {
        // The sheet in memory is not on disk: it still needs its save, and
        // closing, opening or creating a sheet asks for it.
        SheetSaved = false;
        setCaption(kNotSaved);
        if (error == sheets::kSheetFolderBusy)
            MsgBox(QStringLiteral("Impossible d'enregistrer la fiche.") + kCr + sheets::SheetFolderBusyText(),
                   MsgBox::Exclamation);
        else
            MsgBox(vb::ErrorReport(QStringLiteral("Impossible d'enregistrer la fiche.") + kCr
                                       + QStringLiteral("Vérifiez qu'elle n'est pas éditée dans l'Éditeur."),
                                   sheets::SheetError(error, refused)),
                   MsgBox::Exclamation);
        return false;
    }
    SheetSaved = true;
    RememberSavedSheet();
    setCaption(kSaved);
    return true;
}

void TestPreparationWindow::RememberSavedSheet()
{
    m_savedExercises = SheetExercises;
    m_savedAnswers = SheetAnswers;
}

void TestPreparationWindow::cmdDelFiche_Click()
{
    const QString selected = cboExFilesListe->currentText();
    if (selected.isEmpty()) {
        MsgBox(kSelectSheet, MsgBox::Exclamation);
        return;
    }
    const std::optional<QDate> date = sheets::ReadSheetDate(selected);
    const auto refuseOpenSheet = [] {
        MsgBox(QStringLiteral("La fiche est ouverte.") + kCr + QStringLiteral("Elle ne peut pas être supprimée."),
               MsgBox::Exclamation);
    };
    // The open sheet is the one of its date, also when its files or its
    // folder went meanwhile: it stays open, and its next save writes it again.
    if (date && SheetIsOpen() && date == sheets::DateOfExerciseFileName(QFileInfo(OpenExercisePath).fileName())) {
        refuseOpenSheet();
        return;
    }
    if (!date || !SheetFolderThere(SheetDirectory))
        return;
    // The list stays as it is: its dates are those of the teacher's folder.
    if (RefuseOthersFolder(QStringLiteral("Impossible de supprimer la fiche.")))
        return;
    const QString exercisePath = sheets::SheetFilePath(SheetDirectory, sheets::ExerciseFileName(*date));
    const QString solutionPath = sheets::SheetFilePath(SheetDirectory, sheets::SolutionFileName(*date));
    // Another name of the open sheet's file (a link to it) is the open sheet
    // too; two names that lead to no file (their folder's name taken by a
    // file, say) are not one file.
    if (const QFileInfo named(exercisePath), open(OpenExercisePath);
        SheetIsOpen() && named.exists() && open.exists() && named == open) {
        refuseOpenSheet();
        return;
    }
    QString refusedLink;
    QString othersFolder;
    int error = sheets::RemoveSheetFile(exercisePath, &refusedLink, &othersFolder);
    // The solutions go only with their exercises: a sheet whose exercise
    // file stays (refused, or a folder busy with another copy's save) stays
    // listed and keeps its answers.
    if (!error && SheetFileThere(sheets::FindSheetFile(solutionPath, &othersFolder)))
        error = sheets::RemoveSheetFile(solutionPath, &refusedLink, &othersFolder);
    if (!error && !othersFolder.isEmpty())
        error = vb::ErrPermissionDenied;
    if (error == sheets::kSheetFolderBusy)
        MsgBox(QStringLiteral("Impossible de supprimer la fiche.") + kCr + sheets::SheetFolderBusyText(),
               MsgBox::Exclamation);
    else if (error)
        MsgBox(vb::ErrorReport(QStringLiteral("Impossible de supprimer la fiche."),
                               sheets::SheetError(error, refusedLink, othersFolder)),
               MsgBox::Exclamation);
    // The date stays while its exercise file is there (another user's link
    // refused included, wherever it leads).
    const QFileInfo exercisesLeft(exercisePath);
    if (!exercisesLeft.exists() && !exercisesLeft.isSymLink())
        cboExFilesListe->removeItem(cboExFilesListe->findText(selected));
}

void TestPreparationWindow::cmdEditExFile_Click(int index)
{
    if (SharedState::FichierOuvert) {
        MsgBox(QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur."), MsgBox::Exclamation);
        if (FormBase* editor = Document::instance().loadedWindow(); editor && editor->Visible())
            editor->SetFocus();
        return;
    }
    if (!KeepTypedExercise())
        return;
    if (!SheetSaved && MsgBox(kSaveFirst, MsgBox::YesNo | MsgBox::Question) == MsgBox::Yes && !WriteOpenSheet())
        return;
    // A file that is not there (a colleague removed it since the sheet was
    // saved) or that is refused (another user's link, whether it leads
    // anywhere or not) is not shown, and the message says why.
    const QString path = index == 0 ? OpenExercisePath : OpenSolutionPath;
    if (!path.isEmpty())
        OpenFileInEditor(path);
}

void TestPreparationWindow::OpenFileInEditor(const QString& path)
{
    BusyCursor busy;
    const QString name = QFileInfo(path).fileName();
    const sheets::SheetFileText file = sheets::ReadSheetText(path);
    if (file.outcome == sheets::ReadOutcome::TooLong) {
        MsgBox(QStringLiteral("Impossible d'éditer le fichier : ") + kCr + name + kCr + sheets::SheetTooLongText(),
               MsgBox::Exclamation);
        return;
    }
    if (file.outcome != sheets::ReadOutcome::Read) {
        MsgBox(vb::ErrorReport(QStringLiteral("Impossible d'éditer le fichier : ") + kCr + name,
                               sheets::SheetError(file.error ? file.error : vb::ErrFileNotFound, file.refusedLink,
                                                  file.othersFolder)),
               MsgBox::Exclamation);
        return;
    }
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = file.text.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // The editor could not save it: it is not shown there, rather than left
    // where no save would keep its changes. A file of more lines than the
    // editor opens is past the limit as it stands, whatever its line ends:
    // the message says so, as the editor's own opening does, rather than
    // blame a save that would not change them.
    if (!TextFitsTextFile(text)) {
        const int refusal = lines.size() > kMaxTextFileLines
                                ? kTextFileTooLarge
                                : UnsavableTextRefusal(text, file.text, file.size);
        MsgBox(QStringLiteral("Impossible d'éditer le fichier : ") + kCr + name + kCr + TextFileRefusalText(refusal),
               MsgBox::Exclamation);
        return;
    }
    // Nor is a line longer than the editor shows, which its opening refuses.
    if (const LongestLine longest = LongestLineOf(text); longest.length > kMaxShownLineLength) {
        MsgBox(QStringLiteral("Impossible d'éditer le fichier : ") + kCr + name + kCr + LineTooLongText(longest),
               MsgBox::Exclamation);
        return;
    }
    Document& doc = Document::instance();
    if (!doc.showFileText(text, name))
        return; // the user kept the editor's document
    FormBase& editor = doc.window();
    editor.Show();
    editor.SetFocus();
}

void TestPreparationWindow::cmdAddEx_Click()
{
    AddFromBoxes();
}

bool TestPreparationWindow::AddFromBoxes()
{
    if (blank(txtExercise->toPlainText()) || blank(txtResponse->text())) {
        MsgBox(QStringLiteral("Le contenu de l'exercice et celui de sa réponse ne doivent pas être vides."),
               MsgBox::Exclamation);
        txtExercise->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (SheetCount >= sheets::kMaxSheetItems) {
        MsgBox(QStringLiteral("La fiche d'exercices est pleine : elle ne peut pas dépasser 32\u00A0767 exercices."),
               MsgBox::Exclamation);
        return false;
    }
    ++SheetCount;
    SheetExercises.append(txtExercise->toPlainText());
    SheetAnswers.append(txtResponse->text());
    SheetCurrent = SheetCount;
    SheetSaved = false;
    UpdateExNavigation();
    setCaption(kJustChanged);
    txtExercise->setFocus(Qt::OtherFocusReason);
    return true;
}

void TestPreparationWindow::cmdMove_Click(int index)
{
    if (blank(txtExercise->toPlainText()) || blank(txtResponse->text())) {
        MsgBox(QStringLiteral("Données vides."), MsgBox::Exclamation);
        txtExercise->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (SheetCurrent >= 1 && SheetCurrent <= SheetCount) {
        SheetExercises[SheetCurrent - 1] = txtExercise->toPlainText();
        SheetAnswers[SheetCurrent - 1] = txtResponse->text();
    }
    if (SheetCount > 0) {
        switch (index) {
        case 0: SheetCurrent = 1; break;
        case 1: if (SheetCurrent >= 2 && SheetCurrent <= SheetCount) --SheetCurrent; break;
        case 2: if (SheetCurrent < SheetCount) ++SheetCurrent; break;
        case 3: SheetCurrent = SheetCount; break;
        default: break;
        }
    }
    // The edits went into the sheet in memory: it needs a save.
    SheetSaved = false;
    if (SheetCurrent >= 1 && SheetCurrent <= SheetCount) {
        ShowInBoxes(SheetExercises.at(SheetCurrent - 1), SheetAnswers.at(SheetCurrent - 1));
        txtExercise->setFocus(Qt::OtherFocusReason);
    }
    UpdateExNavigation();
}

void TestPreparationWindow::cmdDelEx_Click()
{
    if (SheetCount == 0) {
        MsgBox(QStringLiteral("Aucun exercice n'est disponible."), MsgBox::Exclamation);
        return;
    }
    if (SheetCount == 1) {
        SheetExercises.clear();
        SheetAnswers.clear();
        SheetCount = 0;
        SheetCurrent = 0;
        ShowInBoxes(QString(), QString());
        SheetSaved = false;
        MsgBox(QStringLiteral("La fiche d'exercices est vide maintenant."), MsgBox::Information);
    } else {
        const int removed = std::clamp<int>(SheetCurrent, 1, SheetCount);
        SheetExercises.removeAt(removed - 1);
        SheetAnswers.removeAt(removed - 1);
        --SheetCount;
        // The first stays first, the last's place goes to the new last, any
        // other shows the one after the next (or the new last when there is none).
        if (removed == 1)
            SheetCurrent = 1;
        else if (removed == SheetCount + 1)
            SheetCurrent = SheetCount;
        else
            SheetCurrent = qint16(std::min(removed + 1, int(SheetCount)));
        ShowInBoxes(SheetExercises.at(SheetCurrent - 1), SheetAnswers.at(SheetCurrent - 1));
        SheetSaved = false;
    }
    UpdateExNavigation();
    setCaption(kJustChanged);
}

bool TestPreparationWindow::SaveIfWanted()
{
    const QString question = SaveQuestionDue(kSaveFirst);
    if (question.isEmpty() || MsgBox(question, MsgBox::YesNo | MsgBox::Question) != MsgBox::Yes)
        return true;
    return WriteOpenSheet();
}

QString TestPreparationWindow::SaveQuestionDue(const QString& question) const
{
    if (!SheetSaved)
        return question;
    // A sheet saved and not changed since is still let go only when its
    // files hold it: removed or written over meanwhile, it would be lost
    // without a word.
    const QString why = WhyNotOnDisk();
    return why.isEmpty() ? QString() : why + kCr + question;
}

QString TestPreparationWindow::WhyNotOnDisk() const
{
    if (!SheetIsOpen())
        return QString();
    // Both files of one save, by the rules of every reading: another
    // user's link is not read through, and is named.
    const auto [exercises, answers] = sheets::ReadSheet(OpenExercisePath, OpenSolutionPath);
    // A file holds the sheet when it reads back as the save would write it:
    // one written in another form (LF line ends, Windows-1252, blank lines)
    // that reads as the sheet shown holds it as well.
    const auto holds = [](const sheets::SheetFileRead& file, const QStringList& shown) {
        return file.outcome == sheets::ReadOutcome::Read && sheets::SheetText(file.items) == sheets::SheetText(shown);
    };
    const bool exercisesHeld = holds(exercises, SheetExercises);
    const bool answersHeld = holds(answers, SheetAnswers);
    if (exercisesHeld && answersHeld)
        return QString();
    const QString folder = QFileInfo(OpenExercisePath).path();
    if (exercises.outcome == sheets::ReadOutcome::Missing && answers.outcome == sheets::ReadOutcome::Missing
        && !SheetFolderThere(folder))
        return QStringLiteral("Le répertoire %1 n'existe plus.").arg(folder);
    const auto why = [](const QString& path, const sheets::SheetFileRead& file) {
        if (file.outcome == sheets::ReadOutcome::Missing)
            return QStringLiteral("Le fichier %1 n'existe plus.").arg(path);
        if (file.outcome == sheets::ReadOutcome::Failed) {
            // Another user's link or folder, or what is no ordinary file, is
            // named by itself, as in every message that names it (without a
            // stop, as an error's description); any other failure after the
            // file it befell.
            const QString cause = sheets::SheetError(file.error, file.refusedLink, file.othersFolder).description();
            if (!file.refusedLink.isEmpty() || !file.othersFolder.isEmpty())
                return cause;
            return QStringLiteral("Le fichier %1 ne peut pas être lu : ").arg(path) + cause + QLatin1Char('.');
        }
        return QStringLiteral("Le fichier %1 ne contient plus la fiche affichée.").arg(path);
    };
    QStringList lines;
    if (!exercisesHeld)
        lines << why(OpenExercisePath, exercises);
    if (!answersHeld)
        lines << why(OpenSolutionPath, answers);
    lines.removeDuplicates(); // one link in the folder's place refuses both
    return lines.join(kCr);
}

bool TestPreparationWindow::HoldsTypedExercise() const
{
    const QString exercise = txtExercise->toPlainText();
    const QString answer = txtResponse->text();
    if (blank(exercise) && blank(answer))
        return false; // nothing typed that could be lost
    if (SheetCurrent < 1 || SheetCurrent > SheetCount)
        return true;
    return exercise != SheetExercises.at(SheetCurrent - 1) || answer != SheetAnswers.at(SheetCurrent - 1);
}

bool TestPreparationWindow::KeepTypedExercise()
{
    if (!HoldsTypedExercise())
        return true;
    const QString exercise = txtExercise->toPlainText();
    const QString answer = txtResponse->text();
    const bool shown = SheetCurrent >= 1 && SheetCurrent <= SheetCount;
    const QString typed = QStringLiteral("Énoncé : ") + excerpt(exercise) + kCr + QStringLiteral("Réponse : ")
                          + excerpt(answer) + kCr + QStringLiteral("Que voulez-vous faire de ce texte ?");
    const QString replace = QStringLiteral("&Remplacer l'exercice %1").arg(SheetCurrent);
    const QString add = QStringLiteral("&Ajouter comme exercice %1").arg(SheetCount + 1);
    const QString leave = QStringLiteral("&Ne pas le garder");
    ChoiceBoxRequest question;
    question.title = kSaved;
    question.icon = MsgBox::Question;
    if (shown) {
        question.text = QStringLiteral("Les cases ne montrent plus l'exercice %1/%2 de la fiche, mais :")
                            .arg(SheetCurrent)
                            .arg(SheetCount)
                        + kCr + typed;
        question.buttons = {replace, add, leave, QStringLiteral("Annuler")};
    } else {
        question.text = QStringLiteral("L'exercice tapé dans les cases n'a pas été ajouté à la fiche :") + kCr + typed;
        question.buttons = {add, leave, QStringLiteral("Annuler")};
    }
    question.defaultButton = 0;
    question.escapeButton = int(question.buttons.size()) - 1;
    const QString chosen = question.buttons.value(ChoiceBox(question));
    if (chosen == replace && shown) {
        if (blank(exercise) || blank(answer)) {
            MsgBox(QStringLiteral("Le contenu de l'exercice et celui de sa réponse ne doivent pas être vides."),
                   MsgBox::Exclamation);
            txtExercise->setFocus(Qt::OtherFocusReason);
            return false;
        }
        SheetExercises[SheetCurrent - 1] = exercise;
        SheetAnswers[SheetCurrent - 1] = answer;
        SheetSaved = false;
        UpdateExNavigation();
        return true;
    }
    if (chosen == add)
        return AddFromBoxes();
    if (chosen == leave) {
        // The boxes show the sheet as it is; a sheet back to what was last
        // written needs no save.
        if (shown)
            ShowInBoxes(SheetExercises.at(SheetCurrent - 1), SheetAnswers.at(SheetCurrent - 1));
        else
            ShowInBoxes(QString(), QString());
        if (SheetExercises == m_savedExercises && SheetAnswers == m_savedAnswers)
            SheetSaved = true;
        UpdateExNavigation();
        return true;
    }
    txtExercise->setFocus(Qt::OtherFocusReason);
    return false; // Annuler: everything stays as it was
}

bool TestPreparationWindow::AskBeforeQuitting()
{
    if (HoldsTypedExercise()) {
        Show();
        SetFocus();
        if (!KeepTypedExercise())
            return false;
    }
    const QString question = SaveQuestionDue(kSaveFirst);
    if (question.isEmpty())
        return true;
    Show();
    SetFocus();
    const int answer = MsgBox(question, MsgBox::YesNoCancel | MsgBox::Question);
    if (answer == MsgBox::No)
        return true;
    if (answer == MsgBox::Yes)
        return WriteOpenSheet(); // a failed save keeps the program and the sheet
    return false;
}

void TestPreparationWindow::cmdClose_Click()
{
    if (!KeepTypedExercise() || !SaveIfWanted())
        return; // the sheet that could not be saved keeps its window
    m_closeConfirmed = true;
    if (!Unload(vbFormCode))
        m_closeConfirmed = false;
}

void TestPreparationWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The close box asks the question of "Fermer".
    if (unloadMode == vbFormControlMenu && !m_closeConfirmed && (!KeepTypedExercise() || !SaveIfWanted()))
        cancel = 1;
}
