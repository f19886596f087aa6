// The editor's find, replace, go-to-line and font list dialogs, driven
// through their controls.
#include "support/harness.h"
#include "platform/number_box.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/find_dialog.h"
#include "editor/font_list_dialog.h"
#include "editor/go_to_line_dialog.h"
#include "editor/replace_dialog.h"
#include "core/shared_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

namespace {

// Resets the editor singleton to a new file holding text and puts the caret at offset 0, so each
// search in a test starts from a known place; the reference returned is the one
// EditorWindow::instance() gives.
EditorWindow& editorWith(const QString& text)
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.TxtFichier->setText(text);
    w.TxtFichier->setSelStart(0);
    return w;
}

// Formats the selection as "start+length", for example "2+2" for a two-character match at offset
// 2; as the "across lines" row expects, a CRLF break counts as two offsets.
QString selection(EditorWindow& w)
{
    return QStringLiteral("%1+%2").arg(w.TxtFichier->SelStart()).arg(w.TxtFichier->SelLength());
}

// Opens the find dialog through its menu action and types expr into the expression combo's edit
// field without pressing a button, so the caller still sets options and starts the search.
FindDialog& openFind(EditorWindow& w, const QString& expr)
{
    action(w, QStringLiteral("mnuItemRechercher"))->trigger();
    FindDialog& f = FindDialog::instance();
    control<QComboBox>(f, QStringLiteral("cboSearchexp"))->setEditText(expr);
    return f;
}

// Clicks the named push button with the left mouse button, which runs its handler as a user's
// click would.
void press(QWidget& dialog, const QString& button)
{
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
}

// Only ticks: a box already ticked stays so, and nothing here unticks one. Option 0 goes with the
// case-sensitive rows, option 1 with the whole-word rows, and option 2 is ticked before each first
// search and is found cleared after one.
void tick(QWidget& dialog, int option)
{
    control<QCheckBox>(dialog, QStringLiteral("chkOptions(%1)").arg(option))->setChecked(true);
}

} // namespace

// Each slot drives the dialogs through named controls and menu actions, then checks the editor's
// selection, text, SearchStartPos or the message boxes shown; each _data slot feeds rows to the
// slot of the same name.
class tst_EditorSearch : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() before every test function, so each test starts from
    // calvorin::test::freshProgram() rather than from what the previous one left.
    void init() { calvorin::test::freshProgram(); }

    void findFromTheStartThenOnToTheEnd();
    void findBeginsAtTheCaretOnceTheTextHadTheFocus();
    void findOptions_data();
    void findOptions();
    void findWithAnEmptyExpression();
    void findKeepsOneHistoryEntryPerText();
    void findOpensWithTheTrimmedSelection();
    void findNextWithF3IgnoresCase();
    void searchDialogsNeverCoverTheFoundText_data();
    void searchDialogsNeverCoverTheFoundText();
    void replaceNextThenReplace();
    void replaceNotFoundDisablesReplace();
    void replaceAll_data();
    void replaceAll();
    void replaceAllCanBeUndone();
    void replaceNeverMakesALineTooLongToShow_data();
    void replaceNeverMakesALineTooLongToShow();
    void replaceHistoryKeepsEmptyReplacement();
    void goToLine_data();
    void goToLine();
    void lineNumberBoxKeepsDigits();
    void closingTheEditorClosesItsDialogs();
    void fontListAppliesNameAndSize();
    void fontListOkWithoutChoiceChangesNothing();
    void fontListSizesAndFreshOpening();
};

void tst_EditorSearch::findFromTheStartThenOnToTheEnd()
{
    EditorWindow& w = editorWith(QStringLiteral("abab"));
    FindDialog& f = openFind(w, QStringLiteral("ab"));
    QCOMPARE(f.Caption(), QStringLiteral("Rechercher"));
    // With option 2 ticked the first search finds the match at 0; afterwards that box is cleared
    // and the next search, by F3 in the combo or by the button, carries on after it.
    tick(f, 2);
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QCOMPARE(selection(w), QStringLiteral("0+2"));
    QVERIFY(!control<QCheckBox>(f, QStringLiteral("chkOptions(2)"))->isChecked());
    // SearchStartPos sits one before where the next search begins: 1 here, and F3 then finds the
    // second "ab" at 2.
    QCOMPARE(w.SearchStartPos, 1);
    QTest::keyClick(control<QComboBox>(f, QStringLiteral("cboSearchexp")), Qt::Key_F3);
    QCOMPARE(selection(w), QStringLiteral("2+2"));
    // No match lies after offset 2, so one box of type 0 with the end message is expected and the
    // selection stays on the last match.
    ScriptedDialogs boxes;
    boxes.expect(0, QStringLiteral("Recherche terminée."));
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QVERIFY(boxes.allShown());
    QCOMPARE(selection(w), QStringLiteral("2+2"));
}

void tst_EditorSearch::findBeginsAtTheCaretOnceTheTextHadTheFocus()
{
    EditorWindow& w = editorWith(QStringLiteral("ab ab ab"));
    w.Show();
    FindDialog& f = openFind(w, QStringLiteral("ab"));
    tick(f, 2);
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QCOMPARE(selection(w), QStringLiteral("0+2"));
    // The user clicks into the text further on: the next search starts there.
    w.TxtFichier->setSelStart(4);
    // A mouse focus-in makes the editor take the caret as the new start: caret 4 gives
    // SearchStartPos 3, so the next search begins at 4, skips the "ab" at 3 and selects the one at
    // 6.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w.TxtFichier, &focusIn);
    QCOMPARE(w.SearchStartPos, 3);
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QCOMPARE(selection(w), QStringLiteral("6+2"));
}

void tst_EditorSearch::findOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expr");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QStringList>("selections"); // after each search; "" = not found
    // Example: "Cat" without match case finds "cat" at 0+3, and the second press finds nothing and
    // shows the end box.
    QTest::newRow("case ignored") << "cat" << "Cat" << false << false << QStringList{"0+3", ""};
    QTest::newRow("case respected") << "cat" << "Cat" << true << false << QStringList{""};
    // The "cat" at offset 5 is the start of catalog and is skipped, so the matches are at 0 and
    // 13.
    QTest::newRow("whole word skips catalog") << "cat, catalog cat" << "cat" << false << true
                                              << QStringList{"0+3", "13+3", ""};
    // The letter x before cat blocks a whole-word match, while é at 5 and the digit at 10 do not:
    // the matches are at 6 and 11.
    QTest::newRow("accented and digit neighbours") << "xcat écat 2cat" << "cat" << false << true
                                                   << QStringList{"6+3", "11+3", ""};
    // The second "un" starts at 2 + 2 + 4 + 2 = 10, counting both characters of each CRLF.
    QTest::newRow("across lines") << "un\r\ndeux\r\nun" << "un" << false << false << QStringList{"0+2", "10+2"};
}

void tst_EditorSearch::findOptions()
{
    QFETCH(QString, text);
    QFETCH(QString, expr);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, selections);
    EditorWindow& w = editorWith(text);
    FindDialog& f = openFind(w, expr);
    if (matchCase)
        tick(f, 0);
    if (wholeWord)
        tick(f, 1);
    tick(f, 2);
    // A new ScriptedDialogs for each press keeps each expectation tied to that one press.
    for (const QString& expected : selections) {
        ScriptedDialogs boxes;
        if (expected.isEmpty())
            boxes.expect(0, QStringLiteral("Recherche terminée."));
        press(f, QStringLiteral("cmdOkCancel(1)"));
        QVERIFY(boxes.allShown());
        if (!expected.isEmpty())
            QCOMPARE(selection(w), expected);
    }
}

void tst_EditorSearch::findWithAnEmptyExpression()
{
    EditorWindow& w = editorWith(QStringLiteral("abc"));
    // An empty expression makes the search button show an exclamation box instead of searching.
    FindDialog& f = openFind(w, QString());
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Expression vide."));
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QVERIFY(boxes.allShown());
}

void tst_EditorSearch::findKeepsOneHistoryEntryPerText()
{
    // The first two presses find "cat" at 0 and then "Cat" at 4 with case ignored, yet the history
    // keeps a single entry for the repeated text.
    EditorWindow& w = editorWith(QStringLiteral("cat Cat"));
    FindDialog& f = openFind(w, QStringLiteral("cat"));
    auto* combo = control<QComboBox>(f, QStringLiteral("cboSearchexp"));
    tick(f, 2);
    press(f, QStringLiteral("cmdOkCancel(1)"));
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QCOMPARE(combo->count(), 1);
    // Option 2 is ticked again because the earlier search cleared it; "Cat" differs from the
    // stored entry by case, so it is added at index 1 and shown as current.
    combo->setEditText(QStringLiteral("Cat"));
    tick(f, 0);
    tick(f, 2);
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QStringLiteral("Cat"));
    QCOMPARE(combo->currentText(), QStringLiteral("Cat"));
}

void tst_EditorSearch::findOpensWithTheTrimmedSelection()
{
    EditorWindow& w = editorWith(QStringLiteral("a  mot  b"));
    // Find next stays disabled until a search expression has been given.
    QVERIFY(!action(w, QStringLiteral("mnuItemRechercherSuivant"))->isEnabled());
    // The selection holds spaces around "mot"; the toolbar button opens the find dialog with that
    // text trimmed, and find next becomes enabled.
    w.TxtFichier->Select(1, 7);
    action(w, QStringLiteral("Toolbar1(10)"))->trigger();
    FindDialog& f = FindDialog::instance();
    QCOMPARE(control<QComboBox>(f, QStringLiteral("cboSearchexp"))->currentText(), QStringLiteral("mot"));
    QVERIFY(action(w, QStringLiteral("mnuItemRechercherSuivant"))->isEnabled());
    // Nothing selected: the box is emptied.
    w.TxtFichier->setSelStart(0);
    // Reopening with only a caret clears the combo instead of keeping "mot".
    action(w, QStringLiteral("mnuItemRechercher"))->trigger();
    QCOMPARE(control<QComboBox>(f, QStringLiteral("cboSearchexp"))->currentText(), QString());
}

void tst_EditorSearch::findNextWithF3IgnoresCase()
{
    EditorWindow& w = editorWith(QStringLiteral("cat CAT"));
    FindDialog& f = openFind(w, QStringLiteral("cat"));
    // Match case is ticked, yet find next from the menu finds "CAT" at 4, so that path ignores the
    // option; at the end it shows its own message, not the dialog's, and keeps the selection.
    tick(f, 0);
    tick(f, 2);
    press(f, QStringLiteral("cmdOkCancel(1)"));
    QCOMPARE(selection(w), QStringLiteral("0+3"));
    action(w, QStringLiteral("mnuItemRechercherSuivant"))->trigger();
    QCOMPARE(selection(w), QStringLiteral("4+3"));
    ScriptedDialogs boxes;
    boxes.expect(0, QStringLiteral("Recherche avant terminée."));
    action(w, QStringLiteral("mnuItemRechercherSuivant"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(selection(w), QStringLiteral("4+3"));
}

void tst_EditorSearch::searchDialogsNeverCoverTheFoundText_data()
{
    QTest::addColumn<QString>("dialog"); // "find", "replace", "F3"
    QTest::addColumn<int>("line");       // the line of the word looked for
    QTest::addColumn<bool>("covered");   // the dialog lies over the word before the search
    QTest::newRow("find: over the word, room below it") << "find" << 2 << true;
    QTest::newRow("find: over the word at the foot of the screen, room above") << "find" << 199 << true;
    QTest::newRow("replace: over the word") << "replace" << 2 << true;
    QTest::newRow("replace: over the word at the foot of the screen") << "replace" << 199 << true;
    QTest::newRow("F3 in the text, the find dialog over the word") << "F3" << 199 << true;
    QTest::newRow("find: beside the word, the dialog stays where it is") << "find" << 2 << false;
}

// A search dialog moves out of the way of the text it found, and stays on the
// screen; one that does not cover it stays where the user put it.
void tst_EditorSearch::searchDialogsNeverCoverTheFoundText()
{
    QFETCH(QString, dialog);
    QFETCH(int, line);
    QFETCH(bool, covered);
    // Builds 300 distinct lines joined by CRLF and swaps in one line carrying "cible", the
    // five-letter word the dialogs look for, so the text holds exactly one match.
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("ligne %1 du texte").arg(i + 1);
    lines[line] = QStringLiteral("ligne avec la cible au milieu de la ligne");
    EditorWindow& w = editorWith(lines.join(QStringLiteral("\r\n")));
    // The editor fills the main window, which fills the screen.
    QWidget* main = w.frame()->window();
    // The screen's available geometry bounds both where the dialog is placed and where it may end
    // up after the search.
    const QRect room = main->screen()->availableGeometry();
    main->show();
    main->setGeometry(room);
    w.Show();
    w.frame()->showMaximized();
    QCoreApplication::processEvents();
    // word is the editor offset of "cible": the line's first offset plus the word's index within
    // that line.
    const int lineStart = w.TxtFichier->document().LineIndex(line);
    const int word = lineStart + int(lines[line].indexOf(QStringLiteral("cible")));
    w.TxtFichier->setSelStart(lineStart);
    w.TxtFichier->ensureCursorVisible();
    // The word's line at the top of the text, or at its foot.
    const int shownLines = w.TxtFichier->viewport()->height() / w.TxtFichier->fontMetrics().lineSpacing();
    w.TxtFichier->verticalScrollBar()->setValue(line < shownLines ? 0 : line - shownLines + 2);

    // shown holds whichever dialog is open; both kinds are placed and pressed through FormBase.
    FormBase* shown = nullptr;
    if (dialog == QStringLiteral("replace")) {
        action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
        ReplaceDialog& r = ReplaceDialog::instance();
        control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(QStringLiteral("cible"));
        shown = &r;
    } else {
        shown = &openFind(w, QStringLiteral("cible"));
    }
    // Set one before the line's start so the search begins at the word's line, whatever the
    // earlier steps left there.
    w.SearchStartPos = lineStart - 1;
    // Where the word shows on the screen.
    auto onScreen = [&w](int from, int length) {
        QTextCursor start(w.TxtFichier->document().textDocument());
        start.setPosition(w.TxtFichier->document().PositionOfOffset(from));
        QTextCursor end(start);
        end.setPosition(w.TxtFichier->document().PositionOfOffset(from + length));
        const QRect r = w.TxtFichier->cursorRect(start).united(w.TxtFichier->cursorRect(end));
        return QRect(w.TxtFichier->viewport()->mapToGlobal(r.topLeft()), r.size());
    };
    // 5 is the length of "cible"; the word must lie wholly inside the available area before the
    // dialog is placed.
    const QRect target = onScreen(word, 5);
    QVERIFY(room.contains(target));
    QWidget* frame = shown->frame();
    // When covering, the dialog is centred on the word and then clamped inside the area; +1 is
    // needed because QRect's right and bottom are inclusive, e.g. an area from 0 to 1919 and a
    // width of 400 allow a left edge of at most 1520.
    QRect place(QPoint(), frame->frameGeometry().size());
    if (covered) {
        place.moveCenter(target.center());
        place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
        place.moveTop(std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
    } else {
        place.moveBottomRight(room.bottomRight()); // the word is near the top
    }
    frame->move(place.topLeft());
    const QRect before = frame->frameGeometry();
    // Confirms the row's setup before searching, so a pass cannot come from a dialog that never
    // covered the word.
    QCOMPARE(before.intersects(target), covered);

    // "F3" means the editor's find-next menu action; the replace dialog searches with
    // cmdFindNext(0) and the find dialog with cmdOkCancel(1).
    if (dialog == QStringLiteral("F3"))
        action(w, QStringLiteral("mnuItemRechercherSuivant"))->trigger();
    else if (dialog == QStringLiteral("replace"))
        press(*shown, QStringLiteral("cmdFindNext(0)"));
    else
        press(*shown, QStringLiteral("cmdOkCancel(1)"));
    // The word's rectangle is measured again, since the search may have scrolled the text.
    QCOMPARE(selection(w), QStringLiteral("%1+5").arg(word));
    const QRect found = onScreen(word, 5);
    const QRect after = frame->frameGeometry();
    QVERIFY2(!after.intersects(found), qPrintable(QStringLiteral("dialog %1,%2 %3x%4 over %5,%6 %7x%8")
                                                       .arg(after.x()).arg(after.y()).arg(after.width())
                                                       .arg(after.height()).arg(found.x()).arg(found.y())
                                                       .arg(found.width()).arg(found.height())));
    QVERIFY(room.contains(after));
    if (!covered)
        QCOMPARE(after, before);
    else if (line < 100)
        QVERIFY(after.top() > found.bottom()); // below the word, where the screen has room
    else
        QVERIFY(after.bottom() < found.top()); // at the foot of the screen: above it
}

void tst_EditorSearch::replaceNextThenReplace()
{
    EditorWindow& w = editorWith(QStringLiteral("un deux un"));
    action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
    ReplaceDialog& r = ReplaceDialog::instance();
    QCOMPARE(r.Caption(), QStringLiteral("Remplacement de texte"));
    control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(QStringLiteral("un"));
    control<QComboBox>(r, QStringLiteral("cboExpToReplace"))->setEditText(QStringLiteral("trois"));
    tick(r, 2);
    // cmdFindNext(0) selects the first "un" and enables cmdReplace.
    press(r, QStringLiteral("cmdFindNext(0)"));
    QCOMPARE(selection(w), QStringLiteral("0+2"));
    QVERIFY(control<QPushButton>(r, QStringLiteral("cmdReplace"))->isEnabled());
    // F4 in the expression combo runs the replace: only the selected match becomes "trois", the
    // button is disabled again and the text is marked as changed.
    QTest::keyClick(control<QComboBox>(r, QStringLiteral("cboSearchexp")), Qt::Key_F4);
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("trois deux un"));
    QVERIFY(!control<QPushButton>(r, QStringLiteral("cmdReplace"))->isEnabled());
    QVERIFY(w.TxtFichier->DataChanged());
    // F4 on the disabled button does nothing.
    QTest::keyClick(control<QComboBox>(r, QStringLiteral("cboSearchexp")), Qt::Key_F4);
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("trois deux un"));
    // F3 carries on after the replacement: in "trois deux un" the remaining "un" starts at 5 + 1 +
    // 4 + 1 = 11.
    QTest::keyClick(control<QComboBox>(r, QStringLiteral("cboSearchexp")), Qt::Key_F3);
    QCOMPARE(selection(w), QStringLiteral("11+2"));
}

void tst_EditorSearch::replaceNotFoundDisablesReplace()
{
    EditorWindow& w = editorWith(QStringLiteral("abc"));
    action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
    ReplaceDialog& r = ReplaceDialog::instance();
    control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(QStringLiteral("z"));
    ScriptedDialogs boxes;
    // A failed find next shows a box of type 0 and leaves cmdReplace disabled.
    boxes.expect(0, QStringLiteral("Texte introuvable!"));
    press(r, QStringLiteral("cmdFindNext(0)"));
    QVERIFY(boxes.allShown());
    QVERIFY(!control<QPushButton>(r, QStringLiteral("cmdReplace"))->isEnabled());
    // The same ScriptedDialogs gets a new expectation once the first is met; cmdFindNext(1) with
    // an empty expression shows an exclamation box instead of replacing.
    control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(QString());
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Expression à remplacer vide."));
    press(r, QStringLiteral("cmdFindNext(1)"));
    QVERIFY(boxes.allShown());
}

void tst_EditorSearch::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("result");
    // Each row replaces all matches at once: "a" by "" empties "aaa", "aA" becomes "xx" with case
    // ignored, and with case respected only the capital A's in "Aa A" change.
    QTest::newRow("a by b") << "aaa" << "a" << "b" << false << false << "bbb";
    QTest::newRow("a by nothing") << "aaa" << "a" << "" << false << false << "";
    QTest::newRow("case ignored for every occurrence") << "aA" << "a" << "x" << false << false << "xx";
    QTest::newRow("case respected for every occurrence") << "Aa A" << "A" << "x" << true << false << "xa x";
    // Whole word leaves catalog alone, and matches on both sides of the CRLF are replaced.
    QTest::newRow("whole word for every occurrence") << "cat catalog\r\ncat" << "cat" << "chien" << false << true
                                                     << "chien catalog\r\nchien";
    // With no match the text is unchanged and, as in every row, no message box is expected.
    QTest::newRow("no occurrence, no message") << "xyz" << "a" << "b" << false << false << "xyz";
}

void tst_EditorSearch::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, expr);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, result);
    EditorWindow& w = editorWith(text);
    action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
    ReplaceDialog& r = ReplaceDialog::instance();
    control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(expr);
    control<QComboBox>(r, QStringLiteral("cboExpToReplace"))->setEditText(replacement);
    if (matchCase)
        tick(r, 0);
    if (wholeWord)
        tick(r, 1);
    tick(r, 2);
    press(r, QStringLiteral("cmdFindNext(1)")); // no box expected
    QCOMPARE(w.TxtFichier->Text(), result);
}

void tst_EditorSearch::replaceAllCanBeUndone()
{
    EditorWindow& w = editorWith(QStringLiteral("a a a"));
    // The changed flag is cleared first, so the later DataChanged check shows it was set by the
    // replace itself.
    w.TxtFichier->setDataChanged(false);
    action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
    ReplaceDialog& r = ReplaceDialog::instance();
    control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(QStringLiteral("a"));
    control<QComboBox>(r, QStringLiteral("cboExpToReplace"))->setEditText(QStringLiteral("bb"));
    tick(r, 2);
    press(r, QStringLiteral("cmdFindNext(1)"));
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("bb bb bb"));
    // After "a a a" becomes "bb bb bb" the caret sits at 8, the end of the last replacement.
    QCOMPARE(w.TxtFichier->SelStart(), 8); // after the last replacement
    QVERIFY(w.TxtFichier->DataChanged());
    // One undo restores all three replacements, so replace-all counts as a single undo step.
    w.TxtFichier->undo();
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("a a a"));
}

void tst_EditorSearch::replaceNeverMakesALineTooLongToShow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("button"); // 1 "Tout remplacer", 0 "Suivant" then "Remplacer"
    QTest::addColumn<bool>("refused");
    // half holds kMaxShownLineLength / 2 letters a: doubling each gives a line exactly at the
    // limit, which is allowed, while tripling gives 1.5 times the limit and is refused.
    const QString half = QString(kMaxShownLineLength / 2, QLatin1Char('a'));
    QTest::newRow("all: a line just as long as shown") << half + "\r\nb" << "a" << "aa" << 1 << false;
    QTest::newRow("all: a line longer than shown") << half + "\r\nb" << "a" << "aaa" << 1 << true;
    // kMaxShownLineLength / 2 one-letter lines: tripling adds as many characters as in the refused
    // row, but no line grows past 3, so the limit holds per line and not for the whole text.
    QTest::newRow("all: as many characters over short lines")
        << QStringLiteral("a\r\n").repeated(kMaxShownLineLength / 2) << "a" << "aaa" << 1 << false;
    // full is exactly kMaxShownLineLength long and ends in Z; replacing Z with Y keeps that
    // length, while ZZ makes the line one longer and is refused.
    const QString full = QString(kMaxShownLineLength - 1, QLatin1Char('a')) + QLatin1Char('Z');
    QTest::newRow("one: the line stays as long as shown") << full << "Z" << "Y" << 0 << false;
    QTest::newRow("one: the line one character longer") << full << "Z" << "ZZ" << 0 << true;
}

// "Tout remplacer" and "Remplacer" make no line the text box could not show
// without keeping the program busy at every key: such a replacement is
// refused with a message and the text stays as it was.
void tst_EditorSearch::replaceNeverMakesALineTooLongToShow()
{
    QFETCH(QString, text);
    QFETCH(QString, expr);
    QFETCH(QString, replacement);
    QFETCH(int, button);
    QFETCH(bool, refused);
    EditorWindow& w = editorWith(text);
    action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
    ReplaceDialog& r = ReplaceDialog::instance();
    control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(expr);
    control<QComboBox>(r, QStringLiteral("cboExpToReplace"))->setEditText(replacement);
    tick(r, 2);
    ScriptedDialogs boxes;
    // A refused replacement shows this exclamation box.
    if (refused)
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Le remplacement ferait une ligne de plus de 100\u00A0000 "
                                                         "caractères : l'Éditeur ne pourrait pas l'afficher. Aucun "
                                                         "texte n'a été remplacé."));
    if (button == 1) {
        press(r, QStringLiteral("cmdFindNext(1)"));
    } else {
        press(r, QStringLiteral("cmdFindNext(0)"));
        press(r, QStringLiteral("cmdReplace"));
    }
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.beeps(), refused ? 2 : 0); // the two beeps of a refused edit
    if (refused) {
        QCOMPARE(w.TxtFichier->Text(), text);
    } else {
        // Expected text: every match replaced for "Tout remplacer", or for "Remplacer" only the
        // last one, which in these rows is the single Z found by cmdFindNext(0).
        QString expected = text;
        if (button == 1)
            expected.replace(expr, replacement);
        else
            expected.replace(expected.lastIndexOf(expr), expr.size(), replacement);
        QCOMPARE(w.TxtFichier->Text(), expected);
    }
}

void tst_EditorSearch::replaceHistoryKeepsEmptyReplacement()
{
    // cmdFindNext(0) records history in both combos: the expression, and the replacement even when
    // it is empty, which becomes an empty item 0.
    EditorWindow& w = editorWith(QStringLiteral("abc"));
    action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
    ReplaceDialog& r = ReplaceDialog::instance();
    control<QComboBox>(r, QStringLiteral("cboSearchexp"))->setEditText(QStringLiteral("b"));
    tick(r, 2);
    press(r, QStringLiteral("cmdFindNext(0)"));
    QCOMPARE(control<QComboBox>(r, QStringLiteral("cboSearchexp"))->count(), 1);
    QCOMPARE(control<QComboBox>(r, QStringLiteral("cboExpToReplace"))->count(), 1);
    QCOMPARE(control<QComboBox>(r, QStringLiteral("cboExpToReplace"))->itemText(0), QString());
}

void tst_EditorSearch::goToLine_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected");
    QTest::newRow("zero") << "0" << "Le numéro de la ligne doit être supérieur à 0." << "";
    QTest::newRow("past the last line") << "5" << "Le numéro de la ligne dépasse le nombre total des lignes." << "";
    QTest::newRow("second line") << "2" << "" << "5+4";
    QTest::newRow("first line") << "1" << "" << "0+3";
    QTest::newRow("last line") << "3" << "" << "11+5";
    // An empty box shows no message and moves nothing; rejected numbers also leave the selection
    // at 0+0.
    QTest::newRow("empty box does nothing") << "" << "" << "";
}

void tst_EditorSearch::goToLine()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    EditorWindow& w = editorWith(QStringLiteral("une\r\ndeux\r\ntrois"));
    action(w, QStringLiteral("mnuItemGoToLine"))->trigger();
    GoToLineDialog& g = GoToLineDialog::instance();
    QCOMPARE(g.Caption(), QStringLiteral("Atteindre la ligne"));
    control<QLineEdit>(g, QStringLiteral("txtLineNum"))->setText(number);
    ScriptedDialogs boxes;
    if (!message.isEmpty())
        boxes.expect(MsgBox::Exclamation, message);
    press(g, QStringLiteral("cmdGoToLine"));
    QVERIFY(boxes.allShown());
    if (selected.isEmpty()) {
        QCOMPARE(selection(w), QStringLiteral("0+0"));
    } else {
        QCOMPARE(selection(w), selected);
        // After a jump, SearchStartPos sits one before the line's start, so a following search
        // begins at the selected line, and the dialog stays loaded.
        QCOMPARE(w.SearchStartPos, w.TxtFichier->SelStart() - 1);
        QVERIFY(GoToLineDialog::isLoaded()); // the dialog stays open
    }
}

void tst_EditorSearch::lineNumberBoxKeepsDigits()
{
    EditorWindow& w = editorWith(QStringLiteral("x"));
    action(w, QStringLiteral("mnuItemGoToLine"))->trigger();
    auto* box = control<QLineEdit>(GoToLineDialog::instance(), QStringLiteral("txtLineNum"));
    // The four characters are held by the box's reading of what comes in,
    // which reads a paste whole before they limit it.
    QCOMPARE(platform::NumberBoxLimit(box), 4);
    box->setFocus();
    // Typing stops at four digits; setText("12a") drops the letter and selects what is left, and a
    // text with no digit leaves the box empty.
    QTest::keyClicks(box, QStringLiteral("12345"));
    QCOMPARE(box->text(), QStringLiteral("1234"));
    box->clear();
    box->setText(QStringLiteral("12a"));
    QCOMPARE(box->text(), QStringLiteral("12"));
    QCOMPARE(box->selectedText(), QStringLiteral("12"));
    box->setText(QStringLiteral("x"));
    QCOMPARE(box->text(), QString());
}

void tst_EditorSearch::closingTheEditorClosesItsDialogs()
{
    EditorWindow& w = editorWith(QStringLiteral("x"));
    action(w, QStringLiteral("mnuItemRechercher"))->trigger();
    action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
    action(w, QStringLiteral("mnuItemGoToLine"))->trigger();
    action(w, QStringLiteral("mnuItemChoisirUnePolice"))->trigger();
    // All four dialogs are loaded before the editor is unloaded.
    QVERIFY(FindDialog::isLoaded() && ReplaceDialog::isLoaded() && GoToLineDialog::isLoaded() && FontListDialog::isLoaded());
    // The changed flag and SharedState::FichierOuvert are cleared before unload, whose result must
    // be true; afterwards none of the four dialogs may still be loaded.
    w.TxtFichier->setDataChanged(false);
    SharedState::FichierOuvert = false;
    QVERIFY(EditorWindow::unload());
    QVERIFY(!FindDialog::isLoaded());
    QVERIFY(!ReplaceDialog::isLoaded());
    QVERIFY(!GoToLineDialog::isLoaded());
    QVERIFY(!FontListDialog::isLoaded());
}

void tst_EditorSearch::fontListAppliesNameAndSize()
{
    EditorWindow& w = editorWith(QStringLiteral("x"));
    action(w, QStringLiteral("mnuItemChoisirUnePolice"))->trigger();
    FontListDialog& f = FontListDialog::instance();
    QCOMPARE(f.Caption(), QStringLiteral("Liste des polices"));
    auto* fonts = control<QListWidget>(f, QStringLiteral("lstDesFontes"));
    auto* sizes = control<QListWidget>(f, QStringLiteral("lstFontSize"));
    // The list must hold at least one installed font.
    QVERIFY(fonts->count() > 0);
    // A size alone changes only the size.
    sizes->setCurrentItem(sizes->findItems(QStringLiteral("14"), Qt::MatchExactly).constFirst());
    // cmdOK(1) applies size 14 alone: the name stays Arial and the Arial menu entry stays ticked.
    press(f, QStringLiteral("cmdOK(1)"));
    QCOMPARE(w.TxtFichier->FontSize(), 14.0);
    QCOMPARE(w.TxtFichier->FontName(), QStringLiteral("Arial"));
    QVERIFY(action(w, QStringLiteral("mnuItemArial"))->isChecked());
    // "Times New Roman" ticks "Times"; any other name unticks both.
    fonts->addItem(QStringLiteral("Times New Roman"));
    fonts->setCurrentRow(fonts->count() - 1);
    press(f, QStringLiteral("cmdOK(1)"));
    QVERIFY(FontListDialog::isLoaded());
    QCOMPARE(w.TxtFichier->FontName(), QStringLiteral("Times New Roman"));
    QVERIFY(action(w, QStringLiteral("mnuItemTimes"))->isChecked());
    QVERIFY(!action(w, QStringLiteral("mnuItemArial"))->isChecked());
    // Another font is picked: DejaVu Sans if it is listed, otherwise the first item.
    fonts->setCurrentItem(fonts->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly).value(0, fonts->item(0)));
    const QString other = fonts->currentItem()->text();
    // Clicking the item previews its family in Texte1 before any button is pressed.
    QTest::mouseClick(fonts->viewport(), Qt::LeftButton, {}, fonts->visualItemRect(fonts->currentItem()).center());
    QCOMPARE(control<QPlainTextEdit>(f, QStringLiteral("Texte1"))->font().family(), other);
    // cmdOK(0) applies the font and closes the dialog, and neither the Times nor the Arial menu
    // entry stays ticked.
    press(f, QStringLiteral("cmdOK(0)"));
    QVERIFY(!FontListDialog::isLoaded());
    QCOMPARE(w.TxtFichier->FontName(), other);
    QVERIFY(!action(w, QStringLiteral("mnuItemTimes"))->isChecked());
    QVERIFY(!action(w, QStringLiteral("mnuItemArial"))->isChecked());
    QVERIFY(action(w, QStringLiteral("mnuTaille(4)"))->isChecked()); // the size menu is not updated
}

void tst_EditorSearch::fontListOkWithoutChoiceChangesNothing()
{
    EditorWindow& w = editorWith(QStringLiteral("x"));
    action(w, QStringLiteral("mnuItemChoisirUnePolice"))->trigger();
    // cmdOK(0) with nothing chosen closes the dialog and keeps Arial at size 10.
    press(FontListDialog::instance(), QStringLiteral("cmdOK(0)"));
    QVERIFY(!FontListDialog::isLoaded());
    QCOMPARE(w.TxtFichier->FontName(), QStringLiteral("Arial"));
    QCOMPARE(w.TxtFichier->FontSize(), 10.0);
}

void tst_EditorSearch::fontListSizesAndFreshOpening()
{
    EditorWindow& w = editorWith(QStringLiteral("x"));
    action(w, QStringLiteral("mnuItemChoisirUnePolice"))->trigger();
    auto* sizes = control<QListWidget>(FontListDialog::instance(), QStringLiteral("lstFontSize"));
    QStringList all;
    for (int i = 0; i < sizes->count(); ++i)
        all << sizes->item(i)->text();
    // The size list holds 28 entries, includes 2 but neither 3 nor 4, and runs 60, 65, 70 one
    // after another.
    QCOMPARE(all.size(), 28);
    QVERIFY(all.contains(QStringLiteral("2")));
    QVERIFY(!all.contains(QStringLiteral("3")) && !all.contains(QStringLiteral("4")));
    QCOMPARE(all.indexOf(QStringLiteral("65")), all.indexOf(QStringLiteral("60")) + 1);
    QCOMPARE(all.indexOf(QStringLiteral("70")), all.indexOf(QStringLiteral("65")) + 1);
    // A row chosen before Cancel is not remembered: on reopening, neither list has a selection.
    sizes->setCurrentRow(3);
    press(FontListDialog::instance(), QStringLiteral("cmdAnnuler"));
    action(w, QStringLiteral("mnuItemChoisirUnePolice"))->trigger();
    QVERIFY(control<QListWidget>(FontListDialog::instance(), QStringLiteral("lstFontSize"))->selectedItems().isEmpty());
    QVERIFY(control<QListWidget>(FontListDialog::instance(), QStringLiteral("lstDesFontes"))->selectedItems().isEmpty());
}

CALVORIN_TEST_MAIN(tst_EditorSearch)
#include "tst_editor_search.moc"
