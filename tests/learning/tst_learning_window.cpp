// The learning window's frame: its load, tabs, sounds, the close button, and
// the options frame that shows the stored generation settings and stores
// those changed in it, beside another copy of the program's options window.
#include "learning/learning_support.h"
#include "shell/other_copy.h"
#include "learning/demonstrator_page.h"
#include "learning/manipulation_page.h"
#include "learning/logic/numeration.h"
#include "learning/numeration_page.h"
#include "core/settings_notifier.h"
#include "operation_calculator/operation_window.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "core/settings_table.h"
#include "core/shared_state.h"
#include "learning/learning_sounds.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "support/unwritable_store.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

using namespace calvorin::test;

namespace {

// Reads one option under OptionsKey. It gives "<missing>" when GetRegValue fails, so a test can
// tell an absent value from an empty text.
QString stored(const QString& name)
{
    QString value;
    if (!GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, name, value, QString()))
        return QStringLiteral("<missing>");
    return value;
}

// The six option names in the order that every six-item list in this file follows. storeSix,
// storedSix, sixInForce and the expected lists of validation_data are all indexed by it.
const QStringList kSix{"GenereNombres", "LongMaxNombres", "GenerePositif", "GenereEntier", "GenereEntierQlq", "Son"};

QStringList storedSix()
{
    QStringList values;
    for (const QString& name : kSix)
        values << stored(name);
    return values;
}

// Stores the six values (in kSix's order).
void storeSix(const QStringList& texts)
{
    // texts needs at least six items. Each one is written as a REG_SZ value under the matching
    // name.
    for (int i = 0; i < kSix.size(); ++i)
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, kSix[i], REG_SZ, texts[i]);
}

// The six values in force, as they would be stored.
QStringList sixInForce()
{
    QStringList values;
    // SettingsAsStored turns the settings in force into their stored texts, so the result compares
    // directly with storedSix().
    for (const StoredOption& value : SettingsAsStored(kSix))
        values << value.text;
    return values;
}

// Raw bytes of the registry file, or an empty array when it cannot be opened. Comparing the bytes
// before and after a validation shows whether anything was written.
QByteArray storeFile()
{
    QFile file(platform::RegistryFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Checks the learning window's frame: loading, tabs, sounds and closing. It also checks the
// options frame, which reads the store when it opens and writes it when validated, including when
// the store cannot be written or another copy changes it.
class tst_LearningWindow : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a fresh program with generation on and sound ON, whatever a previous
    // test left in SharedState.
    void init()
    {
        freshProgram();
        SharedState::GenereNombres = true; // as the store's default loads it
        SharedState::Son = QStringLiteral("ON");
    }

    // The demonstrator fills tab 1 and the training tab 2; "Conseiller",
    // outside the tabs, is off until an operation is posed, then gives advice.
    void tabsHoldTheirPages()
    {
        LearningWindow& w = LearningWindow::instance();
        auto* demonstrator = qobject_cast<DemonstratorPage*>(w.tabPage(1));
        QVERIFY(demonstrator);
        QVERIFY(qobject_cast<ManipulationPage*>(w.tabPage(2)));
        QCOMPARE(demonstrator->objectName(), QStringLiteral("SSTabLevel_Tab1"));
        QPushButton* advice = control<QPushButton>(w, QStringLiteral("cmdConseiller"));
        QVERIFY(!advice->isEnabled());
        QVERIFY(!control<QPushButton>(w, QStringLiteral("cmdEtape"))->isEnabled());
        // the whole designed page fits above the strip of tabs
        w.SSTabLevel->setCurrentIndex(1);
        QLabel* bottom = control<QLabel>(w, QStringLiteral("lblCurOperation"));
        // The page's height is the tab widget's height less the tab bar's. lblCurOperation, the
        // lowest control of the demonstrator page, must end above that height.
        const int pageHeight = w.SSTabLevel->height() - w.SSTabLevel->tabBar()->sizeHint().height();
        QVERIFY(bottom->geometry().bottom() < pageHeight);
        // Posing 12 and 5 with the first operation button and clicking cmdDemontrer enables
        // Conseiller. Its advice goes into the first explanation box and starts with "CONSEIL1:".
        demonstrator->OptGrpOperations[0]->click();
        demonstrator->PremierNombre->setText(QStringLiteral("12"));
        demonstrator->DeuxiemeNombre->setText(QStringLiteral("5"));
        control<QPushButton>(w, QStringLiteral("cmdDemontrer"))->click();
        QVERIFY(advice->isEnabled());
        advice->click();
        QVERIFY(control<QTextEdit>(w, QStringLiteral("txtGrpExplication(0)"))->toPlainText().startsWith(
            QStringLiteral("CONSEIL1:")));
    }

    void loadPreparesTheWindow()
    {
        LearningWindow& w = LearningWindow::instance();
        QCOMPARE(w.objectName(), QStringLiteral("frmApprendre"));
        QCOMPARE(w.Caption(), QStringLiteral("Apprendre les chiffres, les nombres et les opérations mathématiques"));
        QVERIFY(w.Visible());
        QCOMPARE(w.Left(), 0);
        QCOMPARE(w.Top(), 0);
        // The height goes through pixels and back (twips, then toTwips), so the comparison allows
        // for rounding to whole pixels.
        QCOMPARE(w.ScaleHeight(), toTwips(twips(LearningWindow::kClosedHeight)));

        auto* tabs = control<QTabWidget>(w, "SSTabLevel");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->currentIndex(), 0);
        // The tab texts start with blanks, and they are compared with those blanks.
        QCOMPARE(tabs->tabText(0), QStringLiteral("        Numération et calcul de base"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("      Les règles du calcul"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("         Manipuler des chiffres et des objets"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(w.tabPage(i));
            QCOMPARE(w.tabPage(i)->objectName(), QStringLiteral("SSTabLevel_Tab%1").arg(i));
            QCOMPARE(w.tabPage(i), tabs->widget(i));
        }
        QCOMPARE(w.tabPage(0), static_cast<QWidget*>(&w.numeration()));

        // Timer1 runs every 2000 ms but is off after loading. A later test ties it to the pointing
        // hand.
        QCOMPARE(w.Timer1->interval(), 2000);
        QVERIFY(!w.Timer1->isEnabled());
        QVERIFY(!control<QPushButton>(w, "cmdConseiller")->isEnabled());
        QVERIFY(control<QPushButton>(w, "cmdFermer")->isEnabled());
        // The division state starts empty: mode "NONE", all five phase flags off and not finished.
        QCOMPARE(w.DivisionMode, QStringLiteral("NONE"));
        for (bool flag : w.DivisionPhaseFlags)
            QVERIFY(!flag);
        QVERIFY(!w.DivisionFinished);
        // The options frame is closed at loading, and its toggle shows "OPTIONS>>".
        QVERIFY(control<QGroupBox>(w, "frameOptions")->isHidden());
        QCOMPARE(control<QPushButton>(w, "cmdOptions")->text(), QStringLiteral("OPTIONS>>"));
        QVERIFY(!control<QPushButton>(w, "cmdOptions")->isHidden());
    }

    void insideTheMainWindow()
    {
        MainWindow& main = MainWindow::instance();
        main.Show();
        QMdiArea* area = main.mdiArea();
        OperationWindow& calculator = OperationWindow::instance();
        calculator.Show();
        LearningWindow& w = LearningWindow::instance();
        // The calculator is shown first, so the learning window's subwindow must become the active
        // one when it loads after it.
        QVERIFY(w.isMdiChild());
        QCOMPARE(area->activeSubWindow(), w.subWindow());
        // At the top left of the main window's area, its inside whole.
        QCOMPARE(w.frame()->pos(), QPoint(0, 0));
        // Closed, the window is 12690 twips wide and kClosedHeight high. Opening the options frame
        // makes it kOptionsTop + kOptionsHeight twips high plus 10 pixels.
        QCOMPARE(w.size(), QSize(twips(12690), twips(LearningWindow::kClosedHeight)));
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        QCOMPARE(w.size(), QSize(twips(12690), twips(LearningWindow::kOptionsTop + LearningWindow::kOptionsHeight) + 10));

        // Losing the activation stops the pointing hand; coming back restarts nothing.
        w.Timer1->setEnabled(true);
        // Activating the calculator's subwindow turns Timer1 off. Activating the learning window
        // again leaves it off.
        area->setActiveSubWindow(calculator.subWindow());
        QVERIFY(!w.Timer1->isEnabled());
        area->setActiveSubWindow(w.subWindow());
        QVERIFY(!w.Timer1->isEnabled());
    }

    void loadFillsTheWordsAndKeys()
    {
        LearningWindow& w = LearningWindow::instance();
        // NumberWords holds 101 words and matches NumberWordList. Toolbar action k carries the
        // word for k - 1: (1) zero, (22) twenty-one, (101) one hundred.
        QCOMPARE(w.NumberWords, calvorin::numeration::NumberWordList());
        QCOMPARE(w.NumberWords.size(), 101);
        QCOMPARE(control<QAction>(w, "ToolbarLevel12(1)")->property("Key").toString(), QStringLiteral("Zéro"));
        QCOMPARE(control<QAction>(w, "ToolbarLevel12(22)")->property("Key").toString(), QStringLiteral("Vingt et Un"));
        QCOMPARE(control<QAction>(w, "ToolbarLevel12(101)")->property("Key").toString(), QStringLiteral("Cent"));
    }

    void loadPlacesTheLevelAreas()
    {
        LearningWindow& w = LearningWindow::instance();
        NumerationPage& page = w.numeration();
        const QRect steps = control<QLabel>(page, "lblSteps")->geometry();
        const QRect title = control<QLabel>(page, "lblLevelDescription")->geometry();
        // Both level areas get the same place. They sit 150 twips right of lblSteps and 10 twips
        // below lblLevelDescription, computed in twips from the edges just past each label
        // (right() + 1, bottom() + 1).
        const QPoint expected(twips(toTwips(steps.right() + 1) + 150), twips(toTwips(title.bottom() + 1) + 10));
        QCOMPARE(control<QWidget>(page, "picLevel12")->pos(), expected);
        QCOMPARE(control<QWidget>(page, "picLevel345")->pos(), expected);
        // Positions count from the tab control's top left.
        QCOMPARE(page.mapTo(w.SSTabLevel, QPoint(0, 0)), QPoint(0, 0));
    }

    void pupilsHaveNoOptionsToggle()
    {
        // The user type is set before instance() loads the window, so the window loads for a pupil
        // and hides cmdOptions.
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        LearningWindow& w = LearningWindow::instance();
        QVERIFY(control<QPushButton>(w, "cmdOptions")->isHidden());
    }

    void playSon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("son");
        QTest::addColumn<bool>("played");
        QTest::newRow("present") << "57" << true << "ON" << true;
        QTest::newRow("missing: nothing, no box") << "57" << false << "ON" << false;
        // Son "OFF" does not silence PlaySon: the sound is still played.
        QTest::newRow("Son OFF still speaks") << "Egal" << true << "OFF" << true;
    }
    void playSon()
    {
        QFETCH(QString, name);
        QFETCH(bool, present);
        QFETCH(QString, son);
        QFETCH(bool, played);
        LearningSounds sounds;
        // Removing the sound file makes PlaySon play nothing. The check at the end also requires
        // that no beep occurs.
        if (!present)
            sounds.remove(name);
        SharedState::Son = son;
        ScriptedDialogs boxes;
        PlaySon(name);
        // media().played lists the paths played, so a played sound gives exactly its own path from
        // LearningSounds.
        QCOMPARE(media().played, played ? QStringList{sounds.path(name)} : QStringList{});
        QCOMPARE(boxes.beeps(), 0);
    }

    void tabSwitch_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("timerBefore");
        QTest::addColumn<bool>("advisorHidden");
        QTest::addColumn<bool>("timerAfter");
        // In this table, every switch turns Timer1 off except those starting from tab 1, which
        // leave it as it was. Conseiller ends hidden only after leaving tab 1.
        QTest::newRow("0 to 2 stops the hand, shows advice") << 0 << 2 << true << false << false;
        QTest::newRow("0 to 1 stops the hand") << 0 << 1 << true << false << false;
        QTest::newRow("1 to 0 hides advice, hand kept running") << 1 << 0 << true << true << true;
        QTest::newRow("1 to 0 hides advice, hand kept off") << 1 << 0 << false << true << false;
        QTest::newRow("2 to 0 stops the hand") << 2 << 0 << true << false << false;
        QTest::newRow("1 to 2") << 1 << 2 << true << true << true;
    }
    void tabSwitch()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, timerBefore);
        LearningWindow& w = LearningWindow::instance();
        // The window opens on tab 0, so when from is 0 this call changes nothing. Otherwise it is
        // a switch of its own, made before Timer1 is set.
        w.SSTabLevel->setCurrentIndex(from);
        w.Timer1->setEnabled(timerBefore);
        w.SSTabLevel->setCurrentIndex(to);
        QTEST(control<QPushButton>(w, "cmdConseiller")->isHidden(), "advisorHidden");
        QTEST(w.Timer1->isEnabled(), "timerAfter");
    }

    void closeButtonResetsTheDivisionAndUnloads()
    {
        LearningWindow& w = LearningWindow::instance();
        // A division in progress: one phase flag other than the first is set, and the division is
        // finished.
        w.DivisionPhaseFlags = {false, false, true, false, false};
        w.DivisionFinished = true;
        std::array<bool, 5> flagsAtClose{};
        bool finishedAtClose = true;
        QMetaObject::Connection seen =
            connect(&FormBase::events(), &FormEvents::formUnloaded, this, [&](FormBase* form) {
                auto* learning = qobject_cast<LearningWindow*>(form);
                QVERIFY(learning);
                flagsAtClose = learning->DivisionPhaseFlags;
                finishedAtClose = learning->DivisionFinished;
            });
        QTest::mouseClick(control<QPushButton>(w, "cmdFermer"), Qt::LeftButton);
        // Disconnected at once, because the lambda captures locals of this test and must not run
        // for later unloads.
        disconnect(seen);
        QVERIFY(!LearningWindow::isLoaded());
        QCOMPARE(flagsAtClose, (std::array<bool, 5>{true, false, false, false, false}));
        QVERIFY(!finishedAtClose);
        // The next opening is a fresh window.
        LearningWindow& again = LearningWindow::instance();
        QVERIFY(!again.DivisionPhaseFlags[0]);
        QCOMPARE(again.DivisionMode, QStringLiteral("NONE"));
    }

    void optionsFrameShowsTheSettingsInForce_data()
    {
        QTest::addColumn<QString>("son");
        QTest::addColumn<bool>("genere");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("entier");
        QTest::addColumn<bool>("positif");
        QTest::newRow("teacher's choices") << "OFF" << true << 4 << false << true;
        QTest::newRow("no generation") << "ON" << false << 9 << true << false;
    }
    void optionsFrameShowsTheSettingsInForce()
    {
        QFETCH(QString, son);
        QFETCH(bool, genere);
        QFETCH(int, digits);
        QFETCH(bool, entier);
        QFETCH(bool, positif);
        LearningWindow& w = LearningWindow::instance();
        const int closed = w.ScaleHeight();
        // The store holds them (another copy may have stored them since this
        // one started): the frame shows the store, not what this copy held.
        storeSix({StoredTruth(genere), QString::number(digits), StoredTruth(positif), StoredTruth(entier),
                  StoredTruth(!positif), son});
        // Each value in SharedState is set opposite to the stored one, and the digit count one
        // higher. The frame can then match the data row only by reading the store.
        SharedState::Son = son == QStringLiteral("OFF") ? QStringLiteral("ON") : QStringLiteral("OFF");
        SharedState::GenereNombres = !genere;
        SharedState::LongMaxNombres = qint16(digits + 1);
        SharedState::GenereEntier = !entier;
        SharedState::GenerePositif = !positif;
        SharedState::GenereEntierQlq = positif;
        // Bytes before the frame opens. Validating with nothing changed must leave them equal.
        const QByteArray before = storeFile();
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        QVERIFY(!control<QGroupBox>(w, "frameOptions")->isHidden());
        QCOMPARE(control<QPushButton>(w, "cmdOptions")->text(), QStringLiteral("<<OPTIONS"));
        QVERIFY(w.ScaleHeight() > closed);
        // Opened, the height is kOptionsTop + kOptionsHeight plus 10 pixels, converted to twips.
        // It goes through pixels and back, like the closed height.
        QCOMPARE(w.ScaleHeight(), toTwips(twips(LearningWindow::kOptionsTop + LearningWindow::kOptionsHeight
                                                + toTwips(10))));
        // optSon(1) is "OFF" and optGenere(0) is "OUI".
        QCOMPARE(control<QRadioButton>(w, "optSon(1)")->isChecked(), son == QStringLiteral("OFF"));
        QCOMPARE(control<QRadioButton>(w, "optGenere(0)")->isChecked(), genere);
        QCOMPARE(control<QLineEdit>(w, "txtLongMaxNombres")->text(), QString::number(digits));
        QCOMPARE(control<QCheckBox>(w, "chkEntier")->isChecked(), entier);
        QCOMPARE(control<QCheckBox>(w, "chkPositifs")->isChecked(), positif);
        // The digit box and the whole-number tick are enabled only while generation is on.
        QCOMPARE(control<QLineEdit>(w, "txtLongMaxNombres")->isEnabled(), genere);
        QCOMPARE(control<QCheckBox>(w, "chkEntier")->isEnabled(), genere);
        const QStringList six{StoredTruth(genere), QString::number(digits), StoredTruth(positif),
                              StoredTruth(entier),  StoredTruth(!positif),  son};
        // What the frame shows is in force from its opening.
        QCOMPARE(sixInForce(), six);

        // Validating what it shows keeps the settings as they were, and writes nothing.
        QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
        // The store still holds the six values and the file bytes have not changed. Validating
        // what the frame shows writes nothing.
        QCOMPARE(storedSix(), six);
        QCOMPARE(storeFile(), before);
        QCOMPARE(sixInForce(), six);
        QVERIFY(control<QGroupBox>(w, "frameOptions")->isHidden());
        QCOMPARE(control<QPushButton>(w, "cmdOptions")->text(), QStringLiteral("OPTIONS>>"));
        // The frame closes and the height goes back to the closed one.
        QCOMPARE(w.ScaleHeight(), closed);
    }

    void optionsCaptions()
    {
        LearningWindow& w = LearningWindow::instance();
        // Every caption is compared in full, including blanks and the colon spacing.
        QCOMPARE(control<QGroupBox>(w, "frameOptions")->title(), QStringLiteral("Options :"));
        QCOMPARE(control<QGroupBox>(w, "frameVoice")->title(), QStringLiteral("Son (ON/OFF)"));
        QCOMPARE(control<QRadioButton>(w, "optSon(0)")->text(), QStringLiteral("ON"));
        QCOMPARE(control<QRadioButton>(w, "optSon(1)")->text(), QStringLiteral("OFF"));
        QCOMPARE(control<QGroupBox>(w, "Frame10")->title(),
                 QStringLiteral("Voulez-vous que Calvorin génère des nombres pour vous ?"));
        QCOMPARE(control<QRadioButton>(w, "optGenere(0)")->text(), QStringLiteral("OUI"));
        QCOMPARE(control<QRadioButton>(w, "optGenere(1)")->text(), QStringLiteral("NON"));
        QCOMPARE(control<QLabel>(w, "Label8")->text(), QStringLiteral("Nombre maximum des chiffres :"));
        QCOMPARE(control<QCheckBox>(w, "chkEntier")->text(), QStringLiteral("Nombres entiers seulement"));
        QCOMPARE(control<QCheckBox>(w, "chkPositifs")->text(), QStringLiteral("Nombres positifs seulement"));
        QCOMPARE(control<QCheckBox>(w, "chkEntierPositif")->text(),
                 QStringLiteral("Nombres entiers positifs seulement"));
        QCOMPARE(control<QPushButton>(w, "cmdValidate")->text(), QStringLiteral("Valider les options"));
    }

    void validation_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("typed");   // typed keys, else pasted text
        QTest::addColumn<bool>("positif");
        QTest::addColumn<bool>("entier");
        // In each "OUI" row, GenereEntierQlq is stored as the opposite of the positive tick. For
        // example, "both ticked" gives Vrai, Vrai, then Faux.
        QTest::addColumn<QStringList>("expected"); // the six stored texts, in order
        // Before each row the store holds: GenereNombres false, LongMaxNombres 5,
        // GenerePositif false, GenereEntier false, GenereEntierQlq true, Son "OFF".
        QTest::newRow("OUI, empty box gives 7, both ticked")
            << true << "" << false << true << true
            << QStringList{"Vrai", "7", "Vrai", "Vrai", "Faux", "OFF"};
        // Typed keys go through the box's filter, and "1" and "2" both pass it. Pasted text is set
        // with setText and does not go through the filter.
        QTest::newRow("OUI, 12 typed, neither ticked")
            << true << "12" << true << false << false
            << QStringList{"Vrai", "12", "Faux", "Faux", "Vrai", "OFF"};
        // Pasted texts that are not kept as the digit count leave the stored 5: letters, 0, -3 and
        // 99999.
        QTest::newRow("OUI, pasted letters keep 5")
            << true << "abc" << false << true << false
            << QStringList{"Vrai", "5", "Vrai", "Faux", "Faux", "OFF"};
        QTest::newRow("OUI, pasted 0 keeps 5")
            << true << "0" << false << false << true
            << QStringList{"Vrai", "5", "Faux", "Vrai", "Vrai", "OFF"};
        QTest::newRow("OUI, pasted -3 keeps 5")
            << true << "-3" << false << true << true
            << QStringList{"Vrai", "5", "Vrai", "Vrai", "Faux", "OFF"};
        QTest::newRow("OUI, pasted 99999 keeps 5")
            << true << "99999" << false << true << true
            << QStringList{"Vrai", "5", "Vrai", "Vrai", "Faux", "OFF"};
        // With "NON", all six values stay as stored, whatever was typed or ticked before it.
        QTest::newRow("NON keeps the rest whatever the frame shows")
            << false << "12" << true << true << true
            << QStringList{"Faux", "5", "Faux", "Faux", "Vrai", "OFF"};
        QTest::newRow("NON, empty box")
            << false << "" << false << true << false
            << QStringList{"Faux", "5", "Faux", "Faux", "Vrai", "OFF"};
    }
    void validation()
    {
        QFETCH(bool, oui);
        QFETCH(QString, digits);
        QFETCH(bool, typed);
        QFETCH(bool, positif);
        QFETCH(bool, entier);
        QFETCH(QStringList, expected);
        // The store is written before the window opens, so the frame shows these values.
        storeSix({"Faux", "5", "Faux", "Faux", "Vrai", "OFF"});
        LearningWindow& w = LearningWindow::instance();
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        auto* box = control<QLineEdit>(w, "txtLongMaxNombres");
        // The choice comes first: "NON" disables the box and the ticks.
        control<QRadioButton>(w, "optGenere(0)")->click();
        box->clear();
        if (typed)
            QTest::keyClicks(box, digits);
        else
            box->setText(digits);
        // Typed and pasted texts both leave the box holding the row's text as given.
        QCOMPARE(box->text(), digits);
        control<QCheckBox>(w, "chkPositifs")->setChecked(positif);
        control<QCheckBox>(w, "chkEntier")->setChecked(entier);
        if (!oui)
            control<QRadioButton>(w, "optGenere(1)")->click();
        QCOMPARE(box->isEnabled(), oui);
        QCOMPARE(control<QCheckBox>(w, "chkPositifs")->isEnabled(), oui);
        QCOMPARE(control<QCheckBox>(w, "chkEntier")->isEnabled(), oui);

        // One validation must announce settingsChanged exactly once.
        QSignalSpy announced(&SettingsNotifier::instance(), &SettingsNotifier::settingsChanged);
        ScriptedDialogs boxes;
        QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
        QCOMPARE(storedSix(), expected);
        // Exactly six names under OptionsKey, so validation adds no value beyond the six.
        QCOMPARE(platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey).size(), 6);
        // The values in force must equal the stored texts, compared through their stored forms.
        QCOMPARE(StoredTruth(SharedState::GenereNombres), expected[0]);
        QCOMPARE(QString::number(SharedState::LongMaxNombres), expected[1]);
        QCOMPARE(StoredTruth(SharedState::GenerePositif), expected[2]);
        QCOMPARE(StoredTruth(SharedState::GenereEntier), expected[3]);
        QCOMPARE(StoredTruth(SharedState::GenereEntierQlq), expected[4]);
        QCOMPARE(SharedState::Son, expected[5]);
        QCOMPARE(announced.count(), 1);
    }

    void greyedWholeNumbersTickKeepsTheSetting()
    {
        // Only GenereEntier is stored, as "Vrai".
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("GenereEntier"), REG_SZ, QStringLiteral("Vrai"));
        LearningWindow& w = LearningWindow::instance();
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        auto* entier = control<QCheckBox>(w, "chkEntier");
        entier->setTristate(true);
        // A greyed (partially checked) whole-number tick is neither ticked nor unticked, and
        // validation keeps the stored "Vrai".
        entier->setCheckState(Qt::PartiallyChecked);
        QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
        QVERIFY(SharedState::GenereEntier);
        QCOMPARE(stored(QStringLiteral("GenereEntier")), QStringLiteral("Vrai"));
    }

    void soundChoiceTakesEffectAtOnce()
    {
        SharedState::Son = QStringLiteral("ON");
        LearningWindow& w = LearningWindow::instance();
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        // The sound choice takes effect on click, but only validation stores it, so "Son" is still
        // absent from the store.
        control<QRadioButton>(w, "optSon(1)")->click();
        QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
        QCOMPARE(stored(QStringLiteral("Son")), QStringLiteral("<missing>")); // stored only by validation
        control<QRadioButton>(w, "optSon(0)")->click();
        QCOMPARE(SharedState::Son, QStringLiteral("ON"));
    }

    void digitsBoxFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits 1 to 9 pass") << "123456789" << "123456789";
        // Only 1 to 9 pass the filter: "0", letters, signs, commas, points and blanks are dropped,
        // so "a-3,x.5 " keeps "35".
        QTest::newRow("0 refused") << "102" << "12";
        QTest::newRow("letters and signs refused") << "a-3,x.5 " << "35";
    }
    void digitsBoxFilter()
    {
        QFETCH(QString, typed);
        LearningWindow& w = LearningWindow::instance();
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        auto* box = control<QLineEdit>(w, "txtLongMaxNombres");
        box->clear();
        ScriptedDialogs boxes;
        QTest::keyClicks(box, typed);
        QTEST(box->text(), "kept");
        // Backspace removes the last kept character, for example "35" becomes "3". The filter does
        // not block editing.
        QTest::keyClick(box, Qt::Key_Backspace);
        QFETCH(QString, kept);
        QCOMPARE(box->text(), kept.left(kept.size() - 1));
        // Refused keys make no beep.
        QCOMPARE(boxes.beeps(), 0); // refused silently
    }

    // Validation while another copy keeps the store's lock past the wait:
    // one wait, one message, no option stored, the settings in force as they
    // were, and the frame open with the user's choices; validating again
    // once the store can be written stores them.
    void storeNotWrittenGivesOneMessageAndKeepsTheFrame_data()
    {
        // The only row keeps the store locked. The else branch makes the file read-only instead.
        QTest::addColumn<bool>("locked"); // else the file may not be written
        QTest::newRow("store locked by another copy") << true;
    }
    void storeNotWrittenGivesOneMessageAndKeepsTheFrame()
    {
        QFETCH(bool, locked);
        LearningWindow& w = LearningWindow::instance();
        storeSix({"Vrai", "3", "Vrai", "Vrai", "Faux", "ON"});
        const QByteArray before = storeFile();
        std::unique_ptr<OtherCopy> holder;
        if (locked) {
            // Another process holds the store's lock file. The test waits until it reports "held",
            // so the lock is taken before the validation.
            holder = std::make_unique<OtherCopy>(
                QStringList{QStringLiteral("hold"), platform::RegistryFile() + QStringLiteral(".lock")});
            QVERIFY(holder->waitFor("held"));
        } else {
            QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner));
        }
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        auto* box = control<QLineEdit>(w, "txtLongMaxNombres");
        box->clear();
        // The user's choices: 6 digits, and clicks that untick positive and whole (both were
        // stored "Vrai").
        QTest::keyClicks(box, QStringLiteral("6"));
        QTest::mouseClick(control<QCheckBox>(w, "chkPositifs"), Qt::LeftButton);
        QTest::mouseClick(control<QCheckBox>(w, "chkEntier"), Qt::LeftButton);
        {
            ScriptedDialogs boxes;
            // The three sentences of the expected message are separated by carriage returns. The
            // message must be shown exactly once.
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite.\rAucune des "
                                        "options modifiées n'a été enregistrée.\rCliquez à nouveau sur « Valider les "
                                        "options » dans un moment."));
            QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), 1);
        }
        // After the failed validation, the file's bytes, the settings in force, the open frame and
        // the user's choices are all as they were before it.
        QCOMPARE(storeFile(), before);
        QCOMPARE(sixInForce(), (QStringList{"Vrai", "3", "Vrai", "Vrai", "Faux", "ON"}));
        QVERIFY(!control<QGroupBox>(w, "frameOptions")->isHidden());
        QCOMPARE(box->text(), QStringLiteral("6"));
        QVERIFY(!control<QCheckBox>(w, "chkPositifs")->isChecked());
        QVERIFY(!control<QCheckBox>(w, "chkEntier")->isChecked());
        // Once the lock is released (or the file writable again), the same validation stores the
        // choices and closes the frame.
        if (locked)
            holder.reset();
        else
            QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::WriteOwner));
        QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
        QVERIFY(control<QGroupBox>(w, "frameOptions")->isHidden());
        // The registry is read again from the file, as the next run would read it. GenereEntierQlq
        // is "Vrai" because positive was unticked.
        platform::ResetRegistry();
        QCOMPARE(storedSix(), (QStringList{"Vrai", "6", "Faux", "Faux", "Vrai", "ON"}));
        QCOMPARE(sixInForce(), storedSix());
    }

    // Validation while the store cannot be written at all (its file
    // read-only, a school's locked install): the options apply for this run,
    // one message says they will not be kept after the program ends, the
    // frame closes and the store's file stays as it was; the frame opened
    // again shows them.
    void storeThatCannotBeWrittenKeepsTheOptionsForThisRun()
    {
        LearningWindow& w = LearningWindow::instance();
        storeSix({"Vrai", "3", "Vrai", "Vrai", "Faux", "ON"});
        const QByteArray before = storeFile();
        // The file is read-only from the start of the test, before the frame opens.
        QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner));
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        auto* box = control<QLineEdit>(w, "txtLongMaxNombres");
        box->clear();
        QTest::keyClicks(box, QStringLiteral("6"));
        QTest::mouseClick(control<QCheckBox>(w, "chkPositifs"), Qt::LeftButton);
        QTest::mouseClick(control<QCheckBox>(w, "chkEntier"), Qt::LeftButton);
        // The sound choice is in force at once, before validation.
        control<QRadioButton>(w, "optSon(1)")->click(); // the sound too, in force at once
        {
            ScriptedDialogs boxes;
            // This message differs from the locked store's one: the options apply until the
            // program closes but are not kept.
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("La configuration de Calvorin est en lecture seule : vos options ne peuvent "
                                        "pas y être enregistrées.\rLes options choisies s'appliquent jusqu'à la "
                                        "fermeture de Calvorin, mais elles ne seront pas conservées."));
            QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), 1);
        }
        // The file is unchanged, yet the frame closes and the choices are in force, sound "OFF"
        // included.
        QCOMPARE(storeFile(), before);
        QVERIFY(control<QGroupBox>(w, "frameOptions")->isHidden());
        const QStringList chosen{"Vrai", "6", "Faux", "Faux", "Vrai", "OFF"};
        QCOMPARE(sixInForce(), chosen);
        // The frame opened again reads the store, and shows this run's options.
        {
            ScriptedDialogs boxes; // nothing to say
            QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
            QVERIFY(!control<QGroupBox>(w, "frameOptions")->isHidden());
            QCOMPARE(box->text(), QStringLiteral("6"));
            QVERIFY(!control<QCheckBox>(w, "chkPositifs")->isChecked());
            QVERIFY(control<QRadioButton>(w, "optSon(1)")->isChecked());
            QCOMPARE(sixInForce(), chosen);
        }
        QCOMPARE(storeFile(), before);
        // Write permission is restored so later tests can write the store.
        QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::WriteOwner));
    }

    // Validation the store could not keep (its file read-only, or a full
    // disk), then validation again with nothing changed: once the store may
    // be written, the options chosen are stored, nothing is said, and the
    // next run has them; an option chosen again in the frame meanwhile is
    // stored as it is now. While the store still cannot keep them, the
    // message is said again and the next run has the stored ones.
    void optionsNotKeptAreStoredAtTheNextValidation_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("then");
        // Two kinds of failure times three sequels give six rows.
        for (const char* failure : {"read-only", "full disk"}) {
            QTest::addRow("%s, then writable", failure) << failure << "writable";
            QTest::addRow("%s, then writable, the sound chosen back", failure) << failure << "sound back";
            QTest::addRow("%s, still", failure) << failure << "still";
        }
    }
    void optionsNotKeptAreStoredAtTheNextValidation()
    {
        QFETCH(QString, failure);
        QFETCH(QString, then);
        LearningWindow& w = LearningWindow::instance();
        const QStringList storedBefore{"Vrai", "3", "Vrai", "Vrai", "Faux", "ON"};
        storeSix(storedBefore);
        const QByteArray before = storeFile();
        // UnwritableStore makes the store fail in the row's way. Its notKeptText is the message
        // each failed validation must show.
        UnwritableStore unwritable(failure);
        const QString notKept = unwritable.notKeptText();
        // validate expects the message only when said is true, and requires that the frame closes
        // either way.
        const auto validate = [&](bool said) {
            ScriptedDialogs boxes;
            if (said)
                boxes.expect(MsgBox::Exclamation, notKept);
            QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), said ? 1 : 0);
            QVERIFY(control<QGroupBox>(w, "frameOptions")->isHidden());
        };
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        auto* box = control<QLineEdit>(w, "txtLongMaxNombres");
        box->setFocus();
        // selectAll makes the typed "6" replace the whole text of the box.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("6"));
        QTest::mouseClick(control<QCheckBox>(w, "chkPositifs"), Qt::LeftButton);
        QTest::mouseClick(control<QCheckBox>(w, "chkEntier"), Qt::LeftButton);
        // The click lands 5 pixels from the left edge, at mid-height, so it hits the radio
        // indicator itself.
        QTest::mouseClick(control<QRadioButton>(w, "optSon(1)"), Qt::LeftButton, {},
                          QPoint(5, control<QRadioButton>(w, "optSon(1)")->height() / 2)); // on its button
        validate(true);
        // A QVERIFY failing inside validate returns only from the lambda, so the test checks for
        // failure and stops here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storeFile(), before);
        QStringList chosen{"Vrai", "6", "Faux", "Faux", "Vrai", "OFF"};
        QCOMPARE(sixInForce(), chosen);
        // still means the store stays unwritable for the second validation.
        const bool still = then == QStringLiteral("still");
        if (!still)
            unwritable.makeWritable();
        // The frame opened again shows this run's options.
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("6"));
        QVERIFY(control<QRadioButton>(w, "optSon(1)")->isChecked());
        if (then == QStringLiteral("sound back")) {
            // The sound is chosen back to "ON", so the stored list must end with "ON" instead of
            // "OFF".
            QTest::mouseClick(control<QRadioButton>(w, "optSon(0)"), Qt::LeftButton, {},
                          QPoint(5, control<QRadioButton>(w, "optSon(0)")->height() / 2)); // on its button
            chosen.last() = QStringLiteral("ON");
        }
        // The message is shown again only while the store still cannot be written. Otherwise the
        // choices are stored silently.
        validate(still);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sixInForce(), chosen);
        if (still) {
            QCOMPARE(storeFile(), before);
            unwritable.makeWritable();
        }
        // The next run reads what the store holds.
        platform::ForgetThisRunsSettings();
        platform::ResetRegistry();
        QCOMPARE(storedSix(), still ? storedBefore : chosen);
        // Loading the settings again puts the stored values in force.
        LoadSettings();
        QCOMPARE(sixInForce(), still ? storedBefore : chosen);
    }

    // Another copy of the program changes options in its own options window:
    // this copy's frame shows them when it opens, and validating it (with
    // or without a change of its own) keeps them, whichever "OK" comes first.
    void otherCopysChangeIsKept_data()
    {
        // Three orders of the other copy's storing relative to this frame's opening and
        // validation.
        QTest::addColumn<QString>("order");
        QTest::newRow("stored before the frame opens") << "other, open, validate";
        QTest::newRow("stored while the frame is open") << "open, other, validate";
        QTest::newRow("stored after the frame's validation") << "open, validate, other";
    }
    void otherCopysChangeIsKept()
    {
        QFETCH(QString, order);
        // Settings are loaded from the store first, so this copy starts from what the store holds.
        LoadSettings();
        LearningWindow& w = LearningWindow::instance();
        // The other copy chooses "OFF" and "Nombres positifs seulement" in its options window.
        OtherCopy other({QStringLiteral("options"), QStringLiteral("optSon(1)"), QStringLiteral("chkPositifs")});
        QVERIFY(other.waitFor("ready"));
        // Only when the other copy stores first does this copy validate without a change of its
        // own.
        const bool changeOfOurOwn = order != QStringLiteral("other, open, validate");
        for (const QString& step : order.split(QStringLiteral(", "))) {
            if (step == QStringLiteral("other")) {
                other.go();
                // go() runs the other copy's steps. It must end without errors before this copy
                // continues.
                QVERIFY2(other.finishedWell(), qPrintable(other.errors()));
            } else if (step == QStringLiteral("open")) {
                QTest::mouseClick(control<QPushButton>(w, "cmdOptions"), Qt::LeftButton);
                // When the other copy has stored first, the frame shows its choices on opening.
                if (!changeOfOurOwn) {
                    QVERIFY(control<QRadioButton>(w, "optSon(1)")->isChecked());
                    QVERIFY(control<QCheckBox>(w, "chkPositifs")->isChecked());
                } else {
                    // This copy's own change: the greatest number of digits.
                    auto* box = control<QLineEdit>(w, "txtLongMaxNombres");
                    box->clear();
                    QTest::keyClicks(box, QStringLiteral("4"));
                }
            } else {
                QTest::mouseClick(control<QPushButton>(w, "cmdValidate"), Qt::LeftButton);
                QVERIFY(control<QGroupBox>(w, "frameOptions")->isHidden());
            }
        }
        // Read back from the file, as the next run would, so the checks see what was written to
        // it.
        platform::ResetRegistry(); // as the next run reads the file
        QCOMPARE(stored(QStringLiteral("Son")), QStringLiteral("OFF"));
        QCOMPARE(stored(QStringLiteral("GenerePositif")), QStringLiteral("Vrai"));
        // "Nombres positifs seulement" leaves GenereEntierQlq not true in the store.
        QVERIFY(!IsStoredTrue(stored(QStringLiteral("GenereEntierQlq"))));
        // The digit count is stored only when this copy changed it. Validating without a change
        // writes no LongMaxNombres, so it stays absent.
        if (changeOfOurOwn)
            QCOMPARE(stored(QStringLiteral("LongMaxNombres")), QStringLiteral("4"));
        else
            QCOMPARE(stored(QStringLiteral("LongMaxNombres")), QStringLiteral("<missing>"));
    }
};

CALVORIN_TEST_MAIN(tst_LearningWindow)
#include "tst_learning_window.moc"
