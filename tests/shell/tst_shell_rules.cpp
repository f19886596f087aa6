// The shell's rules without windows: marquee, user role, shut-down decision,
// toolbar commands, drop-down keys and saved layouts.
#include "support/logic_harness.h"
#include "shell/logic/shell_rules.h"
#include "shell/logic/toolbar_layout.h"

class tst_ShellRules : public QObject {
    Q_OBJECT
private slots:
    void marqueeRunsInAWindowOf55()
    {
        const QString notice = QStringLiteral("0123456789").repeated(7); // 70 characters
        QString shown;
        int position = 0;
        // Each of the first 55 ticks adds one character of the notice, so the window is full
        // exactly when the loop ends.
        for (int tick = 1; tick <= 55; ++tick)
            shown = MarqueeStep(shown, position, notice);
        QCOMPARE(shown.size(), 55);
        QCOMPARE(shown, notice.left(55));
        shown = MarqueeStep(shown, position, notice); // the 56th drops the first
        QCOMPARE(shown.size(), 55);
        QCOMPARE(shown, notice.mid(1, 55));
        // Ticks 57 to 71 bring the total to 71. Ticks 1 to 70 take each character once, and tick
        // 71 takes the first character again. That leaves the last two shown characters as the
        // notice's final one and its first, with position at 1.
        for (int tick = 57; tick <= 71; ++tick)
            shown = MarqueeStep(shown, position, notice);
        QCOMPARE(position, 1); // after the last character comes the first again
        QCOMPARE(shown.right(2), notice.right(1) + notice.left(1));
    }

    // The rows show that personal use decides the role even when the pupil option is still
    // selected. Pupil counts only together with institution, and institution with neither teacher
    // nor pupil is still NotChosen.
    void chosenRole_data()
    {
        QTest::addColumn<bool>("personal");
        QTest::addColumn<bool>("institution");
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<bool>("pupil");
        QTest::addColumn<int>("role");
        QTest::newRow("nothing chosen") << false << false << false << false << int(UserRole::NotChosen);
        QTest::newRow("institution alone") << false << true << false << false << int(UserRole::NotChosen);
        QTest::newRow("personal use") << true << false << false << false << int(UserRole::Password);
        QTest::newRow("personal use, pupil left selected") << true << false << false << true << int(UserRole::Password);
        QTest::newRow("teacher") << false << true << true << false << int(UserRole::Password);
        QTest::newRow("pupil") << false << true << false << true << int(UserRole::Pupil);
        QTest::newRow("pupil option without institution") << false << false << false << true << int(UserRole::NotChosen);
    }
    // The role column holds an int, so the enum result is cast before comparing.
    void chosenRole()
    {
        QFETCH(bool, personal);
        QFETCH(bool, institution);
        QFETCH(bool, teacher);
        QFETCH(bool, pupil);
        QFETCH(int, role);
        QCOMPARE(int(ChosenRole(personal, institution, teacher, pupil)), role);
    }

    // A hidden editor or no open document means CloseAll whatever the other flags say. A set
    // changed flag means AskSaveQuestion. With the flag clear, only a differing length that is not
    // yet saved means EditorFirst.
    void quitDecision_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("lengthDiffers");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("step");
        QTest::newRow("editor hidden") << false << true << true << true << false << int(QuitStep::CloseAll);
        QTest::newRow("no document") << true << false << false << false << false << int(QuitStep::CloseAll);
        QTest::newRow("open and changed") << true << true << true << false << false << int(QuitStep::AskSaveQuestion);
        QTest::newRow("changed but no document") << true << false << true << true << false << int(QuitStep::CloseAll);
        QTest::newRow("unflagged, longer, unsaved") << true << true << false << true << false << int(QuitStep::EditorFirst);
        QTest::newRow("unflagged, longer, saved") << true << true << false << true << true << int(QuitStep::CloseAll);
        QTest::newRow("unflagged, same length") << true << true << false << false << false << int(QuitStep::CloseAll);
    }
    void quitDecision()
    {
        QFETCH(bool, shown);
        QFETCH(bool, open);
        QFETCH(bool, changed);
        QFETCH(bool, lengthDiffers);
        QFETCH(bool, saved);
        QFETCH(int, step);
        QCOMPARE(int(QuitDecision(shown, open, changed, lengthDiffers, saved)), step);
    }

    // Only a few positions are pinned down: the first three, the last, and frmApprendre directly
    // after Feuille9. The rest of the 20 names may move without failing this test.
    void shutdownOrder()
    {
        const QStringList order = ShutdownOrder();
        QCOMPARE(order.size(), 20);
        QCOMPARE(order.first(), QStringLiteral("Calculator"));
        QCOMPARE(order.indexOf("Feuille1"), 1);
        QCOMPARE(order.indexOf("Feuille2"), 2);
        QVERIFY(order.indexOf("frmApprendre") == order.indexOf("Feuille9") + 1);
        QCOMPARE(order.last(), QStringLiteral("Feuille21"));
    }

    // Each button's index is 1-based while the list is 0-based, so button n sits at buttons[n -
    // 1]. For example, buttons[7] is button 8, the calculator, and separator 9 is read as
    // buttons[8].
    void toolbarButtons()
    {
        const auto& buttons = MainToolbarButtons();
        QCOMPARE(int(buttons.size()), 18);
        for (int i = 0; i < 18; ++i)
            QCOMPARE(buttons[i].index, i + 1);
        QCOMPARE(buttons[7].caption, QStringLiteral("Calculatrice"));
        QCOMPARE(buttons[7].tooltip, QStringLiteral("Lancer la Calculatrice"));
        QCOMPARE(buttons[9].command, QStringLiteral("mnuItemMultiplication"));
        QCOMPARE(buttons[10].command, QStringLiteral("mnuItemTestNormal"));
        QCOMPARE(buttons[12].command, QStringLiteral("mnuReglePlus"));
        for (int separator : {2, 9, 14})
            QCOMPARE(buttons[separator - 1].style, ToolbarButtonDef::Separator);
    }

    // Keys are matched exactly, so "preptest" finds nothing where "PrepTest" does. A key resolves
    // only under its own parent button: 10 for tables, 11 for exams, 13 for rules. Parent 12
    // resolves no key at all.
    void dropDownKeys_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("tables add") << 10 << "add" << "mnuItemAddition";
        QTest::newRow("tables div7") << 10 << "div7" << "mnuItemDivisionPar7";
        QTest::newRow("tables div11") << 10 << "div11" << "mnuItemDivisionPar11";
        QTest::newRow("exam prep") << 11 << "PrepTest" << "mnuItemExamenPrepTest";
        QTest::newRow("exam prep, other case") << 11 << "preptest" << "";
        QTest::newRow("exam dividing line") << 11 << "" << "";
        QTest::newRow("exam prof") << 11 << "proftest" << "mnuTestProf";
        QTest::newRow("rules sub") << 13 << "sub" << "mnuRegle(1)";
        QTest::newRow("rules concat") << 13 << "concat" << "mnuRegle(7)";
        QTest::newRow("rules plus") << 13 << "plus" << "mnuReglePlus";
        QTest::newRow("tables key under rules") << 13 << "div7" << "";
        QTest::newRow("other parent") << 12 << "add" << "";
    }
    void dropDownKeys()
    {
        QFETCH(int, button);
        QFETCH(QString, key);
        QFETCH(QString, command);
        QCOMPARE(DropDownCommand(button, key), command);
    }

    // Entry 3 under button 11 is the dividing line, which is why the empty key there yields no
    // command.
    void dropDownTexts()
    {
        QCOMPARE(ToolbarDropDown(13)[1].text, QStringLiteral("Soustraction"));
        QCOMPARE(ToolbarDropDown(11)[3].text, QStringLiteral("_____________"));
        QCOMPARE(int(ToolbarDropDown(10).size()), 9);
        QCOMPARE(int(ToolbarDropDown(11).size()), 5);
        QCOMPARE(int(ToolbarDropDown(13).size()), 10);
    }

    // Commas separate the names. A name that is no toolbar button is dropped, even if it is a real
    // menu entry. A repeated name is kept once.
    void layoutText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("two buttons") << "mnuAide,mnuFenetreQuitter" << QStringList{"mnuAide", "mnuFenetreQuitter"};
        QTest::newRow("unknown dropped") << "mnuAide,rm -rf,mnuDemo" << QStringList{"mnuAide", "mnuDemo"};
        QTest::newRow("twice kept once") << "mnuAide,mnuAide" << QStringList{"mnuAide"};
        QTest::newRow("menu entry that is no button") << "mnuItemTestAvance" << QStringList{};
        QTest::newRow("garbage") << "%%%" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void layoutText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        QCOMPARE(ParseToolbarLayout(text), commands);
        // The round trip is checked only for non-empty lists: writing the commands with
        // ToolbarLayoutText and parsing that text must give the same list back.
        if (!commands.isEmpty())
            QCOMPARE(ParseToolbarLayout(ToolbarLayoutText(commands)), commands);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_ShellRules)
#include "tst_shell_rules.moc"
