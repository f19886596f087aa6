// The teacher's test: picking a dated sheet, moving between its exercises,
// the marking with its points and the failures of a sheet that can't be taken.
#include "support/harness.h"
#include "support/other_user.h"
#include "core/shared_state.h"
#include "editor/document.h"
#include "exercises_tests/teacher_test_window.h"
#include "support/owner_values.h"
#include "support/special_files.h"
#include "platform/registry.h"
#include "shell/settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using calvorin::test::home;
using calvorin::test::isNoFolder;
using calvorin::test::makeFolderOf;
using calvorin::test::makeNoFolder;
using calvorin::test::nameOf;
using calvorin::test::NoFolder;
using calvorin::test::sheetsFolder;
using calvorin::test::writeSheetFile;

namespace {

const QString kCrLf = QStringLiteral("\r\n");



// Each of the n exercises answered in turn, "7" (right) for those in
// `right` (from 1) and "8" for the others, each confirmed with Enter.
void answerEvery(TeacherTestWindow& w, int n, const QList<int>& right)
{
    w.txtReponse->setFocus();
    for (int i = 1; i <= n; ++i) {
        QTest::keyClicks(w.txtReponse, right.contains(i) ? QStringLiteral("7") : QStringLiteral("8"));
        QTest::keyClick(w.txtReponse, Qt::Key_Return);
    }
}

// Types the text key by key into the answer box, the minus sign and the
// no-break space included, and checks that the box took it whole.
void typeAnswer(QLineEdit* box, const QString& text)
{
    box->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(box->text(), text);
}

// The line of the report that gives exercise i its points and shows its answer.
QString reportLine(const QString& points, int i, const QString& answer)
{
    return kCrLf + points + QStringLiteral(" points\t\tRéponse  (%1):  ").arg(i) + answer + kCrLf;
}

QByteArray items(const QStringList& list)
{
    return list.join(QStringLiteral("\r\nZZ\r\n")).toUtf8() + (list.isEmpty() ? "" : "\r\n");
}

// Writes the sheet of 05 03 2013 (a missing file when its list is null).
void writeSheet(const QStringList& exercises, const QStringList& solutions, bool exerciseFile = true,
                bool solutionFile = true)
{
    if (exerciseFile)
        writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), items(exercises));
    if (solutionFile)
        writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), items(solutions));
}

void pick(TeacherTestWindow& w, const QString& date)
{
    const int index = w.cboExFilesListe->findText(date);
    QVERIFY(index >= 0);
    w.cboExFilesListe->setCurrentIndex(index);
    emit w.cboExFilesListe->activated(index);
}

QStringList numbered(const QString& word, int n)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << word + QString::number(i);
    return list;
}

// A sheets folder of `owner`'s at `path` (made with the folders above it)
// holding his sheet of 05 03 2013, "1 + 1 =", with his answer.
void sheetFolderOf(const QString& path, uid_t owner, const QByteArray& answer)
{
    makeFolderOf(path, owner);
    for (const auto& [name, bytes] : {std::pair{"/FICHE05 03 2013.TXT", QByteArray("1 + 1 =\r\n")},
                                      std::pair{"/SOL05 03 2013.TXT", answer}}) {
        QFile file(path + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        QCOMPARE(::chown(QFile::encodeName(file.fileName()).constData(), owner, owner), 0);
    }
}

bool enabled(TeacherTestWindow& w, const QString& name)
{
    return control<QPushButton>(w, name)->isEnabled();
}

} // namespace

class tst_TeacherTest : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void opensWithTheListAndNoSheet()
    {
        writeSheet({"1 + 1 ="}, {"2"});
        writeSheetFile(QStringLiteral("FICHE01 12 2012.TXT"), "a\r\n");
        writeSheetFile(QStringLiteral("FICHEabc.TXT"), "a\r\n"); // a stray name is passed over
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 2);
        QCOMPARE(w.cboExFilesListe->itemText(0), QStringLiteral("01 12 2012"));
        QCOMPARE(w.cboExFilesListe->itemText(1), QStringLiteral("05 03 2013"));
        // No date shows before one is picked: no sheet is loaded.
        QCOMPARE(w.cboExFilesListe->currentIndex(), -1);
        QCOMPARE(w.cboExFilesListe->currentText(), QString());
        QCOMPARE(w.lblNote->text(), QStringLiteral("%"));
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice No. 1"));
        QCOMPARE(w.lblReponseNumero->text(), QStringLiteral("Réponse No. 1"));
        QVERIFY(!w.Timer1->isEnabled());
        for (const char* b : {"cmdPremierDernier(0)", "cmdPrecedent", "cmdSuivant", "cmdPremierDernier(1)",
                              "cmdTerminer"})
            QVERIFY2(!enabled(w, QString::fromLatin1(b)), b);
        // The sheet folder is read where it is, never made the current directory.
        QVERIFY(QDir::currentPath() != QDir(sheetsFolder()).absolutePath());
    }

    // A file, a pipe or a socket where the folder should be: the message
    // names it.
    void listingFailureIsTold_data()
    {
        QTest::addColumn<NoFolder>("kind");
        for (const NoFolder kind : {NoFolder::File, NoFolder::Pipe, NoFolder::Socket})
            QTest::addRow("a %s at its name", nameOf(kind)) << kind;
    }
    void listingFailureIsTold()
    {
        QFETCH(NoFolder, kind);
        QVERIFY2(makeNoFolder(kind, sheetsFolder()), std::strerror(errno));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r")
                                              + QDir::toNativeSeparators(sheetsFolder())
                                              + QStringLiteral(" n'est pas un dossier"));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.cboExFilesListe->count(), 0);
        QVERIFY(isNoFolder(kind, sheetsFolder()));
    }

    // Once the window listed the sheets, the teacher's folder is renamed
    // and a file, a pipe or a socket takes its name: the sheet the pupil
    // picks names it as no folder, and none is taken.
    void sheetsFolderThatIsNoFolderIsNamed_data()
    {
        QTest::addColumn<NoFolder>("kind");
        for (const NoFolder kind : {NoFolder::File, NoFolder::Pipe, NoFolder::Socket})
            QTest::addRow("a %s at its name", nameOf(kind)) << kind;
    }
    void sheetsFolderThatIsNoFolderIsNamed()
    {
        QFETCH(NoFolder, kind);
        writeSheet({"1 + 1 ="}, {"2"});
        TeacherTestWindow& w = TeacherTestWindow::instance();
        const QString renamed = sheetsFolder() + QStringLiteral("-ancien");
        QVERIFY(QDir().rename(sheetsFolder(), renamed));
        QVERIFY2(makeNoFolder(kind, sheetsFolder()), std::strerror(errno));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir la fiche d'exercices.\rErreur n°. 76\r"
                                                         "Description: ")
                                              + QDir::toNativeSeparators(sheetsFolder())
                                              + QStringLiteral(" n'est pas un dossier"));
        pick(w, QStringLiteral("05 03 2013"));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.ExerciseCount, 0);
        QVERIFY(!w.Timer1->isEnabled());
        QVERIFY(isNoFolder(kind, sheetsFolder()));
    }

    // The sheets folder is the teacher's (kept with it when he chose it):
    // the pupil takes his sheets from it. A colleague's folder put at its
    // name (once the teacher's was removed, or renamed away) gives the pupil
    // none of his sheets: the listing and the sheet picked name his folder,
    // and nothing of it is read.
    void colleaguesFolderGivesNoSheet_data()
    {
        QTest::addColumn<QString>("came"); // "": the teacher's folder as he chose it
        QTest::addColumn<bool>("listing"); // the colleague came before the window opened, else before the pick
        for (const bool listing : {true, false}) {
            const char* road = listing ? "listing" : "sheet picked";
            QTest::addRow("%s, the teacher's folder", road) << QString() << listing;
            for (const char* came : {"made first", "swapped"})
                QTest::addRow("%s, a colleague's folder %s", road, came) << QString::fromLatin1(came) << listing;
        }
    }
    void colleaguesFolderGivesNoSheet()
    {
        QFETCH(QString, came);
        QFETCH(bool, listing);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        constexpr uid_t kTeacher = 1000;
        constexpr uid_t kColleague = 4242;
        const QString classe = home() + QStringLiteral("/classe");
        const QString folder = classe + QStringLiteral("/Fiches");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
        sheetFolderOf(folder, kTeacher, "2\r\n");
        // The teacher chose his folder in the options.
        SharedState::TestDirectory = folder + QLatin1Char('/');
        SharedState::TestDirectoryOwner = QString::number(kTeacher);
        const auto colleague = [&] {
            if (came == QLatin1String("swapped"))
                QVERIFY(QDir().rename(folder, classe + QStringLiteral("/Fiches-ancien")));
            else
                QVERIFY(QDir(folder).removeRecursively());
            sheetFolderOf(folder, kColleague, "3\r\n");
        };
        if (!came.isEmpty() && listing)
            colleague();
        // The pupil taking the test is told who may choose another folder.
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        const QString his = folder + QStringLiteral(" est un dossier d'un autre utilisateur");
        const QString askTheTeacher = kCrLf + QStringLiteral("Demandez à votre professeur de choisir un autre "
                                                             "répertoire des fiches de tests dans les Options.");
        ScriptedDialogs boxes;
        if (!came.isEmpty() && listing)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + his
                             + askTheTeacher);
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QVERIFY(boxes.allShown());
        if (!came.isEmpty() && listing) {
            QCOMPARE(w.cboExFilesListe->count(), 0);
        } else {
            if (!came.isEmpty()) {
                colleague();
                boxes.expect(MsgBox::Exclamation,
                             QStringLiteral("Impossible d'ouvrir la fiche d'exercices.\rErreur n°. 70\rDescription: ")
                                 + his + askTheTeacher);
            }
            pick(w, QStringLiteral("05 03 2013"));
            QVERIFY(boxes.allShown());
        }
        if (came.isEmpty()) {
            // The teacher's sheet, with his answer.
            QCOMPARE(w.ExerciseCount, 1);
            QCOMPARE(w.Solutions, QStringList{QStringLiteral("2")});
        } else {
            QCOMPARE(w.ExerciseCount, 0);
            QVERIFY(w.Solutions.isEmpty());
            QVERIFY(!w.Timer1->isEnabled());
        }
    }

    // The teacher put his own link at the name he chose for the sheets,
    // leading to a folder of his elsewhere: the folder is his whatever road
    // of his leads to it, and the pupil (another user) takes his sheets from
    // it. His link to a colleague's folder, and a colleague's link to the
    // teacher's folder, give the pupil nothing: the listing names the link,
    // and nothing is read where it leads.
    void teachersLinkLeadsThePupilToHisSheets_data()
    {
        QTest::addColumn<QString>("linkOwner"); // "teacher", "colleague"
        QTest::addColumn<QString>("leadsTo");   // whose folder: "teacher", "colleague"
        QTest::newRow("the teacher's link to his folder: taken") << "teacher" << "teacher";
        QTest::newRow("the teacher's link to a colleague's folder: his folder named") << "teacher" << "colleague";
        QTest::newRow("a colleague's link to the teacher's folder: refused") << "colleague" << "teacher";
    }
    void teachersLinkLeadsThePupilToHisSheets()
    {
        QFETCH(QString, linkOwner);
        QFETCH(QString, leadsTo);
        if (::geteuid() != 0)
            QSKIP("links and folders of other users are made by the administrator");
        constexpr uid_t kTeacher = 1000;
        constexpr uid_t kColleague = 4242;
        const QString classe = home() + QStringLiteral("/classe");
        const QString link = classe + QStringLiteral("/Fiches");
        const QString teachers = home() + QStringLiteral("/prof/Fiches");
        const QString colleagues = home() + QStringLiteral("/collegue/Fiches");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
        sheetFolderOf(teachers, kTeacher, "2\r\n");
        sheetFolderOf(colleagues, kColleague, "3\r\n");
        const QString target = leadsTo == QLatin1String("teacher") ? teachers : colleagues;
        QVERIFY(QFile::link(target, link));
        const uid_t owner = linkOwner == QLatin1String("teacher") ? kTeacher : kColleague;
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), owner, owner), 0);
        // The teacher chose the name in the options: his link was there, and is kept as his.
        SharedState::TestDirectory = link + QLatin1Char('/');
        SharedState::TestDirectoryOwner = QString::number(kTeacher);
        const bool taken = linkOwner == QLatin1String("teacher") && leadsTo == QLatin1String("teacher");
        ScriptedDialogs boxes;
        // What refused the road is named: the colleague's folder the
        // teacher's link leads to, or the colleague's link.
        if (!taken)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r")
                             + (linkOwner == QLatin1String("teacher")
                                    ? colleagues + QStringLiteral(" est un dossier d'un autre utilisateur")
                                    : link + QStringLiteral(" est un lien symbolique d'un autre utilisateur")));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QVERIFY(boxes.allShown());
        if (taken) {
            QCOMPARE(w.cboExFilesListe->count(), 1);
            pick(w, QStringLiteral("05 03 2013"));
            QVERIFY(boxes.allShown());
            // The teacher's sheet, with his answer.
            QCOMPARE(w.ExerciseCount, 1);
            QCOMPARE(w.Solutions, QStringList{QStringLiteral("2")});
        } else {
            QCOMPARE(w.cboExFilesListe->count(), 0);
            QCOMPARE(w.ExerciseCount, 0);
        }
        // The link as it was; nothing made where it leads.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        for (const QString& folder : {teachers, colleagues})
            QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                     (QStringList{QStringLiteral("FICHE05 03 2013.TXT"), QStringLiteral("SOL05 03 2013.TXT")}));
    }

    // The teacher keeps his class folder in his own place and links it
    // where the class works ("salle/Classe"), and chose "salle/Classe/Fiches"
    // as the sheets folder: his own links anywhere on that road lead the
    // pupil to his sheets. What else stops the road is named for itself (a
    // colleague's folder, a colleague's link, a loop of links), and a
    // sheets folder missing there is made by no run but the teacher's: the
    // pupil is told who makes it and to ask his teacher, nothing is made,
    // and the teacher stays its keeper.
    void pupilOnTheTeachersRoadToHisSheets_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("cause"); // with <home>; empty: his sheets taken
        QTest::newRow("the teacher's link above the chosen name: his sheets") << "above" << "";
        QTest::newRow("the teacher's links above and at the name: his sheets") << "above and at" << "";
        QTest::newRow("the teacher's link above to a colleague's class folder: his folder named")
            << "to the colleague's" << "<home>/collegue/classe/Fiches est un dossier d'un autre utilisateur";
        QTest::newRow("a colleague's link after the teacher's: his link named")
            << "colleague's link after" << "<home>/prof/classe/Fiches est un lien symbolique d'un autre utilisateur";
        QTest::newRow("a '..' into a colleague's folder: his folder named")
            << "dot-dot" << "<home>/collegue/classe/Fiches est un dossier d'un autre utilisateur";
        QTest::newRow("a loop of the teacher's links: named as the system names it")
            << "loop" << "<home>/salle/Classe : Trop de niveaux de liens symboliques";
        QTest::newRow("the sheets folder missing: made by no one but the teacher")
            << "missing" << "<home>/salle/Classe/Fiches n'existe pas, et seul l'utilisateur n° 4247 peut le créer";
        QTest::newRow("the teacher's link above removed: nothing made")
            << "link removed" << "<home>/salle/Classe/Fiches n'existe pas, et seul l'utilisateur n° 4247 peut le créer";
    }
    void pupilOnTheTeachersRoadToHisSheets()
    {
        QFETCH(QString, road);
        QFETCH(QString, cause);
        if (::geteuid() != 0)
            QSKIP("links and folders of other users are made by the administrator");
        constexpr uid_t kTeacher = 4247;
        constexpr uid_t kColleague = 4242;
        const QString top = QDir::cleanPath(home());
        cause.replace(QStringLiteral("<home>"), top);
        const QString salle = top + QStringLiteral("/salle");
        const QString classe = salle + QStringLiteral("/Classe");
        const QString chosen = classe + QStringLiteral("/Fiches");
        const QString teachersClass = top + QStringLiteral("/prof/classe");
        const QString teachers = teachersClass + QStringLiteral("/Fiches");
        const QString depot = top + QStringLiteral("/prof/depot");
        const QString colleagues = top + QStringLiteral("/collegue/classe/Fiches");
        const auto linkOf = [](const QString& target, const QString& link, uid_t owner) {
            QVERIFY(QFile::link(target, link));
            QCOMPARE(::lchown(QFile::encodeName(link).constData(), owner, owner), 0);
        };
        QVERIFY(QDir().mkpath(salle));
        QCOMPARE(::chmod(QFile::encodeName(salle).constData(), 01777), 0);
        makeFolderOf(teachersClass, kTeacher);
        QCOMPARE(::chown(QFile::encodeName(top + QStringLiteral("/prof")).constData(), kTeacher, kTeacher), 0);
        sheetFolderOf(road == QLatin1String("above and at") ? depot : teachers, kTeacher, "2\r\n");
        sheetFolderOf(colleagues, kColleague, "3\r\n");
        if (road == QLatin1String("above and at"))
            linkOf(depot, teachers, kTeacher);
        if (road == QLatin1String("colleague's link after")) {
            QVERIFY(QDir(teachers).removeRecursively());
            linkOf(colleagues, teachers, kColleague);
        }
        if (road == QLatin1String("missing"))
            QVERIFY(QDir(teachers).removeRecursively());
        if (road == QLatin1String("to the colleague's"))
            linkOf(top + QStringLiteral("/collegue/classe"), classe, kTeacher);
        else if (road == QLatin1String("dot-dot"))
            linkOf(top + QStringLiteral("/prof/../collegue/classe"), classe, kTeacher);
        else if (road == QLatin1String("loop")) {
            linkOf(salle + QStringLiteral("/Boucle"), classe, kTeacher);
            linkOf(classe, salle + QStringLiteral("/Boucle"), kTeacher);
        } else if (road != QLatin1String("link removed"))
            linkOf(teachersClass, classe, kTeacher);
        if (QTest::currentTestFailed())
            return;
        // The teacher chose that name in the options: kept as his.
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("TestDirectory"), REG_SZ,
                             chosen + QLatin1Char('/')));
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("TestDirectoryOwner"), REG_SZ,
                             QString::number(kTeacher)));
        LoadSettings();
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        const QStringList sallesNames = QDir(salle).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        ScriptedDialogs boxes;
        if (!cause.isEmpty())
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r")
                                                  + cause + kCrLf
                                                  + QStringLiteral("Demandez à votre professeur de choisir un autre "
                                                                   "répertoire des fiches de tests dans les Options."));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QVERIFY(boxes.allShown());
        if (cause.isEmpty()) {
            QCOMPARE(w.cboExFilesListe->count(), 1);
            pick(w, QStringLiteral("05 03 2013"));
            QVERIFY(boxes.allShown());
            QCOMPARE(w.Solutions, QStringList{QStringLiteral("2")}); // the teacher's answer
        } else {
            QCOMPARE(w.cboExFilesListe->count(), 0);
        }
        // Nothing made or written on the road; the teacher still keeps the folder.
        QCOMPARE(QDir(salle).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), sallesNames);
        QCOMPARE(QDir(colleagues).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("FICHE05 03 2013.TXT"), QStringLiteral("SOL05 03 2013.TXT")}));
        QCOMPARE(SharedState::TestDirectoryOwner, QString::number(kTeacher));
        QString keptInTheStore;
        QVERIFY(GetRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("TestDirectoryOwner"), keptInTheStore,
                            QString()));
        QCOMPARE(keptInTheStore, QString::number(kTeacher));
        if (road == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(teachers));
    }

    // Whose the sheets folder is, kept beside its name in the settings: a
    // value there that is no user number (changed by hand, or the store cut
    // short) keeps no one. The folder found at the name is then taken only
    // as the user's or the administrator's, and kept as his; a colleague's
    // gives the pupil none of his sheets, is named, and is not kept as the
    // sheets folder. Only settings of an earlier version, which hold no such
    // value, take the folder found at its first use, whoever's it is.
    void damagedOwnerTakesOnlyTheUsersFolder_data()
    {
        QTest::addColumn<int>("value"); // in calvorin::test::ownerValues()
        QTest::addColumn<bool>("colleagues"); // his folder at the name, else the user's own
        for (const bool colleagues : {true, false}) {
            for (size_t i = 0; i < calvorin::test::ownerValues().size(); ++i)
                QTest::addRow("%s, %s", calvorin::test::ownerValues()[i].name,
                              colleagues ? "a colleague's folder" : "the user's folder")
                    << int(i) << colleagues;
        }
    }
    void damagedOwnerTakesOnlyTheUsersFolder()
    {
        QFETCH(int, value);
        QFETCH(bool, colleagues);
        if (colleagues && ::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const calvorin::test::OwnerValue& owner = calvorin::test::ownerValues()[size_t(value)];
        constexpr uid_t kColleague = 4242;
        const uid_t whose = colleagues ? kColleague : ::geteuid();
        const QString classe = calvorin::test::home() + QStringLiteral("/classe");
        const QString folder = classe + QStringLiteral("/Fiches");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
        if (colleagues)
            calvorin::test::makeFolderOf(folder, kColleague);
        else
            QVERIFY(QDir().mkpath(folder));
        const QStringList names = {QStringLiteral("FICHE05 03 2013.TXT"), QStringLiteral("SOL05 03 2013.TXT")};
        for (const auto& [name, bytes] : {std::pair{names[0], QByteArray("99 x 99 =\r\n")},
                                          std::pair{names[1], QByteArray("13\r\n")}}) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            file.close();
            QCOMPARE(::chown(QFile::encodeName(file.fileName()).constData(), whose, whose), 0);
        }
        calvorin::test::writeStoreWithOwner("TestDirectory", folder, "TestDirectoryOwner", owner);
        if (QTest::currentTestFailed())
            return;
        LoadSettings();
        QCOMPARE(SharedState::TestDirectory, folder + QLatin1Char('/'));
        const QByteArray storeWas = calvorin::test::fileBytes(platform::RegistryFile());
        const bool taken = !colleagues || owner.text.isNull();
        ScriptedDialogs boxes;
        if (!taken)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r")
                                                  + folder + QStringLiteral(" est un dossier d'un autre utilisateur"));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QVERIFY(boxes.allShown());
        if (!taken) {
            QCOMPARE(w.cboExFilesListe->count(), 0);
            // The store says what it said: his folder is not kept as the sheets folder.
            QCOMPARE(calvorin::test::fileBytes(platform::RegistryFile()), storeWas);
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     names);
            return;
        }
        pick(w, QStringLiteral("05 03 2013"));
        QCOMPARE(w.ExerciseCount, 1);
        QCOMPARE(w.Solutions, QStringList{QStringLiteral("13")});
        // Kept as whose it was when it was taken.
        QCOMPARE(calvorin::test::storedOwner("TestDirectoryOwner"), QString::number(whose));
    }

    void movingKeepsTheAnswers()
    {
        writeSheet(numbered(QStringLiteral("exercice "), 5), numbered(QString(), 5));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        QCOMPARE(w.ExerciseCount, 5);
        QCOMPARE(w.txtExercice->toPlainText(), QStringLiteral("exercice 1"));
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice N°. 1"));
        QCOMPARE(w.lblReponseNumero->text(), QStringLiteral("Réponse N°. 1"));
        QVERIFY(w.Timer1->isEnabled());
        QVERIFY(enabled(w, "cmdSuivant") && enabled(w, "cmdPremierDernier(1)"));
        QVERIFY(!enabled(w, "cmdPremierDernier(0)") && !enabled(w, "cmdPrecedent") && !enabled(w, "cmdTerminer"));
        for (int i = 1; i <= 4; ++i) {
            QTest::keyClicks(w.txtReponse, QStringLiteral("r%1").arg(i));
            // Enter presses "Suivant >".
            QTest::keyClick(w.txtReponse, Qt::Key_Return);
            QCOMPARE(w.CurrentExercise, i + 1);
        }
        QCOMPARE(w.txtExercice->toPlainText(), QStringLiteral("exercice 5"));
        QVERIFY(enabled(w, "cmdTerminer") && !enabled(w, "cmdSuivant") && !enabled(w, "cmdPremierDernier(1)"));
        QTest::keyClicks(w.txtReponse, QStringLiteral("r5"));
        QTest::keyClick(w.txtReponse, Qt::Key_Return); // on the last: nothing
        QCOMPARE(w.CurrentExercise, 5);
        QTest::mouseClick(w.cmdPremierDernier[0], Qt::LeftButton);
        QCOMPARE(w.txtReponse->text(), QStringLiteral("r1"));
        QTest::mouseClick(w.cmdPremierDernier[1], Qt::LeftButton);
        QCOMPARE(w.txtReponse->text(), QStringLiteral("r5"));
        QTest::mouseClick(w.cmdPrecedent, Qt::LeftButton);
        QCOMPARE(w.txtReponse->text(), QStringLiteral("r4"));
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice N°. 4"));
        QCOMPARE(w.Answers, QStringList({"r1", "r2", "r3", "r4", "r5"}));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w.cmdPrecedent, Qt::LeftButton);
        QCOMPARE(w.CurrentExercise, 1);
        QVERIFY(!enabled(w, "cmdTerminer") && !enabled(w, "cmdPrecedent") && !enabled(w, "cmdPremierDernier(0)"));
    }

    void marking_data()
    {
        QTest::addColumn<QStringList>("solutions");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("note");
        QTest::newRow("all right, 3 exercises") << QStringList{"12", "  2,5 ", "-4"} << QStringList{"12", "2,5", "-4"}
                                                << "100%";
        QTest::newRow("the last's 34 points") << QStringList{"1", "2", "3"} << QStringList{"", "0", "3"} << "34%";
        QTest::newRow("2,7 is not 2,5, 12.5 is 12,5")
            << QStringList{"2,5", "12,5"} << QStringList{"2,7", "12.5"} << "50%";
        QTest::newRow("4 is not -4") << QStringList{"-4"} << QStringList{"4"} << "0%";
        QTest::newRow("1 000 m") << QStringList{"1 000 m", "0"} << QStringList{"1000", ""} << "50%";
    }
    // Every answer is typed in its exercise's box, then "Terminer" marks them.
    void marking()
    {
        QFETCH(QStringList, solutions);
        QFETCH(QStringList, answers);
        QFETCH(QString, note);
        writeSheet(numbered(QStringLiteral("e"), solutions.size()), solutions);
        TeacherTestWindow& w = TeacherTestWindow::instance();
        w.cmdEditerResultats->setEnabled(false);
        pick(w, QStringLiteral("05 03 2013"));
        for (int i = 0; i < answers.size(); ++i) {
            w.txtReponse->setText(answers.at(i));
            if (i + 1 < answers.size())
                QTest::mouseClick(w.cmdSuivant, Qt::LeftButton);
        }
        QVERIFY(enabled(w, "cmdTerminer"));
        for (int tick = 0; tick < 61; ++tick)
            w.Timer1->fire();
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QCOMPARE(w.lblNote->text(), note);
        QVERIFY(!enabled(w, "cmdTerminer"));
        QVERIFY(enabled(w, "cmdEditerResultats"));
        QVERIFY(!w.Timer1->isEnabled());
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:01:01"));
        QCOMPARE(w.Clock.Secondes + w.Clock.Minutes + w.Clock.Heures, 0);
        QCOMPARE(w.markedRun().note, note);
        QCOMPARE(w.markedRun().time, QStringLiteral("00:01:01"));
        QCOMPARE(w.markedRun().answers, answers);
        double sum = 0;
        for (double p : w.ExercisePoints)
            sum += p;
        QCOMPARE(sum, 100.0);
    }

    // One exercise, its answer typed: it is right only when it holds
    // exactly the numbers of the solution, in order; the note, the report's
    // points and the mention say the same.
    void answerMarkedByEveryNumberOfTheSolution_data()
    {
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("1 h 45 is not 1 h 30") << "1 h 30" << "1 h 45" << false;
        QTest::newRow("1h30 is 1 h 30") << "1 h 30" << "1h30" << true;
        QTest::newRow("1 h 30 min is 1 h 30") << "1 h 30" << "1 h 30 min" << true;
        QTest::newRow("90 min is not 1 h 30") << "1 h 30" << "90 min" << false;
        QTest::newRow("2/5 is not 2/3") << "2/3" << "2/5" << false;
        QTest::newRow("1/3 is not 1/2") << "1/2" << "1/3" << false;
        QTest::newRow("2 / 3 is 2/3") << "2/3" << "2 / 3" << true;
        QTest::newRow("2/3 de la tarte is 2/3") << "2/3" << "2/3 de la tarte" << true;
        QTest::newRow("12,50 is 12,5") << "12,5" << "12,50" << true;
        QTest::newRow("1000000 is 1 000 000") << "1 000 000" << "1000000" << true;
        QTest::newRow("1 000 000 typed with no-break spaces is 1000000")
            << "1000000" << QStringLiteral("1\u00A0000\u00A0000") << true;
        QTest::newRow("12 is 12 cm") << "12 cm" << "12" << true;
        QTest::newRow("3000 is 3 000") << "3 000" << "3000" << true;
        QTest::newRow("3.75 is 3,75") << "3,75" << "3.75" << true;
        QTest::newRow("3.5kg is 3,5 kg") << "3,5 kg" << "3.5kg" << true;
        QTest::newRow("4 is not -4") << QStringLiteral("\u22124") << "4" << false;
        QTest::newRow("-4 is the minus sign's 4") << QStringLiteral("\u22124") << "-4" << true;
        QTest::newRow("10-4 is 10-4") << "10-4" << "10-4" << true;
        QTest::newRow("10 + 4 is not 10-4") << "10-4" << "10 + 4" << false;
        QTest::newRow("paris is Paris") << "Paris" << "paris" << true;
        QTest::newRow("l'hexagone is l’hexagone") << QStringLiteral("l\u2019hexagone") << "l'hexagone" << true;
        QTest::newRow("arc-en-ciel is arc–en–ciel") << QStringLiteral("arc\u2013en\u2013ciel") << "arc-en-ciel" << true;
        QTest::newRow("vingt-deux is vingt‑deux") << QStringLiteral("vingt\u2011deux") << "vingt-deux" << true;
        QTest::newRow("a plain space is a no-break space")
            << QStringLiteral("Le\u00A0Havre\u202F!") << "le havre !" << true;
        QTest::newRow("arc-en-ciel is not arc—en—ciel") << QStringLiteral("arc\u2014en\u2014ciel") << "arc-en-ciel"
                                                        << false;
        QTest::newRow("ete is not été") << QStringLiteral("\u00E9t\u00E9") << "ete" << false;
        // A blank joins digits only between thousands.
        QTest::newRow("21/2 is not 2 1/2") << "2 1/2" << "21/2" << false;
        QTest::newRow("2 et 1/2 is 2 1/2") << "2 1/2" << "2 et 1/2" << true;
        QTest::newRow("1 5 is not 15") << "15" << "1 5" << false;
        QTest::newRow("2 3 is 2/3") << "2/3" << "2 3" << true;
        // A unit's square or cube is no number.
        QTest::newRow("12 m² is 12 m2") << "12 m2" << QStringLiteral("12 m\u00B2") << true;
        QTest::newRow("8 cm³ is 8 cm3") << "8 cm3" << QStringLiteral("8 cm\u00B3") << true;
        QTest::newRow("8 is 8 cm3") << "8 cm3" << "8" << true;
        QTest::newRow("12 m2 is 12 m²") << QStringLiteral("12 m\u00B2") << "12 m2" << true;
        // No more numbers than the solution's.
        QTest::newRow("10 h 30 is not 10 h") << "10 h" << "10 h 30" << false;
        QTest::newRow("1 h 45 min is not 1 h") << "1 h" << "1 h 45 min" << false;
        QTest::newRow("3 m 20 cm is not 3 m") << "3 m" << "3 m 20 cm" << false;
        QTest::newRow("7 ou 8 is not 7") << "7" << "7 ou 8" << false;
        QTest::newRow("4,15 € ou 5 € is not 4,15 €")
            << QStringLiteral("4,15 €") << QStringLiteral("4,15 € ou 5 €") << false;
        QTest::newRow("environ 17 is 17") << "17" << "environ 17" << true;
        // An amount as a French class writes it is the amount with its cents.
        QTest::newRow("3 € 50 is 3,50 €") << QStringLiteral("3,50 €") << QStringLiteral("3 € 50") << true;
        QTest::newRow("3€50 is 3,50 €") << QStringLiteral("3,50 €") << QStringLiteral("3€50") << true;
        QTest::newRow("14 euros 25 is 14,25 €") << QStringLiteral("14,25 €") << "14 euros 25" << true;
        QTest::newRow("3,50 € is 3 € 50") << QStringLiteral("3 € 50") << QStringLiteral("3,50 €") << true;
        QTest::newRow("3 € 5 is not 3,50 €") << QStringLiteral("3,50 €") << QStringLiteral("3 € 5") << false;
        QTest::newRow("1 m 20 is not 1,20 m") << "1,20 m" << "1 m 20" << false;
        QTest::newRow("12 cm is 12") << "12" << "12 cm" << true;
        QTest::newRow("0,5 is not 1/2") << "1/2" << "0,5" << false;
        QTest::newRow("- 4 is the minus sign's 4") << QStringLiteral("\u22124") << "- 4" << true;
        // A unit's square or cube, whatever the case of its letters.
        QTest::newRow("12 M2 is 12 m2") << "12 m2" << "12 M2" << true;
        QTest::newRow("12 Km2 is 12 km2") << "12 km2" << "12 Km2" << true;
        QTest::newRow("12 KM2 is 12 km2") << "12 km2" << "12 KM2" << true;
        QTest::newRow("8 CM3 is 8 cm3") << "8 cm3" << "8 CM3" << true;
        QTest::newRow("4 KM2 is 4 km²") << QStringLiteral("4 km\u00B2") << "4 KM2" << true;
        QTest::newRow("12 km is 12 km2") << "12 km2" << "12 km" << true;
        QTest::newRow("12 M 2 is not 12 m2") << "12 m2" << "12 M 2" << false;
        QTest::newRow("12 MM23 is not 12 mm2") << "12 mm2" << "12 MM23" << false;
        // A word processor's dash in the solution is a minus.
        QTest::newRow("-2 is –2 °C") << QStringLiteral("\u20132 \u00B0C") << "-2" << true;
        QTest::newRow("2 is not –2 °C") << QStringLiteral("\u20132 \u00B0C") << "2" << false;
        QTest::newRow("−2 is ‒2") << QStringLiteral("\u20122") << QStringLiteral("\u22122") << true;
        QTest::newRow("﹣2 is -2") << "-2" << QStringLiteral("\uFE632") << true;
        QTest::newRow("－2 is -2") << "-2" << QStringLiteral("\uFF0D2") << true;
        QTest::newRow("—2 is not -2") << "-2" << QStringLiteral("\u20142") << false;
    }
    void answerMarkedByEveryNumberOfTheSolution()
    {
        QFETCH(QString, solution);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        writeSheet({QStringLiteral("Combien ?")}, {solution});
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        typeAnswer(w.txtReponse, answer);
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        const QString note = right ? QStringLiteral("100%") : QStringLiteral("0%");
        QCOMPARE(w.lblNote->text(), note);
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        const QString report = Document::instance().text();
        const QString line = reportLine(right ? QStringLiteral("100") : QStringLiteral("0"), 1, answer);
        QVERIFY2(report.contains(line), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("Note finale: ") + note + kCrLf));
        const QString mention = right ? QStringLiteral("Excellent (A+)") : QStringLiteral("Faible (D)");
        QVERIFY2(report.contains(QStringLiteral("Mention: ") + mention + kCrLf), qPrintable(report));
    }

    // A sheet of a duration, a fraction, a decimal and a big number: a wrong
    // duration or fraction whose first number is right earns nothing. A
    // sheet whose solutions came from a word processor (its dash) and a
    // pupil who writes units in capitals: each number is read as meant.
    void sheetOfDurationsAndFractions_data()
    {
        QTest::addColumn<QStringList>("solutions");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("points"); // as the report writes them
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("mention");
        const QStringList durations{"1 h 30", "2/3", "12,5", "1 000 000"};
        QTest::newRow("the wrong minutes and the wrong denominator")
            << durations << QStringList{"1 h 45", "2/5", "12,50", "1000000"} << QStringList{"0", "0", "25", "25"}
            << "50%" << "Faible (D)";
        QTest::newRow("every number right, written otherwise")
            << durations << QStringList{"1h30", "2/3 de la tarte", "12.5", "1 000 000"}
            << QStringList{"25", "25", "25", "25"} << "100%" << "Excellent (A+)";
        const QStringList pasted{QStringLiteral("\u20132 \u00B0C"), "12 m2", "2 1/2", QStringLiteral("4 km\u00B2")};
        QTest::newRow("a pasted dash and units in capitals, all right")
            << pasted << QStringList{"-2", "12 M2", "2 1/2", "4 KM2"} << QStringList{"25", "25", "25", "25"}
            << "100%" << "Excellent (A+)";
        QTest::newRow("a pasted dash: the number without its minus is wrong")
            << pasted << QStringList{"2", "12 M 2", "21/2", "4 km2"} << QStringList{"0", "0", "0", "25"} << "25%"
            << "Faible (D)";
    }
    void sheetOfDurationsAndFractions()
    {
        QFETCH(QStringList, solutions);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, points);
        QFETCH(QString, note);
        QFETCH(QString, mention);
        writeSheet(numbered(QStringLiteral("e"), 4), solutions);
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        for (const QString& answer : answers) {
            typeAnswer(w.txtReponse, answer);
            QTest::keyClick(w.txtReponse, Qt::Key_Return);
        }
        QCOMPARE(int(w.CurrentExercise), 4);
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QCOMPARE(w.lblNote->text(), note);
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        const QString report = Document::instance().text();
        for (int i = 1; i <= 4; ++i) {
            const QString line = reportLine(points.at(i - 1), i, answers.at(i - 1));
            QVERIFY2(report.contains(line), qPrintable(line));
        }
        QVERIFY(report.contains(QStringLiteral("Note finale: ") + note + kCrLf));
        QVERIFY(report.contains(QStringLiteral("Mention: ") + mention + kCrLf));
    }

    // Solutions pasted from a word processor, its file saved in Windows-1252
    // or in UTF-8: the pupil who types the same words on the keyboard (a
    // plain apostrophe, a hyphen, a plain space) is right; other words,
    // another accent or the em dash are still wrong. Its numbers are read as
    // they look: a fraction character is the fraction typed with "/", a
    // hyphen before a digit a minus, a thin space the blank between
    // thousands, and what shows nothing splits no number.
    void wordsPastedFromAWordProcessor_data()
    {
        QTest::addColumn<QByteArray>("solutionFile");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("points"); // as the report writes them
        QTest::addColumn<QString>("note");
        // l’hexagone, arc–en–ciel, Le Havre with a no-break space, Saint–Étienne
        const QByteArray windows1252("l\x92hexagone\r\nZZ\r\narc\x96" "en\x96" "ciel\r\nZZ\r\nLe\xA0Havre\r\nZZ\r\n"
                                     "Saint\x96\xC9tienne\r\n");
        QTest::newRow("Windows-1252, typed on a keyboard: all right")
            << windows1252 << QStringList{"l'hexagone", "arc-en-ciel", "le havre", QStringLiteral("saint-\u00E9tienne")}
            << QStringList{"25", "25", "25", "25"} << "100%";
        QTest::newRow("Windows-1252, other words: wrong")
            << windows1252 << QStringList{"hexagone", "arc en ciel", "le  havre", "saint-etienne"}
            << QStringList{"0", "0", "25", "0"} << "25%";
        const QByteArray utf8 = items({QStringLiteral("vingt\u2011deux"), QStringLiteral("oui\u202F!"),
                                       QStringLiteral("l\u2019\u00E9t\u00E9"), QStringLiteral("arc\u2014en\u2014ciel")});
        QTest::newRow("UTF-8, typed on a keyboard: all but the em dash")
            << utf8 << QStringList{"vingt-deux", "oui !", QStringLiteral("L'\u00C9T\u00C9"), "arc-en-ciel"}
            << QStringList{"25", "25", "25", "0"} << "75%";
        // 3 ½, ‑7, 2 and 7 with a soft hyphen between, 1 and 0000 with a word joiner
        const QByteArray numbers = items({QStringLiteral("3 \u00BD"), QStringLiteral("\u20117"),
                                          QStringLiteral("2\u00AD7"), QStringLiteral("1\u20600000")});
        QTest::newRow("UTF-8 numbers, typed as they look: all right")
            << numbers << QStringList{"3 1/2", "-7", "27", "10000"} << QStringList{"25", "25", "25", "25"} << "100%";
        QTest::newRow("UTF-8 numbers, typed as the solution shows them: all right")
            << numbers << QStringList{QStringLiteral("3\u00BD"), QStringLiteral("\u20117"), "27", "10 000"}
            << QStringList{"25", "25", "25", "25"} << "100%";
        QTest::newRow("UTF-8 numbers, a part of each: all wrong")
            << numbers << QStringList{"3", "7", "2 7", "1 0000"} << QStringList{"0", "0", "0", "0"} << "0%";
        const QByteArray moreNumbers = items({QStringLiteral("\u20107 \u00B0C"), QStringLiteral("\u00BE"),
                                              QStringLiteral("1\u2009000\u2009000"), QStringLiteral("2\u20443")});
        QTest::newRow("UTF-8 hyphen, three quarters, thin spaces, fraction slash: all right")
            << moreNumbers << QStringList{"-7", "3/4", "1 000 000", "2/3"} << QStringList{"25", "25", "25", "25"}
            << "100%";
        QTest::newRow("UTF-8 hyphen, three quarters, thin spaces, fraction slash: as read before, wrong")
            << moreNumbers << QStringList{"7", "3", "1", "23"} << QStringList{"0", "0", "0", "0"} << "0%";
        // 3 ½, 2 and 7 with a soft hyphen between, ¾, 1 000 with a no-break space
        const QByteArray windowsNumbers("3 \xBD\r\nZZ\r\n2\xAD" "7\r\nZZ\r\n\xBE\r\nZZ\r\n1\xA0" "000\r\n");
        QTest::newRow("Windows-1252 numbers, typed as they look: all right")
            << windowsNumbers << QStringList{"3 1/2", "27", "3/4", "1000"} << QStringList{"25", "25", "25", "25"}
            << "100%";
        QTest::newRow("Windows-1252 numbers, a part of each: wrong")
            << windowsNumbers << QStringList{"3", "2", "3", "1000"} << QStringList{"0", "0", "0", "25"} << "25%";
    }
    void wordsPastedFromAWordProcessor()
    {
        QFETCH(QByteArray, solutionFile);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, points);
        QFETCH(QString, note);
        writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), items(numbered(QStringLiteral("e"), 4)));
        writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), solutionFile);
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        QCOMPARE(w.Solutions.size(), qsizetype(4));
        for (const QString& answer : answers) {
            typeAnswer(w.txtReponse, answer);
            QTest::keyClick(w.txtReponse, Qt::Key_Return);
        }
        QCOMPARE(int(w.CurrentExercise), 4);
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QCOMPARE(w.lblNote->text(), note);
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        const QString report = Document::instance().text();
        for (int i = 1; i <= 4; ++i) {
            const QString line = reportLine(points.at(i - 1), i, answers.at(i - 1));
            QVERIFY2(report.contains(line), qPrintable(line));
        }
        QVERIFY(report.contains(QStringLiteral("Note finale: ") + note + kCrLf));
    }

    void clockShowsHoursPast99()
    {
        writeSheet({"e"}, {"1"});
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        w.Clock.Heures = 99;
        w.Clock.Minutes = 59;
        w.Clock.Secondes = 59;
        w.Timer1->fire();
        QCOMPARE(w.lblTime->text(), QStringLiteral("100:00:00"));
    }

    // A sheet of one exercise is at its last exercise at once.
    void oneExerciseCanBeMarked()
    {
        writeSheet({"Combien font 6 X 7 ?"}, {"42"});
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        QVERIFY(!enabled(w, "cmdSuivant") && !enabled(w, "cmdPremierDernier(1)"));
        QVERIFY(enabled(w, "cmdTerminer"));
        w.txtReponse->setText(QStringLiteral("42"));
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QCOMPARE(w.lblNote->text(), QStringLiteral("100%"));
    }

    // More solutions than exercises: the warning, then the solutions' count;
    // the number without an exercise shows an empty box.
    void moreSolutionsThanExercises()
    {
        writeSheet(numbered(QStringLiteral("e"), 5), numbered(QString(), 6));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Attention! Le nombre d'exercices n'est pas égal au nombre de réponses !"));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.ExerciseCount, 6);
        QTest::mouseClick(w.cmdPremierDernier[1], Qt::LeftButton);
        QCOMPARE(w.lblExerciceNumero->text(), QStringLiteral("Exercice N°. 6"));
        QCOMPARE(w.txtExercice->toPlainText(), QString());
    }

    // A sheet that can't be taken: its message, then the window holds no sheet.
    void refusedSheets_data()
    {
        QTest::addColumn<QStringList>("exercises");
        QTest::addColumn<QStringList>("solutions");
        QTest::addColumn<bool>("exerciseFile");
        QTest::addColumn<bool>("solutionFile");
        QTest::addColumn<QStringList>("messages");
        const QString missing = QStringLiteral("Fiche d'exercices introuvable.\r\nVérifiez avec votre professeur.");
        const QString invalid = QStringLiteral("Fiche d'exercices non valide.\r\nVérifiez avec votre professeur.");
        const QString warning = QStringLiteral("Attention! Le nombre d'exercices n'est pas égal au nombre de réponses !");
        QTest::newRow("no solution file") << QStringList{"e"} << QStringList{} << true << false << QStringList{missing};
        QTest::newRow("solution file empty")
            << QStringList{"e1", "e2"} << QStringList{} << true << true << QStringList{warning, invalid};
        QTest::newRow("exercise file empty")
            << QStringList{} << QStringList{"1"} << true << true << QStringList{warning, invalid};
        QTest::newRow("both empty") << QStringList{} << QStringList{} << true << true << QStringList{invalid};
    }
    void refusedSheets()
    {
        QFETCH(QStringList, exercises);
        QFETCH(QStringList, solutions);
        QFETCH(bool, exerciseFile);
        QFETCH(bool, solutionFile);
        QFETCH(QStringList, messages);
        // A first sheet is taken, then the broken one is picked.
        writeSheetFile(QStringLiteral("FICHE01 12 2012.TXT"), items({"a", "b", "c"}));
        writeSheetFile(QStringLiteral("SOL01 12 2012.TXT"), items({"1", "2", "3"}));
        writeSheet(exercises, solutions, exerciseFile, solutionFile);
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("01 12 2012"));
        QTest::mouseClick(w.cmdPremierDernier[1], Qt::LeftButton);
        ScriptedDialogs boxes;
        for (const QString& m : messages)
            boxes.expect(MsgBox::Exclamation, m);
        pick(w, QStringLiteral("05 03 2013"));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.ExerciseCount, 0);
        QCOMPARE(w.CurrentExercise, 0);
        QVERIFY(w.Answers.isEmpty());
        QCOMPARE(w.cboExFilesListe->currentText(), QString()); // no sheet taken, no date shown
        QVERIFY(!w.Timer1->isEnabled());
        for (const char* b : {"cmdPremierDernier(0)", "cmdPrecedent", "cmdSuivant", "cmdPremierDernier(1)",
                              "cmdTerminer"})
            QVERIFY2(!enabled(w, QString::fromLatin1(b)), b);
        // Nothing to move to or mark.
        w.cmdPrecedent_Click();
        w.cmdPremierDernier_Click(1);
        ScriptedDialogs none;
        none.expect(MsgBox::Information, QStringLiteral("Aucun exercice n'est disponible."));
        w.cmdTerminer_Click();
        QVERIFY(none.allShown());
    }

    // The report tells the run "Terminer" marked, even after another sheet
    // was picked; the note then reads "%" and the button is off.
    void reportOfTheMarkedRun()
    {
        writeSheet({"e1", "e2"}, {"1", "2"});
        writeSheetFile(QStringLiteral("FICHE01 12 2012.TXT"), items({"a", "b", "c"}));
        writeSheetFile(QStringLiteral("SOL01 12 2012.TXT"), items({"1", "2", "3"}));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        w.txtReponse->setText(QStringLiteral("1"));
        QTest::mouseClick(w.cmdSuivant, Qt::LeftButton);
        w.txtReponse->setText(QStringLiteral("5"));
        for (int tick = 0; tick < 3; ++tick)
            w.Timer1->fire();
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        pick(w, QStringLiteral("01 12 2012"));
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        const QString rule = QString(100, QLatin1Char('_')) + kCrLf;
        const QString expected = QStringLiteral("Résultats du test du Prof. :") + kCrLf + rule
            + QStringLiteral("Exercice (1): \r\ne1\r\n50 points\t\tRéponse  (1):  1\r\n\r\n")
            + QStringLiteral("Exercice (2): \r\ne2\r\n0 points\t\tRéponse  (2):  5\r\n\r\n") + rule
            + QStringLiteral("Note finale: 50%\r\nMention: Faible (D)\r\nTemps écoulé (h:m:s): 00:00:03\r\n")
            + rule + kCrLf;
        QCOMPARE(Document::instance().text(), expected);
        QCOMPARE(w.lblNote->text(), QStringLiteral("%"));
        QVERIFY(!w.cmdEditerResultats->isEnabled());
    }

    // Enter twice on the last exercise, then a double click on "Terminer" and
    // on "Éditer les résultats": the run is marked once and reported once.
    void pressesMadeTwiceActOnce()
    {
        writeSheet(numbered(QStringLiteral("e"), 3), {"7", "7", "7"});
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        answerEvery(w, 3, {1, 2, 3});
        QTest::keyClick(w.txtReponse, Qt::Key_Return);
        doubleClick(w.cmdTerminer);
        QCOMPARE(w.lblNote->text(), QStringLiteral("100%"));
        QCOMPARE(w.markedRun().answers, (QStringList{"7", "7", "7"}));
        doubleClick(w.cmdEditerResultats);
        const QString text = Document::instance().text();
        QCOMPARE(text.count(QStringLiteral("Résultats du test du Prof. :")), 1);
        QVERIFY(text.contains(QStringLiteral("Note finale: 100%")));
    }

    // A long sheet: each exercise weighs 100 / N, the note is their sum over
    // the right answers, rounded, and the report shows each one's points.
    void marksOfLongSheets_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("right"); // the exercises answered right, from 1
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("points");
        QTest::newRow("101, the last alone") << 101 << QList<int>{101} << "1%" << "0,99";
        QTest::newRow("150, the first and the last") << 150 << QList<int>{1, 150} << "1%" << "0,67";
        QTest::newRow("201, the last alone") << 201 << QList<int>{201} << "0%" << "0,50";
    }
    void marksOfLongSheets()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, right);
        QFETCH(QString, note);
        QFETCH(QString, points);
        writeSheet(numbered(QStringLiteral("e"), n), QStringList(n, QStringLiteral("7")));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        answerEvery(w, n, right);
        QCOMPARE(int(w.CurrentExercise), n);
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QCOMPARE(w.lblNote->text(), note);
        double sum = 0;
        for (double p : w.ExercisePoints) {
            QVERIFY(p > 0);
            sum += p;
        }
        QVERIFY(qAbs(sum - 100) < 1e-9);
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        const QString report = Document::instance().text();
        for (int i = 1; i <= n; ++i) {
            const QString line = (right.contains(i) ? points : QStringLiteral("0")) + QStringLiteral(" points\t\tRéponse  (%1):  ").arg(i);
            QVERIFY2(report.contains(line), qPrintable(line));
        }
        QVERIFY(report.contains(QStringLiteral("Note finale: ") + note + kCrLf));
    }

    // Sheets whose last exercise the plain rule would leave at 0 points (or
    // out of proportion): each exercise is worth 100 \ N or one more, so the
    // last answered alone counts and a wrong last answer costs something.
    void reportOfSheetsWhoseLastWouldCountForNothing_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("right"); // the exercises answered right, from 1
        QTest::addColumn<QString>("points");   // what each right answer earned
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("mention");
        QList<int> allButTheLast;
        for (int i = 1; i < 21; ++i)
            allButTheLast << i;
        QTest::newRow("21, the last alone") << 21 << QList<int>{21} << "5" << "5%" << "Faible (D)";
        QTest::newRow("21, all but the last") << 21 << allButTheLast << "" << "95%" << "Excellent (A+)";
        QTest::newRow("23, the last alone") << 23 << QList<int>{23} << "5" << "5%" << "Faible (D)";
        QTest::newRow("26, the last alone") << 26 << QList<int>{26} << "4" << "4%" << "Faible (D)";
        QTest::newRow("51, the last alone") << 51 << QList<int>{51} << "2" << "2%" << "Faible (D)";
        QTest::newRow("67, the last alone") << 67 << QList<int>{67} << "2" << "2%" << "Faible (D)";
    }
    void reportOfSheetsWhoseLastWouldCountForNothing()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, right);
        QFETCH(QString, points);
        QFETCH(QString, note);
        QFETCH(QString, mention);
        writeSheet(numbered(QStringLiteral("e"), n), QStringList(n, QStringLiteral("7")));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        answerEvery(w, n, right);
        QCOMPARE(int(w.CurrentExercise), n);
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QCOMPARE(w.lblNote->text(), note);
        QTest::mouseClick(w.cmdEditerResultats, Qt::LeftButton);
        const QString report = Document::instance().text();
        for (int i = 1; i <= n; ++i) {
            const QString line = (right.contains(i) ? points : QStringLiteral("0"))
                                 + QStringLiteral(" points\t\tRéponse  (%1):  ").arg(i);
            if (right.contains(i) && points.isEmpty())
                continue; // the points of this one are not the row's point
            QVERIFY2(report.contains(line), qPrintable(line));
        }
        QVERIFY2(!report.contains(QStringLiteral("\n0 points\t\tRéponse  (%1):  7").arg(n)), "the last right for nothing");
        QVERIFY(report.contains(QStringLiteral("Note finale: ") + note + kCrLf));
        QVERIFY(report.contains(QStringLiteral("Mention: ") + mention + kCrLf));
    }

    void reportRefusedWhileAFileIsOpen()
    {
        writeSheet({"e1"}, {"1"});
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        w.txtReponse->setText(QStringLiteral("1"));
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        Document::instance().fileOpened(calvorin::test::home() + QStringLiteral("/notes.txt"), 0);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer les résultats du "
                                    "test."),
                     MsgBox::OK, QStringLiteral("Test du Prof."));
        // A double click is told once.
        doubleClick(w.cmdEditerResultats);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.lblNote->text(), QStringLiteral("100%"));
        QVERIFY(w.cmdEditerResultats->isEnabled());
        QVERIFY(Document::instance().text().isEmpty());
    }

    // A sheet too long to be one is refused with its message; the sheet being
    // taken stays as it was, date, answers and clock included.
    void tooLongSheetsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("exercises");
        QTest::addColumn<QByteArray>("solutions");
        QStringList many;
        for (int i = 1; i <= 40000; ++i)
            many << QStringLiteral("%1 + 1 =").arg(i);
        QStringList manySolutions;
        for (int i = 1; i <= 40000; ++i)
            manySolutions << QString::number(i + 1);
        QTest::newRow("40 000 exercises") << items(many) << items(manySolutions);
        QTest::newRow("a file over 4 Mo")
            << QByteArray(5 * 1024 * 1024, 'a') + "\r\n" << QByteArray("1\r\n");
        QTest::newRow("its solutions over 4 Mo")
            << QByteArray("1 + 1 =\r\n") << QByteArray(4 * 1024 * 1024 + 1, '2');
    }
    void tooLongSheetsAreRefused()
    {
        QFETCH(QByteArray, exercises);
        QFETCH(QByteArray, solutions);
        writeSheetFile(QStringLiteral("FICHE01 12 2012.TXT"), items({"a", "b", "c"}));
        writeSheetFile(QStringLiteral("SOL01 12 2012.TXT"), items({"1", "2", "3"}));
        writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), exercises);
        writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), solutions);
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("01 12 2012"));
        QTest::keyClicks(w.txtReponse, QStringLiteral("1"));
        QTest::keyClick(w.txtReponse, Qt::Key_Return);
        w.Timer1->fire();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La fiche d'exercices dépasse 32\u00A0767 exercices ou 4\u00A0Mo, ou l'un de "
                                                         "ses exercices dépasse 10\u00A0000 caractères.\r\n"
                                                         "Vérifiez avec votre professeur."));
        pick(w, QStringLiteral("05 03 2013"));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.cboExFilesListe->currentText(), QStringLiteral("01 12 2012"));
        QCOMPARE(w.ExerciseCount, 3);
        QCOMPARE(w.Exercises, QStringList({"a", "b", "c"}));
        QCOMPARE(w.CurrentExercise, 2);
        QCOMPARE(w.txtExercice->toPlainText(), QStringLiteral("b"));
        QVERIFY(w.Timer1->isEnabled());
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:01"));
        // The test goes on to its end.
        QTest::keyClicks(w.txtReponse, QStringLiteral("2"));
        QTest::mouseClick(w.cmdPremierDernier[1], Qt::LeftButton);
        QTest::keyClicks(w.txtReponse, QStringLiteral("3"));
        QTest::mouseClick(w.cmdTerminer, Qt::LeftButton);
        QCOMPARE(w.lblNote->text(), QStringLiteral("100%"));
    }

    // A sheet file whose owner may not read it (mode 000): error 70, even
    // where the program runs with every right.
    void unreadableSheetIsRefusedByPermission()
    {
        writeSheet({"e1"}, {"1"});
        const QString path = sheetsFolder() + QStringLiteral("/FICHE05 03 2013.TXT");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir la fiche d'exercices.\rErreur n°. 70\r"
                                                         "Description: Permission refusée"));
        pick(w, QStringLiteral("05 03 2013"));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.ExerciseCount, 0);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A UTF-8 sheet cut in the middle of its last character reads as UTF-8:
    // its accents show, the broken tail is dropped; an exercise of two lines
    // shows its two lines.
    void readsAUtf8SheetCutShort()
    {
        QByteArray exercises = QStringLiteral("Une élève a 3 crêpes.\r\nCombien pour 4 élèves ? €").toUtf8();
        exercises.chop(1);
        writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), exercises);
        writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), QByteArray("4\r\n"));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        QCOMPARE(w.txtExercice->toPlainText(), QStringLiteral("Une élève a 3 crêpes.\nCombien pour 4 élèves ? "));
        QCOMPARE(w.txtExercice->document()->blockCount(), 2);
    }

    // A sheet reads as its characters: Windows-1252, or the encoding its
    // byte-order mark names.
    void readsSheetsInTheirEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("Windows-1252, accents and euro")
            << QByteArray("Combien co\xfbte un caf\xe9 \x80 ?\r\n") << QStringLiteral("Combien coûte un café € ?");
        // An accent at the very end is no UTF-8 character cut short.
        QTest::newRow("Windows-1252, an accent last") << QByteArray("Un caf\xe9") << QStringLiteral("Un café");
        const QString question = QStringLiteral("Combien coûte un café € ?");
        QTest::newRow("UTF-8 with its byte-order mark") << "\xEF\xBB\xBF" + question.toUtf8() + "\r\n" << question;
        for (const bool bigEndian : {false, true}) {
            QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
            for (const QChar c : question + QStringLiteral("\r\n")) {
                const char high = char(c.unicode() >> 8);
                const char low = char(c.unicode() & 0xFF);
                bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
            }
            QTest::addRow("UTF-16 %s with its byte-order mark", bigEndian ? "BE" : "LE") << bytes << question;
        }
    }
    void readsSheetsInTheirEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), bytes);
        writeSheetFile(QStringLiteral("sol05 03 2013.txt"), QByteArray("2\r\n"));
        TeacherTestWindow& w = TeacherTestWindow::instance();
        pick(w, QStringLiteral("05 03 2013"));
        QCOMPARE(w.txtExercice->toPlainText(), text);
        QCOMPARE(w.Solutions, QStringList{"2"});
    }
};

CALVORIN_TEST_MAIN(tst_TeacherTest)
#include "tst_teacher_test.moc"
