/*
 * Builds the replace dialog and runs its actions on the editor's text box. "Suivant" searches with
 * SearchInEditor, selects the match and enables Remplacer. Remplacer writes the replacement over
 * the selection and disables itself again, so F4 only acts after a successful find. "Tout
 * remplacer" gathers every occurrence from the first one found and applies them all at once
 * through ReplaceRanges. Both replace paths first check the text as it would be with
 * MakesLineTooLong, and change nothing if it refuses. F3 and F4 are caught by one event filter
 * installed on the dialog and on each of its children.
 */
#include "editor/replace_dialog.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/find_dialog.h"
#include "editor/logic/text_search.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Whether the text a replacement would leave holds a line longer than the
// text box shows; if so, says so, and the caller replaces nothing: such a
// line would keep the editor busy at every key, as a paste that makes one would.
static bool MakesLineTooLong(const QString& after)
{
    // Lines up to exactly kMaxShownLineLength characters are accepted.
    if (LongestLineOf(after).length <= kMaxShownLineLength)
        return false;
    BeepTwice();
    MsgBox(QStringLiteral("Le remplacement ferait une ligne de plus de ") + GroupedNumber(kMaxShownLineLength)
               + QStringLiteral(" caractères : l'Éditeur ne pourrait pas l'afficher. Aucun texte n'a été remplacé."),
           MsgBox::Exclamation);
    return true;
}

ReplaceDialog::ReplaceDialog() : Form<ReplaceDialog>(QStringLiteral("Feuille5"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Remplacement de texte"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Texte à rechercher :"), this), 0, 0);
    cboSearchexp = new QComboBox(this);
    cboSearchexp->setObjectName(QStringLiteral("cboSearchexp"));
    layout->addWidget(cboSearchexp, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Remplacer par :"), this), 2, 0);
    cboExpToReplace = new QComboBox(this);
    cboExpToReplace->setObjectName(QStringLiteral("cboExpToReplace"));
    layout->addWidget(cboExpToReplace, 3, 0);
    for (QComboBox* c : {cboSearchexp, cboExpToReplace}) {
        c->setEditable(true);
        // Typing adds no history; cmdFindNext_Click adds entries itself, once each.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(200);
    }

    // MakeSearchOptions fills chkOptions, which later code reads by index 0 to 2.
    layout->addWidget(MakeSearchOptions(this, chkOptions), 4, 0);

    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(i == 0 ? QStringLiteral("&Suivant (F3)") : QStringLiteral("&Tout remplacer"), this);
        button->setObjectName(QStringLiteral("cmdFindNext(%1)").arg(i));
        // A button that is not auto-default does not become the default button when it takes the
        // focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        cmdFindNext.push_back(button);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdFindNext_Click(i); });
    }
    cmdReplace = new QPushButton(QStringLiteral("&Remplacer (F4)"), this);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    cmdAnnulerRemplacer = new QPushButton(QStringLiteral("&Fermer"), this);
    cmdAnnulerRemplacer->setObjectName(QStringLiteral("cmdAnnulerRemplacer"));
    for (QPushButton* b : {cmdReplace, cmdAnnulerRemplacer}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons, 0, 1, 5, 1);
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(cmdAnnulerRemplacer, &QPushButton::clicked, this, [this] { cmdAnnulerRemplacer_Click(); });
    setCancelButton(cmdAnnulerRemplacer);
    installEventFilter(this);
    // Keys go to the focused child first, so each child needs the filter. Only the widgets that
    // exist now are watched.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // A small tool window with a fixed border.
    setFixedSize(sizeHint());
}

void ReplaceDialog::Form_Load()
{
    BusyCursor busy;
    PlaceSearchDialog(*this);
}

bool ReplaceDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog sees every key first: F3 and F4 work whichever control has the focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F3 || key == Qt::Key_F4) {
            // Turns the keys into the codes Form_KeyDown tests: 114 for F3, 115 for F4.
            Form_KeyDown(key == Qt::Key_F3 ? 114 : 115);
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void ReplaceDialog::Form_KeyDown(int keyCode)
{
    if (keyCode == 114)
        cmdFindNext_Click(0);
    else if (keyCode == 115 && cmdReplace->isEnabled()) // a disabled button is not pressed
        cmdReplace_Click();
}

void ReplaceDialog::cmdFindNext_Click(int index)
{
    const QString expr = cboSearchexp->currentText();
    // An empty search text is refused before any search.
    if (expr.isEmpty()) {
        MsgBox(QStringLiteral("Expression à remplacer vide."), MsgBox::Exclamation);
        return;
    }
    const QString replacement = cboExpToReplace->currentText();
    // Each text goes into its history only if it is not already there.
    if (!FindListItem(cboSearchexp, expr))
        cboSearchexp->addItem(expr);
    if (!FindListItem(cboExpToReplace, replacement))
        cboExpToReplace->addItem(replacement);
    // The typed texts are written back, because adding items to an editable combo can change its
    // edit text.
    cboSearchexp->setEditText(expr);
    cboExpToReplace->setEditText(replacement);

    BusyCursor busy;
    EditorWindow& editor = EditorWindow::instance();
    EditorTextBox* box = editor.TxtFichier;
    const int length = int(expr.size());
    // From the uses below, the result is a 1-based position, with 0 meaning not found.
    const int p = SearchInEditor(expr, chkOptions[0], chkOptions[1], chkOptions[2]);
    if (index == 0) {
        if (p == 0) {
            MsgBox(QStringLiteral("Texte introuvable!"), MsgBox::OKOnly);
            cmdReplace->setEnabled(false);
            return;
        }
        // Example: a match at p = 5 with length 3 selects characters 4 to 6 from 0, and
        // SearchStartPos becomes 4 + 3 - 1 = 6, the index of its last character.
        box->Select(p - 1, length);
        editor.SearchStartPos = p - 1 + length - 1;
        cmdReplace->setEnabled(true);
        cmdReplace->setFocus();
        KeepClearOfFoundText(*this);
        return;
    }
    // Replace-all with no first match returns silently, without the "introuvable" message.
    if (p == 0)
        return;
    // Every occurrence after the first is found with the same options.
    QString after;
    // Only the case and whole-word options are passed; option 2 only affects the first search
    // above.
    const QList<Replacement> all = ReplaceAllOccurrences(box->Text(), expr, replacement, p,
                                                         chkOptions[0]->isChecked(), chkOptions[1]->isChecked(), &after);
    QList<QPair<int, int>> ranges;
    for (const Replacement& r : all)
        ranges.append({r.position - 1, r.length});
    // The whole result is checked before the document is touched, so a refusal leaves every
    // occurrence unchanged.
    if (MakesLineTooLong(after))
        return;
    box->document().ReplaceRanges(ranges, replacement);
    box->setSelStart(all.constLast().position - 1 + int(replacement.size()));
    KeepClearOfFoundText(*this);
}

void ReplaceDialog::cmdReplace_Click()
{
    EditorTextBox* box = EditorWindow::instance().TxtFichier;
    // Checks the text as it would be with the selection replaced, before the box is changed.
    if (MakesLineTooLong(box->Text().replace(box->SelStart(), box->SelLength(), cboExpToReplace->currentText())))
        return;
    box->setSelText(cboExpToReplace->currentText());
    // Disabled until the next successful find, so a second F4 cannot replace the same selection
    // again.
    cmdReplace->setEnabled(false);
    cmdFindNext[0]->setFocus();
}

void ReplaceDialog::cmdAnnulerRemplacer_Click()
{
    // Closes the dialog, then brings the editor window back.
    Unload(vbFormCode);
    EditorWindow::instance().Show();
}
