// The settings table: its rows, the defaults a load gives, the start-of-run
// values, and the options' write-back read again.
#include "support/logic_harness.h"
#include "core/settings_notifier.h"
#include "core/settings_table.h"
#include "core/shared_state.h"

#include <QSet>
#include <QSignalSpy>

namespace {

// Program folder handed to SettingDefaultText; the folder defaults in defaults_data are built from
// it.
const QString Program = QStringLiteral("/prog");

// The row's shared variable as a value; an invalid QVariant for a dropped row.
QVariant memberValue(const SettingDescriptor& row)
{
    // row.member is a variant of pointers to the shared variables, with std::monostate for a
    // dropped row. qint16 is widened to int so it compares with the int values in the test rows.
    if (auto text = std::get_if<QString*>(&row.member))
        return **text;
    if (auto truth = std::get_if<bool*>(&row.member))
        return **truth;
    if (auto number = std::get_if<qint16*>(&row.member))
        return int(**number);
    return QVariant();
}

// Gives the row's shared variable a value (a text, a bool or an int).
void setMember(const SettingDescriptor& row, const QVariant& value)
{
    // A dropped row matches none of the branches, so nothing is written.
    if (auto text = std::get_if<QString*>(&row.member))
        **text = value.toString();
    else if (auto truth = std::get_if<bool*>(&row.member))
        **truth = value.toBool();
    else if (auto number = std::get_if<qint16*>(&row.member))
        **number = qint16(value.toInt());
}

// A value of the row's kind other than the one given.
QVariant otherValue(const SettingDescriptor& row, const QVariant& value)
{
    // The result always differs from the value given: text gets an "x" appended, a bool is
    // flipped, and a number becomes 2 if it was 1 and 1 otherwise (9 gives 1, 1 gives 2).
    if (std::holds_alternative<QString*>(row.member))
        return value.toString() + QStringLiteral("x");
    if (std::holds_alternative<bool*>(row.member))
        return !value.toBool();
    return value.toInt() == 1 ? 2 : 1;
}

// As a load from an empty store: every row takes its default.
void applyDefaults()
{
    for (const SettingDescriptor& row : SettingsTable())
        ApplyStoredText(row, SettingDefaultText(row, Program));
}

} // namespace

class tst_SettingsTable : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before each test function, so no test depends on the shared variables
    // another one left.
    void init() { calvorin::test::freshLogic(); }

    void rowsAreTheStoreValues()
    {
        const auto& table = SettingsTable();
        // 27 rows in all: 3 dropped, leaving 24 with a variable, 22 of which the options window
        // writes.
        QCOMPARE(table.size(), size_t(27));
        QSet<QString> names;
        QSet<const void*> members;
        QList<int> orders;
        int dropped = 0;
        for (const SettingDescriptor& row : table) {
            // The store does not tell names apart by case.
            QVERIFY2(!names.contains(row.name.toLower()), qPrintable(row.name));
            names.insert(row.name.toLower());
            QVERIFY2(row.key == SettingKey || row.key == OptionsKey, qPrintable(row.name));
            // Every pointer alternative becomes an untyped address so rows of different kinds can
            // be checked against one set; monostate gives nullptr.
            const void* member = std::visit(
                [](auto pointer) -> const void* {
                    if constexpr (std::is_same_v<decltype(pointer), std::monostate>)
                        return nullptr;
                    else
                        return pointer;
                },
                row.member);
            if (!member) {
                ++dropped;
                // A dropped row has no variable, so it must never be written by the options
                // window.
                QCOMPARE(row.optionsOrder, 0);
                continue;
            }
            // Two rows never load into the same variable.
            QVERIFY2(!members.contains(member), qPrintable(row.name));
            members.insert(member);
            // An optionsOrder of 0 marks a row the options window does not write.
            if (row.optionsOrder > 0)
                orders << row.optionsOrder;
            // FindSetting must return the address of the table's own row, not a copy.
            QCOMPARE(FindSetting(row.name), &row);
        }
        QCOMPARE(dropped, 3);
        // The options window writes 22 values, each at its own place.
        std::sort(orders.begin(), orders.end());
        QList<int> places;
        for (int i = 1; i <= 22; ++i)
            places << i;
        // Sorted, the orders must be exactly 1 to 22, with no gap and no repeat.
        QCOMPARE(orders, places);
    }

    void findIgnoresCase()
    {
        QVERIFY(FindSetting(QStringLiteral("son")));
        QCOMPARE(FindSetting(QStringLiteral("son"))->name, QStringLiteral("Son"));
        QCOMPARE(FindSetting(QStringLiteral("USER_VISUAL"))->name, QStringLiteral("User_Visual"));
        // Only whole names match, so "Sons" finds nothing; an empty name finds nothing too.
        QCOMPARE(FindSetting(QStringLiteral("Sons")), nullptr);
        QCOMPARE(FindSetting(QString()), nullptr);
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QVariant>("loaded"); // invalid: read and dropped
        const QString setting = SettingKey;
        const QString options = OptionsKey;
        QTest::newRow("user name") << "DefUserName" << setting << "" << QVariant(QString());
        QTest::newRow("company") << "DefCompanyName" << setting << "" << QVariant(QString());
        // A dropped row still has a default text; it is read and then discarded, so its
        // memberValue stays invalid.
        QTest::newRow("program folder, dropped") << "DefaultDirectory" << setting << "/prog/" << QVariant();
        QTest::newRow("work folder") << "WorkDirectory" << setting << "/prog/Travaux/" << QVariant("/prog/Travaux/");
        QTest::newRow("sheets folder") << "TestDirectory" << setting << "/prog/Fiches/" << QVariant("/prog/Fiches/");
        QTest::newRow("generation on") << "GenereNombres" << options << "True" << QVariant(true);
        QTest::newRow("positive off") << "GenerePositif" << options << "False" << QVariant(false);
        QTest::newRow("whole off") << "GenereEntier" << options << "False" << QVariant(false);
        QTest::newRow("any off") << "GenereEntierQlq" << options << "False" << QVariant(false);
        QTest::newRow("seven digits") << "LongMaxNombres" << options << "7" << QVariant(7);
        QTest::newRow("seven decimals") << "NbreChiffresApVirg" << options << "7" << QVariant(7);
        QTest::newRow("seven decimals, second") << "NbreChiffresApVirg1" << options << "7" << QVariant(7);
        QTest::newRow("sound on") << "Son" << options << "ON" << QVariant("ON");
        QTest::newRow("grid") << "TypeAxes" << options << "QUADRILLE" << QVariant("QUADRILLE");
        QTest::newRow("expressions on") << "GenereExpression" << options << "True" << QVariant(true);
        QTest::newRow("five seconds") << "Intervalle" << options << "5" << QVariant(5);
        QTest::newRow("text colour, dropped") << "TextColor" << options << "0" << QVariant();
        QTest::newRow("white, dropped") << "BackColor" << options << "16777215" << QVariant();
        for (const char* tool : {"Use_Calculator", "User_Editor", "User_Tables", "User_Exercises", "User_Learn",
                                 "User_Rules", "User_Visual"})
            QTest::newRow(tool) << tool << options << "True" << QVariant(true);
    }
    void defaults()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, defaultText);
        QFETCH(QVariant, loaded);
        const SettingDescriptor* row = FindSetting(name);
        QVERIFY(row);
        QCOMPARE(row->name, name);
        QCOMPARE(row->key, key);
        QCOMPARE(SettingDefaultText(*row, Program), defaultText);
        QCOMPARE(SettingDefaultText(*row, Program + "/"), defaultText); // a final separator is not doubled
        // A row has a variable exactly when its load gives a value.
        QCOMPARE(memberValue(*row).isValid(), loaded.isValid());
        ApplyStoredText(*row, SettingDefaultText(*row, Program));
        QCOMPARE(memberValue(*row), loaded);
    }

    void everyDefaultReachesItsVariable()
    {
        applyDefaults();
        using S = SharedState;
        QCOMPARE(S::DefUserName, QString());
        QCOMPARE(S::WorkDirectory, QStringLiteral("/prog/Travaux/"));
        QCOMPARE(S::TestDirectory, QStringLiteral("/prog/Fiches/"));
        QVERIFY(S::GenereNombres);
        QVERIFY(!S::GenerePositif && !S::GenereEntier && !S::GenereEntierQlq);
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

    void resetGivesTheStartValues()
    {
        applyDefaults();
        // Non-ASCII values and raised flags make sure reset has something to undo.
        SharedState::DefUserName = QStringLiteral("Zoé");
        SharedState::DefCompanyName = QStringLiteral("École");
        SharedState::GenerePositif = SharedState::GenereEntier = SharedState::GenereEntierQlq = true;
        SharedState::reset();
        // After reset, each row with a variable holds an empty text, false or 0, not its default.
        for (const SettingDescriptor& row : SettingsTable()) {
            const QVariant value = memberValue(row);
            if (value.isValid())
                QVERIFY2(value == QVariant(QString()) || value == QVariant(false) || value == QVariant(0),
                         qPrintable(row.name));
        }
        using S = SharedState;
        QVERIFY(S::DefUserName.isEmpty() && S::DefCompanyName.isEmpty() && S::WorkDirectory.isEmpty()
                && S::TestDirectory.isEmpty() && S::Son.isEmpty() && S::TypeAxes.isEmpty());
        QVERIFY(!S::GenereNombres && !S::GenerePositif && !S::GenereEntier && !S::GenereEntierQlq
                && !S::GenereExpression);
        QVERIFY(S::LongMaxNombres == 0 && S::NbreChiffresApVirg == 0 && S::NbreChiffresApVirg1 == 0
                && S::Intervalle == 0);
        QVERIFY(!S::Use_Calculator && !S::User_Editor && !S::User_Tables && !S::User_Exercises && !S::User_Learn
                && !S::User_Rules && !S::User_Visual);
    }

    void optionsRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        for (const SettingDescriptor& row : SettingsTable()) {
            if (row.optionsOrder == 0)
                continue;
            QList<QVariant> values;
            if (std::holds_alternative<QString*>(row.member))
                values = {QStringLiteral("/srv/Élève = \"Zoé\"\\ école/"), QStringLiteral("NONQUADRILLE")};
            else if (std::holds_alternative<bool*>(row.member))
                values = {true, false};
            else
                values = {9, 32767, -32768};
            for (const QVariant& value : values)
                QTest::addRow("%s %s", qPrintable(row.name), qPrintable(value.toString())) << row.name << value;
        }
    }
    void optionsRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        const SettingDescriptor& row = *FindSetting(name);
        setMember(row, value);
        QCOMPARE(memberValue(row), value);
        // What the options window writes for the row...
        QString written;
        int found = 0;
        for (const StoredOption& option : OptionsToStore())
            if (option.name == name) {
                QCOMPARE(option.key, row.key);
                written = option.text;
                ++found;
            }
        // Each row the options window writes appears exactly once in OptionsToStore.
        QCOMPARE(found, 1);
        QCOMPARE(written, StoredText(row));
        // ...loads back into the same value.
        setMember(row, otherValue(row, value));
        QVERIFY(memberValue(row) != value);
        ApplyStoredText(row, written);
        QCOMPARE(memberValue(row), value);
    }

    void optionsWrittenInTheirOrder()
    {
        // Only three variables are set; the rest hold what init left, which the expected list
        // shows as Faux, 0 or empty.
        SharedState::LongMaxNombres = 4;
        SharedState::GenerePositif = true;
        SharedState::Son = QStringLiteral("OFF");
        QStringList rows;
        for (const StoredOption& option : OptionsToStore())
            rows << option.name + "=" + option.text;
        // Booleans are written as "Vrai" and "Faux", and entries come in optionsOrder, 1 to 22.
        const QStringList expected = {
            "WorkDirectory=", "TestDirectory=", "GenereNombres=Faux", "LongMaxNombres=4", "GenerePositif=Vrai",
            "GenereEntier=Faux", "GenereEntierQlq=Faux", "NbreChiffresApVirg=0", "NbreChiffresApVirg1=0", "Son=OFF",
            "TypeAxes=", "GenereExpression=Faux", "Intervalle=0", "Use_Calculator=Faux", "User_Editor=Faux",
            "User_Tables=Faux", "User_Exercises=Faux", "User_Learn=Faux", "User_Rules=Faux", "User_Visual=Faux",
            "WorkDirectoryOwner=", "TestDirectoryOwner="};
        QCOMPARE(rows, expected);
    }

    void storedTextsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("truth");
        // Only "Vrai" and "True", in that exact case, read as true; "vrai", "1" and empty all read
        // as false.
        QTest::newRow("Vrai") << "Vrai" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("lower-case vrai") << "vrai" << false;
        QTest::newRow("Faux") << "Faux" << false;
        QTest::newRow("digit 1") << "1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void storedTextsRead()
    {
        QFETCH(QString, text);
        QFETCH(bool, truth);
        QCOMPARE(IsStoredTrue(text), truth);
        // The variable is set to the opposite first, so the load must write it for the check to
        // mean anything.
        SharedState::User_Visual = !truth;
        ApplyStoredText(*FindSetting(QStringLiteral("User_Visual")), text);
        QCOMPARE(SharedState::User_Visual, truth);
    }

    void unreadableNumberLeavesTheVariable()
    {
        SharedState::Intervalle = 3;
        // Text that is not a number leaves the variable at 3.
        ApplyStoredText(*FindSetting(QStringLiteral("Intervalle")), QStringLiteral("abc"));
        QCOMPARE(SharedState::Intervalle, qint16(3));
        // 40000 is beyond qint16's 32767, so it is refused and the variable stays at 3.
        ApplyStoredText(*FindSetting(QStringLiteral("Intervalle")), QStringLiteral("40000"));
        QCOMPARE(SharedState::Intervalle, qint16(3));
        // A decimal text is read, and "4,5" gives 4.
        ApplyStoredText(*FindSetting(QStringLiteral("Intervalle")), QStringLiteral("4,5"));
        QCOMPARE(SharedState::Intervalle, qint16(4));
    }

    void droppedRowChangesNothing()
    {
        applyDefaults();
        const SettingDescriptor& colour = *FindSetting(QStringLiteral("TextColor"));
        // Loading into a dropped row changes no variable, and the row writes back an empty text.
        ApplyStoredText(colour, QStringLiteral("255"));
        QCOMPARE(StoredText(colour), QString());
        QCOMPARE(SharedState::LongMaxNombres, qint16(7));
        QCOMPARE(SharedState::Son, QStringLiteral("ON"));
    }

    void notifierAnnounces()
    {
        // QSignalSpy counts the emissions, so one announce must give exactly one settingsChanged.
        QSignalSpy changed(&SettingsNotifier::instance(), &SettingsNotifier::settingsChanged);
        SettingsNotifier::instance().announce();
        QCOMPARE(changed.size(), 1);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_SettingsTable)
#include "tst_settings_table.moc"
