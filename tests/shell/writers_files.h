// What the tests of the program's writers and readers in a class's shared
// folder have in common (tst_file_writers, tst_link_writers,
// tst_link_sheet_writers, tst_link_settings_writers, tst_linked_folders,
// tst_pipe_writers, tst_file_readers, tst_sheet_pipe_readers,
// tst_sheet_link_readers): the users of the
// folder, the files every writer of a row works with, and what a test reads
// of a folder, a file's rights, a link and a pipe before and after. The
// tests of one batch are compiled together: the header is read once.
#pragma once

#include "support/harness.h"
#include "support/other_user.h"
#include "support/act_at_step.h"
#include "support/special_files.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "editor/print_dialog.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/graph_window.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/shared_files.h"
#include "platform/walk_steps.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/startup_window.h"
#include "shell/user_choice.h"
#include "shell/settings.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/user_choice.h"
#include "tables_rules/tables_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPrinter>

#include <cerrno>
#include <cstdio>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using calvorin::test::fileBytes;
using calvorin::test::runAs;
using calvorin::test::LinkState;
using calvorin::test::linkStateOf;
using calvorin::test::NoFile;
using calvorin::test::nameOf;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every file in the folder and below, hidden ones too, by their path in it.
QStringList filesIn(const QString& folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        if (entry.isDir()) {
            for (const QString& inner : filesIn(entry.absoluteFilePath()))
                found << entry.fileName() + QLatin1Char('/') + inner;
        } else {
            found << entry.fileName();
        }
    }
    return found;
}

// Users of the shared folder besides the one running the test: a
// colleague (a user of no other use here), in the teachers' group, and the
// unprivileged user a teacher's copy runs as when the test runs as the
// administrator (in the teachers' group too when a row says so).
constexpr uid_t kColleague = 4242;
constexpr gid_t kTeachers = 4242;
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// A file's owner, group and permission bits.
struct Rights {
    uid_t owner = 0;
    gid_t group = 0;
    int mode = 0;
    bool operator==(const Rights&) const = default;
};
Rights rightsOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_uid, st.st_gid, int(st.st_mode & 07777)};
}
char* toString(const Rights& r)
{
    return QTest::toString(QStringLiteral("owner %1, group %2, mode %3").arg(r.owner).arg(r.group).arg(r.mode, 4, 8, QLatin1Char('0')));
}

// Prints a page to the PDF file `pdf` as chosen in the printer set-up;
// returns the printer's refusal, or "" when the page was printed.
QString printedToPdf(const QString& pdf)
{
    platform::setPrinterSetup([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    try {
        platform::Printer printer;
        printer.Print(QStringLiteral("Une page imprimée par-dessus"));
        printer.EndDoc();
    } catch (const vb::Error& e) {
        return e.description();
    }
    return QString();
}

// Whose the symbolic link in a shared folder is, as a row sets it up.
enum class LinkOwner {
    Another,       // another user of the class (a pupil who put it there)
    Own,           // the user who saves
    FolderOwner,   // a colleague, in a folder of his own (he owns the folder that holds it)
    Administrator, // root
    AnotherFolder, // another user's link in the place of the folder itself
};

// The files every writer of a row works with, in the test's own folder:
// the work folder, the sheet of 05 03 2013, the tables' page, a PDF file and
// the saver's own folder outside the shared ones (where his links lead); the
// settings store has its keys and "passe" a password, and the sheet is there.
struct WritersFiles {
    QString home = calvorin::test::home();
    QString work = home + QStringLiteral("/Travaux");
    QString sheetFolder = calvorin::test::sheetsFolder();
    QString exercises = sheetFolder + QStringLiteral("/FICHE05 03 2013.TXT");
    QString solutions = sheetFolder + QStringLiteral("/SOL05 03 2013.TXT");
    QString page = platform::ProgramFolder() + QStringLiteral("/out.htm");
    QString pdf = work + QStringLiteral("/page.pdf");
    QString mine = home + QStringLiteral("/prive");
};
void makeWritersFiles(const WritersFiles& files)
{
    QVERIFY(QDir().mkpath(files.work) && QDir().mkpath(files.sheetFolder) && QDir().mkpath(files.mine));
    LoadSettings(); // the store's keys made: the windows only read it
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
    writeBytes(files.exercises, sheets::SheetFileBytes({QStringLiteral("2+2")}));
    writeBytes(files.solutions, sheets::SheetFileBytes({QStringLiteral("4")}));
}

// Everything in the folder and below, by its path in it: files, pipes,
// links (also those that lead nowhere) and what the folders hold.
QStringList everythingIn(const QString& folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name)) {
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& inner : everythingIn(entry.absoluteFilePath()))
                found << entry.fileName() + QLatin1Char('/') + inner;
        } else {
            found << entry.fileName();
        }
    }
    return found;
}

// What stands at a path, the name itself: a pipe's or a socket's device and
// number, or nothing.
struct PipeState {
    bool pipe = false;   // a pipe or a socket
    bool socket = false; // a socket
    dev_t device = 0;
    ino_t inode = 0;
    int mode = 0;
    bool operator==(const PipeState&) const = default;
};
PipeState pipeStateOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return {};
    return {true, S_ISSOCK(st.st_mode), st.st_dev, st.st_ino, int(st.st_mode & 07777)};
}
char* toString(const PipeState& state)
{
    return QTest::toString(state.pipe ? QStringLiteral("a %1, number %2, mode %3")
                                            .arg(state.socket ? QStringLiteral("socket") : QStringLiteral("pipe"))
                                            .arg(state.inode)
                                            .arg(state.mode, 4, 8, QLatin1Char('0'))
                                      : QStringLiteral("no pipe"));
}

// Every file in the folder and below with its bytes, as the user would find them.
QMap<QString, QByteArray> bytesIn(const QString& folder)
{
    QMap<QString, QByteArray> found;
    for (const QString& name : filesIn(folder))
        found.insert(name, fileBytes(folder + QLatin1Char('/') + name));
    return found;
}

} // namespace

Q_DECLARE_METATYPE(LinkOwner)
Q_DECLARE_METATYPE(calvorin::test::NoFile)
Q_DECLARE_METATYPE(platform::WalkStep)
