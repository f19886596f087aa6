// The work options window: what it shows, its key filter, the folder choice,
// and "OK" applying the tool switches and storing the values changed in it,
// all together, beside another copy of the program's own window.
#include "support/harness.h"
#include "support/other_user.h"
#include "other_copy.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/settings.h"
#include "core/settings_notifier.h"
#include "core/shared_state.h"
#include "exercises_tests/test_preparation_window.h"
#include "operation_calculator/operation_window.h"
#include "platform/paths.h"
#include "platform/work_directory.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/shared_files.h"
#include "support/unwritable_store.h"
#include "support/owner_values.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString stored(const QString& key, const QString& name)
{
    QString value;
    if (!GetRegValue(HKEY_LOCAL_MACHINE, key, name, value, QString()))
        return QStringLiteral("<missing>");
    return value;
}
// A value as the program reads it back (what was stored, or its default),
// written as the program stores it: a truth value as "Vrai" or "Faux".
QString readBack(const QString& name)
{
    const SettingDescriptor* row = FindSetting(name);
    const QString defaultText = SettingDefaultText(*row, platform::ProgramFolder());
    QString value;
    GetRegValue(HKEY_LOCAL_MACHINE, row->key, row->name, value, defaultText);
    if (std::holds_alternative<bool*>(row->member))
        return StoredTruth(IsStoredTrue(value));
    return value;
}
QByteArray storeFile()
{
    QFile file(platform::RegistryFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
OptionsWindow& options()
{
    LoadSettings();
    MainWindow::instance().Show();
    return OptionsWindow::instance();
}
} // namespace

class tst_Options : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void showsTheStoredOptions()
    {
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("User_Tables"), REG_SZ, QStringLiteral("Faux"));
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF"));
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("GenereNombres"), REG_SZ, QStringLiteral("Faux"));
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("GenereExpression"), REG_SZ, QStringLiteral("Faux"));
        SharedState::Son = QStringLiteral("ON"); // in memory only: the window reads the store
        OptionsWindow& w = options();
        QCOMPARE(w.Caption(), QStringLiteral("Options de travail dans CALVORIN"));
        QVERIFY(w.chk[2]->isChecked());
        QVERIFY(!w.chk[0]->isChecked());
        QVERIFY(w.optSon[1]->isChecked());
        QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
        QVERIFY(w.optGenere[1]->isChecked());
        QVERIFY(!w.txtLongMaxNombres->isEnabled());
        QVERIFY(!w.chkPositifs->isEnabled());
        QVERIFY(w.optGenreExp[1]->isChecked());
        QVERIFY(!w.txtIntervalle->isEnabled());
        QCOMPARE(w.txtLongMaxNombres->text(), QStringLiteral("7"));
        QCOMPARE(w.txtIntervalle->text(), QStringLiteral("5"));
        QVERIFY(w.optGraph[0]->isChecked());
        QVERIFY(w.txtRepTravail->text().endsWith(QStringLiteral("Travaux/")));
        QCOMPARE(w.chk[4]->text(), QStringLiteral("Cochez ici si vous ne comptez pas utiliser l'Apprendre."));
        w.optGenere[0]->click();
        QVERIFY(w.txtLongMaxNombres->isEnabled());
    }

    void pupilDoesNotSeeTheCalculatorBox()
    {
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        QVERIFY(options().chk[0]->isHidden());
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits box takes one") << "txtLongMaxNombres" << "34" << "3";
        QTest::newRow("zero refused") << "txtLongMaxNombres" << "0" << "";
        QTest::newRow("letters refused") << "txtNbreChiffresApVirg(0)" << "a,-5" << "5";
        QTest::newRow("interval takes two") << "txtIntervalle" << "1203" << "12";
        QTest::newRow("interval: no 0") << "txtIntervalle" << "10" << "1";
    }
    void keyFilter()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        OptionsWindow& w = options();
        w.Show();
        auto* edit = control<QLineEdit>(w, box);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        QCOMPARE(calvorin::test::shell().opened.size(), 0);
    }

    void okAppliesTheSwitchesAtOnce()
    {
        OptionsWindow& w = options();
        OperationWindow& calc = OperationWindow::instance();
        MainWindow& main = MainWindow::instance();
        w.chk[2]->setChecked(true); // the tables
        w.chk[5]->setChecked(true); // the rules
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(!OptionsWindow::isLoaded());
        QVERIFY(!calc.cmdTables->isEnabled());
        QVERIFY(!main.mnuItemTable->isEnabled());
        QVERIFY(!main.Button(10)->isEnabled());
        QVERIFY(!calc.cmdRegles->isEnabled());
        QVERIFY(!main.mnuRegles->isEnabled());
        QVERIFY(!main.mnuReglePlus->isEnabled());
        QVERIFY(!main.Button(13)->isEnabled());
        QCOMPARE(stored(OptionsKey, "User_Tables"), StoredTruth(false));
        QVERIFY(!SharedState::User_Tables);
        // Unticking one gives its three controls back, the other stays off.
        OptionsWindow& again = OptionsWindow::instance();
        QVERIFY(again.chk[2]->isChecked());
        again.chk[2]->setChecked(false);
        again.cmdOK_Click();
        QVERIFY(calc.cmdTables->isEnabled());
        QVERIFY(main.mnuItemTable->isEnabled());
        QVERIFY(main.Button(10)->isEnabled());
        QVERIFY(!main.Button(13)->isEnabled());
    }

    // "OK" writes the values changed in the window; the store then reads
    // back all of them as the window gave them, the others at their defaults.
    void okStoresTheChangedValues()
    {
        OptionsWindow& w = options();
        w.txtRepTravail->setText(QStringLiteral("/srv/classe"));
        w.txtRepFichesTests->clear();
        w.txtNbreChiffresApVirg[0]->setText(QStringLiteral("3"));
        w.txtNbreChiffresApVirg[1]->setText(QStringLiteral("4"));
        w.optGenere[0]->click();
        w.txtLongMaxNombres->clear();
        w.chkPositifs->setChecked(true);
        w.chkEntier->setChecked(false);
        w.optGenreExp[0]->click();
        w.txtIntervalle->clear();
        w.optSon[1]->click();
        w.optGraph[1]->click();
        w.chk[6]->setChecked(true);
        w.cmdOK_Click();
        const QString program = QDir::cleanPath(platform::ProgramFolder());
        const QStringList expected = {
            "WorkDirectory=/srv/classe/", "TestDirectory=" + program + "/Fiches/", "GenereNombres=Vrai",
            "LongMaxNombres=7", "GenerePositif=Vrai", "GenereEntier=Faux", "GenereEntierQlq=Faux",
            "NbreChiffresApVirg=3", "NbreChiffresApVirg1=4", "Son=OFF", "TypeAxes=NONQUADRILLE",
            "GenereExpression=Vrai", "Intervalle=3", "Use_Calculator=Vrai", "User_Editor=Vrai",
            "User_Tables=Vrai", "User_Exercises=Vrai", "User_Learn=Vrai", "User_Rules=Vrai", "User_Visual=Faux",
            // The work folder named anew, not there yet: the program makes it, it is the user's.
            "WorkDirectoryOwner=" + QString::number(::geteuid()), "TestDirectoryOwner="};
        QStringList rows;
        QStringList fromStore;
        QStringList written;
        for (const StoredOption& row : OptionsToStore()) {
            rows << row.name + "=" + row.text;
            fromStore << row.name + "=" + readBack(row.name);
            if (stored(row.key, row.name) != QStringLiteral("<missing>"))
                written << row.name;
            QCOMPARE(row.key, row.name.contains("Directory") ? SettingKey : OptionsKey);
        }
        QCOMPARE(rows, expected);
        QCOMPARE(fromStore, expected);
        // The options left as the window showed them are not written.
        QCOMPARE(written, (QStringList{"WorkDirectory", "GenerePositif", "GenereEntierQlq", "NbreChiffresApVirg",
                                       "NbreChiffresApVirg1", "Son", "TypeAxes", "Intervalle", "User_Visual",
                                       "WorkDirectoryOwner"}));
    }

    void decimals_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("calculatrice");
        QTest::addColumn<int>("calculateur");
        QTest::newRow("empty first, 4 second") << "" << "4" << 9 << 4;
        QTest::newRow("4 first, empty second") << "4" << "" << 9 << 9;
        QTest::newRow("both given") << "2" << "5" << 2 << 5;
    }
    void decimals()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, calculatrice);
        QFETCH(int, calculateur);
        OptionsWindow& w = options();
        w.txtNbreChiffresApVirg[0]->setText(first);
        w.txtNbreChiffresApVirg[1]->setText(second);
        w.cmdOK_Click();
        QCOMPARE(int(SharedState::NbreChiffresApVirg), calculatrice);
        QCOMPARE(int(SharedState::NbreChiffresApVirg1), calculateur);
        QCOMPARE(stored(OptionsKey, "NbreChiffresApVirg"), QString::number(calculatrice));
    }

    void generationOffKeepsTheStoredValues()
    {
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("GenerePositif"), REG_SZ, QStringLiteral("Vrai"));
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("LongMaxNombres"), REG_SZ, QStringLiteral("5"));
        OptionsWindow& w = options();
        w.optGenere[1]->click();
        w.chkPositifs->setChecked(false);
        w.txtLongMaxNombres->setText(QStringLiteral("2"));
        w.cmdOK_Click();
        QCOMPARE(stored(OptionsKey, "GenereNombres"), StoredTruth(false));
        QCOMPARE(stored(OptionsKey, "GenerePositif"), StoredTruth(true));
        QCOMPARE(stored(OptionsKey, "LongMaxNombres"), QStringLiteral("5"));
    }

    void cancelStoresNothing()
    {
        OptionsWindow& w = options();
        w.chk[1]->setChecked(true);
        w.optSon[1]->click(); // the sound choice applies in memory at once
        w.Show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!OptionsWindow::isLoaded());
        QCOMPARE(stored(OptionsKey, "User_Editor"), QStringLiteral("<missing>"));
        QVERIFY(MainWindow::instance().mnuFenetreEditeur->isEnabled());
        QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
    }

    void folderBoxesShowTheWholePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("usual path") << "/home/eleve/.local/share/Calvorin/Travaux/";
        QTest::newRow("long network path")
            << "/srv/reseau/etablissement/college-jean-jaures/classes/sixieme-b/mathematiques/Travaux/";
        QTest::newRow("longer than the screen") << QStringLiteral("/srv/") + QString(300, QLatin1Char('x')) + "/";
    }
    void folderBoxesShowTheWholePath()
    {
        QFETCH(QString, folder);
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("WorkDirectory"), REG_SZ, folder);
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("TestDirectory"), REG_SZ, folder);
        OptionsWindow& w = options();
        w.show();
        QCoreApplication::processEvents();
        for (QLineEdit* box : {w.txtRepTravail, w.txtRepFichesTests}) {
            QCOMPARE(box->text(), folder);
            // The whole path is always in the tooltip.
            QCOMPARE(box->toolTip(), folder);
            const int textWidth = box->fontMetrics().horizontalAdvance(folder);
            const int screen = box->screen()->availableGeometry().width();
            if (textWidth < screen / 2) {
                // Shown whole: the box is wider than its text, inside the window.
                QVERIFY2(box->width() > textWidth, qPrintable(QStringLiteral("%1 <= %2").arg(box->width()).arg(textWidth)));
                QVERIFY(box->mapTo(&w, QPoint(box->width(), 0)).x() <= w.width());
            } else {
                QVERIFY(w.width() <= screen);
            }
        }
    }

    void okAnnouncesOnceTheValuesAreStored()
    {
        OptionsWindow& w = options();
        QStringList heard;
        QObject listener;
        connect(&SettingsNotifier::instance(), &SettingsNotifier::settingsChanged, &listener, [&] {
            heard << stored(OptionsKey, "User_Tables") + "/" + readBack("User_Visual");
        });
        w.chk[2]->setChecked(true);
        w.cmdOK_Click();
        QCOMPARE(heard, QStringList{StoredTruth(false) + "/" + StoredTruth(true)});
    }

    void openingAnnouncesAndCancelDoesNot()
    {
        QObject listener;
        QStringList heard;
        connect(&SettingsNotifier::instance(), &SettingsNotifier::settingsChanged, &listener,
                [&] { heard << SharedState::Son; });
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF"));
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance(); // its load reads the store again
        QCOMPARE(heard, QStringList{QStringLiteral("OFF")});
        w.optSon[0]->click();
        w.cmdCancel_Click();
        QVERIFY(!OptionsWindow::isLoaded());
        QCOMPARE(heard.size(), 1);
    }

    void browse_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("sub");
        QTest::newRow("work folder") << 0 << "Travaux";
        QTest::newRow("sheets folder") << 1 << "Tests";
    }
    void browse()
    {
        QFETCH(int, index);
        QFETCH(QString, sub);
        QTemporaryDir chosen;
        OptionsWindow& w = options();
        QLineEdit* box = index == 0 ? w.txtRepTravail : w.txtRepFichesTests;
        {
            ScriptedDialogs boxes;
            boxes.expectFolder(chosen.path());
            w.cmdBrowse[index]->click();
            QVERIFY(boxes.allShown());
            QVERIFY(boxes.shown().first().text.startsWith(QStringLiteral("Sélectionnez le chemin ")));
        }
        QCOMPARE(box->text(), chosen.path() + "/" + sub + "/");
        QVERIFY(QDir(chosen.path() + "/" + sub).exists());
        // Cancelled: the box keeps its text.
        {
            ScriptedDialogs boxes;
            boxes.expectFolder(QString());
            w.cmdBrowse[index]->click();
        }
        QCOMPARE(box->text(), chosen.path() + "/" + sub + "/");
        // A folder that can't be created (a file holds its name): the message, the box unchanged.
        QTemporaryDir locked;
        QFile blocker(locked.path() + "/" + sub);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        {
            ScriptedDialogs boxes;
            boxes.expectFolder(locked.path());
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer le répertoire")
                             + (index == 0 ? QStringLiteral(" des travaux.") : QStringLiteral(" des tests."))
                             + QStringLiteral("\r\rVérifiez vos droits de création et d'écriture sur le disque spécifié."));
            w.cmdBrowse[index]->click();
            QVERIFY(boxes.allShown());
        }
        QCOMPARE(box->text(), chosen.path() + "/" + sub + "/");
    }

    // The folder the teacher chooses (the sheets folder, the work folder) is
    // taken as it is, a colleague's included: whose it is goes into the
    // store with it. A folder another user puts at its name later is
    // refused, until the teacher chooses it again; an "OK" that leaves the
    // folder as it was keeps whose it was.
    void folderChosenIsKeptWithItsOwner_data()
    {
        QTest::addColumn<int>("index"); // of "...": 0 the work folder, 1 the sheets folder
        QTest::addColumn<bool>("typed"); // its name typed in the box, else chosen with "..."
        for (const int index : {0, 1}) {
            const char* folder = index == 0 ? "work folder" : "sheets folder";
            QTest::addRow("%s, chosen with ...", folder) << index << false;
            QTest::addRow("%s, its name typed", folder) << index << true;
        }
    }
    void folderChosenIsKeptWithItsOwner()
    {
        QFETCH(int, index);
        QFETCH(bool, typed);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        constexpr uid_t kColleague = 4242;
        constexpr uid_t kAnother = 4343;
        const QString classe = QDir::cleanPath(calvorin::test::home()) + QStringLiteral("/classe");
        const QString chosen = classe + (index == 0 ? QStringLiteral("/Travaux") : QStringLiteral("/Tests"));
        const QString ownerSetting = index == 0 ? QStringLiteral("WorkDirectoryOwner") : QStringLiteral("TestDirectoryOwner");
        calvorin::test::makeFolderOf(classe, 0);
        calvorin::test::makeFolderOf(chosen, kColleague);
        const auto choose = [&] {
            OptionsWindow& w = options();
            QLineEdit* box = index == 0 ? w.txtRepTravail : w.txtRepFichesTests;
            ScriptedDialogs boxes;
            if (typed) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, chosen + QLatin1Char('/'));
            } else {
                boxes.expectFolder(classe);
                w.cmdBrowse[index]->click();
            }
            QCOMPARE(box->text(), chosen + QLatin1Char('/'));
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QVERIFY(!OptionsWindow::isLoaded());
        };
        // The teacher keeps the sheets or the pupils' work in a colleague's folder, on purpose.
        choose();
        QCOMPARE(stored(SettingKey, ownerSetting), QString::number(kColleague));
        // What the program then writes there: a new sheet, or the work folder made.
        const QString refusal = chosen + QStringLiteral(" est un dossier d'un autre utilisateur");
        const auto use = [&](bool refused) {
            ScriptedDialogs boxes;
            if (index == 0) {
                if (refused)
                    boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ")
                                                          + chosen + QStringLiteral("/ : ") + refusal
                                                          + QStringLiteral("\rChoisissez un autre répertoire de "
                                                                           "travail dans les Options ou, si vous "
                                                                           "êtes élève, demandez à votre "
                                                                           "professeur de le faire."));
                QCOMPARE(MakeWorkDirectory(true), !refused);
                QVERIFY(boxes.allShown());
                return;
            }
            if (refused)
                boxes.expect(MsgBox::Exclamation,
                             QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + refusal);
            TestPreparationWindow& w = TestPreparationWindow::instance();
            QVERIFY(boxes.allShown());
            if (!refused) {
                w.txtExFileDate->setText(QStringLiteral("05 03 2013"));
                QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
                QCOMPARE(w.OpenExercisePath, chosen + QStringLiteral("/FICHE05 03 2013.TXT"));
                QVERIFY(QFileInfo::exists(chosen + QStringLiteral("/SOL05 03 2013.TXT")));
            }
            w.Unload();
        };
        use(false);
        // Another user puts his own folder in its place.
        QVERIFY(QDir().rename(chosen, chosen + QStringLiteral("-ancien")));
        calvorin::test::makeFolderOf(chosen, kAnother);
        use(true);
        // An "OK" that leaves the folder as it was takes nothing new.
        {
            OptionsWindow& w = options();
            w.optSon[1]->click();
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QVERIFY(!OptionsWindow::isLoaded());
        }
        QCOMPARE(stored(SettingKey, ownerSetting), QString::number(kColleague));
        use(true);
        QVERIFY(QDir(chosen).isEmpty());
        // Chosen again, it is the teacher's choice.
        choose();
        QCOMPARE(stored(SettingKey, ownerSetting), QString::number(kAnother));
        use(false);
    }

    // The folder chosen with "..." is the one the program made there (or
    // found), kept with whose it was then: a colleague who puts his own
    // folder at its name before "OK" is pressed is not taken for the
    // teacher's choice, and what the program then does there refuses his
    // folder by name.
    void folderChosenWithBrowseIsTheOneItHeld_data()
    {
        QTest::addColumn<int>("index"); // of "...": 0 the work folder, 1 the sheets folder
        QTest::newRow("work folder") << 0;
        QTest::newRow("sheets folder") << 1;
    }
    void folderChosenWithBrowseIsTheOneItHeld()
    {
        QFETCH(int, index);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        constexpr uid_t kColleague = 4242;
        const QString classe = QDir::cleanPath(calvorin::test::home()) + QStringLiteral("/classe");
        const QString chosen = classe + (index == 0 ? QStringLiteral("/Travaux") : QStringLiteral("/Tests"));
        const QString ownerSetting = index == 0 ? QStringLiteral("WorkDirectoryOwner") : QStringLiteral("TestDirectoryOwner");
        calvorin::test::makeFolderOf(classe, 0);
        {
            OptionsWindow& w = options();
            ScriptedDialogs boxes;
            boxes.expectFolder(classe);
            w.cmdBrowse[index]->click();
            QVERIFY(boxes.allShown());
            QCOMPARE((index == 0 ? w.txtRepTravail : w.txtRepFichesTests)->text(), chosen + QLatin1Char('/'));
            // Made by the program; meanwhile, a colleague.
            QVERIFY(QDir().rename(chosen, chosen + QStringLiteral("-ancien")));
            calvorin::test::makeFolderOf(chosen, kColleague);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QVERIFY(!OptionsWindow::isLoaded());
        }
        const QString refusal = chosen + QStringLiteral(" est un dossier d'un autre utilisateur");
        ScriptedDialogs boxes;
        if (index == 0) {
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ") + chosen
                                                  + QStringLiteral("/ : ") + refusal
                                                  + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                                                   "les Options ou, si vous êtes élève, "
                                                                   "demandez à votre professeur de le faire."));
            QVERIFY(!MakeWorkDirectory(true));
        } else {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + refusal);
            TestPreparationWindow::instance();
        }
        QVERIFY(boxes.allShown());
        QVERIFY(QDir(chosen).isEmpty());
        QCOMPARE(stored(SettingKey, ownerSetting), QStringLiteral("0"));
    }

    // A folder's name typed where no folder is yet: the program is to make
    // it, so it is kept as this user's; one another user makes there first
    // is not the folder chosen.
    void folderTypedBeforeItIsMadeIsTheUsers_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("work folder") << 0;
        QTest::newRow("sheets folder") << 1;
    }
    void folderTypedBeforeItIsMadeIsTheUsers()
    {
        QFETCH(int, index);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const QString classe = QDir::cleanPath(calvorin::test::home()) + QStringLiteral("/classe");
        const QString chosen = classe + QStringLiteral("/Cours");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
        {
            OptionsWindow& w = options();
            QLineEdit* box = index == 0 ? w.txtRepTravail : w.txtRepFichesTests;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, chosen);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QVERIFY(!OptionsWindow::isLoaded());
        }
        QCOMPARE(stored(SettingKey, index == 0 ? QStringLiteral("WorkDirectoryOwner") : QStringLiteral("TestDirectoryOwner")),
                 QStringLiteral("0"));
        // A colleague makes it first.
        calvorin::test::makeFolderOf(chosen, 4242);
        const QString refusal = chosen + QStringLiteral(" est un dossier d'un autre utilisateur");
        ScriptedDialogs boxes;
        if (index == 0) {
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ") + chosen
                                                  + QStringLiteral("/ : ") + refusal
                                                  + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                                                   "les Options ou, si vous êtes élève, "
                                                                   "demandez à votre professeur de le faire."));
            QVERIFY(!MakeWorkDirectory(true));
        } else {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + refusal);
            TestPreparationWindow::instance();
        }
        QVERIFY(boxes.allShown());
        QVERIFY(QDir(chosen).isEmpty());
    }

    // Two copies of the program, each with its options window open: each
    // "OK" writes only what was changed in its window, so neither undoes
    // the other's change, whichever comes first.
    void copiesOptionsWindowsKeepEachOthersChange_data()
    {
        QTest::addColumn<bool>("otherFirst");
        QTest::newRow("the other copy's OK first") << true;
        QTest::newRow("this copy's OK first") << false;
    }
    void copiesOptionsWindowsKeepEachOthersChange()
    {
        QFETCH(bool, otherFirst);
        // The other copy ticks "Nombres positifs seulement" and "les Tables.".
        OtherCopy other({QStringLiteral("options"), QStringLiteral("chkPositifs"), QStringLiteral("chk(2)")});
        QVERIFY(other.waitFor("ready")); // its window is open on the store
        OptionsWindow& w = options();
        w.Show();
        QVERIFY(!w.chkPositifs->isChecked());
        if (otherFirst) {
            other.go();
            QVERIFY2(other.finishedWell(), qPrintable(other.errors()));
        }
        QTest::mouseClick(w.optSon[1], Qt::LeftButton);
        QTest::mouseClick(w.chk[6], Qt::LeftButton); // "le Visualisateur."
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(!OptionsWindow::isLoaded());
        if (!otherFirst) {
            other.go();
            QVERIFY2(other.finishedWell(), qPrintable(other.errors()));
        }
        platform::ResetRegistry(); // as the next run reads the file
        const QStringList expected = {"GenerePositif=Vrai", "GenereEntierQlq=Faux", "User_Tables=Faux", "Son=OFF",
                                      "User_Visual=Faux"};
        QStringList read;
        for (const QString& entry : expected) {
            const QString name = entry.section('=', 0, 0);
            read << name + "=" + readBack(name);
        }
        QCOMPARE(read, expected);
        // What neither window changed is not written.
        QStringList written = platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey);
        written.sort();
        QCOMPARE(written, (QStringList{"GenereEntierQlq", "GenerePositif", "Son", "User_Tables", "User_Visual"}));
        // The window opened again shows both changes.
        OptionsWindow& again = options();
        QVERIFY(again.chkPositifs->isChecked());
        QVERIFY(again.chk[2]->isChecked());
        QVERIFY(again.chk[6]->isChecked());
        QVERIFY(again.optSon[1]->isChecked());
    }

    // "OK" while another copy keeps the store's lock past the wait: one
    // wait, one message, no option stored and none applied; the window stays
    // with the user's choices, and "OK" again once the store can be written
    // stores them all.
    void storeNotWrittenGivesOneMessageAndKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("locked"); // else the file may not be written
        QTest::addColumn<QString>("message");
        QTest::newRow("store locked by another copy")
            << true
            << QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite.\rAucune des options "
                              "modifiées n'a été enregistrée.\rCliquez à nouveau sur OK dans un moment, ou sur "
                              "Annuler.");
    }
    void storeNotWrittenGivesOneMessageAndKeepsTheWindow()
    {
        QFETCH(bool, locked);
        QFETCH(QString, message);
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON"));
        LoadSettings(); // both keys made: the window's opening writes nothing
        const QByteArray before = storeFile();
        std::unique_ptr<OtherCopy> holder;
        if (locked) {
            holder = std::make_unique<OtherCopy>(
                QStringList{QStringLiteral("hold"), platform::RegistryFile() + QStringLiteral(".lock")});
            QVERIFY(holder->waitFor("held"));
        } else {
            QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner));
        }
        OptionsWindow& w = options();
        w.Show();
        MainWindow& main = MainWindow::instance();
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
        QTest::mouseClick(w.optGraph[1], Qt::LeftButton);
        w.txtIntervalle->clear();
        QTest::keyClicks(w.txtIntervalle, QStringLiteral("12"));
        w.txtRepTravail->clear();
        QTest::keyClicks(w.txtRepTravail, QStringLiteral("/srv/classe"));
        {
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation, message);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), 1);
        }
        // Nothing stored, nothing applied, nothing of the window lost.
        QCOMPARE(storeFile(), before);
        QVERIFY(OptionsWindow::isLoaded());
        QVERIFY(w.chk[2]->isChecked());
        QVERIFY(w.optGraph[1]->isChecked());
        QCOMPARE(w.txtIntervalle->text(), QStringLiteral("12"));
        QCOMPARE(w.txtRepTravail->text(), QStringLiteral("/srv/classe"));
        QVERIFY(SharedState::User_Tables);
        QCOMPARE(SharedState::Intervalle, qint16(5));
        QVERIFY(main.mnuItemTable->isEnabled());
        // The store writable again: the same OK stores every change.
        if (locked)
            holder.reset();
        else
            QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::WriteOwner));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(!OptionsWindow::isLoaded());
        QVERIFY(!main.mnuItemTable->isEnabled());
        platform::ResetRegistry();
        QCOMPARE(readBack("User_Tables"), StoredTruth(false));
        QCOMPARE(readBack("TypeAxes"), QStringLiteral("NONQUADRILLE"));
        QCOMPARE(readBack("Intervalle"), QStringLiteral("12"));
        QCOMPARE(readBack("WorkDirectory"), QStringLiteral("/srv/classe/"));
    }

    // "OK" while the store cannot be written at all (a school's locked
    // install: its file read-only; a full disk): the options apply for this
    // run, one message says that they will not be kept after the program
    // ends, the window closes and the store's file stays as it was. The
    // window opened again shows them, and its OK, with nothing changed,
    // tries them again: while the store still cannot keep them, the message
    // again, and the next run has the stored ones; once it can, no message,
    // and the store holds them for the next run, an option chosen again in
    // the window meanwhile as it is now.
    void storeThatCannotBeWrittenKeepsTheOptionsForThisRun_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("soundOnly");
        QTest::addColumn<QString>("then"); // before the window's second OK
        for (const char* failure : {"read-only", "full disk"})
            for (const bool soundOnly : {false, true})
                for (const char* then : {"still", "writable", "sound back"})
                    QTest::addRow("%s, %s, then %s", failure,
                                  soundOnly ? "the sound only" : "tools, axes, interval and folder", then)
                        << failure << soundOnly << then;
    }
    void storeThatCannotBeWrittenKeepsTheOptionsForThisRun()
    {
        QFETCH(QString, failure);
        QFETCH(bool, soundOnly);
        QFETCH(QString, then);
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON"));
        LoadSettings(); // both keys made: the window's opening writes nothing
        const QByteArray before = storeFile();
        calvorin::test::UnwritableStore unwritable(failure);
        OptionsWindow& w = options();
        w.Show();
        MainWindow& main = MainWindow::instance();
        const QString notKept = unwritable.notKeptText();
        if (!soundOnly) {
            QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
            QTest::mouseClick(w.optGraph[1], Qt::LeftButton);
            w.txtIntervalle->clear();
            QTest::keyClicks(w.txtIntervalle, QStringLiteral("12"));
            w.txtRepTravail->clear();
            QTest::keyClicks(w.txtRepTravail, QStringLiteral("/srv/classe"));
        }
        QTest::mouseClick(w.optSon[1], Qt::LeftButton);
        {
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation, notKept);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), 1);
            QVERIFY(boxes.messages().first().contains(QStringLiteral("ne seront pas conservées")));
        }
        QVERIFY(!OptionsWindow::isLoaded());
        QCOMPARE(storeFile(), before);
        // In force for this run: what the program does follows them.
        QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
        QCOMPARE(SharedState::User_Tables, soundOnly);
        QCOMPARE(main.mnuItemTable->isEnabled(), soundOnly);
        QCOMPARE(SharedState::TypeAxes, soundOnly ? QStringLiteral("QUADRILLE") : QStringLiteral("NONQUADRILLE"));
        QCOMPARE(SharedState::Intervalle, qint16(soundOnly ? 5 : 12));
        if (!soundOnly)
            QCOMPARE(SharedState::WorkDirectory, QStringLiteral("/srv/classe/"));
        const bool still = then == QStringLiteral("still");
        if (!still)
            unwritable.makeWritable();
        // The window opened again reads the store, and shows this run's
        // options; its OK stores them, or says again that it cannot.
        {
            ScriptedDialogs boxes;
            OptionsWindow& again = options();
            again.Show();
            QVERIFY(again.optSon[1]->isChecked());
            QCOMPARE(again.chk[2]->isChecked(), !soundOnly);
            QCOMPARE(again.txtIntervalle->text(), soundOnly ? QStringLiteral("5") : QStringLiteral("12"));
            QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
            QCOMPARE(SharedState::User_Tables, soundOnly);
            QVERIFY(boxes.allShown()); // nothing said at the opening
            if (then == QStringLiteral("sound back")) {
                QTest::mouseClick(again.optSon[0], Qt::LeftButton);
                QVERIFY(again.optSon[0]->isChecked());
                QCOMPARE(SharedState::Son, QStringLiteral("ON"));
            }
            if (still)
                boxes.expect(MsgBox::Exclamation, notKept);
            QTest::mouseClick(again.cmdOK, Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), still ? 1 : 0);
            QVERIFY(!OptionsWindow::isLoaded());
        }
        if (still) {
            QCOMPARE(storeFile(), before);
            unwritable.makeWritable();
        }
        // The next run: the options stored, or the store as it was.
        const bool chosen = !still && !soundOnly;
        platform::ForgetThisRunsSettings();
        platform::ResetRegistry();
        LoadSettings();
        QCOMPARE(SharedState::Son, then == QStringLiteral("writable") ? QStringLiteral("OFF") : QStringLiteral("ON"));
        QCOMPARE(SharedState::User_Tables, !chosen);
        QCOMPARE(SharedState::TypeAxes, chosen ? QStringLiteral("NONQUADRILLE") : QStringLiteral("QUADRILLE"));
        QCOMPARE(SharedState::Intervalle, qint16(chosen ? 12 : 5));
        if (chosen)
            QCOMPARE(SharedState::WorkDirectory, QStringLiteral("/srv/classe/"));
        else
            QCOMPARE(SharedState::WorkDirectory, SettingDefaultText(*FindSetting("WorkDirectory"), platform::ProgramFolder()));
    }

    // Whose the work folder is, found at its first use (a store of an
    // earlier version keeps no owner), while the store cannot keep it: it
    // holds for this run, and is stored, with nothing said, by the next use
    // of the folder or the next OK of the options once the store may be
    // written, so that the next run keeps it too.
    void ownerFoundWhileTheStoreCannotKeepItIsStoredLater_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("byOptions"); // the options' OK, else the folder's next use
        for (const char* failure : {"read-only", "full disk"}) {
            QTest::addRow("%s, stored at the folder's next use", failure) << failure << false;
            QTest::addRow("%s, stored at the options' OK", failure) << failure << true;
        }
    }
    void ownerFoundWhileTheStoreCannotKeepItIsStoredLater()
    {
        QFETCH(QString, failure);
        QFETCH(bool, byOptions);
        const QString work = QDir::cleanPath(calvorin::test::home()) + QStringLiteral("/classe/Travaux");
        QVERIFY(QDir().mkpath(work));
        calvorin::test::writeStoreWithOwner("WorkDirectory", work, "WorkDirectoryOwner",
                                            calvorin::test::ownerValues().back());
        platform::ResetRegistry();
        LoadSettings();
        QCOMPARE(SharedState::WorkDirectory, work + QLatin1Char('/'));
        const QByteArray before = storeFile();
        calvorin::test::UnwritableStore unwritable(failure);
        const QString mine = QString::number(::geteuid());
        {
            ScriptedDialogs boxes; // the folder is taken: nothing to say
            QVERIFY(MakeWorkDirectory(true));
            QVERIFY(boxes.allShown());
        }
        QCOMPARE(SharedState::WorkDirectoryOwner, mine);
        QCOMPARE(storeFile(), before);
        unwritable.makeWritable();
        {
            ScriptedDialogs boxes; // stored: nothing to say
            if (byOptions) {
                OptionsWindow& w = options();
                w.Show();
                QTest::mouseClick(w.cmdOK, Qt::LeftButton);
                QVERIFY(!OptionsWindow::isLoaded());
            } else {
                QVERIFY(MakeWorkDirectory(true));
            }
            QVERIFY(boxes.allShown());
        }
        // The next run reads it from the store.
        platform::ForgetThisRunsSettings();
        platform::ResetRegistry();
        QCOMPARE(calvorin::test::storedOwner("WorkDirectoryOwner"), mine);
        LoadSettings();
        QCOMPARE(SharedState::WorkDirectory, work + QLatin1Char('/'));
        QCOMPARE(SharedState::WorkDirectoryOwner, mine);
    }

    // The message of "OK" on a store that cannot be written belongs to the
    // options window: when the window goes while the message is open (the
    // program's end unloads every window), the message closes with it, and
    // "OK" stops there, the options in force for this run. Destroyed at once
    // with the message open, the window takes the message along: nothing
    // reads or deletes either after.
    void windowGoneWhileItsMessageIsOpen_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("unloaded") << false;
        QTest::newRow("unloaded and destroyed at once") << true;
    }
    void windowGoneWhileItsMessageIsOpen()
    {
        QFETCH(bool, destroyed);
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON"));
        LoadSettings();
        const QByteArray before = storeFile();
        QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner));
        OptionsWindow& w = options();
        w.Show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.optSon[1], Qt::LeftButton);
        QPointer<QMessageBox> box;
        bool ownedByTheWindow = false;
        bool closedAtOnce = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown || !shown->isVisible())
                return;
            watch.stop();
            box = shown;
            ownedByTheWindow = box->parentWidget() == &w;
            QVERIFY(OptionsWindow::unload());
            if (destroyed)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            closedAtOnce = !box || !box->isVisible();
            if (box && box->isVisible())
                box->reject(); // left open: closed here, so that the test goes on
        });
        watch.start();
        platform::DialogHost* scripted = platform::setDialogHost(nullptr);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        platform::setDialogHost(scripted);
        watch.stop();
        QVERIFY(ownedByTheWindow);
        QVERIFY(closedAtOnce);
        QVERIFY(!OptionsWindow::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(box.isNull());
        QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
        QCOMPARE(storeFile(), before);
        QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::WriteOwner));
    }
};

CALVORIN_TEST_MAIN(tst_Options)
#include "tst_options.moc"
