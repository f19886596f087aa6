// The settings store and LoadSettings.
#include "support/harness.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "shell/settings.h"
#include "core/settings_notifier.h"
#include "core/shared_state.h"

#include <QFile>

class tst_SettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    void firstRunCreatesKeysAndTakesDefaults();
    void truthWords_data();
    void truthWords();
    void integers_data();
    void integers();
    void folderKeptAsStored();
    void savedValueSurvivesReload();
    void emptyValueNameIsRefused();
    void emptyKeyIsRefused();
    void unlistedCodeShowsNothing();
    void readOnlyStoreReportedOnceAndDefaultsUsed();
    void failedWriteReportsFailure();
    void failedReadDoesNotLeakIntoNextRow();
    void namesAreNotCaseSensitive();
    void valuesWithSpecialCharactersRoundTrip();
    void loadAnnouncesOnceWithTheValuesInPlace();

private:
    static void store(const QString& name, const QString& text, const QString& key = OptionsKey)
    {
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, key, name, REG_SZ, text));
    }
};

void tst_SettingsStore::firstRunCreatesKeysAndTakesDefaults()
{
    LoadSettings();
    QVERIFY(platform::RegistryKeyExists(HKEY_LOCAL_MACHINE, SettingKey));
    QVERIFY(platform::RegistryKeyExists(HKEY_LOCAL_MACHINE, OptionsKey));
    QVERIFY(platform::RegistryValueNames(HKEY_LOCAL_MACHINE, SettingKey).isEmpty());
    QVERIFY(platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey).isEmpty());
    using S = SharedState;
    const QString program = platform::ProgramFolder();
    QCOMPARE(S::WorkDirectory, program + "/Travaux/");
    QCOMPARE(S::TestDirectory, program + "/Fiches/");
    QCOMPARE(S::DefUserName, QString());
    QVERIFY(S::GenereNombres);
    QVERIFY(!S::GenerePositif);
    QVERIFY(!S::GenereEntier);
    QVERIFY(!S::GenereEntierQlq);
    QCOMPARE(S::LongMaxNombres, qint16(7));
    QCOMPARE(S::NbreChiffresApVirg, qint16(7));
    QCOMPARE(S::NbreChiffresApVirg1, qint16(7));
    QCOMPARE(S::Son, QStringLiteral("ON"));
    QCOMPARE(S::TypeAxes, QStringLiteral("QUADRILLE"));
    QVERIFY(S::GenereExpression);
    QCOMPARE(S::Intervalle, qint16(5));
    QVERIFY(S::Use_Calculator && S::User_Editor && S::User_Tables && S::User_Exercises && S::User_Learn
            && S::User_Rules && S::User_Visual);
}

void tst_SettingsStore::truthWords_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Vrai") << "Vrai" << true;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("blanks trimmed") << "  Vrai " << true;
    QTest::newRow("lower-case vrai") << "vrai" << false;
    QTest::newRow("TRUE") << "TRUE" << false;
    QTest::newRow("digit 1") << "1" << false;
    QTest::newRow("Faux") << "Faux" << false;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("empty takes default true") << "" << true;
    QTest::newRow("blanks only take default") << "   " << true;
}

void tst_SettingsStore::truthWords()
{
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    store(QStringLiteral("GenereNombres"), stored);
    store(QStringLiteral("User_Visual"), stored);
    LoadSettings();
    QCOMPARE(SharedState::GenereNombres, expected);
    QCOMPARE(SharedState::User_Visual, expected);
}

void tst_SettingsStore::integers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("seven in blanks") << " 7 " << 7;
    QTest::newRow("fraction half to even") << "4,5" << 4;
    QTest::newRow("letters leave previous") << "abc" << 3;
    QTest::newRow("out of range leaves previous") << "40000" << 3;
    QTest::newRow("empty takes default") << "" << 7;
}

void tst_SettingsStore::integers()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    SharedState::LongMaxNombres = 3;
    store(QStringLiteral("LongMaxNombres"), stored);
    LoadSettings();
    QCOMPARE(int(SharedState::LongMaxNombres), expected);
}

void tst_SettingsStore::folderKeptAsStored()
{
    store(QStringLiteral("WorkDirectory"), QStringLiteral("/srv/classe"), SettingKey);
    LoadSettings();
    QCOMPARE(SharedState::WorkDirectory, QStringLiteral("/srv/classe"));
}

void tst_SettingsStore::savedValueSurvivesReload()
{
    store(QStringLiteral("Son"), QStringLiteral("OFF"));
    platform::ResetRegistry(); // as a new run reads the file again
    LoadSettings();
    QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
}

void tst_SettingsStore::emptyValueNameIsRefused()
{
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("You have not provided a sub key."));
    QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QString(), REG_SZ, QStringLiteral("x")));
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.shown().first().title, QStringLiteral("CALVORIN"));
    QVERIFY(platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey).isEmpty());
}

void tst_SettingsStore::emptyKeyIsRefused()
{
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("You have not provided a registry key."));
    QString result = QStringLiteral("unchanged");
    QVERIFY(!GetRegValue(HKEY_LOCAL_MACHINE, QString(), QStringLiteral("Son"), result, QStringLiteral("ON")));
    QCOMPARE(result, QStringLiteral("unchanged"));
    QVERIFY(boxes.allShown());
}

void tst_SettingsStore::unlistedCodeShowsNothing()
{
    ScriptedDialogs boxes; // any box would fail the test
    QCOMPARE(RegErrorText(2), QString());
    QCOMPARE(RegErrorText(234), QString());
}

void tst_SettingsStore::readOnlyStoreReportedOnceAndDefaultsUsed()
{
    // A store that exists but may not be written, without the program's keys.
    const QString file = platform::RegistryFile();
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Autre]\nx=1\n");
    }
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    platform::ResetRegistry();
    SharedState::User_Editor = false;
    SharedState::LongMaxNombres = 0;

    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Access denied. Accès refusé à la base de registre. \r"
                                                     "Vérifiez avec votre administrateur.\r"
                                                     "Vous ne pouvez plus continuer."));
    LoadSettings();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.shown().size(), 1);
    // Every value takes its own default: the tools stay available.
    QVERIFY(SharedState::User_Editor);
    QVERIFY(SharedState::GenereNombres);
    QCOMPARE(SharedState::LongMaxNombres, qint16(7));
    QCOMPARE(SharedState::Son, QStringLiteral("ON"));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

void tst_SettingsStore::failedWriteReportsFailure()
{
    LoadSettings(); // keys exist now
    QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::ReadUser));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QString()); // whatever the store says, it says it
    QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
    QVERIFY(boxes.allShown());
    QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::WriteOwner);
    platform::ResetRegistry();
    QString son;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("ON"));
    QCOMPARE(son, QStringLiteral("ON"));
}

void tst_SettingsStore::failedReadDoesNotLeakIntoNextRow()
{
    // GenereNombres stored false, the next truth row missing: it must take its
    // own default (false), not the previous row's text.
    store(QStringLiteral("GenereNombres"), QStringLiteral("Faux"));
    store(QStringLiteral("GenerePositif"), QStringLiteral("Vrai"));
    LoadSettings();
    QVERIFY(!SharedState::GenereNombres);
    QVERIFY(SharedState::GenerePositif);
    QVERIFY(!SharedState::GenereEntier);
}

void tst_SettingsStore::namesAreNotCaseSensitive()
{
    store(QStringLiteral("son"), QStringLiteral("OFF"));
    LoadSettings();
    QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
}

void tst_SettingsStore::valuesWithSpecialCharactersRoundTrip()
{
    const QString name = QStringLiteral("Élève = \"Zoé\" \\ école\nligne");
    store(QStringLiteral("DefUserName"), name, SettingKey);
    platform::ResetRegistry();
    LoadSettings();
    QCOMPARE(SharedState::DefUserName, name);
}

void tst_SettingsStore::loadAnnouncesOnceWithTheValuesInPlace()
{
    store(QStringLiteral("Son"), QStringLiteral("OFF"));
    store(QStringLiteral("Intervalle"), QStringLiteral("2"));
    QStringList heard;
    QObject listener;
    QObject::connect(&SettingsNotifier::instance(), &SettingsNotifier::settingsChanged, &listener, [&] {
        heard << SharedState::Son + "/" + QString::number(SharedState::Intervalle);
    });
    LoadSettings();
    QCOMPARE(heard, QStringList{QStringLiteral("OFF/2")});
}

CALVORIN_TEST_MAIN(tst_SettingsStore)
#include "tst_settings_store.moc"
