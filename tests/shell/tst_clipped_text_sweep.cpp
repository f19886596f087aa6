// Every window of the program in the states a user meets, looked at for
// texts the user reads only in part: a label, button, box, list or caption
// whose text does not fit, is cut by its frame or lies under another control;
// and for texts too close to their background in colour to be read well.
// Here the main window and its own windows, the operation calculator, the
// editor, the tables and the rules, the tests and the sheets, and the windows
// a user may maximise, with the helpers' own cases; the learning window is
// tst_clipped_text_learning, the scientific calculator
// tst_clipped_text_calculator.
#include "support/harness.h"
#include "clipped_sweep.h"

namespace {

// A registered user with a long name, as a school gives it.
void storeUser()
{
    // Called only by the start-up and about rows, before their windows are shown, so that those
    // windows meet a registered user name this long and accented under the program's setting key.
    SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ,
                 QStringLiteral("Marie-Thérèse Delacroix-Beaumont"));
    // The institution's name goes beside it, under its own value name, as a second long line of
    // the same kind.
    SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ,
                 QStringLiteral("École élémentaire Jean-Jaurès de Montreuil"));
}

// The operation calculator after an answer to the operation of button `op`,
// or the viewer it shows beside it.
Scene answered(int op, const QString& first, const QString& second, const QString& answer, bool viewer = false)
{
    // The scene is only built here: the lambda keeps copies of its arguments and runs when its row
    // runs, after init has made a fresh program.
    return [=]() {
        shownMainWindow();
        OperationWindow& w = OperationWindow::instance();
        w.Show();
        // The viewer is asked for before the operation is chosen and answered, so that it is up by
        // the time the answer is checked.
        if (viewer)
            w.chkDisplayView->click();
        // `op` is the button's index as the sweep's rows give it, 1 to 8; the tables they come
        // from leave index 0 empty.
        w.OpButtons[op]->trigger();
        type(w.Texte1, first);
        type(w.Texte2, second);
        // Every row answers "1", which is never the result of its operands: 9999999 modulo 7, for
        // one, is 2, since 9999999 = 7 × 1428571 + 2.
        type(w.Texte3, answer);
        // Two message boxes are expected from the click, each given -1 as its kind and no text;
        // the scripting object must exist before the click that raises them.
        ScriptedDialogs boxes;
        boxes.expect(-1, QString()).expect(-1, QString());
        QTest::mouseClick(w.Commande1, Qt::LeftButton);
        // With the viewer, the window looked at is the viewer the calculator shows, not the
        // calculator.
        if (viewer) {
            FormBase* shown = loadedForm(QStringLiteral("Feuille6"));
            // Without it the row fails, and an empty Findings is returned instead of going on with
            // no form.
            if (!shown) {
                QTest::qFail("the viewer did not show", __FILE__, __LINE__);
                return Findings();
            }
            return look(*shown);
        }
        // Without the viewer, the whole operation calculator is looked at, its answer fields among
        // its controls.
        return look(w);
    };
}

// The operation calculator's expression pane after "Évaluer" on an
// expression and an answer typed by the pupil: its message, or its result.
Scene evaluated(const QString& expression, const QString& answer)
{
    // Like `answered`, a deferred scene; each row of the expression pane's table gives one.
    return [=]() {
        shownMainWindow();
        OperationWindow& w = OperationWindow::instance();
        w.Show();
        // The button is clicked before the pane is taken and typed into.
        QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
        ExpressionPane& pane = w.pane();
        // The first box gets the expression, the second the pupil's answer; the rows "no
        // expression" and "no answer" pass an empty string to one of them.
        type(pane.txtExpression[0], expression);
        type(pane.txtExpression[1], answer);
        QTest::mouseClick(pane.cmdCalculer, Qt::LeftButton);
        // The whole window is looked at, the pane's message or result among its texts.
        return look(w);
    };
}

} // namespace

// A Qt Test object: each `_data` slot adds rows and the slot of the same name runs once per row,
// between `init` and `cleanup`.
class tst_ClippedTextSweep : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row: a fresh program, a teacher ("PROF") as user and the sound off,
    // whatever the last row changed.
    void init()
    {
        freshProgram();
        SharedState::TypeUtilisateur = QStringLiteral("PROF");
        SharedState::Son = QStringLiteral("OFF");
    }
    // Every form is unloaded after each row, so no window carries a state into the next one.
    void cleanup() { FormBase::unloadAll(); }

    void everyTextShowsWhole_data();
    void everyTextShowsWhole() { checkEveryTextShowsWhole(); }
    // The contrast test reuses the same rows, so each state is looked at for both faults.
    void everyTextStandsOutFromItsGround_data() { everyTextShowsWhole_data(); }
    void everyTextStandsOutFromItsGround() { checkEveryTextStandsOutFromItsGround(); }
    // The helper's own cases: small windows built by hand whose one fault, or none, is known.
    void helperFindsWhatIsCut_data();
    void helperFindsWhatIsCut();
    // Known colour pairs and the ratio `contrastRatio` must give for them.
    void contrastRatios_data();
    void contrastRatios();
    void helperFindsPoorContrast_data();
    void helperFindsPoorContrast();

    // The windows a user may maximise, maximised.
    void everyTextShowsWholeMaximised_data();
    // Same check as the unmaximised sweep, on the rows of its own table.
    void everyTextShowsWholeMaximised() { checkEveryTextShowsWhole(); }
};

// The rows of the sweep, one per state of a window; the contrast test reads the same rows.
void tst_ClippedTextSweep::everyTextShowsWhole_data()
{
    // A single column: a Scene, built now and run only when its row runs.
    QTest::addColumn<Scene>("scene");

    // The main window and its own windows.
    QTest::newRow("main window, teacher") << Scene([] { return look(shownMainWindow()); });
    // The pupil's row sets "ELEVE" before the main window is shown; init puts "PROF" back for the
    // next row.
    QTest::newRow("main window, pupil") << Scene([] {
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        return look(shownMainWindow());
    });
    QTest::newRow("start-up") << Scene([] {
        // The user is stored first; `shown<StartupWindow>()` builds a Scene, and the second call
        // runs it at once, inside this one.
        storeUser();
        return shown<StartupWindow>()();
    });
    QTest::newRow("about") << Scene([] {
        storeUser();
        shownMainWindow();
        // `found` is filled inside the script, which the window's modal run calls, and returned
        // after ShowAbout comes back.
        Findings found;
        // The script is set before ShowAbout, since the about box is modal: the script looks at
        // it, then unloads it so that ShowAbout returns.
        ModalScript script([&](FormBase& f) {
            found = look(f);
            f.Unload();
        });
        StartupWindow::ShowAbout();
        return found;
    });
    QTest::newRow("user choice") << shown<UserChoiceWindow>();
    QTest::newRow("user choice, institution") << shown<UserChoiceWindow>([](UserChoiceWindow& w) {
        // The second choice of the user type, then, in the next row, of teacher or pupil, each
        // showing the controls it brings.
        w.optUtilisateur[1]->click();
    });
    QTest::newRow("user choice, institution, pupil") << shown<UserChoiceWindow>([](UserChoiceWindow& w) {
        w.optUtilisateur[1]->click();
        w.OptProfEleve[1]->click();
    });
    QTest::newRow("options") << modalFromMenu(QStringLiteral("mnuItemOptions"));
    // The menu entries are named with their index in brackets, as the program names its menu
    // arrays.
    QTest::newRow("create a password") << modalFromMenu(QStringLiteral("mnuItemMotDePasse(0)"));
    QTest::newRow("change a password") << modalFromMenu(QStringLiteral("mnuItemMotDePasse(1)"));
    QTest::newRow("toolbar customise") << modalFromMenu(QStringLiteral("mnuViewPersonalize"));

    // The operation calculator.
    QTest::newRow("operation calculator") << fromMenu(QStringLiteral("mnuFenetreCalculateur"), QStringLiteral("Feuille1"));
    // Three tables indexed alike by the operation's button, 1 to 8: for 7 (power) the operands are
    // 99 and 6, for 4 (division) 9999999 and 7.
    const char* ops[] = {"", "addition", "subtraction", "multiplication", "division", "whole division", "modulo",
                         "power", "concatenation"};
    const char* firsts[] = {"", "9999999", "9999999", "9999999", "9999999", "9999999", "9999999", "99", "9999999"};
    const char* seconds[] = {"", "9999999", "1", "9999999", "7", "7", "7", "6", "9999999"};
    // One row per operation: the calculator after its answer.
    for (int op = 1; op <= 8; ++op)
        QTest::newRow(qPrintable(QStringLiteral("operation calculator, %1 answered").arg(QLatin1String(ops[op]))))
            << answered(op, QLatin1String(firsts[op]), QLatin1String(seconds[op]), QStringLiteral("1"));
    // The expression pane with each message it can show, and with a result.
    const char* paneStates[][3] = {
        {"no expression", "", "1"},
        {"no answer", "2+3", ""},
        {"comma left over", "1,5+1", "2,5"},
        {"long number left over", "2 3.14159265358979323846", "5"},
        {"operand missing", "+2", "2"},
        {"operand missing at the end", "1/", "1"},
        {"closing parenthesis missing", "(2+3", "5"},
        {"name without parenthesis", "x + 1", "1"},
        {"logarithm of a negative", "Log(-1)", "1"},
        {"undefined function", "racinecarre(16)", "4"},
        {"result", "(14-3^3+3*13)*(1+2*(12-2^5)+20)", "1"},
    };
    // Row names carry the state's name after "expression pane, ".
    for (const auto& state : paneStates)
        QTest::newRow(qPrintable(QStringLiteral("expression pane, %1").arg(QLatin1String(state[0]))))
            << evaluated(QString::fromUtf8(state[1]), QString::fromUtf8(state[2]));
    QTest::newRow("viewer") << fromMenu(QStringLiteral("mnuItemVisualisateur"), QStringLiteral("Feuille6"));
    // The same operations and operands, looked at in the viewer instead of the calculator.
    for (int op = 1; op <= 8; ++op)
        QTest::newRow(qPrintable(QStringLiteral("viewer, %1 answered").arg(QLatin1String(ops[op]))))
            << answered(op, QLatin1String(firsts[op]), QLatin1String(seconds[op]), QStringLiteral("1"), true);

    // The editor and its dialogs.
    QTest::newRow("editor") << fromMenu(QStringLiteral("mnuFenetreEditeur"), QStringLiteral("Feuille2"));
    QTest::newRow("scratch pad") << fromMenu(QStringLiteral("mnuBrouillon"), QStringLiteral("Feuille15"));
    // The scratch pad is opened from its menu entry first, its options button then opening the
    // form named in the second argument.
    QTest::newRow("scratch pad options") << opening([] {
        action(MainWindow::instance(), QStringLiteral("mnuBrouillon"))->trigger();
        ScratchPadWindow::instance().cmdOptions->click();
    }, QStringLiteral("Feuille16"));
    // Pairs of the editor's menu entry and the form it opens.
    const char* editorDialogs[][2] = {{"mnuItemRechercher", "frmFind"},       {"mnuItemRemplacer", "Feuille5"},
                                      {"mnuItemGoToLine", "frmGoToLine"},     {"mnuItemChoisirUnePolice", "Feuille3"},
                                      {"mnuItemImprimer", "Feuille8"}};
    for (const auto& dialog : editorDialogs) {
        // `entry` is copied into the lambda, since `dialog` is gone when the scene runs.
        const QString entry = QLatin1String(dialog[0]);
        QTest::newRow(qPrintable(QStringLiteral("editor, %1").arg(entry))) << opening([entry] {
            action(MainWindow::instance(), QStringLiteral("mnuFenetreEditeur"))->trigger();
            EditorWindow& editor = EditorWindow::instance();
            // A new document with a line typed, so each dialog opens over an editor holding text.
            action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
            QTest::keyClicks(editor.TxtFichier, QStringLiteral("Une ligne du document"));
            action(editor, entry)->trigger();
        }, QLatin1String(dialog[1]));
    }
    // The work session is opened from the operation calculator, which its menu entry shows first.
    QTest::newRow("work session") << opening([] {
        action(MainWindow::instance(), QStringLiteral("mnuFenetreCalculateur"))->trigger();
        OperationWindow::instance().cmdSession->click();
    }, QStringLiteral("Feuille12"));
    QTest::newRow("help viewer") << opening([] { action(MainWindow::instance(), QStringLiteral("mnuAide"))->trigger(); },
                                            QStringLiteral("frmAide"));

    // Tables and rules.
    const char* tables[] = {"mnuItemAddition", "mnuItemSoustraction", "mnuItemMultiplication", "mnuItemDivisionPar2",
                            "mnuItemDivisionPar3", "mnuItemDivisionPar5", "mnuItemDivisionPar7",
                            "mnuItemDivisionPar10", "mnuItemDivisionPar11"};
    // Every table opens the same form, Feuille11, with its own contents.
    for (const char* entry : tables)
        QTest::newRow(qPrintable(QStringLiteral("table %1").arg(QLatin1String(entry))))
            << fromMenu(QLatin1String(entry), QStringLiteral("Feuille11"));
    // Eight rules, entries "mnuRegle(0)" to "mnuRegle(7)", each in Feuille13.
    for (int k = 0; k < 8; ++k)
        QTest::newRow(qPrintable(QStringLiteral("rule %1").arg(k)))
            << fromMenu(QStringLiteral("mnuRegle(%1)").arg(k), QStringLiteral("Feuille13"));
    // Nine tabs, 0 to 8, of the same window, each chosen after it opens.
    for (int t = 0; t < 9; ++t)
        QTest::newRow(qPrintable(QStringLiteral("rules plus, tab %1").arg(t)))
            << fromMenu(QStringLiteral("mnuReglePlus"), QStringLiteral("Feuille24"), [t](FormBase& w) {
                   // The cast takes Feuille24 as a DecimalRulesWindow.
                   static_cast<DecimalRulesWindow&>(w).SSTab1->setCurrentIndex(t);
               });

    // Tests and sheets.
    QTest::newRow("exercises") << fromMenu(QStringLiteral("mnuItemExerciceur"), QStringLiteral("Feuille9"));
    // Each test and sheet as its menu entry opens it, with no answers given.
    QTest::newRow("normal test") << fromMenu(QStringLiteral("mnuItemTestNormal"), QStringLiteral("Feuille19"));
    QTest::newRow("advanced test") << fromMenu(QStringLiteral("mnuItemTestAvance"), QStringLiteral("Feuille21"));
    // The normal test's help, opened by its own button once the test is showing.
    QTest::newRow("test help") << opening([] {
        action(MainWindow::instance(), QStringLiteral("mnuItemTestNormal"))->trigger();
        NormalTestWindow::instance().cmdAide->click();
    }, QStringLiteral("Feuille20"));
    QTest::newRow("teacher's test") << fromMenu(QStringLiteral("mnuTestProf"), QStringLiteral("frmTestProf"));
    QTest::newRow("test preparation") << fromMenu(QStringLiteral("mnuItemExamenPrepTest"), QStringLiteral("frmTestPrep"));
}


// A window of one case: built by `make`, shown, and looked at.
using Layout = std::function<void(QWidget& window)>;
// Declared so that a Layout can be a QTest column.
Q_DECLARE_METATYPE(Layout)

void tst_ClippedTextSweep::helperFindsWhatIsCut_data()
{
    QTest::addColumn<Layout>("make");
    QTest::addColumn<QString>("found"); // the control found, "" for none
    // The fault expected, as an int of ClippedText::Fault.
    QTest::addColumn<int>("fault");
    // Each control is a child of the test's window, which deletes it with itself.
    auto label = [](QWidget& w, const QString& name, const QString& text, const QRect& at) {
        auto* l = new QLabel(text, &w);
        l->setObjectName(name);
        l->setGeometry(at);
        return l;
    };
    // A text of 23 characters: it fits 300 pixels, not 60.
    const QString wide = QStringLiteral("Quotient de la division");
    // Never compared: a row with no finding returns before the fault is read.
    const int none = -1;
    QTest::newRow("a label that fits") << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 300, 20}); })
                                       << "" << none;
    QTest::newRow("a label too narrow") << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 60, 20}); })
                                        << "a" << int(ClippedText::Fault::TooWide);
    // Wide enough, but 5 pixels cannot hold a line of the font.
    QTest::newRow("a label too low for its line")
        << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 300, 5}); }) << "a"
        << int(ClippedText::Fault::TooTall);
    // As narrow as the row above, yet hidden, so not found.
    QTest::newRow("a hidden label") << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 60, 20})->hide(); })
                                    << "" << none;
    // A label with no text, used only for its box: nothing in it can be cut.
    QTest::newRow("an empty label used as a frame")
        << Layout([=](QWidget& w) { label(w, "a", QString(), {10, 10, 2, 2})->setFrameStyle(QFrame::Box); }) << ""
        << none;
    // The text twice, wrapped into 120 pixels: 80 pixels of height hold its lines, 30 in the next
    // row do not.
    QTest::newRow("a wrapped label with room for its lines") << Layout([=](QWidget& w) {
        label(w, "a", wide + QLatin1Char(' ') + wide, {10, 10, 120, 80})->setWordWrap(true);
    }) << "" << none;
    QTest::newRow("a wrapped label one line short") << Layout([=](QWidget& w) {
        label(w, "a", wide + QLatin1Char(' ') + wide, {10, 10, 120, 30})->setWordWrap(true);
    }) << "a" << int(ClippedText::Fault::TooTall);
    // Rich text is measured by what it paints, the tags left out.
    QTest::newRow("a rich text too narrow") << Layout([=](QWidget& w) {
        label(w, "a", QStringLiteral("<b>") + wide + QStringLiteral("</b>"), {10, 10, 60, 20});
    }) << "a" << int(ClippedText::Fault::TooWide);
    // The label fits its own 300 pixels, but its frame ends at 100: the finding names the label,
    // not the frame.
    QTest::newRow("a label beyond its frame") << Layout([=](QWidget& w) {
        auto* frame = new QFrame(&w);
        frame->setObjectName(QStringLiteral("cadre"));
        frame->setGeometry(0, 0, 100, 40);
        label(*frame, "a", wide, {10, 10, 300, 20});
    }) << "a" << int(ClippedText::Fault::CutByFrame);
    // The box, made after the label, lies over its text between 60 and 110.
    QTest::newRow("a label under a box laid over it") << Layout([=](QWidget& w) {
        label(w, "a", wide, {10, 10, 300, 20});
        (new QLineEdit(&w))->setGeometry(60, 5, 50, 30);
    }) << "a" << int(ClippedText::Fault::Covered);
    // Here the label is made after the box and so lies over it; its short text ends well before
    // the box at 200.
    QTest::newRow("a label laid over a box") << Layout([=](QWidget& w) {
        (new QLineEdit(&w))->setGeometry(200, 5, 50, 30);
        label(w, "a", QStringLiteral("Court"), {10, 10, 300, 20});
    }) << "" << none;
    QTest::newRow("a button too narrow") << Layout([=](QWidget& w) {
        auto* b = new QPushButton(QStringLiteral("Commencer une session"), &w);
        b->setObjectName(QStringLiteral("b"));
        b->setGeometry(10, 10, 80, 25);
    }) << "b" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a check box too narrow") << Layout([=](QWidget& w) {
        auto* c = new QCheckBox(QStringLiteral("Nombres positifs seulement"), &w);
        c->setObjectName(QStringLiteral("c"));
        c->setGeometry(10, 10, 100, 25);
    }) << "c" << int(ClippedText::Fault::TooWide);
    // The field shows "Zoom", which fits; the longer item still counts, as the user reads it in
    // the field when chosen.
    QTest::newRow("a combo item wider than the field") << Layout([=](QWidget& w) {
        auto* c = new QComboBox(&w);
        c->setObjectName(QStringLiteral("c"));
        c->addItems({QStringLiteral("Zoom"), QStringLiteral("Position du curseur")});
        c->setGeometry(10, 10, 90, 25);
    }) << "c" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a line box given a long text") << Layout([=](QWidget& w) {
        auto* e = new QLineEdit(QStringLiteral("99999980000001"), &w);
        e->setObjectName(QStringLiteral("e"));
        e->setGeometry(10, 10, 40, 25);
    }) << "e" << int(ClippedText::Fault::TooWide);
    // A list that can scroll sideways lets the user reach the rest of its line, so it is not
    // found.
    QTest::newRow("a list that scrolls sideways") << Layout([=](QWidget& w) {
        auto* l = new QListWidget(&w);
        l->addItem(wide + wide);
        l->setGeometry(10, 10, 60, 80);
    }) << "" << none;
    QTest::newRow("a list that cannot scroll sideways") << Layout([=](QWidget& w) {
        auto* l = new QListWidget(&w);
        l->setObjectName(QStringLiteral("l"));
        l->addItem(wide + wide);
        // The same list with no sideways scroll bar: its line stays cut.
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setGeometry(10, 10, 60, 80);
    }) << "l" << int(ClippedText::Fault::TooWide);
    // A grid's header: each section's text against its section.
    auto grid = [](QWidget& w, const QString& heading, int columnWidth) {
        auto* t = new QTableWidget(1, 2, &w);
        t->horizontalHeader()->setObjectName(QStringLiteral("h"));
        t->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("x")));
        t->setHorizontalHeaderItem(1, new QTableWidgetItem(heading));
        t->setColumnWidth(0, 40);
        t->setColumnWidth(1, columnWidth);
        t->setGeometry(10, 10, 300, 100);
        return t;
    };
    // A line the size hints pass but the view paints shortened ("Quotient d…"):
    // what is painted is what the user reads.
    QTest::newRow("a grid cell painted shortened, its size hint small") << Layout([=](QWidget& w) {
        auto* t = new QTableWidget(1, 1, &w);
        t->setObjectName(QStringLiteral("t"));
        auto* item = new QTableWidgetItem(wide);
        item->setSizeHint(QSize(30, 20));
        t->setItem(0, 0, item);
        t->setColumnWidth(0, 60);
        t->setGeometry(10, 10, 300, 100);
    }) << "t" << int(ClippedText::Fault::Elided);
    // The same text in 250 pixels, painted whole.
    QTest::newRow("a grid cell wide enough for its line") << Layout([=](QWidget& w) {
        auto* t = new QTableWidget(1, 1, &w);
        t->setItem(0, 0, new QTableWidgetItem(wide));
        t->setColumnWidth(0, 250);
        t->setGeometry(10, 10, 300, 100);
    }) << "" << none;
    QTest::newRow("a grid header that fits") << Layout([=](QWidget& w) { grid(w, wide, 200); }) << "" << none;
    QTest::newRow("a grid header too narrow for its text") << Layout([=](QWidget& w) { grid(w, wide, 60); })
                                                           << "h" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a grid header as tall as its lines")
        << Layout([=](QWidget& w) { grid(w, QStringLiteral("Quotient\nde la division"), 150); }) << "" << none;
    // Two lines in a section whose hint gives 18 pixels of height.
    QTest::newRow("a grid header too low for its lines") << Layout([=](QWidget& w) {
        // The header sized for one line of the two.
        grid(w, QStringLiteral("Quotient\nde la division"), 150)->horizontalHeaderItem(1)->setData(Qt::SizeHintRole,
                                                                                                   QSize(150, 18));
    }) << "h" << int(ClippedText::Fault::TooTall);
}

// Each row builds its controls into a 400 × 120 window named "essai" and expects one finding or
// none.
void tst_ClippedTextSweep::helperFindsWhatIsCut()
{
    QFETCH(Layout, make);
    QFETCH(QString, found);
    QFETCH(int, fault);
    QWidget window;
    window.setObjectName(QStringLiteral("essai"));
    window.resize(400, 120);
    make(window);
    window.show();
    // The window must be shown on screen before it is looked at, as its controls' sizes and
    // painting come only then.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<ClippedText> findings = findClippedText(&window);
    // An empty `found` expects no finding; `describe` lists any that came.
    if (found.isEmpty()) {
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
        return;
    }
    // Exactly one: a row whose fault is found twice, or on a second control, fails here.
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings[0].window, QStringLiteral("essai"));
    QCOMPARE(findings[0].control, found);
    QCOMPARE(int(findings[0].fault), fault);
}

// Ratios to two decimals, from 21.0 for black on white down to 1.0 for a colour on itself.
void tst_ClippedTextSweep::contrastRatios_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
    QTest::newRow("black on dark blue") << QColor(Qt::black) << QColor(0, 0, 200) << 1.83;
    QTest::newRow("white on orange") << QColor(Qt::white) << QColor(255, 128, 0) << 2.52;
    QTest::newRow("white on green") << QColor(Qt::white) << QColor(0, 192, 0) << 2.46;
    QTest::newRow("red on grey") << QColor(255, 0, 0) << QColor(192, 192, 192) << 2.20;
    // Written ink first, though the test checks both orders on every row.
    QTest::newRow("grey on white, either way") << QColor(Qt::white) << QColor(128, 128, 128) << 3.95;
}

void tst_ClippedTextSweep::contrastRatios()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(double, ratio);
    // Within 0.01 either way; the message shows the ratio computed.
    QVERIFY2(qAbs(contrastRatio(ink, ground) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(ink, ground))));
    // The ratio must not depend on which colour is the ink.
    QVERIFY(qAbs(contrastRatio(ground, ink) - ratio) < 0.01);
}

// The same kind of rows as the clipping cases, with the colours the finding must report.
void tst_ClippedTextSweep::helperFindsPoorContrast_data()
{
    QTest::addColumn<Layout>("make");
    QTest::addColumn<QString>("found"); // the control found, "" for none
    QTest::addColumn<QColor>("ink");    // the text colour it measured
    QTest::addColumn<QColor>("ground"); // the background it measured
    // A label painting its own ground, in the palette's colours.
    auto label = [](QWidget& w, const QColor& ink, const QColor& ground, bool bold = true) {
        auto* l = new QLabel(QStringLiteral("12 064"), &w);
        l->setObjectName(QStringLiteral("a"));
        l->setGeometry(10, 10, 200, 40);
        QFont font = l->font();
        font.setPointSize(16);
        font.setBold(bold);
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ink);
        p.setColor(QPalette::Window, ground);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        return l;
    };
    // An invalid colour, for rows with no finding.
    const QColor none;
    QTest::newRow("black on white") << Layout([=](QWidget& w) { label(w, Qt::black, Qt::white); }) << "" << none
                                    << none;
    QTest::newRow("white on black") << Layout([=](QWidget& w) { label(w, Qt::white, Qt::black); }) << "" << none
                                    << none;
    // 1.83 in the ratio table, so found.
    QTest::newRow("black on dark blue") << Layout([=](QWidget& w) { label(w, Qt::black, QColor(0, 0, 200)); })
                                        << "a" << QColor(Qt::black) << QColor(0, 0, 200);
    QTest::newRow("white on orange") << Layout([=](QWidget& w) { label(w, Qt::white, QColor(255, 128, 0)); })
                                     << "a" << QColor(Qt::white) << QColor(255, 128, 0);
    // The same colours in thin letters, found as well.
    QTest::newRow("white on orange, thin letters")
        << Layout([=](QWidget& w) { label(w, Qt::white, QColor(255, 128, 0), false); }) << "a" << QColor(Qt::white)
        << QColor(255, 128, 0);
    // The colours of the row above, but disabled: not reported.
    QTest::newRow("a disabled label") << Layout([=](QWidget& w) {
        label(w, Qt::white, QColor(255, 128, 0))->setEnabled(false);
    }) << "" << none << none;
    // The label paints no ground of its own, so the ground measured is the window's grey behind
    // it.
    QTest::newRow("red on the window's grey, the window painting it") << Layout([=](QWidget& w) {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        w.setPalette(p);
        w.setAutoFillBackground(true);
        label(w, QColor(255, 0, 0), QColor(192, 192, 192))->setAutoFillBackground(false);
    }) << "a" << QColor(255, 0, 0) << QColor(192, 192, 192);
    // Colours from a style sheet, not the palette.
    QTest::newRow("white on green, by a style sheet") << Layout([=](QWidget& w) {
        auto* l = new QLabel(QStringLiteral("Pour former le nombre"), &w);
        l->setObjectName(QStringLiteral("b"));
        l->setGeometry(10, 10, 300, 25);
        l->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgb(0, 192, 0); }"));
    }) << "b" << QColor(Qt::white) << QColor(0, 192, 0);
    // A line box reads the Text and Base roles, not WindowText and Window.
    QTest::newRow("black on dark blue, in a line box") << Layout([=](QWidget& w) {
        auto* e = new QLineEdit(QStringLiteral("4 7"), &w);
        e->setObjectName(QStringLiteral("e"));
        e->setGeometry(10, 10, 120, 30);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Base, QColor(0, 0, 200));
        e->setPalette(p);
    }) << "e" << QColor(Qt::black) << QColor(0, 0, 200);
    QTest::newRow("white on orange, in a text area") << Layout([=](QWidget& w) {
        auto* t = new QPlainTextEdit(QStringLiteral("Formez le nombre suivant"), &w);
        t->setObjectName(QStringLiteral("t"));
        t->setGeometry(10, 10, 300, 80);
        QPalette p = t->palette();
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Base, QColor(255, 128, 0));
        t->setPalette(p);
    }) << "t" << QColor(Qt::white) << QColor(255, 128, 0);
    QTest::newRow("black on dark blue, a list's line") << Layout([=](QWidget& w) {
        auto* l = new QListWidget(&w);
        l->setObjectName(QStringLiteral("l"));
        l->addItem(QStringLiteral("12 064"));
        l->setGeometry(10, 10, 200, 80);
        QPalette p = l->palette();
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Base, QColor(0, 0, 200));
        l->setPalette(p);
    }) << "l" << QColor(Qt::black) << QColor(0, 0, 200);
    QTest::newRow("white on orange, a tab's title") << Layout([=](QWidget& w) {
        auto* tabs = new QTabBar(&w);
        tabs->setObjectName(QStringLiteral("o"));
        tabs->addTab(QStringLiteral("Addition"));
        tabs->setGeometry(10, 10, 200, 30);
        tabs->setStyleSheet(QStringLiteral("QTabBar::tab { color: white; background: rgb(255, 128, 0); }"));
    }) << "o" << QColor(Qt::white) << QColor(255, 128, 0);
    // Highlighting is turned off, so the section is painted in the sheet's colours alone.
    QTest::newRow("white on orange, a grid's header") << Layout([=](QWidget& w) {
        auto* t = new QTableWidget(1, 1, &w);
        t->horizontalHeader()->setObjectName(QStringLiteral("h"));
        t->horizontalHeader()->setHighlightSections(false); // the section of the current cell in its own colour
        t->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("f(x)")));
        t->setGeometry(10, 10, 300, 100);
        t->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { color: white; background: rgb(255, 128, 0); }"));
    }) << "h" << QColor(Qt::white) << QColor(); // the style shades the section: its ground is its own
    QTest::newRow("white on orange, a menu's title") << Layout([=](QWidget& w) {
        auto* bar = new QMenuBar(&w);
        bar->setObjectName(QStringLiteral("m"));
        bar->addMenu(QStringLiteral("&Fichier"));
        bar->setGeometry(10, 10, 300, 30);
        bar->setStyleSheet(QStringLiteral("QMenuBar { color: white; background: rgb(255, 128, 0); }"));
    }) << "m" << QColor(Qt::white) << QColor(255, 128, 0);
    // Orange on black, expected to pass.
    QTest::newRow("orange on black, in a text area") << Layout([=](QWidget& w) {
        auto* t = new QPlainTextEdit(QStringLiteral("Formez le nombre suivant"), &w);
        t->setGeometry(10, 10, 300, 80);
        t->setStyleSheet(QStringLiteral("QPlainTextEdit { color: rgb(255, 128, 0); background: black; }"));
    }) << "" << none << none;
}

// The same window as the clipping cases; findings come from `findPoorContrast`.
void tst_ClippedTextSweep::helperFindsPoorContrast()
{
    QFETCH(Layout, make);
    QFETCH(QString, found);
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QWidget window;
    window.setObjectName(QStringLiteral("essai"));
    window.resize(400, 120);
    make(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<PoorContrast> findings = findPoorContrast(&window);
    if (found.isEmpty()) {
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
        return;
    }
    // One finding, else the list of those found is shown.
    QVERIFY2(findings.size() == 1, qPrintable(describe(findings)));
    QCOMPARE(findings[0].window, QStringLiteral("essai"));
    QCOMPARE(findings[0].control, found);
    // Below 3, the bar these rows must fall under.
    QVERIFY(findings[0].ratio < 3);
    // The header's row has no ground to compare, so it ends here.
    if (!ground.isValid())
        return; // a ground the style shades: found, whatever shade it measured
    // the text's colour as painted: its glyphs' strongest pixel, which the
    // anti-aliasing may leave a little off the colour it is drawn in, but
    // that reads as that colour does
    QVERIFY2(qAbs(findings[0].ratio - contrastRatio(ink, ground)) <= 0.2,
             qPrintable(findings[0].toString() + QStringLiteral(" for ") + ink.name()));
    // `hsvHue` is -1 for a grey, whose hue cannot be compared.
    if (ink.hsvHue() >= 0) // a grey has no hue to keep
        QCOMPARE(findings[0].ink.hsvHue(), ink.hsvHue());
    // The ground is compared exactly, unlike the ink.
    QCOMPARE(findings[0].ground, ground);
}

// ---- Maximised windows -------------------------------------------------
// Every child window that lays its controls out over the room it is given can
// be maximised; those of designed layout cannot (see tst_window_sizes).

namespace {

// The window `open` shows, maximised in the main window's area.
Scene maximised(std::function<FormBase&()> open, std::function<void(FormBase&)> then = {})
{
    // A deferred scene, like the others: the window opened, shown, then maximised.
    return [=]() {
        shownMainWindow();
        FormBase& w = open();
        w.Show();
        // Only a window in an MDI frame is maximised; one with none is looked at at its own size.
        if (QMdiSubWindow* frame = w.subWindow())
            frame->showMaximized();
        // `then` runs after maximising, so its text is laid out in the maximised room.
        if (then)
            then(w);
        // Pending events are handled so the layout reaches the maximised size before the look.
        QCoreApplication::processEvents();
        return look(w);
    };
}

} // namespace

// One row per window a user may maximise.
void tst_ClippedTextSweep::everyTextShowsWholeMaximised_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::newRow("editor, maximised") << maximised([]() -> FormBase& { return EditorWindow::instance(); });
    // The editor with a new document holding one line, typed after maximising.
    QTest::newRow("editor with text, maximised")
        << maximised([]() -> FormBase& { return EditorWindow::instance(); }, [](FormBase&) {
               EditorWindow& editor = EditorWindow::instance();
               action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
               QTest::keyClicks(editor.TxtFichier, QStringLiteral("Une ligne du document"));
           });
    QTest::newRow("scratch pad, maximised") << maximised([]() -> FormBase& { return ScratchPadWindow::instance(); });
    // The help viewer is opened from its menu entry and found by its form's name.
    QTest::newRow("help viewer, maximised") << maximised([]() -> FormBase& {
        action(MainWindow::instance(), QStringLiteral("mnuAide"))->trigger();
        return *loadedForm(QStringLiteral("frmAide"));
    });
    QTest::newRow("teacher's test, maximised")
        << maximised([]() -> FormBase& { return TeacherTestWindow::instance(); });
    QTest::newRow("test preparation, maximised")
        << maximised([]() -> FormBase& { return TestPreparationWindow::instance(); });
    QTest::newRow("graph window, maximised") << maximised([]() -> FormBase& { return GraphWindow::instance(); });
    // Curve 24 with the 134-character function also used by the calculator's plotter rows, drawn
    // after maximising.
    QTest::newRow("plotter with a function of 134 characters, maximised")
        << maximised([]() -> FormBase& { return ScientificCalculatorWindow::instance(); }, [](FormBase& form) {
               auto& w = static_cast<ScientificCalculatorWindow&>(form);
               w.mnuShape[24]->trigger();
               QTest::keyClicks(w.ReadOut, kTwoLineFunction);
               QTest::keyClick(w.ReadOut, Qt::Key_Return);
               w.finishDrawing();
           });
}

CALVORIN_TEST_MAIN(tst_ClippedTextSweep)
#include "tst_clipped_text_sweep.moc"
