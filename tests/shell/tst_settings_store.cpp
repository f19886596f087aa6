// The settings store and LoadSettings.
#include "support/harness.h"
#include "other_copy.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "support/full_disk.h"
#include "shell/settings.h"
#include "core/settings_notifier.h"
#include "core/shared_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

using calvorin::test::fileBytes;

class tst_SettingsStore : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each test starts from
    // calvorin::test::freshProgram(). The first-run test depends on this, since it expects neither
    // key to exist before LoadSettings.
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
    void listedCodesSpeakFrench_data();
    void listedCodesSpeakFrench();
    void readOnlyStoreReportedOnceAndDefaultsUsed();
    void failedWriteReportsFailure();
    void failedReadTakesItsOwnDefault_data();
    void failedReadTakesItsOwnDefault();
    void storedValuesBesideMissingOnes();
    void namesAreNotCaseSensitive();
    void valuesWithSpecialCharactersRoundTrip();
    void unreadableStoreIsNeverRewritten_data();
    void unreadableStoreIsNeverRewritten();
    void storeInItsEncodingIsReadAndKept_data();
    void storeInItsEncodingIsReadAndKept();
    void foreignStoreIsKeptBesideTheNewOne_data();
    void foreignStoreIsKeptBesideTheNewOne();
    void backupGoesWhereTheUsersOwnLinkLeads_data();
    void backupGoesWhereTheUsersOwnLinkLeads();
    void damagedStoreStaysWhenItsBackupCannotBeMade_data();
    void damagedStoreStaysWhenItsBackupCannotBeMade();
    void damagedStoreComesBackWhenTheNewOneIsNotWritten();
    void loadAnnouncesOnceWithTheValuesInPlace();
    void changeByAnotherCopyStays();
    void copiesChangingSettingsAtOnceKeepEveryChange();
    void lockOfAKilledCopyIsTakenOver();
    void storeLockedByAnotherCopyIsNotWritten();

private:
    // Writes text as a REG_SZ value under HKEY_LOCAL_MACHINE and checks that the write succeeded.
    // The key defaults to OptionsKey; folder and user values pass SettingKey instead. Tests use it
    // to arrange stored values before LoadSettings reads them, and also as "this copy changes a
    // setting" in the tests that use several copies.
    static void store(const QString& name, const QString& text, const QString& key = OptionsKey)
    {
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, key, name, REG_SZ, text));
    }
};

void tst_SettingsStore::firstRunCreatesKeysAndTakesDefaults()
{
    // On a first run LoadSettings must create both keys but write no values into them. Every
    // shared variable checked below therefore comes from the defaults built into the loader.
    LoadSettings();
    QVERIFY(platform::RegistryKeyExists(HKEY_LOCAL_MACHINE, SettingKey));
    QVERIFY(platform::RegistryKeyExists(HKEY_LOCAL_MACHINE, OptionsKey));
    QVERIFY(platform::RegistryValueNames(HKEY_LOCAL_MACHINE, SettingKey).isEmpty());
    QVERIFY(platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey).isEmpty());
    using S = SharedState;
    const QString program = platform::ProgramFolder();
    // The two folders default to subfolders of the program folder. Each keeps its trailing slash.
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

// Only the exact words "Vrai" and "True" count as true, once surrounding blanks are trimmed. Case
// matters, so "vrai" and "TRUE" are false, and so is "1". An empty or blank-only value counts as
// missing, and the setting takes its default, which is true for both settings used here.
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
    // The same text goes into two different rows, so the rule is checked for more than one boolean
    // setting.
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
    // Each row shows how a stored integer reaches LongMaxNombres. The test presets the variable to
    // 3 first. " 7 " trims to 7. "4,5" is read as four and a half with a comma decimal and rounds
    // half to even, giving 4. Unparsable text such as "abc", and 40000, which is beyond the qint16
    // maximum of 32767, both leave the preset 3 untouched. An empty value takes the default 7.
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
    // The preset 3 differs from the default 7. This is how the rows tell "left as it was" apart
    // from "took the default".
    SharedState::LongMaxNombres = 3;
    store(QStringLiteral("LongMaxNombres"), stored);
    LoadSettings();
    QCOMPARE(int(SharedState::LongMaxNombres), expected);
}

void tst_SettingsStore::folderKeptAsStored()
{
    // A stored folder is used as given. No trailing slash is added and it is not made relative to
    // the program folder.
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

// An empty value name is refused before anything is written. The check is that exactly one
// exclamation box appears, titled CALVORIN, and that the options key still holds no values.
void tst_SettingsStore::emptyValueNameIsRefused()
{
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Vous n'avez pas indiqué de sous-clé."));
    QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QString(), REG_SZ, QStringLiteral("x")));
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.shown().first().title, QStringLiteral("CALVORIN"));
    QVERIFY(platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey).isEmpty());
}

void tst_SettingsStore::emptyKeyIsRefused()
{
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Vous n'avez pas indiqué de clé de registre."));
    QString result = QStringLiteral("unchanged");
    // With an empty key, GetRegValue returns false and does not assign the result, not even the
    // supplied default "ON".
    QVERIFY(!GetRegValue(HKEY_LOCAL_MACHINE, QString(), QStringLiteral("Son"), result, QStringLiteral("ON")));
    QCOMPARE(result, QStringLiteral("unchanged"));
    QVERIFY(boxes.allShown());
}

void tst_SettingsStore::unlistedCodeShowsNothing()
{
    // ScriptedDialogs with no expectations fails on any box. So RegErrorText must return an empty
    // string for codes outside its list, and it must stay silent while doing so.
    ScriptedDialogs boxes; // any box would fail the test
    QCOMPARE(RegErrorText(2), QString());
    QCOMPARE(RegErrorText(234), QString());
}

// The program speaks French to its users, the store's own failures included.
void tst_SettingsStore::listedCodesSpeakFrench_data()
{
    QTest::addColumn<int>("code");
    // Each of these codes has a message of its own. The test below requires every one to be
    // non-empty and free of common English words.
    for (int code : {-1003, -1002, 5, 87, 161, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020,
                     1021, 1369})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void tst_SettingsStore::listedCodesSpeakFrench()
{
    QFETCH(int, code);
    // The store's file named in a message is a name, not words of it.
    const QString text = platform::RegistryErrorMessage(code).remove(QDir::toNativeSeparators(platform::RegistryFile()));
    QVERIFY(!text.isEmpty());
    // Whole-word, case-insensitive matching with Unicode properties. Accented French words
    // therefore do not split into false word boundaries.
    static const QRegularExpression english(
        QStringLiteral("\\b(the|is|was|has|have|been|could|cannot|you|access|denied|registry|key|system|which|that|"
                       "with|invalid|corrupt|illegal)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY2(!english.match(text).hasMatch(), qPrintable(text));
}

void tst_SettingsStore::readOnlyStoreReportedOnceAndDefaultsUsed()
{
    // A store that exists but may not be written, without the program's keys.
    const QString file = platform::RegistryFile();
    {
        // The file written here is valid, but it holds only a foreign key. Because the file may
        // not be written, LoadSettings cannot create the program's keys.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Autre]\nx=1\n");
    }
    // The file is made read-only before ResetRegistry, so the next read goes back to the file.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    platform::ResetRegistry();
    // Both variables are set away from their defaults (true and 7). This proves the failed load
    // really assigns each default rather than leaving old values in place.
    SharedState::User_Editor = false;
    SharedState::LongMaxNombres = 0;

    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Accès refusé à la base de registre ")
                                          + QDir::toNativeSeparators(file)
                                          + QStringLiteral(". \rVérifiez avec votre administrateur.\r"
                                                           "Calvorin continue avec les options par défaut."));
    LoadSettings();
    QVERIFY(boxes.allShown());
    // A load that fails on every read still reports the access problem once, not once per setting.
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
    // The first load creates the keys. This makes the later SaveRegValue fail on the write itself,
    // not on a missing key.
    LoadSettings(); // keys exist now
    QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::ReadUser));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QString()); // whatever the store says, it says it
    QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
    QVERIFY(boxes.allShown());
    QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::WriteOwner);
    // After ResetRegistry the value is read back from the file. Getting the default "ON" shows
    // that the refused "OFF" never reached disk.
    platform::ResetRegistry();
    QString son;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("ON"));
    QCOMPARE(son, QStringLiteral("ON"));
}

void tst_SettingsStore::failedReadTakesItsOwnDefault_data()
{
    // Every row of the options key, read while that key is missing and can't be
    // made (the store may not be written): each read fails. The row before
    // them, "TestDirectory", holds a text that would pass for any of them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("GenereNombres") << "GenereNombres" << "True";
    QTest::newRow("GenerePositif") << "GenerePositif" << "False";
    QTest::newRow("GenereEntier") << "GenereEntier" << "False";
    QTest::newRow("GenereEntierQlq") << "GenereEntierQlq" << "False";
    QTest::newRow("LongMaxNombres") << "LongMaxNombres" << "7";
    QTest::newRow("NbreChiffresApVirg") << "NbreChiffresApVirg" << "7";
    QTest::newRow("NbreChiffresApVirg1") << "NbreChiffresApVirg1" << "7";
    QTest::newRow("Son") << "Son" << "ON";
    QTest::newRow("TypeAxes") << "TypeAxes" << "QUADRILLE";
    QTest::newRow("GenereExpression") << "GenereExpression" << "True";
    QTest::newRow("Intervalle") << "Intervalle" << "5";
    QTest::newRow("Use_Calculator") << "Use_Calculator" << "True";
    QTest::newRow("User_Visual") << "User_Visual" << "True";
}

void tst_SettingsStore::failedReadTakesItsOwnDefault()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    using S = SharedState;
    // Storing one value creates SettingKey but not OptionsKey. Its text "3" is the same as every
    // preset below, so a read that carried a previous result forward would be caught.
    store(QStringLiteral("TestDirectory"), QStringLiteral("3"), SettingKey);
    const QString file = platform::RegistryFile();
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    platform::ResetRegistry();
    // OptionsKey is missing and the file may not be written, so every read of that key has to
    // fail.
    QVERIFY(!platform::RegistryKeyExists(HKEY_LOCAL_MACHINE, OptionsKey));
    // The shared variables hold other values before the load.
    S::GenereNombres = S::GenereExpression = S::Use_Calculator = S::User_Visual = false;
    S::GenerePositif = S::GenereEntier = S::GenereEntierQlq = true;
    S::LongMaxNombres = S::NbreChiffresApVirg = S::NbreChiffresApVirg1 = S::Intervalle = 3;
    S::Son = S::TypeAxes = QStringLiteral("3");
    // The read really fails: GetRegValue says so and leaves its result alone.
    QString untouched = QStringLiteral("inchangé");
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QString());
        // The failing GetRegValue is given the row's default, returns false and leaves its result
        // alone. A failed read therefore never supplies the default, and LoadSettings has to apply
        // it on its own.
        QVERIFY(!GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, name, untouched, expected));
    }
    QCOMPARE(untouched, QStringLiteral("inchangé"));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QString()); // the store's failure, once for the whole load
    LoadSettings();
    QVERIFY(boxes.allShown());
    // The read from SettingKey succeeded. Only the options rows fall back to their defaults.
    QCOMPARE(S::TestDirectory, QStringLiteral("3"));
    // Renders each variable in the same words the data rows use, so that booleans, numbers and
    // text can all be compared as strings.
    auto truth = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    const QHash<QString, QString> now = {
        {"GenereNombres", truth(S::GenereNombres)},     {"GenerePositif", truth(S::GenerePositif)},
        {"GenereEntier", truth(S::GenereEntier)},       {"GenereEntierQlq", truth(S::GenereEntierQlq)},
        {"LongMaxNombres", QString::number(S::LongMaxNombres)},
        {"NbreChiffresApVirg", QString::number(S::NbreChiffresApVirg)},
        {"NbreChiffresApVirg1", QString::number(S::NbreChiffresApVirg1)},
        {"Son", S::Son},                                {"TypeAxes", S::TypeAxes},
        {"GenereExpression", truth(S::GenereExpression)}, {"Intervalle", QString::number(S::Intervalle)},
        {"Use_Calculator", truth(S::Use_Calculator)},   {"User_Visual", truth(S::User_Visual)},
    };
    // Guards against a data row whose name is missing from the table, which would otherwise
    // compare an empty string.
    QVERIFY(now.contains(name));
    QCOMPARE(now.value(name), expected);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

void tst_SettingsStore::storedValuesBesideMissingOnes()
{
    // A stored false, a stored true, then a missing value: each row its own.
    store(QStringLiteral("GenereNombres"), QStringLiteral("Faux"));
    store(QStringLiteral("GenerePositif"), QStringLiteral("Vrai"));
    LoadSettings();
    QVERIFY(!SharedState::GenereNombres);
    QVERIFY(SharedState::GenerePositif);
    // GenereEntier was never stored, so it takes its default false. The stored values on the rows
    // before it do not leak into it.
    QVERIFY(!SharedState::GenereEntier);
}

void tst_SettingsStore::namesAreNotCaseSensitive()
{
    // The value is stored as "son", all lower case, and is still found when LoadSettings reads
    // "Son".
    store(QStringLiteral("son"), QStringLiteral("OFF"));
    LoadSettings();
    QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
}

void tst_SettingsStore::valuesWithSpecialCharactersRoundTrip()
{
    // The name mixes accents, "=", double quotes, a backslash and a newline. All of these have
    // meaning in the store's text form. After ResetRegistry the value must come back from the file
    // exactly as written.
    const QString name = QStringLiteral("Élève = \"Zoé\" \\ école\nligne");
    store(QStringLiteral("DefUserName"), name, SettingKey);
    platform::ResetRegistry();
    LoadSettings();
    QCOMPARE(SharedState::DefUserName, name);
}

namespace {

// The store's refusal names its file; a reading's says the program goes on
// with the default options, never that the user cannot go on.
QString accessDenied(bool reading)
{
    // The message parts are joined with "\r". Only the reading variant adds that the program
    // continues with the default options.
    return QStringLiteral("Accès refusé à la base de registre ")
         + QDir::toNativeSeparators(platform::RegistryFile())
         + QStringLiteral(". \rVérifiez avec votre administrateur.")
         + (reading ? QStringLiteral("\rCalvorin continue avec les options par défaut.") : QString());
}

// Writes raw bytes over the store's file and bypasses the store's own writer. This is how damaged,
// foreign or differently encoded files are set up. The ResetRegistry that follows each call makes
// the store read them.
void writeStore(const QByteArray& bytes)
{
    QFile file(platform::RegistryFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void tst_SettingsStore::unreadableStoreIsNeverRewritten_data()
{
    QTest::addColumn<bool>("folder"); // a folder in the file's place, else the file without read permission
    QTest::addColumn<bool>("writable"); // the file's owner may write it
    // "mode 0200" gives the owner write permission only, and "mode 000" gives no permission. In
    // the third row a folder sits at the file's path. In every case the store cannot be read.
    QTest::newRow("mode 0200") << false << true;
    QTest::newRow("mode 000") << false << false;
    QTest::newRow("a folder named registry.ini") << true << false;
}

void tst_SettingsStore::unreadableStoreIsNeverRewritten()
{
    QFETCH(bool, folder);
    QFETCH(bool, writable);
    const QString file = platform::RegistryFile();
    const QByteArray stored("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Options]\nSon=OFF\nLongMaxNombres=3\n");
    if (folder) {
        QVERIFY(QDir().mkpath(file));
    } else {
        writeStore(stored);
        // An empty Permissions value clears every bit, which is the "mode 000" row.
        QVERIFY(QFile::setPermissions(file, writable ? QFile::WriteOwner : QFile::Permissions()));
    }
    platform::ResetRegistry();
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, accessDenied(true));
        LoadSettings();
        QVERIFY(boxes.allShown());
        // Exactly one box is shown, and it uses the reading variant of the message.
        QCOMPARE(boxes.shown().size(), 1);
    }
    // The program runs on the defaults, not on what it could not read.
    QCOMPARE(SharedState::Son, QStringLiteral("ON"));
    QCOMPARE(SharedState::LongMaxNombres, qint16(7));
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, accessDenied(false));
        // The write is refused with the writing variant of the message. The unread store is never
        // replaced by one that would drop its values.
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
        QVERIFY(boxes.allShown());
    }
    if (folder) {
        QVERIFY(QFileInfo(file).isDir());
        QVERIFY(QDir(file).removeRecursively());
    } else {
        // Read permission has to be given back before fileBytes can compare the untouched
        // contents.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(fileBytes(file), stored);
    }
    // Neither the load nor the refused write may set the unreadable store aside as a backup.
    QVERIFY(!QFile::exists(file + QStringLiteral(".bak")));
}

// A store written elsewhere (Windows-1252, or UTF-16 or UTF-8 behind a
// byte-order mark, as a text editor saves it) is read as its characters, and
// kept in UTF-8 once written.
void tst_SettingsStore::storeInItsEncodingIsReadAndKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The same text appears in each encoding the rows name, with CRLF line ends. The Windows-1252
    // row holds its bytes directly.
    const QString text = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Setting]\r\nDefUserName=Élève €\r\n");
    QTest::newRow("Windows-1252")
        << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Setting]\r\nDefUserName=\xc9l\xe8ve \x80\r\n");
    QTest::newRow("UTF-8 with its byte-order mark") << "\xEF\xBB\xBF" + text.toUtf8();
    for (const bool bigEndian : {false, true}) {
        QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        for (const QChar c : text) {
            // Each UTF-16 code unit is split into its two bytes. Big-endian writes the high byte
            // first and little-endian the low byte first. For example, "É" (U+00C9) becomes 00 C9
            // in BE and C9 00 in LE, and "€" (U+20AC) becomes 20 AC in BE and AC 20 in LE.
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        QTest::addRow("UTF-16 %s with its byte-order mark", bigEndian ? "BE" : "LE") << bytes;
    }
}

void tst_SettingsStore::storeInItsEncodingIsReadAndKept()
{
    QFETCH(QByteArray, bytes);
    writeStore(bytes);
    platform::ResetRegistry();
    LoadSettings();
    QCOMPARE(SharedState::DefUserName, QStringLiteral("Élève €"));
    // Storing a second value forces the file to be rewritten. The checks after the next load then
    // show that the first value survived the change of encoding.
    store(QStringLiteral("DefCompanyName"), QStringLiteral("École"), SettingKey);
    platform::ResetRegistry(); // the next run
    LoadSettings();
    QCOMPARE(SharedState::DefUserName, QStringLiteral("Élève €"));
    QCOMPARE(SharedState::DefCompanyName, QStringLiteral("École"));
    // After the rewrite the file holds the UTF-8 form of the name.
    QVERIFY(fileBytes(platform::RegistryFile()).contains("DefUserName=\xc3\x89l\xc3\xa8ve \xe2\x82\xac"));
    // A store in a readable encoding is not treated as damaged, so nothing is set aside as a
    // backup.
    QVERIFY(!QFile::exists(platform::RegistryFile() + QStringLiteral(".bak")));
}

void tst_SettingsStore::foreignStoreIsKeptBesideTheNewOne_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The random bytes use a fixed seed, which is also printed, so a failing row can be reproduced
    // exactly.
    QByteArray noise(64 * 1024, 0);
    QRandomGenerator random(20240611);
    qInfo("seed 20240611");
    for (char& b : noise)
        b = char(random.bounded(256));
    QTest::newRow("64 KiB of random bytes") << noise;
    // All four rows fail to parse as a store. The last one has a valid key line followed by more
    // than a mebibyte of filler, and it is reported as damaged like the others.
    QTest::newRow("a value before any key") << QByteArray("Son=OFF\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n");
    QTest::newRow("a letter") << QByteArray("Bonjour,\nvoici mes réglages.\n");
    QTest::newRow("a store of more than a mebibyte")
        << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Options]\n") + QByteArray(1 << 20, ';');
}

void tst_SettingsStore::foreignStoreIsKeptBesideTheNewOne()
{
    QFETCH(QByteArray, bytes);
    writeStore(bytes);
    platform::ResetRegistry();
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration est endommagée."));
        LoadSettings();
        QVERIFY(boxes.allShown());
        // The damage is reported once, by the load that finds it.
        QCOMPARE(boxes.shown().size(), 1);
    }
    QCOMPARE(SharedState::Son, QStringLiteral("ON"));
    // Reading created the keys: the new store took the file's place, the old bytes lie beside it.
    QCOMPARE(fileBytes(platform::RegistryFile() + QStringLiteral(".bak")), bytes);
    {
        // No box is expected here. The later write and load must not report the damage again.
        ScriptedDialogs boxes; // told once: nothing more
        store(QStringLiteral("Son"), QStringLiteral("OFF"));
        LoadSettings();
    }
    platform::ResetRegistry(); // the next run reads the new store
    LoadSettings();
    QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
    // Later writes replace only the new store. The backup keeps the foreign bytes.
    QCOMPARE(fileBytes(platform::RegistryFile() + QStringLiteral(".bak")), bytes);
}

namespace {

const QString kDamaged = QStringLiteral("La base de registre de la configuration est endommagée.");
const QByteArray kLetter("Bonjour,\nvoici mes réglages.\n");

// Every name in the folder and below, hidden ones and links too.
QStringList namesBelow(const QString& folder)
{
    QStringList found;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name)) {
        found << entry.fileName();
        // Linked folders are listed by name but not entered. The listing stays inside the folder
        // and still records the link itself.
        if (entry.isDir() && !entry.isSymLink())
            for (const QString& inner : namesBelow(entry.absoluteFilePath()))
                found << entry.fileName() + QLatin1Char('/') + inner;
    }
    return found;
}

} // namespace

// The user's own link in the backup's place leads the damaged store's
// backup where it goes (a file of his, or none yet): the link stays a link.
void tst_SettingsStore::backupGoesWhereTheUsersOwnLinkLeads_data()
{
    QTest::addColumn<bool>("nowhere");
    QTest::newRow("to a file of the user's") << false;
    QTest::newRow("leading nowhere") << true;
}

void tst_SettingsStore::backupGoesWhereTheUsersOwnLinkLeads()
{
    QFETCH(bool, nowhere);
    const QString backup = platform::RegistryFile() + QStringLiteral(".bak");
    const QString mine = platform::SettingsFolder() + QStringLiteral("/prive");
    const QString target = mine + QStringLiteral("/copie de secours");
    QVERIFY(QDir().mkpath(mine));
    if (!nowhere) {
        QFile older(target);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("une copie plus ancienne\n");
    }
    // The backup's path is a symbolic link owned by the user. In one row its target exists and in
    // the other it does not.
    QVERIFY(QFile::link(target, backup));
    writeStore(kLetter);
    platform::ResetRegistry();
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, kDamaged);
        LoadSettings(); // makes the keys: the new store takes the file's place
        QVERIFY(boxes.allShown());
    }
    // Setting aside the damaged store wrote through the link. The link is still a link to the same
    // target, and the target now holds the damaged bytes. In the first row these replace the older
    // copy.
    QCOMPARE(QFileInfo(backup).symLinkTarget(), target);
    QCOMPARE(fileBytes(target), kLetter);
    // The new store is a plain file at the store's path. It is not a link.
    QVERIFY(!QFileInfo(platform::RegistryFile()).isSymLink());
    store(QStringLiteral("Son"), QStringLiteral("OFF"));
    platform::ResetRegistry(); // the next run reads the new store
    LoadSettings();
    QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
    // Later writes to the new store leave the backup target unchanged.
    QCOMPARE(fileBytes(target), kLetter);
}

// A damaged store whose backup cannot be made is not replaced: it stays
// whole, whatever is in the backup's place stays too, and the message says
// why, at the load as at a write; the program runs on the defaults.
void tst_SettingsStore::damagedStoreStaysWhenItsBackupCannotBeMade_data()
{
    QTest::addColumn<QString>("inPlace");
    QTest::addColumn<QString>("why");
    // Each row blocks the backup in a different way and expects its own reason in the message: a
    // folder at the backup's path, a read-only old backup, a link into a missing folder, or a link
    // to a folder.
    QTest::newRow("a folder in the backup's place") << "folder" << "Erreur d'accès au chemin/fichier";
    QTest::newRow("a backup its owner may not write") << "read-only" << "Permission refusée";
    QTest::newRow("the user's own link into a missing folder") << "link nowhere" << "Chemin d'accès introuvable";
    QTest::newRow("the user's own link to a folder") << "link to a folder" << "Erreur d'accès au chemin/fichier";
}

void tst_SettingsStore::damagedStoreStaysWhenItsBackupCannotBeMade()
{
    QFETCH(QString, inPlace);
    QFETCH(QString, why);
    const QString home = platform::SettingsFolder();
    const QString backup = platform::RegistryFile() + QStringLiteral(".bak");
    const QByteArray oldBackup("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Options]\nSon=OFF\n");
    if (inPlace == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(backup + QStringLiteral("/dedans")));
    } else if (inPlace == QStringLiteral("read-only")) {
        writeStore(oldBackup);
        // The old backup is first written as the store and then renamed to the backup's path. It
        // is then made read-only so that it cannot be replaced.
        QVERIFY(QFile::rename(platform::RegistryFile(), backup));
        QVERIFY(QFile::setPermissions(backup, QFile::ReadOwner | QFile::ReadUser));
    } else if (inPlace == QStringLiteral("link nowhere")) {
        QVERIFY(QFile::link(home + QStringLiteral("/absent/copie"), backup));
    } else {
        QVERIFY(QDir().mkpath(home + QStringLiteral("/prive/dedans")));
        QVERIFY(QFile::link(home + QStringLiteral("/prive"), backup));
    }
    writeStore(kLetter);
    platform::ResetRegistry();
    // Snapshot of every name under the settings folder taken before the load. Comparing it
    // afterwards shows that no file or link was created, moved or left behind.
    const QStringList names = namesBelow(home);
    const QString notMade = QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : la copie de "
                                           "secours ")
                          + backup + QStringLiteral(" n'a pas pu être faite (") + why
                          + QStringLiteral(").\rLa base de registre endommagée est gardée telle quelle. Vérifiez "
                                           "avec votre administrateur.");
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, kDamaged);
        // The damage message comes first, then the refusal. The refusal explains that the backup
        // could not be made and that the damaged store is kept as it is.
        boxes.expect(MsgBox::Exclamation, notMade);
        LoadSettings();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 2);
    }
    QCOMPARE(SharedState::Son, QStringLiteral("ON"));
    {
        // A later write shows only the refusal. The damage itself was already reported.
        ScriptedDialogs boxes; // the damage is told once; the refusal at each write
        boxes.expect(MsgBox::Exclamation, notMade);
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
    }
    QCOMPARE(fileBytes(platform::RegistryFile()), kLetter);
    QCOMPARE(namesBelow(home), names); // nothing made, moved or left
    if (inPlace == QStringLiteral("read-only")) {
        QCOMPARE(fileBytes(backup), oldBackup);
        // Write permission is given back to the old backup that was made read-only.
        QVERIFY(QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner));
    }
}

// The damaged store was set aside, but the new store found no room: the
// damaged one comes back to its name, whole, and no backup is left. Once
// there is room, it is set aside and replaced, without telling the damage
// a second time.
void tst_SettingsStore::damagedStoreComesBackWhenTheNewOneIsNotWritten()
{
    const QString backup = platform::RegistryFile() + QStringLiteral(".bak");
    writeStore(kLetter);
    platform::ResetRegistry();
    {
        // FullDisk leaves no room, so the new store cannot be written after the damaged one has
        // been set aside.
        calvorin::test::FullDisk full; // no room left for the new store
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, kDamaged);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : disque plein.\r"
                                    "Libérez de la place sur le disque, puis recommencez."));
        LoadSettings();
        // Room is made inside the block. The write outside the block then succeeds.
        full.makeRoom();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 2);
    }
    QCOMPARE(fileBytes(platform::RegistryFile()), kLetter);
    // When the new store could not be written, the damaged one went back to the store's path with
    // its bytes intact, and no backup was left behind.
    QVERIFY(!QFileInfo::exists(backup));
    {
        ScriptedDialogs boxes; // the damage was told: nothing more
        store(QStringLiteral("Son"), QStringLiteral("OFF"));
        QVERIFY(boxes.allShown());
    }
    // This successful write is the one that sets the damaged store aside, and it shows no box.
    QCOMPARE(fileBytes(backup), kLetter);
    platform::ResetRegistry(); // the next run reads the new store
    LoadSettings();
    QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
}

void tst_SettingsStore::loadAnnouncesOnceWithTheValuesInPlace()
{
    store(QStringLiteral("Son"), QStringLiteral("OFF"));
    store(QStringLiteral("Intervalle"), QStringLiteral("2"));
    QStringList heard;
    QObject listener;
    // The listener is the connection's context object, so the connection ends when the listener is
    // destroyed. The lambda records the values as they are at the moment of the signal.
    QObject::connect(&SettingsNotifier::instance(), &SettingsNotifier::settingsChanged, &listener, [&] {
        heard << SharedState::Son + "/" + QString::number(SharedState::Intervalle);
    });
    LoadSettings();
    // Exactly one entry, holding the stored values. settingsChanged is therefore emitted once per
    // load, after both variables have been assigned.
    QCOMPARE(heard, QStringList{QStringLiteral("OFF/2")});
}

// The other copy's background colour stays when this copy, which read the
// store before, changes the text colour.
void tst_SettingsStore::changeByAnotherCopyStays()
{
    LoadSettings();
    store(QStringLiteral("TextColor"), QStringLiteral("0"));
    // The other copy's command asks it to set BackColor to 65535. It waits until it reports
    // "ready", and go() lets it proceed. This way its write falls between this copy's two writes.
    OtherCopy second({QStringLiteral("set"), QStringLiteral("BackColor"), QStringLiteral("65535")});
    QVERIFY(second.waitFor("ready"));
    second.go();
    QVERIFY2(second.finishedWell(), qPrintable(second.errors()));
    store(QStringLiteral("TextColor"), QStringLiteral("255"));
    const QByteArray file = fileBytes(platform::RegistryFile());
    // Both values are in the file. This copy's second write merged with what the other copy wrote
    // instead of writing back its own older view.
    QVERIFY2(file.contains("BackColor=65535\n"), file.constData());
    QVERIFY2(file.contains("TextColor=255\n"), file.constData());
    // This copy reads what the other one stored, without starting again.
    QString back;
    // GetRegValue sees the other copy's value without a ResetRegistry. Reads therefore follow
    // changes made to the file by other copies.
    QVERIFY(GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("BackColor"), back, QStringLiteral("16777215")));
    QCOMPARE(back, QStringLiteral("65535"));
}

// Two other copies and this one change 50 settings each at the same time:
// every change reported done is in the file.
void tst_SettingsStore::copiesChangingSettingsAtOnceKeepEveryChange()
{
    LoadSettings();
    OtherCopy first({QStringLiteral("settings"), QStringLiteral("Premier"), QStringLiteral("50")});
    OtherCopy second({QStringLiteral("settings"), QStringLiteral("Second"), QStringLiteral("50")});
    // Both copies report "ready" before either is released. This lets their 50 writes each overlap
    // with this copy's 50.
    QVERIFY(first.waitFor("ready"));
    QVERIFY(second.waitFor("ready"));
    first.go();
    second.go();
    for (int i = 0; i < 50; ++i)
        store(QStringLiteral("Troisieme%1").arg(i), QString::number(i));
    QVERIFY2(first.finishedWell(), qPrintable(first.errors()));
    QVERIFY2(second.finishedWell(), qPrintable(second.errors()));
    const QStringList names = platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey);
    // 3 copies × 50 names = 150 distinct values. No write was lost to a competing write.
    QCOMPARE(names.size(), 150);
    platform::ResetRegistry(); // as the next run reads the file
    for (const QString& copy : {QStringLiteral("Premier"), QStringLiteral("Second"), QStringLiteral("Troisieme")}) {
        for (int i = 0; i < 50; ++i) {
            QString text;
            QVERIFY(GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, copy + QString::number(i), text, QString()));
            QCOMPARE(text, QString::number(i));
        }
    }
    // The lock file is removed once all writers have finished.
    QVERIFY(!QFile::exists(platform::RegistryFile() + QStringLiteral(".lock")));
}

// A copy killed while it held the store's lock leaves the lock file behind:
// the next change takes it over at once, without a word.
void tst_SettingsStore::lockOfAKilledCopyIsTakenOver()
{
    LoadSettings();
    const QString lock = platform::RegistryFile() + QStringLiteral(".lock");
    // The other copy takes the store's lock file and reports "held". Killing it then leaves the
    // lock file on disk with no holder.
    OtherCopy killed({QStringLiteral("hold"), lock});
    QVERIFY(killed.waitFor("held"));
    killed.killHard();
    QVERIFY(QFile::exists(lock));
    ScriptedDialogs boxes; // no box
    QElapsedTimer clock;
    clock.start();
    store(QStringLiteral("Son"), QStringLiteral("OFF"));
    // The write finishes within less than kSharedLockWaitMs. The abandoned lock is taken over
    // instead of being waited out.
    QVERIFY2(clock.elapsed() < platform::kSharedLockWaitMs, qPrintable(QString::number(clock.elapsed())));
    // The taken-over lock is released after the write.
    QVERIFY(!QFile::exists(lock));
    platform::ResetRegistry();
    LoadSettings();
    QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
}

// Another copy that keeps the store locked past the wait: the change is not
// made, the store says it could not write, and the file is as it was.
void tst_SettingsStore::storeLockedByAnotherCopyIsNotWritten()
{
    store(QStringLiteral("Son"), QStringLiteral("ON"));
    const QByteArray before = fileBytes(platform::RegistryFile());
    // This copy keeps the lock for longer than the store waits, so the write below must give up.
    OtherCopy holder({QStringLiteral("hold"), platform::RegistryFile() + QStringLiteral(".lock")});
    QVERIFY(holder.waitFor("held"));
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite."));
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
    }
    // The file's bytes are unchanged, and the value read back is still "ON".
    QCOMPARE(fileBytes(platform::RegistryFile()), before);
    QString son;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QString());
    QCOMPARE(son, QStringLiteral("ON"));
}

CALVORIN_TEST_MAIN(tst_SettingsStore)
#include "tst_settings_store.moc"
