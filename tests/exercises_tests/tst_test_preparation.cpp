// The test preparation: the calendar over the date box, making, opening,
// saving and deleting sheets, adding, moving among and deleting exercises,
// and the questions that keep the teacher's work.
#include "support/harness.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/text_document_file.h"
#include "editor/document.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/test_preparation_window.h"
#include "exercises_tests/sheet_store.h"
#include "platform/save_file.h"
#include "platform/walk_steps.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/program_end.h"
#include "shell/settings.h"
#include "support/act_at_step.h"
#include "support/other_user.h"
#include "support/owner_values.h"
#include "support/special_files.h"

#include <QCalendarWidget>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>

#include <algorithm>
#include <cstring>

#include <unistd.h>

using namespace calvorin::test;

namespace {




QByteArray bytesOf(const QString& name)
{
    QFile file(sheetPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return file.readAll();
}

const QString kExercises = QStringLiteral("FICHE05 03 2013.TXT");
const QString kSolutions = QStringLiteral("SOL05 03 2013.TXT");

// What the sheet folder holds, hidden files too.
QStringList folderEntries()
{
    return QDir(sheetsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The window with the sheet of 05 03 2013 made afresh.
TestPreparationWindow& withNewSheet()
{
    TestPreparationWindow& w = TestPreparationWindow::instance();
    w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
    QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
    return w;
}

// Types the text key by key into the box, accents included.
void type(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types over both boxes, as a teacher writes the next exercise over the one shown.
void typeOver(TestPreparationWindow& w, const QString& exercise, const QString& answer)
{
    w.txtExercise->setFocus();
    w.txtExercise->selectAll();
    if (exercise.isEmpty())
        QTest::keyClick(w.txtExercise, Qt::Key_Delete);
    else
        QTest::keyClicks(w.txtExercise, exercise);
    w.txtResponse->setFocus();
    w.txtResponse->selectAll();
    if (answer.isEmpty())
        QTest::keyClick(w.txtResponse, Qt::Key_Delete);
    else
        QTest::keyClicks(w.txtResponse, answer);
}

void add(TestPreparationWindow& w, const QString& exercise, const QString& answer)
{
    w.txtExercise->setPlainText(exercise);
    w.txtResponse->setText(answer);
    QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
}

// Types an exercise and its answer over what the boxes show, key by key.
void typeIntoBoxes(TestPreparationWindow& w, const QString& exercise, const QString& answer)
{
    w.txtExercise->setFocus();
    w.txtExercise->selectAll();
    type(w.txtExercise, exercise);
    w.txtResponse->setFocus();
    w.txtResponse->selectAll();
    type(w.txtResponse, answer);
}

// Types an exercise and its answer into the boxes, key by key, and adds it
// with "Ajouter un exercice", as the teacher does.
void typeAndAdd(TestPreparationWindow& w, const QString& exercise, const QString& answer)
{
    typeIntoBoxes(w, exercise, answer);
    QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
}

// How the teacher leaves or saves the sheet: its "Enregistrer", "Fermer"
// answered Oui, or the close box answered Oui.
void saveOrClose(TestPreparationWindow& w, const QString& how)
{
    if (how == QLatin1String("Enregistrer"))
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
    else if (how == QLatin1String("Fermer"))
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    else
        w.Unload(FormBase::vbFormControlMenu);
}

// A user of the class besides the one running the test, who plants links.
constexpr uid_t kLinkPlanter = 4242;

// A disk on which every file save fails at its first write.
class FullDisk : public platform::SaveDevice {
public:
    bool open() override { return true; }
    qint64 write(const char*, qint64) override { return -1; }
    bool flush() override { return false; }
    bool commit() override { return false; }
    void cancelWriting() override {}
    QString errorString() const override { return QStringLiteral("No space left on device"); }
};

} // namespace

class tst_TestPreparation : public QObject {
    Q_OBJECT
    // A colleague takes away what `gone` names of the sheet of 05 03 2013:
    // one of its files, both, or its folder (renamed to `renamed`, or removed).
    static void takeAway(const QString& gone, const QString& renamed)
    {
        if (gone == QLatin1String("exercise file") || gone == QLatin1String("both files"))
            QVERIFY(QFile::remove(sheetPath(kExercises)));
        if (gone == QLatin1String("solution file") || gone == QLatin1String("both files"))
            QVERIFY(QFile::remove(sheetPath(kSolutions)));
        if (gone == QLatin1String("folder renamed"))
            QVERIFY(QDir().rename(sheetsFolder(), renamed));
        if (gone == QLatin1String("folder removed"))
            QVERIFY(QDir(sheetsFolder()).removeRecursively());
    }

private slots:
    void init() { calvorin::test::freshProgram(); }
    void cleanup()
    {
        platform::setSaveDeviceFactory({});
        sheets::setSaveStepHook({});
        SharedState::TestDirectory.clear();
    }

    void calendarChoosesTheDate()
    {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QVERIFY(!w.cal->isHidden());
        QCOMPARE(w.cal->selectedDate(), QDate::currentDate());
        QVERIFY(!w.cmdAddEx->isEnabled());
        w.cal->setSelectedDate(QDate(2013, 3, 5));
        emit w.cal->clicked(QDate(2013, 3, 5));
        QCOMPARE(w.txtExFileDate->text(), QStringLiteral("05 03 2013"));
        QVERIFY(w.cal->isHidden());
        QVERIFY(w.cmdAddEx->isEnabled());
        // Back in the date box: the calendar shows its date; Escape hides it.
        w.txtExFileDate->setText(QStringLiteral("7 4 2014"));
        QFocusEvent focusIn(QEvent::FocusIn);
        QCoreApplication::sendEvent(w.txtExFileDate, &focusIn);
        QVERIFY(!w.cal->isHidden());
        QCOMPARE(w.cal->selectedDate(), QDate(2014, 4, 7));
        QTest::keyClick(w.cal, Qt::Key_Escape);
        QVERIFY(w.cal->isHidden());
    }

    void calendarHidesOnItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("a digit keeps it") << int(Qt::Key_5);
    }
    void calendarHidesOnItsKeys()
    {
        QFETCH(int, key);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QVERIFY(!w.cal->isHidden());
        QWidget* view = w.cal->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key(key));
        QCOMPARE(w.cal->isHidden(), key != Qt::Key_5);
        QVERIFY(w.txtExFileDate->text().isEmpty());
        // A digit starts the calendar's own typing of a date, shown in a
        // label over the calendar, which Qt ends after 1.5 s; the window must
        // outlive it or Qt leaks its validator.
        if (key == Qt::Key_5) {
            const auto typingShown = [&w] {
                const QList<QLabel*> labels = w.cal->findChildren<QLabel*>();
                return std::any_of(labels.cbegin(), labels.cend(), [](QLabel* l) {
                    return !l->isHidden() && l->parentWidget() && !l->parentWidget()->isHidden();
                });
            };
            QVERIFY(typingShown());
            QTRY_VERIFY_WITH_TIMEOUT(!typingShown(), 10000);
        }
    }

    // The folder can't be made (a file, a pipe or a socket has its name, also
    // one put there as the listing makes the missing folder): the message
    // names it, and the window works on without dates.
    void listingFailureIsTold_data()
    {
        QTest::addColumn<NoFolder>("kind");
        QTest::addColumn<bool>("asItIsMade");
        for (const NoFolder kind : {NoFolder::File, NoFolder::Pipe, NoFolder::Socket}) {
            QTest::addRow("a %s at its name", nameOf(kind)) << kind << false;
            QTest::addRow("a %s put at its name as the listing makes it", nameOf(kind)) << kind << true;
        }
    }
    void listingFailureIsTold()
    {
        QFETCH(NoFolder, kind);
        QFETCH(bool, asItIsMade);
        const auto putIt = [kind] { QVERIFY2(makeNoFolder(kind, sheetsFolder()), std::strerror(errno)); };
        if (!asItIsMade)
            putIt();
        const ActAtStep race(platform::WalkStep::FolderToMake, 1, [&] {
            if (asItIsMade)
                putIt();
        });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r")
                                              + QDir::toNativeSeparators(sheetsFolder())
                                              + QStringLiteral(" n'est pas un dossier"));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(race.met(), asItIsMade ? 1 : 0);
        QCOMPARE(w.cboExFilesListe->count(), 0);
        QVERIFY(isNoFolder(kind, sheetsFolder()));
    }

    // Once the window listed the sheets, a colleague renames the sheets
    // folder and puts a file, a pipe or a socket at its name: each of the
    // window's roads names it as no folder, in the window's own words, and
    // leaves it as it is. The save keeps the sheet on screen, unsaved.
    void sheetsFolderThatIsNoFolderIsNamed_data()
    {
        QTest::addColumn<NoFolder>("kind");
        QTest::addColumn<QString>("road");
        for (const NoFolder kind : {NoFolder::File, NoFolder::Pipe, NoFolder::Socket})
            for (const char* road : {"Enregistrer", "Nouvelle fiche", "Ouvrir la fiche", "Supprimer la fiche",
                                     "Éditer la fiche"})
                QTest::addRow("a %s at its name, %s", nameOf(kind), road) << kind << QString::fromUtf8(road);
    }
    void sheetsFolderThatIsNoFolderIsNamed()
    {
        QFETCH(NoFolder, kind);
        QFETCH(QString, road);
        writeSheetFile(kExercises, "7 + 5 =\r\n");
        writeSheetFile(kSolutions, "12\r\n");
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\n");
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), "1\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QCOMPARE(w.cboExFilesListe->currentText(), QStringLiteral("05 03 2013"));
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{"7 + 5 ="});
        if (road == QLatin1String("Enregistrer"))
            typeAndAdd(w, QStringLiteral("3 × 4 ="), QStringLiteral("12"));
        // Meanwhile, a colleague.
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        QVERIFY(QDir().rename(sheetsFolder(), renamed));
        QVERIFY2(makeNoFolder(kind, sheetsFolder()), std::strerror(errno));
        const QString cause = QStringLiteral("Erreur n°. 76\rDescription: ") + QDir::toNativeSeparators(sheetsFolder())
                            + QStringLiteral(" n'est pas un dossier");
        const QString gone = QDir::toNativeSeparators(sheetsFolder()) + QStringLiteral(" n'est pas un dossier\r");
        const auto choose = [&w](const QString& date) {
            w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(date));
            QCOMPARE(w.cboExFilesListe->currentText(), date);
        };
        ScriptedDialogs boxes;
        if (road == QLatin1String("Enregistrer")) {
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est "
                                                             "pas éditée dans l'Éditeur.\r")
                                                  + cause);
            QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        } else if (road == QLatin1String("Nouvelle fiche")) {
            w.txtExFileDate->setFocus();
            w.txtExFileDate->selectAll();
            QTest::keyClicks(w.txtExFileDate, QStringLiteral("07 03 2013"));
            // The sheet on screen is no longer on disk: the window asks first.
            boxes.expect(MsgBox::Question, gone + QStringLiteral("Voulez-vous enregistrer la fiche d'exercice déjà "
                                                                 "ouverte avant d'en créer une nouvelle ?"),
                         MsgBox::No);
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer une nouvelle fiche.\r") + cause);
            QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        } else if (road == QLatin1String("Ouvrir la fiche")) {
            choose(QStringLiteral("06 03 2013"));
            boxes.expect(MsgBox::Question, gone + QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"),
                         MsgBox::No);
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir la fiche.\r") + cause);
            QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        } else if (road == QLatin1String("Supprimer la fiche")) {
            choose(QStringLiteral("06 03 2013"));
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de supprimer la fiche.\r") + cause);
            QTest::mouseClick(w.cmdDelFiche, Qt::LeftButton);
        } else {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'éditer le fichier : \rFICHE05 03 2013.TXT\r") + cause);
            QTest::mouseClick(w.cmdEditExFile[0], Qt::LeftButton);
        }
        QVERIFY(boxes.allShown());
        if (road == QLatin1String("Enregistrer")) {
            QVERIFY(!w.SheetSaved);
            QCOMPARE(w.SheetExercises, QStringList({"7 + 5 =", "3 × 4 ="}));
            QCOMPARE(w.SheetAnswers, QStringList({"12", "12"}));
        }
        // What was put there stays, and the renamed folder keeps its sheets.
        QVERIFY(isNoFolder(kind, sheetsFolder()));
        QCOMPARE(QDir(renamed).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                 QStringList({kExercises, QStringLiteral("FICHE06 03 2013.TXT"), kSolutions,
                              QStringLiteral("SOL06 03 2013.TXT")}));
        QCOMPARE(fileBytes(renamed + QLatin1Char('/') + kExercises), QByteArray("7 + 5 =\r\n"));
    }

    void newSheetMakesTwoEmptyFiles()
    {
        TestPreparationWindow& w = withNewSheet();
        QCOMPARE(bytesOf(kExercises), QByteArray());
        QCOMPARE(bytesOf(kSolutions), QByteArray());
        QCOMPARE(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")), 0);
        QCOMPARE(w.lblCurEx->text(), QString());
        QVERIFY(w.cmdSaveExFile->isEnabled() && w.cmdEditExFile[0]->isEnabled() && w.cmdEditExFile[1]->isEnabled());
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
        QCOMPARE(w.Frame1->title(), QStringLiteral("FICHE datée de : 05/03/2013"));
    }

    void newSheetRefusesABadDate()
    {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.txtExFileDate->setText(QStringLiteral("31 02 2013"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Date de fiche non valide."));
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!w.cmdSaveExFile->isEnabled());
    }

    // A sheet of that date (here its solutions alone) is replaced only on Yes;
    // one entry per date stays in the list.
    void newSheetReplacesOnlyOnYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(MsgBox::Yes);
        QTest::newRow("No") << int(MsgBox::No);
    }
    void newSheetReplacesOnlyOnYes()
    {
        QFETCH(int, answer);
        writeSheetFile(kSolutions, "ancien\r\n");
        writeSheetFile(kExercises, "ancien\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Une fiche d'exercices de la même date existe déjà.\rVoulez-vous la remplacer ?"),
                     answer);
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        const bool replaced = answer == MsgBox::Yes;
        QCOMPARE(bytesOf(kSolutions), replaced ? QByteArray() : QByteArray("ancien\r\n"));
        QCOMPARE(bytesOf(kExercises), replaced ? QByteArray() : QByteArray("ancien\r\n"));
        QCOMPARE(w.cboExFilesListe->count(), 1);
        QCOMPARE(w.cmdSaveExFile->isEnabled(), replaced);
    }

    // A replacement that could not be made leaves the old sheet as it was,
    // its read-only mark included: refused before anything (a folder that
    // may not be written), or failing once the mark was cleared (a full disk).
    void newSheetNotMadeKeepsTheOldOnesMark_data()
    {
        QTest::addColumn<bool>("fullDisk"); // else the folder may not be written
        QTest::addColumn<QString>("failure");
        // The folder is named where "<folder>" stands.
        QTest::newRow("a folder that may not be written")
            << false << "Erreur n°. 70\rDescription: Permission refusée : le répertoire <folder> n'est pas accessible "
                        "en écriture";
        QTest::newRow("a full disk") << true
                                     << "Erreur n°. 57\rDescription: Erreur d'entrée/sortie de périphérique";
    }
    void newSheetNotMadeKeepsTheOldOnesMark()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, failure);
        writeSheetFile(kSolutions, "ancien\r\n");
        writeSheetFile(kExercises, "ancien\r\n");
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString& name : {kExercises, kSolutions})
            QVERIFY(QFile::setPermissions(sheetPath(name), readOnly));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        const QString folder = QFileInfo(sheetPath(kExercises)).absolutePath();
        const QFileDevice::Permissions folderWas = QFile::permissions(folder);
        if (fullDisk)
            platform::setSaveDeviceFactory([](const QString&) { return std::make_unique<FullDisk>(); });
        else
            QVERIFY(QFile::setPermissions(folder, readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                      | QFileDevice::ExeOther));
        w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Une fiche d'exercices de la même date existe déjà.\rVoulez-vous la remplacer ?"),
                     MsgBox::Yes);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer une nouvelle fiche.\r")
                                              + QString(failure).replace(QStringLiteral("<folder>"), folder));
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QFile::setPermissions(folder, folderWas);
        QVERIFY(boxes.allShown());
        for (const QString& name : {kExercises, kSolutions}) {
            QCOMPARE(bytesOf(name), QByteArray("ancien\r\n"));
            QCOMPARE(QFile::permissions(sheetPath(name)) & ~QFileDevice::Permissions(0x0F00), readOnly);
        }
        QVERIFY(!w.cmdSaveExFile->isEnabled());
    }

    // A read-only sheet replaced by a new one loses its mark with it: the
    // new files are empty and may be written.
    void newSheetReplacesAReadOnlyOne()
    {
        writeSheetFile(kSolutions, "ancien\r\n");
        writeSheetFile(kExercises, "ancien\r\n");
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString& name : {kExercises, kSolutions})
            QVERIFY(QFile::setPermissions(sheetPath(name), readOnly));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Une fiche d'exercices de la même date existe déjà.\rVoulez-vous la remplacer ?"),
                     MsgBox::Yes);
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        for (const QString& name : {kExercises, kSolutions}) {
            QCOMPARE(bytesOf(name), QByteArray());
            QCOMPARE(QFile::permissions(sheetPath(name)) & ~QFileDevice::Permissions(0x0F00),
                     readOnly | QFileDevice::WriteOwner);
        }
        QVERIFY(w.cmdSaveExFile->isEnabled());
        QCOMPARE(w.cboExFilesListe->count(), 1);
    }

    // A sheet whose removal is refused (its folder may not be written) stays
    // whole, its read-only mark with it, and stays listed.
    void refusedRemovalKeepsTheMark()
    {
        writeSheetFile(kExercises, "e1\r\n");
        writeSheetFile(kSolutions, "1\r\n");
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString& name : {kExercises, kSolutions})
            QVERIFY(QFile::setPermissions(sheetPath(name), readOnly));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        const QString folder = sheetsFolder();
        const QFileDevice::Permissions folderWas = QFile::permissions(folder);
        QVERIFY(QFile::setPermissions(folder, readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                  | QFileDevice::ExeOther));
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de supprimer la fiche.\rErreur n°. 70\r"
                                                         "Description: Permission refusée"));
        QTest::mouseClick(w.cmdDelFiche, Qt::LeftButton);
        QFile::setPermissions(folder, folderWas);
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), QByteArray("e1\r\n"));
        for (const QString& name : {kExercises, kSolutions})
            QCOMPARE(QFile::permissions(sheetPath(name)) & ~QFileDevice::Permissions(0x0F00), readOnly);
        QCOMPARE(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")), 0);
    }

    void addingAndMoving()
    {
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("e1"), QStringLiteral("1"));
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - Fiche non enregistrée !"));
        QCOMPARE(w.lblCurEx->text(), QStringLiteral("1/1"));
        add(w, QStringLiteral("e2"), QStringLiteral("2"));
        add(w, QStringLiteral("e3"), QStringLiteral("3"));
        QCOMPARE(w.lblCurEx->text(), QStringLiteral("3/3"));
        QTest::mouseClick(w.cmdMove[0], Qt::LeftButton);
        QCOMPARE(w.lblCurEx->text(), QStringLiteral("1/3"));
        QCOMPARE(w.txtExercise->toPlainText(), QStringLiteral("e1"));
        QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());
        QVERIFY(w.cmdMove[2]->isEnabled() && w.cmdMove[3]->isEnabled());
        // After a move the sheet still needs its save, and the caption says so.
        QVERIFY(!w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - ATTENTION : Fiche non encore enregistrée"));
        QTest::mouseClick(w.cmdMove[3], Qt::LeftButton);
        QCOMPARE(w.lblCurEx->text(), QStringLiteral("3/3"));
        QVERIFY(!w.cmdMove[2]->isEnabled() && !w.cmdMove[3]->isEnabled());
    }

    void addingNeedsBothBoxes()
    {
        TestPreparationWindow& w = withNewSheet();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Le contenu de l'exercice et celui de sa réponse ne doivent pas être vides."));
        w.cmdAddEx->setEnabled(true);
        add(w, QStringLiteral("e1"), QStringLiteral("   "));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.SheetCount, 0);
    }

    // The sheet is written in its two files; the exercise shown goes in with
    // its edits, without a move, once the teacher says it replaces it.
    void savingWritesBothFiles()
    {
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("e1"), QStringLiteral("1"));
        add(w, QStringLiteral("√16 ="), QStringLiteral("4"));
        add(w, QStringLiteral("e3"), QStringLiteral("3"));
        w.txtExercise->setPlainText(QStringLiteral("e3 corrigé"));
        ScriptedDialogs boxes;
        boxes.expectChoice(QString(), QStringLiteral("&Remplacer l'exercice 3"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), QStringLiteral("e1\r\nZZ\r\n√16 =\r\nZZ\r\ne3 corrigé\r\n").toUtf8());
        QCOMPARE(bytesOf(kSolutions), QByteArray("1\r\nZZ\r\n4\r\nZZ\r\n3\r\n"));
        QVERIFY(w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
    }

    void savingAnEmptiedSheetEmptiesBothFiles()
    {
        writeSheetFile(kExercises, "e1\r\n");
        writeSheetFile(kSolutions, "1\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information, QStringLiteral("La fiche d'exercices est vide maintenant."));
        QTest::mouseClick(w.cmdDelEx, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QCOMPARE(bytesOf(kExercises), QByteArray());
        QCOMPARE(bytesOf(kSolutions), QByteArray());
        QVERIFY(w.SheetSaved);
    }

    // A failed save leaves both files, keeps the sheet unsaved and keeps the
    // window when it closes.
    void failedSaveKeepsTheWork()
    {
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("e1"), QStringLiteral("1"));
        platform::setSaveDeviceFactory([](const QString&) { return std::make_unique<FullDisk>(); });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), MsgBox::Yes);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                    "l'Éditeur.\rErreur n°. 57\rDescription: Erreur d'entrée/sortie de "
                                    "périphérique"));
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(TestPreparationWindow::isLoaded());
        QVERIFY(!w.SheetSaved);
        QCOMPARE(bytesOf(kExercises), QByteArray());
    }

    // A save that fails leaves the sheet unsaved: the caption says so and
    // closing asks again; the edit that was typed is not lost.
    void failedSaveLeavesTheSheetUnsaved_data()
    {
        QTest::addColumn<bool>("fullDisk"); // else a folder stands in the solution file's place
        QTest::newRow("full disk") << true;
        QTest::newRow("a folder in the solution file's place") << false;
    }
    void failedSaveLeavesTheSheetUnsaved()
    {
        QFETCH(bool, fullDisk);
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(w.SheetSaved);
        w.txtExercise->moveCursor(QTextCursor::End);
        type(w.txtExercise, QStringLiteral(" corrigé"));
        if (fullDisk) {
            platform::setSaveDeviceFactory([](const QString&) { return std::make_unique<FullDisk>(); });
        } else {
            QVERIFY(QFile::remove(sheetPath(kSolutions)));
            QVERIFY(QDir().mkpath(sheetPath(kSolutions)));
        }
        ScriptedDialogs boxes;
        boxes.expectChoice(QString(), QStringLiteral("&Remplacer l'exercice 1"));
        boxes.expect(MsgBox::Exclamation, QString());
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(boxes.messages().first().startsWith(
            QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans l'Éditeur.\r"
                           "Erreur n°. ")));
        QVERIFY(!w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - ATTENTION : Fiche non encore enregistrée"));
        QCOMPARE(bytesOf(kExercises), QByteArray("e1\r\nZZ\r\ne2\r\n"));
        // The disk is back: closing asks, and the edit is saved.
        platform::setSaveDeviceFactory({});
        if (!fullDisk) {
            QVERIFY(QDir(sheetPath(kSolutions)).removeRecursively());
            writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        }
        ScriptedDialogs closing;
        closing.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), MsgBox::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(closing.allShown());
        QVERIFY(!TestPreparationWindow::isLoaded());
        QCOMPARE(bytesOf(kExercises), QStringLiteral("e1 corrigé\r\nZZ\r\ne2\r\n").toUtf8());
    }

    // A sheet created or opened in the window is open until the window
    // closes: when a colleague deleted one of its files, or renamed or
    // removed the sheets folder, while the teacher typed, "Enregistrer",
    // "Fermer" or the close box (answered Oui) write both files again at
    // their names, the folder made again; nothing is asked but the save
    // question, and the sheet opens again as it was typed.
    void sheetWhoseFilesWentIsWrittenAgain_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opened"); // the sheet was opened from the list, else created
        for (const char* gone : {"exercise file", "solution file", "both files", "folder renamed", "folder removed"})
            for (const char* how : {"Enregistrer", "Fermer", "close box"})
                for (const bool opened : {false, true})
                    QTest::addRow("%s, %s, %s", gone, how, opened ? "opened" : "created")
                        << QString::fromLatin1(gone) << QString::fromLatin1(how) << opened;
    }
    void sheetWhoseFilesWentIsWrittenAgain()
    {
        QFETCH(QString, gone);
        QFETCH(QString, how);
        QFETCH(bool, opened);
        QByteArray exercises;
        QByteArray answers;
        TestPreparationWindow* window = nullptr;
        if (opened) {
            writeSheetFile(kExercises, "7 + 5 =\r\n");
            writeSheetFile(kSolutions, "12\r\n");
            window = &TestPreparationWindow::instance();
            QTest::mouseClick(window->cmdOpenFiche, Qt::LeftButton);
            QCOMPARE(window->SheetExercises, QStringList{"7 + 5 ="});
            exercises = "7 + 5 =\r\nZZ\r\n";
            answers = "12\r\nZZ\r\n";
        } else {
            window = &withNewSheet();
        }
        TestPreparationWindow& w = *window;
        typeAndAdd(w, QStringLiteral("3 × 4 ="), QStringLiteral("12"));
        typeAndAdd(w, QStringLiteral("Combien de côtés a un hexagone ?"), QStringLiteral("6"));
        exercises += QStringLiteral("3 × 4 =\r\nZZ\r\nCombien de côtés a un hexagone ?\r\n").toUtf8();
        answers += "12\r\nZZ\r\n6\r\n";
        QVERIFY(!w.SheetSaved);
        // Meanwhile, a colleague.
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        takeAway(gone, renamed);
        if (QTest::currentTestFailed())
            return;
        ScriptedDialogs boxes; // no box but the save question
        if (how != QLatin1String("Enregistrer"))
            boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"),
                         MsgBox::Yes);
        saveOrClose(w, how);
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), exercises);
        QCOMPARE(bytesOf(kSolutions), answers);
        QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
        if (how == QLatin1String("Enregistrer")) {
            QVERIFY(w.SheetSaved);
            QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
        } else {
            QVERIFY(!TestPreparationWindow::isLoaded());
        }
        // The renamed folder keeps what it held.
        if (gone == QLatin1String("folder renamed"))
            QCOMPARE(fileBytes(renamed + QLatin1Char('/') + kExercises),
                     opened ? QByteArray("7 + 5 =\r\n") : QByteArray());
        // The sheet opens again as it was typed.
        FormBase::unloadAll();
        TestPreparationWindow& again = TestPreparationWindow::instance();
        QCOMPARE(again.cboExFilesListe->currentText(), QStringLiteral("05 03 2013"));
        QTest::mouseClick(again.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(again.SheetExercises.mid(opened ? 1 : 0),
                 QStringList({"3 × 4 =", "Combien de côtés a un hexagone ?"}));
        QCOMPARE(again.SheetAnswers.mid(opened ? 1 : 0), QStringList({"12", "6"}));
    }

    // A sheet saved, or opened, and not changed since, whose files a
    // colleague removed (one, both, or their folder) or wrote over: it is no
    // longer on disk as the window shows it, so "Enregistrer" writes it
    // again as it does any sheet, and "Fermer" and the close box ask the
    // save question after the line that says why; Oui writes it again at its
    // names, the folder made again, Non lets it go with the window. So do an
    // opening of another sheet and a new sheet, before it gives way. Files
    // written again in another form that read as the sheet shown (LF line
    // ends) still hold it: nothing is asked.
    void unchangedSheetNoLongerOnDisk_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opened"); // the sheet was opened from the list, else created and saved
        QTest::addColumn<int>("answer"); // to the save question; 0: none is asked
        QTest::addColumn<QString>("why"); // the line before the question; "<x>": the folder of the sheets
        const QList<std::pair<const char*, QString>> ways = {
            {"exercise file", QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT n'existe plus.")},
            {"solution file", QStringLiteral("Le fichier <x>/SOL05 03 2013.TXT n'existe plus.")},
            {"both files", QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT n'existe plus.\r"
                                          "Le fichier <x>/SOL05 03 2013.TXT n'existe plus.")},
            {"folder renamed", QStringLiteral("Le répertoire <x> n'existe plus.")},
            {"folder removed", QStringLiteral("Le répertoire <x> n'existe plus.")},
            {"exercise file changed",
             QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT ne contient plus la fiche affichée.")},
            {"solution file changed",
             QStringLiteral("Le fichier <x>/SOL05 03 2013.TXT ne contient plus la fiche affichée.")},
        };
        for (const auto& [gone, why] : ways)
            for (const char* how : {"Enregistrer", "Fermer", "close box"})
                for (const bool opened : {false, true})
                    QTest::addRow("%s, %s, %s", gone, how, opened ? "opened" : "created")
                        << QString::fromLatin1(gone) << QString::fromLatin1(how) << opened
                        << (how == QLatin1String("Enregistrer") ? 0 : int(MsgBox::Yes)) << why;
        for (const char* how : {"Fermer", "close box"}) {
            QTest::addRow("both files, %s, Non lets it go", how)
                << "both files" << QString::fromLatin1(how) << true << int(MsgBox::No)
                << QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT n'existe plus.\r"
                                  "Le fichier <x>/SOL05 03 2013.TXT n'existe plus.");
            QTest::addRow("written again with LF line ends, %s", how)
                << "same sheet, LF line ends" << QString::fromLatin1(how) << true << 0 << QString();
            QTest::addRow("solution file made unreadable, %s, Non lets it go", how)
                << "solution file unreadable" << QString::fromLatin1(how) << true << int(MsgBox::No)
                << QStringLiteral("Le fichier <x>/SOL05 03 2013.TXT ne peut pas être lu : Permission refusée.");
        }
        for (const char* how : {"opening another sheet", "new sheet"})
            for (const int answer : {int(MsgBox::Yes), int(MsgBox::No)})
                QTest::addRow("both files, %s, %s", how, answer == MsgBox::Yes ? "Oui" : "Non")
                    << "both files" << QString::fromLatin1(how) << true << answer
                    << QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT n'existe plus.\r"
                                      "Le fichier <x>/SOL05 03 2013.TXT n'existe plus.");
    }
    void unchangedSheetNoLongerOnDisk()
    {
        QFETCH(QString, gone);
        QFETCH(QString, how);
        QFETCH(bool, opened);
        QFETCH(int, answer);
        QFETCH(QString, why);
        const QByteArray exercises = QStringLiteral("3 × 4 =\r\nZZ\r\nCombien de côtés a un hexagone ?\r\n").toUtf8();
        const QByteArray answers = "12\r\nZZ\r\n6\r\n";
        TestPreparationWindow* window = nullptr;
        const bool givesWay = how == QLatin1String("opening another sheet") || how == QLatin1String("new sheet");
        if (how == QLatin1String("opening another sheet")) {
            writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\n");
            writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), "9\r\n");
        }
        if (opened) {
            writeSheetFile(kExercises, exercises);
            writeSheetFile(kSolutions, answers);
            window = &TestPreparationWindow::instance();
            window->cboExFilesListe->setCurrentIndex(window->cboExFilesListe->findText(QStringLiteral("05 03 2013")));
            QTest::mouseClick(window->cmdOpenFiche, Qt::LeftButton);
            QCOMPARE(window->SheetCount, qint16(2));
        } else {
            window = &withNewSheet();
            typeAndAdd(*window, QStringLiteral("3 × 4 ="), QStringLiteral("12"));
            typeAndAdd(*window, QStringLiteral("Combien de côtés a un hexagone ?"), QStringLiteral("6"));
            QTest::mouseClick(window->cmdSaveExFile, Qt::LeftButton);
            QCOMPARE(bytesOf(kExercises), exercises);
        }
        TestPreparationWindow& w = *window;
        QVERIFY(w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
        // Meanwhile, a colleague.
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        takeAway(gone, renamed);
        if (QTest::currentTestFailed())
            return;
        if (gone == QLatin1String("exercise file changed"))
            writeSheetFile(kExercises, "3 × 4 = 12\r\nZZ\r\nCombien de côtés a un hexagone ?\r\n");
        if (gone == QLatin1String("solution file changed"))
            writeSheetFile(kSolutions, "12\r\nZZ\r\n8\r\n");
        if (gone == QLatin1String("solution file unreadable"))
            QVERIFY(QFile::setPermissions(sheetPath(kSolutions), QFileDevice::Permissions()));
        const QByteArray lfExercises = QByteArray(exercises).replace("\r\n", "\n");
        if (gone == QLatin1String("same sheet, LF line ends"))
            writeSheetFile(kExercises, lfExercises);
        ScriptedDialogs boxes; // no box but the save question, when one is due
        if (answer)
            boxes.expect(MsgBox::Question,
                         QString(why).replace(QStringLiteral("<x>"), sheetsFolder()) + QLatin1Char('\r')
                             + (how == QLatin1String("new sheet")
                                    ? QStringLiteral("Voulez-vous enregistrer la fiche d'exercice déjà ouverte avant "
                                                     "d'en créer une nouvelle ?")
                                    : QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?")),
                         answer);
        if (how == QLatin1String("opening another sheet")) {
            w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")));
            QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        } else if (how == QLatin1String("new sheet")) {
            w.txtExFileDate->setText(QStringLiteral("07 03 2013"));
            QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        } else {
            saveOrClose(w, how);
        }
        QVERIFY(boxes.allShown());
        if (givesWay) {
            // The other sheet took its place.
            QCOMPARE(w.OpenExercisePath,
                     sheetPath(how == QLatin1String("new sheet") ? QStringLiteral("FICHE07 03 2013.TXT")
                                                                 : QStringLiteral("FICHE06 03 2013.TXT")));
        } else if (how == QLatin1String("Enregistrer")) {
            QVERIFY(w.SheetSaved);
            QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
        } else {
            QVERIFY(!TestPreparationWindow::isLoaded());
        }
        if (gone == QLatin1String("same sheet, LF line ends")) {
            // Left as the colleague wrote it.
            QCOMPARE(bytesOf(kExercises), lfExercises);
            QCOMPARE(bytesOf(kSolutions), answers);
            return;
        }
        if (answer == MsgBox::No) {
            // Nothing written.
            QCOMPARE(bytesOf(kExercises), gone == QLatin1String("both files") ? QByteArray("<absent>") : exercises);
            if (gone == QLatin1String("both files"))
                QCOMPARE(bytesOf(kSolutions), QByteArray("<absent>"));
            return;
        }
        QCOMPARE(bytesOf(kExercises), exercises);
        QCOMPARE(bytesOf(kSolutions), answers);
        if (!givesWay)
            QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
        // The renamed folder keeps what it held.
        if (gone == QLatin1String("folder renamed"))
            QCOMPARE(fileBytes(renamed + QLatin1Char('/') + kExercises), exercises);
    }

    // Where the open sheet can't be written again (its folder, or the folder
    // above, may not be written; the folder above is gone; another user's
    // link stands in the folder's place), the message names why, and the
    // window stays with the exercises on screen, whether the teacher pressed
    // "Enregistrer", "Fermer" or the close box: they may be copied out, or
    // saved once the cause is mended. Only a window where no sheet was created
    // or opened says that none is open. So too for a sheet saved and not
    // changed since: "Fermer" and the close box ask the save question after
    // the line that says why the sheet is no longer on disk.
    void sheetThatCannotBeWrittenKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("description"); // "<folder>": the sheets folder; "<above>": the folder above
        QTest::addColumn<bool>("saved"); // the sheet was saved before the cause came, and not changed since
        QTest::addColumn<QString>("why"); // the line before the save question for a saved sheet
        const QStringList causes = {
            "read-only folder, solution file gone",
            "read-only exercise file, solution file gone",
            "folder renamed, the folder above read-only",
            "folder above renamed",
            "folder replaced by another user's link",
            "folder replaced by another user's link leading nowhere",
            "no sheet created or opened",
        };
        const QStringList descriptions = {
            "Erreur n°. 70\rDescription: Permission refusée : le répertoire <folder> n'est pas accessible en écriture",
            "Erreur n°. 70\rDescription: Permission refusée : le fichier <folder>/FICHE05 03 2013.TXT n'est pas "
            "accessible en écriture",
            "Erreur n°. 70\rDescription: Permission refusée : le répertoire <folder> n'a pas pu être créé",
            "Erreur n°. 76\rDescription: Chemin d'accès introuvable : le répertoire <folder> n'a pas pu être créé",
            "Erreur n°. 70\rDescription: <folder> est un lien symbolique d'un autre utilisateur",
            "Erreur n°. 70\rDescription: <folder> est un lien symbolique d'un autre utilisateur",
            "",
        };
        const QStringList whys = {
            "Le fichier <folder>/SOL05 03 2013.TXT n'existe plus.",
            "Le fichier <folder>/SOL05 03 2013.TXT n'existe plus.",
            "Le répertoire <folder> n'existe plus.",
            "Le répertoire <folder> n'existe plus.",
            "<folder> est un lien symbolique d'un autre utilisateur",
            "<folder> est un lien symbolique d'un autre utilisateur",
            "",
        };
        for (qsizetype i = 0; i < causes.size(); ++i)
            for (const char* how : {"Enregistrer", "Fermer", "close box"}) {
                if (!descriptions[i].isEmpty() || how != QLatin1String("Enregistrer")) // no sheet: it is off
                    QTest::addRow("%s, %s", qPrintable(causes[i]), how)
                        << causes[i] << QString::fromLatin1(how) << descriptions[i] << false << QString();
                if (!whys[i].isEmpty()) // no sheet: none to save
                    QTest::addRow("%s, %s, saved before", qPrintable(causes[i]), how)
                        << causes[i] << QString::fromLatin1(how) << descriptions[i] << true << whys[i];
            }
    }
    void sheetThatCannotBeWrittenKeepsTheWindow()
    {
        QFETCH(QString, cause);
        QFETCH(QString, how);
        QFETCH(QString, description);
        QFETCH(bool, saved);
        QFETCH(QString, why);
        const bool link = cause.contains(QLatin1String("link"));
        if (link && ::geteuid() != 0)
            QSKIP("links of other users are made by the administrator");
        // The sheets folder is the test folder of the options, in a class's folder.
        const QString above = home() + QStringLiteral("/classe");
        const QString folder = above + QStringLiteral("/Fiches");
        QVERIFY(QDir().mkpath(folder));
        SharedState::TestDirectory = folder;
        const QString exercisesPath = folder + QLatin1Char('/') + kExercises;
        const QString solutionsPath = folder + QLatin1Char('/') + kSolutions;
        const bool noSheet = cause == QLatin1String("no sheet created or opened");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        if (noSheet) {
            // A date chosen on the calendar (Entrée), no sheet made.
            QVERIFY(!w.cal->isHidden());
            QWidget* view = w.cal->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
            QVERIFY(view);
            QTest::keyClick(view, Qt::Key_Return);
            QVERIFY(w.cmdAddEx->isEnabled());
            QVERIFY(w.OpenExercisePath.isEmpty());
        } else {
            w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
            QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
            QCOMPARE(w.OpenExercisePath, exercisesPath);
        }
        typeAndAdd(w, QStringLiteral("3 × 4 ="), QStringLiteral("12"));
        typeAndAdd(w, QStringLiteral("Combien de côtés a un hexagone ?"), QStringLiteral("6"));
        if (saved) {
            QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
            QVERIFY(w.SheetSaved);
        }
        // Meanwhile, a colleague, or the administrator.
        const QFileDevice::Permissions readOnly =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const QFileDevice::Permissions readOnlyFolder =
            readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        const QString elsewhere = home() + QStringLiteral("/prive");
        QString madeReadOnly;
        if (cause.startsWith(QLatin1String("read-only")))
            QVERIFY(QFile::remove(solutionsPath));
        if (cause == QLatin1String("read-only folder, solution file gone"))
            madeReadOnly = folder;
        if (cause == QLatin1String("read-only exercise file, solution file gone"))
            madeReadOnly = exercisesPath;
        if (cause == QLatin1String("folder renamed, the folder above read-only")) {
            QVERIFY(QDir().rename(folder, above + QStringLiteral("/Fiches-ancien")));
            madeReadOnly = above;
        }
        if (cause == QLatin1String("folder above renamed"))
            QVERIFY(QDir().rename(above, home() + QStringLiteral("/classe-ancienne")));
        if (link) {
            QVERIFY(QDir().rename(folder, above + QStringLiteral("/Fiches-ancien")));
            QVERIFY(QDir().mkpath(elsewhere));
            const QString target = cause.endsWith(QLatin1String("nowhere")) ? elsewhere + QStringLiteral("/absent")
                                                                             : elsewhere;
            QVERIFY(QFile::link(target, folder));
            QCOMPARE(::lchown(QFile::encodeName(folder).constData(), kLinkPlanter, kLinkPlanter), 0);
        }
        const QFileDevice::Permissions was = madeReadOnly.isEmpty() ? QFileDevice::Permissions()
                                                                    : QFile::permissions(madeReadOnly);
        if (!madeReadOnly.isEmpty())
            QVERIFY(QFile::setPermissions(madeReadOnly, QFileInfo(madeReadOnly).isDir() ? readOnlyFolder : readOnly));
        ScriptedDialogs boxes;
        if (how != QLatin1String("Enregistrer"))
            boxes.expect(MsgBox::Question,
                         (saved ? QString(why).replace(QStringLiteral("<folder>"), folder) + QLatin1Char('\r')
                                : QString())
                             + QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"),
                         MsgBox::Yes);
        boxes.expect(MsgBox::Exclamation,
                     noSheet ? QStringLiteral("Aucune fiche n'est ouverte.\rVous devez en créer/ouvrir une.")
                             : QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée "
                                              "dans l'Éditeur.\r")
                                   + QString(description).replace(QStringLiteral("<folder>"), folder));
        saveOrClose(w, how);
        if (!madeReadOnly.isEmpty())
            QFile::setPermissions(madeReadOnly, was);
        QVERIFY(boxes.allShown());
        // The window and the exercises are still there.
        QVERIFY(TestPreparationWindow::isLoaded());
        QVERIFY(!w.SheetSaved);
        if (!noSheet)
            QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - ATTENTION : Fiche non encore enregistrée"));
        QCOMPARE(w.SheetExercises, QStringList({"3 × 4 =", "Combien de côtés a un hexagone ?"}));
        QCOMPARE(w.SheetAnswers, QStringList({"12", "6"}));
        QCOMPARE(w.txtExercise->toPlainText(), QStringLiteral("Combien de côtés a un hexagone ?"));
        QCOMPARE(w.txtResponse->text(), QStringLiteral("6"));
        if (link) {
            // Nothing was made or written where the link leads.
            QVERIFY(QFileInfo(folder).isSymLink());
            QCOMPARE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                     QStringList());
            QVERIFY(QFile::remove(folder));
        }
        if (noSheet || cause == QLatin1String("folder above renamed"))
            return;
        // The cause mended, the same sheet is saved.
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(w.SheetSaved);
        QCOMPARE(fileBytes(exercisesPath),
                 QStringLiteral("3 × 4 =\r\nZZ\r\nCombien de côtés a un hexagone ?\r\n").toUtf8());
        QCOMPARE(fileBytes(solutionsPath), QByteArray("12\r\nZZ\r\n6\r\n"));
    }

    // A colleague's folder put at the sheets folder's name (made there once
    // the teacher's was removed, put in its place once he renamed it away,
    // made there while the save question is open, or there before the first
    // start) is not the sheets folder: no road of the window writes a sheet
    // into it or reads his sheets as the teacher's. Each names his folder,
    // keeps the window and its exercises, and leaves his folder as it is.
    void colleaguesFolderAtTheSheetsFolderNameTakesNothing_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("came");
        const QStringList roads = {"Enregistrer", "Fermer", "close box", "Nouvelle fiche", "Supprimer", "Ouvrir",
                                   "Éditer la fiche d'exercices", "Éditer la fiche des solutions", "listing"};
        for (const QString& road : roads)
            for (const char* came : {"made first", "swapped"})
                QTest::addRow("%s, %s", qPrintable(road), came) << road << QString::fromLatin1(came);
        for (const char* road : {"Fermer", "close box"})
            QTest::addRow("%s, made while the question is open", road)
                << QString::fromLatin1(road) << QStringLiteral("made while the question is open");
        QTest::newRow("listing, there before the first start") << "listing" << "there before the first start";
    }
    void colleaguesFolderAtTheSheetsFolderNameTakesNothing()
    {
        QFETCH(QString, road);
        QFETCH(QString, came);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const QString folder = sheetsFolder();
        const QByteArray hisExercises = "3 × 4 =\r\n";
        const QByteArray hisAnswers = "13\r\n";
        // The colleague's own folder at the sheets folder's name, holding
        // his sheet of the same date, with his answers.
        const auto makeHisFolder = [&] {
            makeFolderOf(folder, kLinkPlanter);
            for (const auto& [name, bytes] : {std::pair{kExercises, hisExercises}, std::pair{kSolutions, hisAnswers}}) {
                writeSheetFile(name, bytes);
                QCOMPARE(::chown(QFile::encodeName(sheetPath(name)).constData(), kLinkPlanter, kLinkPlanter), 0);
            }
        };
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        const QString his = QDir::toNativeSeparators(folder) + QStringLiteral(" est un dossier d'un autre utilisateur");
        const bool withSheet = road == QLatin1String("Enregistrer") || road == QLatin1String("Fermer")
                            || road == QLatin1String("close box") || road.startsWith(QStringLiteral("Éditer"));
        TestPreparationWindow* window = nullptr;
        if (came == QLatin1String("there before the first start")) {
            makeHisFolder();
        } else {
            // The teacher's sheet, saved in the sheets folder the program made.
            writeSheetFile(kExercises, "3 × 4 =\r\nZZ\r\nCombien de côtés a un hexagone ?\r\n");
            writeSheetFile(kSolutions, "12\r\nZZ\r\n6\r\n");
            window = &TestPreparationWindow::instance();
            QCOMPARE(window->cboExFilesListe->count(), 1);
            if (withSheet) {
                QTest::mouseClick(window->cmdOpenFiche, Qt::LeftButton);
                QCOMPARE(window->SheetCount, qint16(2));
            }
            // Meanwhile, the colleague (or the teacher, who removed his own).
            if (came == QLatin1String("swapped"))
                QVERIFY(QDir().rename(folder, renamed));
            else
                QVERIFY(QDir(folder).removeRecursively());
            if (came != QLatin1String("made while the question is open"))
                makeHisFolder();
        }
        if (QTest::currentTestFailed())
            return;
        ScriptedDialogs boxes;
        const QString saveFailure = QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas "
                                                   "éditée dans l'Éditeur.\rErreur n°. 70\rDescription: ")
                                  + his;
        if (road == QLatin1String("listing")) {
            if (window)
                window->Unload();
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + his);
            window = &TestPreparationWindow::instance();
            QVERIFY(boxes.allShown());
            QCOMPARE(window->cboExFilesListe->count(), 0);
        } else if (road == QLatin1String("Enregistrer")) {
            boxes.expect(MsgBox::Exclamation, saveFailure);
            QTest::mouseClick(window->cmdSaveExFile, Qt::LeftButton);
        } else if (road == QLatin1String("Fermer") || road == QLatin1String("close box")) {
            const bool open = came == QLatin1String("made while the question is open");
            boxes.expect(MsgBox::Question,
                         (open ? QStringLiteral("Le répertoire %1 n'existe plus.").arg(folder) : his)
                             + QStringLiteral("\rVoulez-vous enregistrer d'abord la fiche courante ?"),
                         MsgBox::Yes);
            if (open)
                boxes.whileShown(makeHisFolder);
            boxes.expect(MsgBox::Exclamation, saveFailure);
            saveOrClose(*window, road);
        } else if (road == QLatin1String("Nouvelle fiche")) {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 70\rDescription: ") + his);
            window->txtExFileDate->setText(QStringLiteral("05 03 2013"));
            QTest::mouseClick(window->cmdNewExFile, Qt::LeftButton);
            QVERIFY(window->OpenExercisePath.isEmpty());
        } else if (road == QLatin1String("Supprimer")) {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de supprimer la fiche.\rErreur n°. 70\rDescription: ") + his);
            QTest::mouseClick(window->cmdDelFiche, Qt::LeftButton);
            QCOMPARE(window->cboExFilesListe->findText(QStringLiteral("05 03 2013")), 0);
        } else if (road == QLatin1String("Ouvrir")) {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'ouvrir la fiche.\rErreur n°. 70\rDescription: ") + his);
            QTest::mouseClick(window->cmdOpenFiche, Qt::LeftButton);
            QCOMPARE(window->SheetCount, qint16(0));
            QVERIFY(window->OpenExercisePath.isEmpty());
        } else {
            const bool solutions = road.endsWith(QLatin1String("solutions"));
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'éditer le fichier : \r")
                                                  + (solutions ? kSolutions : kExercises)
                                                  + QStringLiteral("\rErreur n°. 70\rDescription: ") + his);
            QTest::mouseClick(window->cmdEditExFile[solutions ? 1 : 0], Qt::LeftButton);
            QVERIFY(!SharedState::FichierOuvert);
        }
        QVERIFY(boxes.allShown());
        if (withSheet && !road.startsWith(QStringLiteral("Éditer"))) {
            // The window and the teacher's exercises stay, still to be saved.
            QVERIFY(TestPreparationWindow::isLoaded());
            QVERIFY(!window->SheetSaved);
            QCOMPARE(window->SheetExercises, QStringList({"3 × 4 =", "Combien de côtés a un hexagone ?"}));
            QCOMPARE(window->SheetAnswers, QStringList({"12", "6"}));
        }
        // His folder holds what he put there, and nothing of the teacher's.
        QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
        QCOMPARE(bytesOf(kExercises), hisExercises);
        QCOMPARE(bytesOf(kSolutions), hisAnswers);
    }

    // "Nouvelle fiche" asks whether a sheet of that date is there through
    // the sheets folder judged as such: a colleague who swaps his folder,
    // holding a sheet of that date, for the teacher's just after the
    // window's first look at it is named, and nothing is asked of his sheets
    // ("Voulez-vous la remplacer ?") nor written in his folder.
    void newSheetAsksNothingOfAFolderSwappedAfterTheLook()
    {
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const QString folder = sheetsFolder();
        writeSheetFile(QStringLiteral("FICHE01 03 2013.TXT"), "2 + 2 =\r\n");
        writeSheetFile(QStringLiteral("SOL01 03 2013.TXT"), "4\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 1);
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        const calvorin::test::ActAtStep swap(platform::WalkStep::FolderJudged, 1, [&] {
            QVERIFY(QDir().rename(folder, renamed));
            makeFolderOf(folder, kLinkPlanter);
            for (const auto& [name, bytes] : {std::pair{kExercises, QByteArray("3 × 4 =\r\n")},
                                              std::pair{kSolutions, QByteArray("13\r\n")}}) {
                writeSheetFile(name, bytes);
                QCOMPARE(::chown(QFile::encodeName(sheetPath(name)).constData(), kLinkPlanter, kLinkPlanter), 0);
            }
        });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 70\rDescription: ")
                         + QDir::toNativeSeparators(folder) + QStringLiteral(" est un dossier d'un autre utilisateur"));
        w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(swap.met() >= 1);
        QVERIFY(w.OpenExercisePath.isEmpty());
        QCOMPARE(w.cboExFilesListe->count(), 1);
        QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
        QCOMPARE(bytesOf(kSolutions), QByteArray("13\r\n"));
        QCOMPARE(QDir(renamed).entryList(QDir::Files), QStringList({"FICHE01 03 2013.TXT", "SOL01 03 2013.TXT"}));
    }

    // A colleague's folder put at the sheets folder's name (made there once
    // the teacher's was removed, or put in its place once he renamed it
    // away) while the teacher's sheet is on screen, changed and not saved
    // (an exercise typed over the one shown, or one added): "Nouvelle
    // fiche", "Ouvrir" of the teacher's other sheet and "Supprimer" of it (a
    // date his folder does not hold) name his folder before any question,
    // for no answer could take the teacher anywhere but into his folder.
    // The sheet stays on screen as the teacher left it, still to be saved,
    // the list as it was, his folder as he left it and the teacher's
    // renamed folder too. "Supprimer" with no sheet on screen is refused the
    // same way.
    void colleaguesFolderIsRefusedBeforeAnyQuestion_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("came");
        QTest::addColumn<QString>("onScreen");
        for (const char* came : {"made first", "swapped"}) {
            for (const char* road : {"Nouvelle fiche", "Ouvrir", "Supprimer"})
                for (const char* onScreen : {"exercise typed over the one shown", "exercise added"})
                    QTest::addRow("%s, %s, %s", road, came, onScreen)
                        << QString::fromLatin1(road) << QString::fromLatin1(came) << QString::fromLatin1(onScreen);
            QTest::addRow("Supprimer, %s, no sheet open", came)
                << QStringLiteral("Supprimer") << QString::fromLatin1(came) << QStringLiteral("no sheet open");
        }
    }
    void colleaguesFolderIsRefusedBeforeAnyQuestion()
    {
        QFETCH(QString, road);
        QFETCH(QString, came);
        QFETCH(QString, onScreen);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const QString folder = sheetsFolder();
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        const QString laterExercises = QStringLiteral("FICHE12 03 2013.TXT");
        const QString laterSolutions = QStringLiteral("SOL12 03 2013.TXT");
        // The teacher's two sheets, of 05 03 2013 and of 12 03 2013.
        const QList<std::pair<QString, QByteArray>> teachers = {
            {kExercises, "3 × 4 =\r\nZZ\r\nCombien de côtés a un hexagone ?\r\n"},
            {kSolutions, "12\r\nZZ\r\n6\r\n"},
            {laterExercises, "7 + 5 =\r\n"},
            {laterSolutions, "12\r\n"},
        };
        for (const auto& [name, bytes] : teachers)
            writeSheetFile(name, bytes);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        const QStringList listed = {QStringLiteral("05 03 2013"), QStringLiteral("12 03 2013")};
        const auto list = [&w] {
            QStringList dates;
            for (int i = 0; i < w.cboExFilesListe->count(); ++i)
                dates << w.cboExFilesListe->itemText(i);
            return dates;
        };
        QCOMPARE(list(), listed);
        if (onScreen != QLatin1String("no sheet open")) {
            w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(listed[0]));
            QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
            QCOMPARE(w.SheetCount, qint16(2));
            if (onScreen == QLatin1String("exercise added"))
                typeAndAdd(w, QStringLiteral("Combien font 5 × 5 ?"), QStringLiteral("25"));
            else
                typeIntoBoxes(w, QStringLiteral("Combien font 5 × 5 ?"), QStringLiteral("25"));
            QVERIFY(!w.SheetSaved);
        }
        // What the window shows and holds, as the teacher left it.
        const auto onDisplay = [&w] {
            return QStringList{w.Caption(), w.Frame1->title(), w.txtExercise->toPlainText(), w.txtResponse->text(),
                               w.lblCurEx->text(), w.OpenExercisePath, w.OpenSolutionPath,
                               w.SheetSaved ? QStringLiteral("saved") : QStringLiteral("not saved"),
                               QString::number(w.SheetCurrent), QString::number(w.SheetCount)}
                   + w.SheetExercises + w.SheetAnswers;
        };
        const QStringList before = onDisplay();
        // Meanwhile, the colleague (or the teacher, who removed his own):
        // his folder holds his sheet of 05 03 2013, with his answers.
        if (came == QLatin1String("swapped"))
            QVERIFY(QDir().rename(folder, renamed));
        else
            QVERIFY(QDir(folder).removeRecursively());
        const QByteArray hisExercises = "3 × 4 =\r\n";
        const QByteArray hisAnswers = "13\r\n";
        makeFolderOf(folder, kLinkPlanter);
        for (const auto& [name, bytes] : {std::pair{kExercises, hisExercises}, std::pair{kSolutions, hisAnswers}}) {
            writeSheetFile(name, bytes);
            QCOMPARE(::chown(QFile::encodeName(sheetPath(name)).constData(), kLinkPlanter, kLinkPlanter), 0);
        }
        if (QTest::currentTestFailed())
            return;
        const QString his = QDir::toNativeSeparators(folder) + QStringLiteral(" est un dossier d'un autre utilisateur");
        ScriptedDialogs boxes;
        if (road == QLatin1String("Nouvelle fiche")) {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 70\rDescription: ") + his);
            w.txtExFileDate->setText(QStringLiteral("19 03 2013"));
            QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        } else {
            // The teacher's other sheet, whose date his folder does not hold.
            w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(listed[1]));
            const bool open = road == QLatin1String("Ouvrir");
            boxes.expect(MsgBox::Exclamation, (open ? QStringLiteral("Impossible d'ouvrir la fiche.")
                                                    : QStringLiteral("Impossible de supprimer la fiche."))
                                                  + QStringLiteral("\rErreur n°. 70\rDescription: ") + his);
            QTest::mouseClick(open ? w.cmdOpenFiche : w.cmdDelFiche, Qt::LeftButton);
        }
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 1);
        // The teacher's sheet is on screen as he left it, its changes still
        // to be saved; the list is the teacher's.
        QVERIFY(TestPreparationWindow::isLoaded());
        QCOMPARE(onDisplay(), before);
        QCOMPARE(list(), listed);
        // His folder holds what he put there, and nothing of the teacher's;
        // the teacher's, put away, holds his two sheets as they were.
        QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
        QCOMPARE(bytesOf(kExercises), hisExercises);
        QCOMPARE(bytesOf(kSolutions), hisAnswers);
        if (came == QLatin1String("swapped")) {
            QCOMPARE(QDir(renamed).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                     QStringList({kExercises, laterExercises, kSolutions, laterSolutions}));
            for (const auto& [name, bytes] : teachers)
                QCOMPARE(fileBytes(renamed + QLatin1Char('/') + name), bytes);
        }
    }

    // A window keeps the sheets folder it found when it opened. Once the
    // options named another, a folder at the name it found is no longer the
    // one chosen: it is taken only as the user's or the administrator's,
    // never as the owner kept with the folder chosen now, even when that is
    // the colleague's own. His folder put there in place of the teacher's
    // is named by Enregistrer and Ouvrir, nothing of it is read or written,
    // and the window keeps the teacher's exercises.
    void folderFoundBeforeTheOptionsNamedAnotherIsTakenOnlyAsTheUsers_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("chosenIsHis"); // the folder the options named is the colleague's
        for (const char* road : {"Enregistrer", "Ouvrir"})
            for (const bool his : {false, true})
                QTest::addRow("%s, the folder chosen now %s", road, his ? "the colleague's" : "the teacher's")
                    << QString::fromLatin1(road) << his;
    }
    void folderFoundBeforeTheOptionsNamedAnotherIsTakenOnlyAsTheUsers()
    {
        QFETCH(QString, road);
        QFETCH(bool, chosenIsHis);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        constexpr uid_t kTeacher = 1000;
        const QString classe = QDir::cleanPath(home()) + QStringLiteral("/classe");
        const QString found = classe + QStringLiteral("/Fiches");
        const QString chosenNow = classe + QStringLiteral("/Autres");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
        const auto sheetIn = [](const QString& folder, uid_t owner, const QByteArray& answer) {
            makeFolderOf(folder, owner);
            for (const auto& [name, bytes] : {std::pair{kExercises, QByteArray("3 × 4 =\r\n")},
                                              std::pair{kSolutions, answer}}) {
                QFile file(folder + QLatin1Char('/') + name);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
                file.close();
                QCOMPARE(::chown(QFile::encodeName(file.fileName()).constData(), owner, owner), 0);
            }
        };
        sheetIn(found, kTeacher, "12\r\n");
        makeFolderOf(chosenNow, chosenIsHis ? kLinkPlanter : kTeacher);
        // The teacher chose his folder in the options, and it was kept as his.
        writeStoreWithOwner("TestDirectory", found, "TestDirectoryOwner", OwnerValue{"", "1000"});
        if (QTest::currentTestFailed())
            return;
        LoadSettings();
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 1);
        if (road == QLatin1String("Enregistrer")) {
            QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
            QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("3 × 4 =")});
        }
        // The options name another folder, while the window stays open.
        {
            LoadSettings();
            MainWindow::instance().Show();
            OptionsWindow& options = OptionsWindow::instance();
            options.txtRepFichesTests->setFocus();
            options.txtRepFichesTests->selectAll();
            QTest::keyClicks(options.txtRepFichesTests, chosenNow + QLatin1Char('/'));
            QTest::mouseClick(options.cmdOK, Qt::LeftButton);
            QVERIFY(!OptionsWindow::isLoaded());
        }
        QCOMPARE(SharedState::TestDirectory, chosenNow + QLatin1Char('/'));
        QCOMPARE(SharedState::TestDirectoryOwner, QString::number(chosenIsHis ? kLinkPlanter : kTeacher));
        // The colleague puts his folder, with his answer, in place of the teacher's.
        QVERIFY(QDir().rename(found, classe + QStringLiteral("/Fiches-ancien")));
        sheetIn(found, kLinkPlanter, "13\r\n");
        if (QTest::currentTestFailed())
            return;
        const QString his = QDir::toNativeSeparators(found) + QStringLiteral(" est un dossier d'un autre utilisateur");
        ScriptedDialogs boxes;
        if (road == QLatin1String("Enregistrer")) {
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle "
                                                             "n'est pas éditée dans l'Éditeur.\rErreur n°. 70\r"
                                                             "Description: ")
                                                  + his);
            QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
            QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("3 × 4 =")});
            QCOMPARE(w.SheetAnswers, QStringList{QStringLiteral("12")});
        } else {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'ouvrir la fiche.\rErreur n°. 70\rDescription: ") + his);
            QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
            QCOMPARE(w.SheetCount, qint16(0));
            QVERIFY(w.SheetAnswers.isEmpty());
        }
        QVERIFY(boxes.allShown());
        // His folder holds what he put there, and nothing of the teacher's.
        QCOMPARE(QDir(found).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({kExercises, kSolutions}));
        QCOMPARE(fileBytes(found + QLatin1Char('/') + kSolutions), QByteArray("13\r\n"));
    }

    // The owner kept with the sheets folder the teacher chose is the one
    // that lets a folder in later: in settings of an earlier version, which
    // do not say whose it is, the teacher's own folder found at its first
    // use is kept as his; a folder the program makes again at a save (the
    // one chosen was removed) is kept as the teacher's, in place of whoever's
    // was kept before. A colleague who then puts his folder at its name (the
    // teacher's renamed away) is refused: the listing and Enregistrer name
    // his folder, and nothing of it is read or written.
    void ownerKeptAtTheFirstUseRefusesALaterSwap_data()
    {
        QTest::addColumn<bool>("made"); // kept as a colleague's and gone, else found at the first use
        QTest::addColumn<QString>("road");
        for (const char* road : {"listing", "Enregistrer"})
            QTest::addRow("found at the first use, %s", road) << false << QString::fromLatin1(road);
        QTest::newRow("kept as a colleague's and gone: the teacher's save makes nothing")
            << true << QStringLiteral("Enregistrer");
    }
    void ownerKeptAtTheFirstUseRefusesALaterSwap()
    {
        QFETCH(bool, made);
        QFETCH(QString, road);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const QString classe = QDir::cleanPath(home()) + QStringLiteral("/classe");
        const QString folder = classe + QStringLiteral("/Fiches");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
        // A sheet of 05 03 2013 in the folder, as `owner`'s.
        const auto sheetOf = [&folder](uid_t owner, const QByteArray& exercise, const QByteArray& answer) {
            for (const auto& [name, bytes] : {std::pair{kExercises, exercise}, std::pair{kSolutions, answer}}) {
                QFile file(folder + QLatin1Char('/') + name);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
                file.close();
                QCOMPARE(::chown(QFile::encodeName(file.fileName()).constData(), owner, owner), 0);
            }
        };
        if (made) {
            // Chosen in the options when it was the colleague's, and kept as his.
            makeFolderOf(folder, kLinkPlanter);
            sheetOf(kLinkPlanter, "3 × 4 =\r\n", "12\r\n");
            writeStoreWithOwner("TestDirectory", folder, "TestDirectoryOwner",
                                OwnerValue{"", QByteArray::number(kLinkPlanter)});
        } else {
            // The teacher's own, in settings of an earlier version.
            QVERIFY(QDir().mkpath(folder));
            sheetOf(::geteuid(), "3 × 4 =\r\n", "12\r\n");
            writeStoreWithOwner("TestDirectory", folder, "TestDirectoryOwner", ownerValues().back());
        }
        if (QTest::currentTestFailed())
            return;
        LoadSettings();
        TestPreparationWindow* w = &TestPreparationWindow::instance();
        QCOMPARE(w->cboExFilesListe->count(), 1);
        QTest::mouseClick(w->cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w->SheetExercises, QStringList{QStringLiteral("3 × 4 =")});
        if (made) {
            // The folder goes. Kept as the colleague's, it is made again by
            // his run alone: the save of the open sheet makes nothing there,
            // says who makes it, keeps the sheet on screen unsaved, and the
            // colleague stays its keeper.
            QVERIFY(QDir(folder).removeRecursively());
            ScriptedDialogs refused;
            refused.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle "
                                                               "n'est pas éditée dans l'Éditeur.\rErreur n°. 76\r"
                                                               "Description: ")
                                                    + QDir::toNativeSeparators(folder)
                                                    + QStringLiteral(" n'existe pas, et seul l'utilisateur n° ")
                                                    + QString::number(kLinkPlanter) + QStringLiteral(" peut le créer"));
            QTest::mouseClick(w->cmdSaveExFile, Qt::LeftButton);
            QVERIFY(refused.allShown());
            QVERIFY(!w->SheetSaved);
            QVERIFY(!QFileInfo::exists(folder));
            QCOMPARE(SharedState::TestDirectoryOwner, QString::number(kLinkPlanter));
            QCOMPARE(w->SheetExercises, QStringList{QStringLiteral("3 × 4 =")});
            return;
        }
        if (road == QLatin1String("listing"))
            w->Unload();
        // The colleague puts his folder, with his sheet of that date, in place of the teacher's.
        QVERIFY(QDir().rename(folder, classe + QStringLiteral("/Fiches-ancien")));
        makeFolderOf(folder, kLinkPlanter);
        sheetOf(kLinkPlanter, "99 x 99 =\r\n", "13\r\n");
        if (QTest::currentTestFailed())
            return;
        const QString his = QDir::toNativeSeparators(folder) + QStringLiteral(" est un dossier d'un autre utilisateur");
        ScriptedDialogs boxes;
        if (road == QLatin1String("listing")) {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + his);
            w = &TestPreparationWindow::instance();
            QVERIFY(boxes.allShown());
            QCOMPARE(w->cboExFilesListe->count(), 0);
        } else {
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle "
                                                             "n'est pas éditée dans l'Éditeur.\rErreur n°. 70\r"
                                                             "Description: ")
                                                  + his);
            QTest::mouseClick(w->cmdSaveExFile, Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QCOMPARE(w->SheetExercises, QStringList{QStringLiteral("3 × 4 =")});
            QCOMPARE(w->SheetAnswers, QStringList{QStringLiteral("12")});
        }
        // His folder holds what he put there, and nothing of the teacher's.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({kExercises, kSolutions}));
        QCOMPARE(fileBytes(folder + QLatin1Char('/') + kExercises), QByteArray("99 x 99 =\r\n"));
        QCOMPARE(fileBytes(folder + QLatin1Char('/') + kSolutions), QByteArray("13\r\n"));
    }

    // The same when the teacher's sheets folder lies through a link of his
    // own, and the colleague swaps his folder in just as the program asks
    // whether a sheet of that date is there, and the teacher's back before
    // the program's last look at the folder: the question is asked of the
    // folder judged, and his sheet of that date is named, never taken for
    // the teacher's ("Voulez-vous la remplacer ?").
    void newSheetAsksNothingOfAFolderSwappedInAndBack()
    {
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const QString classe = home() + QStringLiteral("/classe");
        const QString real = classe + QStringLiteral("/Fiches");
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::link(classe, home() + QStringLiteral("/lien")));
        const QString folder = home() + QStringLiteral("/lien/Fiches");
        SharedState::TestDirectory = folder + QLatin1Char('/');
        for (const auto& [name, bytes] : {std::pair{QStringLiteral("FICHE01 03 2013.TXT"), QByteArray("2 + 2 =\r\n")},
                                          std::pair{QStringLiteral("SOL01 03 2013.TXT"), QByteArray("4\r\n")}}) {
            QFile file(real + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 1);
        const QString teachers = classe + QStringLiteral("/Fiches-ancien");
        const auto swapIn = [&] {
            QVERIFY(QDir().rename(real, teachers));
            makeFolderOf(real, kLinkPlanter);
            for (const auto& [name, bytes] : {std::pair{kExercises, QByteArray("3 × 4 =\r\n")},
                                              std::pair{kSolutions, QByteArray("13\r\n")}}) {
                const QString path = real + QLatin1Char('/') + name;
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(bytes);
                file.close();
                QCOMPARE(::chown(QFile::encodeName(path).constData(), kLinkPlanter, kLinkPlanter), 0);
            }
        };
        const QString hisFolder = classe + QStringLiteral("/Fiches-collegue");
        const auto swapBack = [&] {
            QVERIFY(QDir().rename(real, hisFolder));
            QVERIFY(QDir().rename(teachers, real));
        };
        // Every look at the folder goes through the teacher's link: the
        // window's first look, the real names of the sheet's two files, the
        // question whether each is there, then the last look at the folder.
        // The colleague acts as the program comes to the link for the
        // question about the exercises, and as it comes to it for its last look.
        constexpr int kQuestion = 4;
        constexpr int kLastLook = 6;
        int links = 0;
        const platform::WalkStepHook previous = platform::setWalkStepHook([&](platform::WalkStep step) {
            if (step != platform::WalkStep::LinkToRead)
                return;
            ++links;
            if (links == kQuestion)
                swapIn();
            else if (links == kLastLook)
                swapBack();
        });
        const auto unhook = qScopeGuard([&] { platform::setWalkStepHook(previous); });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 70\rDescription: ")
                         + QDir::toNativeSeparators(classe + QStringLiteral("/Fiches"))
                         + QStringLiteral(" est un dossier d'un autre utilisateur"));
        w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(links >= kLastLook);
        QVERIFY(w.OpenExercisePath.isEmpty());
        QCOMPARE(w.cboExFilesListe->count(), 1);
        // The teacher's folder is back as it was, nothing made in it; his
        // sheet is his.
        QCOMPARE(QDir(real).entryList(QDir::Files), QStringList({"FICHE01 03 2013.TXT", "SOL01 03 2013.TXT"}));
        QCOMPARE(calvorin::test::fileBytes(hisFolder + QLatin1Char('/') + kSolutions), QByteArray("13\r\n"));
    }

    // "Supprimer" removes the exercises of the date chosen, then asks
    // whether its answers are there through the sheets folder judged as
    // such: a colleague who swaps his folder for the teacher's just as the
    // exercises go is named, whether his folder holds answers of that date
    // or none, and nothing of his is removed.
    void deletionNamesAFolderSwappedAsTheExercisesGo_data()
    {
        QTest::addColumn<bool>("hisAnswers");
        QTest::newRow("his folder holding no answers of that date") << false;
        QTest::newRow("his folder holding answers of that date") << true;
    }
    void deletionNamesAFolderSwappedAsTheExercisesGo()
    {
        QFETCH(bool, hisAnswers);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const QString folder = sheetsFolder();
        writeSheetFile(kExercises, "3 × 4 =\r\n");
        writeSheetFile(kSolutions, "12\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QCOMPARE(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")), 0);
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        const QStringList his = hisAnswers ? QStringList({QStringLiteral("FICHE01 03 2013.TXT"), kSolutions})
                                           : QStringList({QStringLiteral("FICHE01 03 2013.TXT")});
        // Just before the exercises' file is removed from the folder judged.
        const calvorin::test::ActAtStep swap(platform::WalkStep::Remove, 1, [&] {
            QVERIFY(QDir().rename(folder, renamed));
            makeFolderOf(folder, kLinkPlanter);
            for (const QString& name : his) {
                writeSheetFile(name, "13\r\n");
                QCOMPARE(::chown(QFile::encodeName(sheetPath(name)).constData(), kLinkPlanter, kLinkPlanter), 0);
            }
        });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de supprimer la fiche.\rErreur n°. 70\rDescription: ")
                         + QDir::toNativeSeparators(folder) + QStringLiteral(" est un dossier d'un autre utilisateur"));
        QTest::mouseClick(w.cmdDelFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(swap.met() >= 1);
        // The teacher's exercises went from his folder; its answers stay
        // there. His folder holds what he put there.
        QCOMPARE(QDir(renamed).entryList(QDir::Files), QStringList{kSolutions});
        QCOMPARE(QDir(folder).entryList(QDir::Files), his);
    }

    // The sheets folder removed, the save of the open sheet makes it again;
    // a colleague puts his link at its name in the instant between the
    // program's making of it and its opening, leading to a folder of his or
    // to one of the teacher's elsewhere. Every road that saves the sheet
    // ("Enregistrer", the save question of "Fermer", of the close box, of
    // "Quitter", of "Nouvelle fiche" and of "Éditer", answered Oui) refuses
    // it and names the link; nothing is made or written where it leads, the
    // link stays as he put it, and the window keeps the sheet and its
    // exercises (the program goes on after "Quitter").
    void linkPutAsTheSheetsFolderIsMadeAgainIsNamed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saved");    // saved before the folder went, and not changed since
        QTest::addColumn<bool>("teachers"); // the link leads to a folder of the teacher's, else of the colleague's
        for (const bool teachers : {false, true}) {
            const char* leadsTo = teachers ? "a folder of the teacher's" : "a folder of the colleague's";
            for (const char* how : {"Enregistrer", "Fermer", "close box", "Quitter", "Nouvelle fiche", "Éditer"}) {
                for (const bool saved : {false, true}) {
                    // "Éditer" asks only about a sheet changed since its save.
                    if (saved && std::strcmp(how, "Éditer") == 0)
                        continue;
                    QTest::addRow("%s, %s, link to %s", how, saved ? "saved before" : "changed", leadsTo)
                        << QString::fromUtf8(how) << saved << teachers;
                }
            }
        }
    }
    void linkPutAsTheSheetsFolderIsMadeAgainIsNamed()
    {
        if (::geteuid() != 0)
            QSKIP("links of other users are made by the administrator");
        QFETCH(QString, how);
        QFETCH(bool, saved);
        QFETCH(bool, teachers);
        int ended = 0;
        setEndProgramHandler([&ended] { ++ended; });
        const auto endBack = qScopeGuard([] { setEndProgramHandler({}); });
        MainWindow* main = nullptr;
        if (how == QLatin1String("Quitter")) {
            LoadSettings();
            main = &MainWindow::instance();
            main->Show();
        }
        const QString folder = sheetsFolder();
        TestPreparationWindow& w = withNewSheet();
        QCOMPARE(w.OpenExercisePath, sheetPath(kExercises));
        typeAndAdd(w, QStringLiteral("3 × 4 ="), QStringLiteral("12"));
        typeAndAdd(w, QStringLiteral("Combien de côtés a un hexagone ?"), QStringLiteral("6"));
        if (saved) {
            QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
            QVERIFY(w.SheetSaved);
        }
        // Where the link leads: a folder of the colleague's, or one of the
        // teacher's elsewhere, each empty.
        const QString elsewhere = home() + (teachers ? QStringLiteral("/prive") : QStringLiteral("/sien"));
        QVERIFY(QDir().mkpath(elsewhere));
        if (!teachers)
            QCOMPARE(::chown(QFile::encodeName(elsewhere).constData(), kLinkPlanter, kLinkPlanter), 0);
        QVERIFY(QDir(folder).removeRecursively());
        // The colleague acts once the program has made the folder again,
        // before it opens it: the folder made goes, his link takes its name.
        const calvorin::test::ActAtStep race(platform::WalkStep::FolderMade, 1, [&] {
            QVERIFY(QDir().rmdir(folder));
            QVERIFY(QFile::link(elsewhere, folder));
            QCOMPARE(::lchown(QFile::encodeName(folder).constData(), kLinkPlanter, kLinkPlanter), 0);
        });
        const calvorin::test::LinkState planted{true, kLinkPlanter, QFile::encodeName(elsewhere)};
        ScriptedDialogs boxes;
        const QString why = saved ? QStringLiteral("Le répertoire %1 n'existe plus.\r").arg(folder) : QString();
        if (how == QLatin1String("Nouvelle fiche"))
            boxes.expect(MsgBox::Question,
                         why + QStringLiteral("Voulez-vous enregistrer la fiche d'exercice déjà ouverte avant d'en "
                                              "créer une nouvelle ?"),
                         MsgBox::Yes);
        else if (how != QLatin1String("Enregistrer"))
            boxes.expect(MsgBox::Question, why + QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"),
                         MsgBox::Yes);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                    "l'Éditeur.\rErreur n°. 70\rDescription: ")
                         + folder + QStringLiteral(" est un lien symbolique d'un autre utilisateur"));
        if (how == QLatin1String("Quitter")) {
            main->mnuFenetreQuitter->trigger();
        } else if (how == QLatin1String("Nouvelle fiche")) {
            w.txtExFileDate->setText(QStringLiteral("07 03 2013"));
            QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        } else if (how == QStringLiteral("Éditer")) {
            QTest::mouseClick(w.cmdEditExFile[0], Qt::LeftButton);
        } else {
            saveOrClose(w, how);
        }
        QVERIFY(boxes.allShown());
        QCOMPARE(race.met(), 1);
        // Nothing made or written where the link leads; the link as he put it.
        QCOMPARE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
                 QStringList());
        QCOMPARE(linkStateOf(folder), planted);
        // The window and its sheet are still there; the program goes on.
        QCOMPARE(ended, 0);
        if (main)
            QVERIFY(MainWindow::isLoaded());
        QVERIFY(TestPreparationWindow::isLoaded());
        QVERIFY(!w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - ATTENTION : Fiche non encore enregistrée"));
        QCOMPARE(w.OpenExercisePath, sheetPath(kExercises));
        QCOMPARE(w.SheetExercises, QStringList({"3 × 4 =", "Combien de côtés a un hexagone ?"}));
        QCOMPARE(w.SheetAnswers, QStringList({"12", "6"}));
    }

    // The open sheet stays open when its exercise file went (in whatever
    // letter case it was named), or its folder was renamed: "Supprimer la
    // fiche" says it is open, its date stays in the list, and its solutions
    // stay.
    void openSheetWhoseFilesWentIsNotDeleted_data()
    {
        QTest::addColumn<QString>("exercisesName");
        QTest::addColumn<bool>("folderRenamed"); // else the exercise file was deleted
        QTest::newRow("its exercise file deleted") << kExercises << false;
        QTest::newRow("its exercise file, named in small letters, deleted")
            << QStringLiteral("fiche05 03 2013.TXT") << false;
        QTest::newRow("its folder renamed") << kExercises << true;
    }
    void openSheetWhoseFilesWentIsNotDeleted()
    {
        QFETCH(QString, exercisesName);
        QFETCH(bool, folderRenamed);
        writeSheetFile(exercisesName, "7 + 5 =\r\n");
        writeSheetFile(kSolutions, "12\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.OpenExercisePath, sheetPath(exercisesName));
        const QString renamed = home() + QStringLiteral("/Fiches-ancien");
        if (folderRenamed)
            QVERIFY(QDir().rename(sheetsFolder(), renamed));
        else
            QVERIFY(QFile::remove(sheetPath(exercisesName)));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La fiche est ouverte.\rElle ne peut pas être supprimée."));
        QTest::mouseClick(w.cmdDelFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")), 0);
        QCOMPARE(fileBytes((folderRenamed ? renamed : sheetsFolder()) + QLatin1Char('/') + kSolutions),
                 QByteArray("12\r\n"));
    }

    // What is typed into the exercise shown, without moving, is a change of
    // the sheet: closing, opening or creating a sheet asks what becomes of
    // it, then whether to save.
    void typedEditIsAskedAbout_data()
    {
        QTest::addColumn<bool>("inAnswer"); // typed into the answer box, else the exercise box
        QTest::addColumn<QString>("then");
        for (const bool inAnswer : {false, true}) {
            const char* box = inAnswer ? "answer" : "exercise";
            QTest::addRow("%s, Fermer", box) << inAnswer << "Fermer";
            QTest::addRow("%s, close box", box) << inAnswer << "close box";
            QTest::addRow("%s, opening", box) << inAnswer << "opening";
            QTest::addRow("%s, new sheet", box) << inAnswer << "new sheet";
        }
    }
    void typedEditIsAskedAbout()
    {
        QFETCH(bool, inAnswer);
        QFETCH(QString, then);
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\n");
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), "9\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")));
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
        if (inAnswer) {
            w.txtResponse->setFocus();
            w.txtResponse->end(false);
            QTest::keyClicks(w.txtResponse, QStringLiteral("0"));
        } else {
            w.txtExercise->moveCursor(QTextCursor::End);
            QTest::keyClicks(w.txtExercise, QStringLiteral("0"));
        }
        QVERIFY(!w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - ATTENTION : Fiche non encore enregistrée"));
        ScriptedDialogs boxes;
        boxes.expectChoice(QString(), QStringLiteral("&Remplacer l'exercice 1"));
        if (then == QLatin1String("new sheet"))
            boxes.expect(MsgBox::Question,
                         QStringLiteral("Voulez-vous enregistrer la fiche d'exercice déjà ouverte avant d'en créer "
                                        "une nouvelle ?"),
                         MsgBox::Yes);
        else
            boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"),
                         MsgBox::Yes);
        if (then == QLatin1String("Fermer")) {
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        } else if (then == QLatin1String("close box")) {
            w.Unload(FormBase::vbFormControlMenu);
        } else if (then == QLatin1String("opening")) {
            w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")));
            QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        } else {
            w.txtExFileDate->setText(QStringLiteral("07 03 2013"));
            QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        }
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), inAnswer ? QByteArray("e1\r\nZZ\r\ne2\r\n") : QByteArray("e10\r\nZZ\r\ne2\r\n"));
        QCOMPARE(bytesOf(kSolutions), inAnswer ? QByteArray("10\r\nZZ\r\n2\r\n") : QByteArray("1\r\nZZ\r\n2\r\n"));
    }

    // The window's own writing into the boxes (opening a sheet) is no change.
    void openingIsNoTypedEdit()
    {
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.txtExercise->toPlainText(), QStringLiteral("e1"));
        QVERIFY(w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
        ScriptedDialogs none; // closing asks nothing
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!TestPreparationWindow::isLoaded());
    }

    // A save stopped after any of its steps (a power cut, the program
    // killed): the next start finds the old sheet or the new one, both files
    // alike, and nothing else in the folder.
    void saveStoppedAfterEachStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new exercises written") << int(sheets::SaveStep::ExercisesWritten) << false;
        QTest::newRow("new solutions written") << int(sheets::SaveStep::SolutionsWritten) << false;
        QTest::newRow("both marked whole") << int(sheets::SaveStep::Marked) << true;
        QTest::newRow("exercises replaced") << int(sheets::SaveStep::ExercisesReplaced) << true;
        QTest::newRow("solutions replaced") << int(sheets::SaveStep::SolutionsReplaced) << true;
        QTest::newRow("mark removed") << int(sheets::SaveStep::Unmarked) << true;
        QTest::newRow("exercises cut while written") << -1 << false;
    }
    void saveStoppedAfterEachStep()
    {
        QFETCH(int, step);
        QFETCH(bool, isNew);
        const QStringList oldExercises{"e1", "e2", "e3"};
        const QStringList oldAnswers{"1", "2", "3"};
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\nZZ\r\ne3\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\nZZ\r\n3\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, oldExercises);
        add(w, QStringLiteral("e4"), QStringLiteral("4"));
        add(w, QStringLiteral("e5"), QStringLiteral("5"));
        const QStringList newExercises = oldExercises + QStringList{"e4", "e5"};
        const QStringList newAnswers = oldAnswers + QStringList{"4", "5"};
        if (step >= 0) {
            sheets::setSaveStepHook([step](sheets::SaveStep done) { return int(done) != step; });
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation, QString());
            QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
            QVERIFY(boxes.allShown());
            sheets::setSaveStepHook({});
        } else {
            // The program killed while the new exercise file was written:
            // its writing's own temporary file and a cut new file stay.
            writeSheetFile(kExercises + QStringLiteral(".new"), "e1\r\nZZ\r\ne");
            writeSheetFile(kExercises + QStringLiteral(".new.Xa1b2c"), "e1\r\n");
        }
        QVERIFY(folderEntries().size() >= 2);
        // The next start of the program.
        FormBase::unloadAll();
        TestPreparationWindow& again = TestPreparationWindow::instance();
        QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
        QCOMPARE(again.cboExFilesListe->currentText(), QStringLiteral("05 03 2013"));
        QTest::mouseClick(again.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(again.SheetExercises, isNew ? newExercises : oldExercises);
        QCOMPARE(again.SheetAnswers, isNew ? newAnswers : oldAnswers);
        QCOMPARE(again.lblCurEx->text(), isNew ? QStringLiteral("1/5") : QStringLiteral("1/3"));
    }

    // The pupil's window finishes a save stopped after its mark as well.
    void stoppedSaveIsFinishedBeforeAnyReading()
    {
        writeSheetFile(kExercises, "e1\r\n");
        writeSheetFile(kSolutions, "1\r\n");
        const int error = [] {
            sheets::setSaveStepHook([](sheets::SaveStep done) { return done != sheets::SaveStep::ExercisesReplaced; });
            return sheets::WriteSheet(sheetPath(kExercises), {"e1", "e2"}, sheetPath(kSolutions), {"1", "2"});
        }();
        sheets::setSaveStepHook({});
        QVERIFY(error != 0);
        QCOMPARE(bytesOf(kSolutions), QByteArray("1\r\n")); // out of step until the next opening
        sheets::RecoverSheetSaves(sheetsFolder());
        QCOMPARE(bytesOf(kExercises), QByteArray("e1\r\nZZ\r\ne2\r\n"));
        QCOMPARE(bytesOf(kSolutions), QByteArray("1\r\nZZ\r\n2\r\n"));
        QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
    }

    // A sheet that opens but that a save would make too large for the
    // opening (its LF line ends become CR LF) is refused, nothing written.
    void saveRefusedAboveTheLimit()
    {
        QByteArray exercises;
        QByteArray solutions;
        const QByteArray line(100, 'x');
        int items = 0;
        while (exercises.size() < 4180000) {
            if (items > 0) {
                exercises += "ZZ\n";
                solutions += "ZZ\n";
            }
            exercises += line + '\n' + line + '\n';
            solutions += QByteArray::number(++items) + '\n';
        }
        QVERIFY(exercises.size() < sheets::kMaxSheetFileBytes);
        writeSheetFile(kExercises, exercises);
        writeSheetFile(kSolutions, solutions);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(int(w.SheetCount), items);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'enregistrer la fiche.\rLa fiche d'exercices dépasse 32\u00A0767 "
                                    "exercices ou 4\u00A0Mo, ou l'un de ses exercices dépasse 10\u00A0000 caractères."));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), exercises);
        QCOMPARE(bytesOf(kSolutions), solutions);
        QCOMPARE(folderEntries(), QStringList({kExercises, kSolutions}));
        QVERIFY(!w.SheetSaved);
    }

    // Every sheet that opens comes back the same after a save.
    void saveOpenGivesTheSameSheet_data()
    {
        QTest::addColumn<QByteArray>("exercises");
        QTest::addColumn<QByteArray>("solutions");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("an empty last exercise") << QByteArray("e1\nZZ\nZZ\n") << QByteArray("r1\nZZ\nr2\n")
                                                << QStringList{"e1", ""} << QStringList{"r1", "r2"};
        QTest::newRow("an empty first answer") << QByteArray("e1\r\nZZ\r\ne2\r\n") << QByteArray("ZZ\r\nr2\r\n")
                                               << QStringList{"e1", "e2"} << QStringList{"", "r2"};
        QTest::newRow("only empty items") << QByteArray("ZZ\r\nZZ\r\n") << QByteArray("ZZ\r\n \r\nZZ\r\n")
                                          << QStringList{"", ""} << QStringList{"", ""};
        QTest::newRow("a byte-order mark on its own line")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\r\ne1\r\n") << QByteArray("1\r\n") << QStringList{"e1"}
            << QStringList{"1"};
    }
    void saveOpenGivesTheSameSheet()
    {
        QFETCH(QByteArray, exercises);
        QFETCH(QByteArray, solutions);
        QFETCH(QStringList, items);
        QFETCH(QStringList, answers);
        writeSheetFile(kExercises, exercises);
        writeSheetFile(kSolutions, solutions);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, items);
        QCOMPARE(w.SheetAnswers, answers);
        QVERIFY(w.cmdSaveExFile_Click());
        FormBase::unloadAll();
        TestPreparationWindow& again = TestPreparationWindow::instance();
        QTest::mouseClick(again.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(again.SheetExercises, items);
        QCOMPARE(again.SheetAnswers, answers);
    }

    // A line typed alone as "zz" would split the exercise on reopening: the
    // save refuses it and names the exercise; nothing is written.
    void separatorLineTypedIsRefused_data()
    {
        QTest::addColumn<bool>("inAnswer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a line of the exercise") << false << " Zz "
            << "L'exercice 2 contient la ligne « Zz », qui sépare deux exercices dans le fichier.";
        QTest::newRow("the answer") << true << "zz"
            << "La réponse de l'exercice 2 contient la ligne « zz », qui sépare deux exercices dans le fichier.";
    }
    void separatorLineTypedIsRefused()
    {
        QFETCH(bool, inAnswer);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QTest::mouseClick(w.cmdMove[2], Qt::LeftButton);
        if (inAnswer) {
            w.txtResponse->setFocus();
            w.txtResponse->selectAll();
            QTest::keyClicks(w.txtResponse, typed);
        } else {
            w.txtExercise->setFocus();
            w.txtExercise->moveCursor(QTextCursor::End);
            QTest::keyClick(w.txtExercise, Qt::Key_Return);
            QTest::keyClicks(w.txtExercise, typed);
        }
        ScriptedDialogs boxes;
        boxes.expectChoice(QString(), QStringLiteral("&Remplacer l'exercice 2"));
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer la fiche.\r") + message
                                              + QStringLiteral("\rModifiez cette ligne, puis enregistrez de nouveau."));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), QByteArray("e1\r\nZZ\r\ne2\r\n"));
        QCOMPARE(bytesOf(kSolutions), QByteArray("1\r\nZZ\r\n2\r\n"));
        QVERIFY(!w.SheetSaved);
    }

    // After an opening refused, the window shows that no sheet is open: no
    // exercise in the boxes, nothing to add to, no counter, no date.
    void refusedOpeningShowsNoSheet_data()
    {
        QTest::addColumn<QByteArray>("solutions");
        QTest::addColumn<QString>("message");
        QTest::newRow("counts that differ") << QByteArray("1\r\n")
            << "Impossible d'afficher la fiche d'exercices, car le nombre des réponses est différent de celui des "
               "questions.";
        QTest::newRow("solutions empty") << QByteArray() << "Fiche d'exercices vide.";
    }
    void refusedOpeningShowsNoSheet()
    {
        QFETCH(QByteArray, solutions);
        QFETCH(QString, message);
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\nZZ\r\nb\r\n");
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), solutions);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.txtExercise->toPlainText(), QStringLiteral("e1"));
        QVERIFY(w.cmdAddEx->isEnabled());
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")));
        ScriptedDialogs boxes;
        boxes.expect(-1, message);
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.txtExercise->toPlainText(), QString());
        QCOMPARE(w.txtResponse->text(), QString());
        QCOMPARE(w.lblCurEx->text(), QString());
        QCOMPARE(w.Frame1->title(), QString());
        for (QPushButton* b : {w.cmdAddEx, w.cmdDelEx, w.cmdSaveExFile, w.cmdEditExFile[0], w.cmdEditExFile[1]})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton* b : w.cmdMove)
            QVERIFY(!b->isEnabled());
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
        // A date chosen again lets exercises be added, as after the window's opening.
        w.cal->setSelectedDate(QDate(2013, 3, 7));
        w.cal_Click();
        QVERIFY(w.cmdAddEx->isEnabled());
    }

    // An exercise typed on two lines is saved, opened and saved again to the
    // same bytes, its lines kept.
    void twoLineExerciseSurvivesSaveOpenSave()
    {
        TestPreparationWindow& w = withNewSheet();
        w.txtExercise->setFocus();
        type(w.txtExercise, QStringLiteral("Une classe a 24 élèves."));
        QTest::keyClick(w.txtExercise, Qt::Key_Return);
        QTest::keyClicks(w.txtExercise, QStringLiteral("Combien de groupes de 4 ?"));
        QTest::keyClicks(w.txtResponse, QStringLiteral("6"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        add(w, QStringLiteral("7 + 5 ="), QStringLiteral("12"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        const QByteArray exercises = bytesOf(kExercises);
        const QByteArray solutions = bytesOf(kSolutions);
        QCOMPARE(exercises, QStringLiteral("Une classe a 24 élèves.\r\nCombien de groupes de 4 ?\r\nZZ\r\n7 + 5 =\r\n")
                                .toUtf8());
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")));
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.txtExercise->toPlainText(), QStringLiteral("Une classe a 24 élèves.\nCombien de groupes de 4 ?"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QCOMPARE(bytesOf(kExercises), exercises);
        QCOMPARE(bytesOf(kSolutions), solutions);
    }

    // A UTF-8 sheet cut in its last character opens with its accents, and a
    // save keeps them.
    void utf8SheetCutShortKeepsItsAccents()
    {
        QByteArray cut = QStringLiteral("Combien coûte un café ?\r\nZZ\r\nUne élève é").toUtf8();
        cut.chop(1);
        writeSheetFile(kExercises, cut);
        writeSheetFile(kSolutions, "2\r\nZZ\r\n3\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList({"Combien coûte un café ?", "Une élève "}));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QCOMPARE(bytesOf(kExercises), QStringLiteral("Combien coûte un café ?\r\nZZ\r\nUne élève \r\n").toUtf8());
    }

    // A sheet whose byte-order mark names its encoding (UTF-16, UTF-8) opens
    // with its accents; a save writes it in UTF-8, and it opens again the same.
    void sheetInItsEncodingSavesInUtf8_data()
    {
        QTest::addColumn<QByteArray>("exercises");
        const QString text = QStringLiteral("Combien coûte un café ?\r\nZZ\r\nUne élève a 2 €\r\n");
        QTest::newRow("UTF-8 with its byte-order mark") << "\xEF\xBB\xBF" + text.toUtf8();
        for (const bool bigEndian : {false, true}) {
            QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
            for (const QChar c : text) {
                const char high = char(c.unicode() >> 8);
                const char low = char(c.unicode() & 0xFF);
                bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
            }
            QTest::addRow("UTF-16 %s with its byte-order mark", bigEndian ? "BE" : "LE") << bytes;
        }
    }
    void sheetInItsEncodingSavesInUtf8()
    {
        QFETCH(QByteArray, exercises);
        writeSheetFile(kExercises, exercises);
        writeSheetFile(kSolutions, "2\r\nZZ\r\n3\r\n");
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        const QStringList items{QStringLiteral("Combien coûte un café ?"), QStringLiteral("Une élève a 2 €")};
        QCOMPARE(w.SheetExercises, items);
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QCOMPARE(bytesOf(kExercises), QStringLiteral("Combien coûte un café ?\r\nZZ\r\nUne élève a 2 €\r\n").toUtf8());
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, items);
    }

    // A sheet too long to be one is refused; the open sheet stays open.
    void tooLongSheetIsRefused_data()
    {
        QTest::addColumn<QByteArray>("exercises");
        QTest::addColumn<QByteArray>("solutions");
        QByteArray many;
        for (int i = 1; i <= 40000; ++i)
            many += (i > 1 ? "ZZ\r\n" : "") + QByteArray::number(i) + " + 1 =\r\n";
        QTest::newRow("40 000 exercises") << many << many;
        // What the exercise box could not lay out at once.
        QTest::newRow("an exercise of one line of 10 001 characters")
            << QByteArray(10001, 'x') + "\r\n" << QByteArray("1\r\n");
        QTest::newRow("an exercise of one line of a million characters")
            << QByteArray(1000000, 'x') + "\r\n" << QByteArray("1\r\n");
        QTest::newRow("an answer of 10 001 characters in short lines")
            << QByteArray("e1\r\n") << QByteArray("12\r\n").repeated(3334);
    }
    void tooLongSheetIsRefused()
    {
        QFETCH(QByteArray, exercises);
        QFETCH(QByteArray, solutions);
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), exercises);
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), solutions);
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("e1"), QStringLiteral("1"));
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), MsgBox::No);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'ouvrir la fiche.\rLa fiche d'exercices dépasse 32\u00A0767 exercices ou "
                                    "4\u00A0Mo, ou l'un de ses exercices dépasse 10\u00A0000 caractères."));
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.OpenExercisePath, sheetPath(kExercises));
        QCOMPARE(w.SheetExercises, QStringList{"e1"});
        QCOMPARE(w.SheetCount, 1);
        QVERIFY(!w.SheetSaved);
        QCOMPARE(w.Frame1->title(), QStringLiteral("FICHE datée de : 05/03/2013"));
    }

    // A sheet holds as many exercises as its counters count, and no more.
    void addingStopsAtTheMostASheetHolds()
    {
        QByteArray full;
        for (int i = 1; i <= 32767; ++i)
            full += (i > 1 ? "ZZ\r\n" : "") + QByteArray::number(i) + "\r\n";
        writeSheetFile(kExercises, full);
        writeSheetFile(kSolutions, full);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetCount, 32767);
        QCOMPARE(w.lblCurEx->text(), QStringLiteral("1/32767"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("La fiche d'exercices est pleine : elle ne peut pas dépasser 32\u00A0767 exercices."));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.SheetCount, 32767);
        QCOMPARE(w.SheetExercises.size(), 32767);
        QTest::mouseClick(w.cmdMove[3], Qt::LeftButton);
        QCOMPARE(w.lblCurEx->text(), QStringLiteral("32767/32767"));
    }

    void unreadableSheetIsRefusedByPermission()
    {
        writeSheetFile(kExercises, "e1\r\n");
        writeSheetFile(kSolutions, "1\r\n");
        QVERIFY(QFile::setPermissions(sheetPath(kSolutions), QFileDevice::Permissions()));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'ouvrir la fiche.\rErreur n°. 70\rDescription: Permission refusée"));
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(w.OpenExercisePath.isEmpty());
        QFile::setPermissions(sheetPath(kSolutions), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // While a date is chosen (from the window's opening on) the calendar
    // covers none of the window's controls, and it lies inside the window.
    void calendarCoversNothing()
    {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.Show();
        w.frame()->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.frame()->window()));
        // The window opens on the calendar, laid out since it was loaded.
        QCoreApplication::processEvents();
        QVERIFY(w.cal->isVisible());
        const QRect calendar = w.cal->geometry();
        QVERIFY(w.rect().contains(calendar));
        QVERIFY(calendar.width() >= w.cal->minimumSizeHint().width());
        QVERIFY(calendar.height() >= w.cal->minimumSizeHint().height());
        int checked = 0;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c == w.cal || w.cal->isAncestorOf(c) || !c->isVisible())
                continue;
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)
                                 || qobject_cast<QComboBox*>(c) || qobject_cast<QPlainTextEdit*>(c)
                                 || qobject_cast<QLabel*>(c) || c == w.Frame1;
            if (!control)
                continue;
            ++checked;
            const QRect place(c->mapTo(&w, QPoint(0, 0)), c->size());
            QVERIFY2(!place.intersects(calendar), qPrintable(c->objectName() + QStringLiteral(" ") + c->metaObject()->className()));
        }
        QVERIFY(checked >= 15);
    }

    // The next exercise typed over the last one ("3 + 3 = ?" / 6 at 2/2, on
    // a saved sheet), then "Enregistrer", "Fermer" or the close box instead
    // of "Ajouter un exercice": the teacher is asked what becomes of it; the
    // files and the window hold what was answered, and Annuler keeps all.
    void typedExerciseIsAskedAbout_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("save");         // the save question's answer; 0: none asked
        QTest::addColumn<QByteArray>("exercises");
        QTest::addColumn<QByteArray>("solutions");
        QTest::addColumn<QString>("shown");     // the boxes afterwards (the window kept)
        const QByteArray before = "7 + 5 =\r\nZZ\r\n3 + 3 = ?\r\n";
        const QByteArray beforeSol = "12\r\nZZ\r\n6\r\n";
        const QByteArray replaced = "7 + 5 =\r\nZZ\r\n2 + 2 = ?\r\n";
        const QByteArray replacedSol = "12\r\nZZ\r\n4\r\n";
        const QByteArray added = "7 + 5 =\r\nZZ\r\n3 + 3 = ?\r\nZZ\r\n2 + 2 = ?\r\n";
        const QByteArray addedSol = "12\r\nZZ\r\n6\r\nZZ\r\n4\r\n";
        const QString replace = QStringLiteral("&Remplacer l'exercice 2");
        const QString add = QStringLiteral("&Ajouter comme exercice 3");
        const QString leave = QStringLiteral("&Ne pas le garder");
        const QString cancel = QStringLiteral("Annuler");
        QTest::newRow("Enregistrer, Remplacer") << "Enregistrer" << replace << 0 << replaced << replacedSol << "2 + 2 = ?";
        QTest::newRow("Enregistrer, Ajouter") << "Enregistrer" << add << 0 << added << addedSol << "2 + 2 = ?";
        QTest::newRow("Enregistrer, Ne pas le garder") << "Enregistrer" << leave << 0 << before << beforeSol << "3 + 3 = ?";
        QTest::newRow("Enregistrer, Annuler") << "Enregistrer" << cancel << 0 << before << beforeSol << "2 + 2 = ?";
        for (const char* how : {"Fermer", "close box"}) {
            QTest::addRow("%s, Remplacer, Oui", how) << how << replace << int(MsgBox::Yes) << replaced << replacedSol << "";
            QTest::addRow("%s, Ajouter, Oui", how) << how << add << int(MsgBox::Yes) << added << addedSol << "";
            QTest::addRow("%s, Ajouter, Non", how) << how << add << int(MsgBox::No) << before << beforeSol << "";
            QTest::addRow("%s, Ne pas le garder", how) << how << leave << 0 << before << beforeSol << "";
            QTest::addRow("%s, Annuler", how) << how << cancel << 0 << before << beforeSol << "2 + 2 = ?";
        }
    }
    void typedExerciseIsAskedAbout()
    {
        QFETCH(QString, how);
        QFETCH(QString, button);
        QFETCH(int, save);
        QFETCH(QByteArray, exercises);
        QFETCH(QByteArray, solutions);
        QFETCH(QString, shown);
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("7 + 5 ="), QStringLiteral("12"));
        add(w, QStringLiteral("3 + 3 = ?"), QStringLiteral("6"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton); // nothing typed yet: no question
        QVERIFY(w.SheetSaved);
        typeOver(w, QStringLiteral("2 + 2 = ?"), QStringLiteral("4"));
        ScriptedDialogs boxes;
        boxes.expectChoice(QStringLiteral("Les cases ne montrent plus l'exercice 2/2 de la fiche, mais :\r"
                                          "Énoncé : 2 + 2 = ?\rRéponse : 4\rQue voulez-vous faire de ce texte ?"),
                           button, QStringLiteral("Préparer un test"));
        if (save)
            boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), save);
        if (how == QLatin1String("Enregistrer"))
            QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        else if (how == QLatin1String("Fermer"))
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        else
            w.Unload(FormBase::vbFormControlMenu);
        QVERIFY(boxes.allShown());
        const ShownDialog& question = boxes.shown().first();
        QCOMPARE(question.buttons, QStringList({"&Remplacer l'exercice 2", "&Ajouter comme exercice 3",
                                                "&Ne pas le garder", "Annuler"}));
        QCOMPARE(question.defaultButton, 0); // Enter replaces, as a move would
        QCOMPARE(question.escapeButton, 3);
        QCOMPARE(bytesOf(kExercises), exercises);
        QCOMPARE(bytesOf(kSolutions), solutions);
        const bool closes = how != QLatin1String("Enregistrer") && button != QLatin1String("Annuler");
        QCOMPARE(TestPreparationWindow::isLoaded(), !closes);
        if (closes)
            return;
        QCOMPARE(w.txtExercise->toPlainText(), shown);
        if (button == QLatin1String("Annuler")) {
            QCOMPARE(w.txtResponse->text(), QStringLiteral("4"));
            QCOMPARE(w.SheetExercises, QStringList({"7 + 5 =", "3 + 3 = ?"}));
            QVERIFY(!w.SheetSaved);
        } else {
            QVERIFY(w.SheetSaved);
            QCOMPARE(w.Caption(), QStringLiteral("Préparer un test"));
            QCOMPARE(w.lblCurEx->text(), button.contains(QLatin1String("Ajouter")) ? QStringLiteral("3/3")
                                                                                   : QStringLiteral("2/2"));
            QVERIFY(!w.HoldsTypedExercise());
        }
    }

    // No exercise shown (a new sheet): what the boxes hold can only be added
    // or let go; Enter adds it.
    void typedExerciseOnANewSheet_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("exercises");
        QTest::addColumn<QByteArray>("solutions");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Ajouter") << "&Ajouter comme exercice 1" << QByteArray("5 x 5 =\r\n") << QByteArray("25\r\n")
                                 << "5 x 5 =";
        QTest::newRow("Ne pas le garder") << "&Ne pas le garder" << QByteArray() << QByteArray() << "";
        QTest::newRow("Annuler") << "Annuler" << QByteArray() << QByteArray() << "5 x 5 =";
    }
    void typedExerciseOnANewSheet()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, exercises);
        QFETCH(QByteArray, solutions);
        QFETCH(QString, shown);
        TestPreparationWindow& w = withNewSheet();
        typeOver(w, QStringLiteral("5 x 5 ="), QStringLiteral("25"));
        QVERIFY(w.SheetSaved); // nothing in the sheet changed
        ScriptedDialogs boxes;
        boxes.expectChoice(QStringLiteral("L'exercice tapé dans les cases n'a pas été ajouté à la fiche :\r"
                                          "Énoncé : 5 x 5 =\rRéponse : 25\rQue voulez-vous faire de ce texte ?"),
                           button, QStringLiteral("Préparer un test"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().first().buttons,
                 QStringList({"&Ajouter comme exercice 1", "&Ne pas le garder", "Annuler"}));
        QCOMPARE(boxes.shown().first().defaultButton, 0);
        QCOMPARE(bytesOf(kExercises), exercises);
        QCOMPARE(bytesOf(kSolutions), solutions);
        QCOMPARE(w.txtExercise->toPlainText(), shown);
        QCOMPARE(int(w.SheetCount), exercises.isEmpty() ? 0 : 1);
        // Closing now asks again only about what is still in the boxes alone.
        ScriptedDialogs closing;
        if (button == QLatin1String("Annuler"))
            closing.expectChoice(QString(), QStringLiteral("&Ne pas le garder"));
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(closing.allShown());
        QVERIFY(!TestPreparationWindow::isLoaded());
    }

    // Replacing the exercise shown by boxes of which one is empty is refused
    // as an empty exercise is: nothing is written, the boxes keep their text.
    void typedExerciseWithoutAnswerIsNotTaken()
    {
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("7 + 5 ="), QStringLiteral("12"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        typeOver(w, QStringLiteral("8 + 8 ="), QString());
        ScriptedDialogs boxes;
        boxes.expectChoice(QString(), QStringLiteral("&Remplacer l'exercice 1"));
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Le contenu de l'exercice et celui de sa réponse ne doivent pas être vides."));
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(TestPreparationWindow::isLoaded());
        QCOMPARE(w.txtExercise->toPlainText(), QStringLiteral("8 + 8 ="));
        QCOMPARE(w.SheetExercises, QStringList{"7 + 5 ="});
        QCOMPARE(bytesOf(kExercises), QByteArray("7 + 5 =\r\n"));
    }

    // Opening another sheet asks about the typed exercise too, before the
    // sheet in memory gives way.
    void typedExerciseBeforeOpening()
    {
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\n");
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), "1\r\n");
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("7 + 5 ="), QStringLiteral("12"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        typeOver(w, QStringLiteral("2 + 2 = ?"), QStringLiteral("4"));
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")));
        ScriptedDialogs boxes;
        boxes.expectChoice(QString(), QStringLiteral("&Ajouter comme exercice 2"));
        boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), MsgBox::Yes);
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), QByteArray("7 + 5 =\r\nZZ\r\n2 + 2 = ?\r\n"));
        QCOMPARE(w.SheetExercises, QStringList{"a"});
    }

    void closingAsksWhenNotSaved_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Fermer") << false;
        QTest::newRow("close box") << true;
    }
    void closingAsksWhenNotSaved()
    {
        QFETCH(bool, closeBox);
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("e1"), QStringLiteral("1"));
        add(w, QStringLiteral("e2"), QStringLiteral("2"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), MsgBox::Yes);
        if (closeBox)
            w.Unload(FormBase::vbFormControlMenu);
        else
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!TestPreparationWindow::isLoaded());
        QCOMPARE(bytesOf(kSolutions), QByteArray("1\r\nZZ\r\n2\r\n"));
    }

    void deletingAnExercise_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown"); // the exercise deleted
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("counter");
        QTest::newRow("first of 3") << 3 << 1 << "e2" << "1/2";
        QTest::newRow("last of 3") << 3 << 3 << "e2" << "2/2";
        QTest::newRow("second of 4") << 4 << 2 << "e4" << "3/3";
        QTest::newRow("next-to-last of 4") << 4 << 3 << "e4" << "3/3";
    }
    void deletingAnExercise()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, after);
        QFETCH(QString, counter);
        TestPreparationWindow& w = withNewSheet();
        for (int i = 1; i <= count; ++i)
            add(w, QStringLiteral("e%1").arg(i), QString::number(i));
        QTest::mouseClick(w.cmdMove[0], Qt::LeftButton);
        for (int i = 1; i < shown; ++i)
            QTest::mouseClick(w.cmdMove[2], Qt::LeftButton);
        QCOMPARE(w.SheetCurrent, shown);
        QTest::mouseClick(w.cmdDelEx, Qt::LeftButton);
        QCOMPARE(w.txtExercise->toPlainText(), after);
        QCOMPARE(w.lblCurEx->text(), counter);
        QCOMPARE(w.SheetExercises.size(), count - 1);
        QVERIFY(!w.SheetExercises.contains(QStringLiteral("e%1").arg(shown)));
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - Fiche non enregistrée !"));
    }

    void openingReadsTheSheet()
    {
        writeSheetFile(kExercises, "a\r\n\r\nb\r\nzz\r\nc\r\n");
        writeSheetFile(QStringLiteral("sol05 03 2013.txt"), QByteArray("caf\xe9\r\nZZ\r\n2\r\n"));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList({"a\nb", "c"}));
        QCOMPARE(w.SheetAnswers, QStringList({"café", "2"}));
        QCOMPARE(w.txtExercise->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(w.lblCurEx->text(), QStringLiteral("1/2"));
        QCOMPARE(w.Frame1->title(), QStringLiteral("FICHE datée de : 05/03/2013"));
        QCOMPARE(w.OpenSolutionPath, sheetPath(QStringLiteral("sol05 03 2013.txt")));
    }

    // Counts that differ are refused and the window keeps no sheet: a later
    // save can't write one sheet's items into another's files.
    void openingRefusesDifferentCounts()
    {
        TestPreparationWindow& w = withNewSheet();
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\nZZ\r\nb\r\n");
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), "1\r\n");
        w.cboExFilesListe->addItem(QStringLiteral("06 03 2013"));
        w.cboExFilesListe->setCurrentIndex(1);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'afficher la fiche d'exercices, car le nombre "
                                                         "des réponses est différent de celui des questions."));
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(w.OpenExercisePath.isEmpty() && w.OpenSolutionPath.isEmpty());
        QVERIFY(w.SheetExercises.isEmpty());
        ScriptedDialogs refusal;
        refusal.expect(MsgBox::Exclamation, QStringLiteral("Aucune fiche n'est ouverte.\rVous devez en créer/ouvrir une."));
        w.cmdSaveExFile_Click();
        QVERIFY(refusal.allShown());
        QCOMPARE(bytesOf(QStringLiteral("SOL06 03 2013.TXT")), QByteArray("1\r\n"));
    }

    void openingAsksBeforeReplacingWork()
    {
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\n");
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), "1\r\n");
        TestPreparationWindow& w = withNewSheet();
        add(w, QStringLiteral("e1"), QStringLiteral("1"));
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), MsgBox::Yes);
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(bytesOf(kExercises), QByteArray("e1\r\n"));
        QCOMPARE(w.SheetExercises, QStringList{"a"});
        QVERIFY(w.SheetSaved);
    }

    void deletingASheet()
    {
        writeSheetFile(QStringLiteral("FICHE06 03 2013.TXT"), "a\r\n");
        writeSheetFile(QStringLiteral("SOL06 03 2013.TXT"), "1\r\n");
        TestPreparationWindow& w = withNewSheet();
        // The open sheet stays.
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")));
        ScriptedDialogs open;
        open.expect(MsgBox::Exclamation, QStringLiteral("La fiche est ouverte.\rElle ne peut pas être supprimée."));
        QTest::mouseClick(w.cmdDelFiche, Qt::LeftButton);
        QVERIFY(open.allShown());
        QVERIFY(QFile::exists(sheetPath(kExercises)));
        // Another goes with both its files.
        w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")));
        QTest::mouseClick(w.cmdDelFiche, Qt::LeftButton);
        QVERIFY(!QFile::exists(sheetPath(QStringLiteral("FICHE06 03 2013.TXT"))));
        QVERIFY(!QFile::exists(sheetPath(QStringLiteral("SOL06 03 2013.TXT"))));
        QCOMPARE(w.cboExFilesListe->findText(QStringLiteral("06 03 2013")), -1);
    }

    // "Éditer la fiche" shows the file in the editor after the editor's own
    // question about its unsaved document.
    void editingAFile_data()
    {
        QTest::addColumn<int>("answer"); // the editor's question; 0: no document to keep
        QTest::newRow("nothing to keep") << 0;
        QTest::newRow("document let go") << int(MsgBox::No);
        QTest::newRow("document kept") << int(MsgBox::Cancel);
    }
    void editingAFile()
    {
        QFETCH(int, answer);
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        EditorWindow& editor = EditorWindow::instance();
        if (answer)
            Document::instance().append(QStringLiteral("brouillon")); // a report not saved yet
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        ScriptedDialogs boxes;
        if (answer)
            boxes.expect(-1, QString(), answer);
        QTest::mouseClick(w.cmdEditExFile[1], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        if (answer == MsgBox::Cancel) {
            QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("brouillon"));
            return;
        }
        QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("1\r\nZZ\r\n2\r\n"));
        QCOMPARE(editor.Caption(), QStringLiteral("Fichier- SOL05 03 2013.TXT"));
        QVERIFY(!editor.TxtFichier->DataChanged());
        QVERIFY(!SharedState::FichierOuvert);
        QVERIFY(editor.TxtFichier->isEnabled());
        for (QAction* a : {editor.mnuItemFermer, editor.mnuItemEnregistrer, editor.mnuItemEnregistrerSous,
                           editor.mnuItemImprimer, editor.Toolbar1Buttons[3]})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    // A sheet file whose text the editor could not save (its blank lines,
    // which the sheet drops, past the editor's 500 000) is not shown there:
    // the message says why (the file itself is past the limit: its line ends
    // are CR LF already, no save would change them) and the editor's
    // document stays as it was.
    void editingAFileTheEditorCouldNotSave()
    {
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\n" + QByteArray("\r\n").repeated(500000) + "ZZ\r\n2\r\n");
        EditorWindow& editor = EditorWindow::instance();
        Document::instance().append(QStringLiteral("brouillon"));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetAnswers, QStringList({"1", "2"}));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'éditer le fichier : \rSOL05 03 2013.TXT\r"
                                                         "Le fichier dépasse 500\u00A0000 lignes ou 4\u00A0Mo."));
        QTest::mouseClick(w.cmdEditExFile[1], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("brouillon"));
    }

    // A sheet file a colleague removed once the sheet was saved is not
    // shown, and the button says why rather than doing nothing.
    void editingAFileThatWentSaysSo()
    {
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        EditorWindow& editor = EditorWindow::instance();
        Document::instance().append(QStringLiteral("brouillon"));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetAnswers, QStringList({"1", "2"}));
        QVERIFY(QFile::remove(w.OpenSolutionPath));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'éditer le fichier : \rSOL05 03 2013.TXT\r"
                                                         "Erreur n°. 53\rDescription: Fichier introuvable"));
        QTest::mouseClick(w.cmdEditExFile[1], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("brouillon"));
    }

    // A sheet file that holds a line longer than the editor shows (written
    // over on a shared folder once the sheet was open) is not shown there
    // either: the editor could neither show it at ease nor open it again.
    void editingAFileWithALineLongerThanTheEditorShows()
    {
        writeSheetFile(kExercises, "e1\r\nZZ\r\ne2\r\n");
        writeSheetFile(kSolutions, "1\r\nZZ\r\n2\r\n");
        EditorWindow& editor = EditorWindow::instance();
        Document::instance().append(QStringLiteral("brouillon"));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetAnswers, QStringList({"1", "2"}));
        writeSheetFile(kSolutions, "1\r\nZZ\r\n" + QByteArray(100001, '2') + "\r\n");
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'éditer le fichier : \rSOL05 03 2013.TXT\rSa ligne 3 compte "
                                    "100\u00A0001 caractères ; l'Éditeur n'affiche pas de ligne de plus de "
                                    "100\u00A0000 caractères."));
        QTest::mouseClick(w.cmdEditExFile[1], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("brouillon"));
    }

    // A Windows-1252 sheet of 2,7 Mo whose UTF-8 would pass 4 Mo: the message
    // names the conversion, not the line ends.
    void editingAFileWhoseConversionTheEditorCouldNotSave()
    {
        QByteArray exercises;
        QByteArray solutions;
        for (int i = 1; i <= 300; ++i) {
            const QByteArray next = i > 1 ? "ZZ\r\n" : "";
            exercises += next + "e" + QByteArray::number(i) + "\r\n";
            solutions += next + QByteArray(9000, '\xE9') + "\r\n";
        }
        writeSheetFile(kExercises, exercises);
        writeSheetFile(kSolutions, solutions);
        EditorWindow& editor = EditorWindow::instance();
        Document::instance().append(QStringLiteral("brouillon"));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetAnswers.size(), 300);
        QCOMPARE(w.SheetAnswers.first(), QString(9000, QChar(0xE9)));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'éditer le fichier : \rSOL05 03 2013.TXT\rEnregistré par l'Éditeur "
                                    "(converti en UTF-8), le fichier dépasserait 4\u00A0Mo : il ne pourrait pas être "
                                    "enregistré."));
        QTest::mouseClick(w.cmdEditExFile[1], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("brouillon"));
    }
};

CALVORIN_TEST_MAIN(tst_TestPreparation)
#include "tst_test_preparation.moc"
