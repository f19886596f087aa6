#include "editor/find_dialog.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/logic/text_search.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

bool FindListItem(QComboBox* control, const QString& text)
{
    for (int i = 0; i < control->count(); ++i)
        if (control->itemText(i) == text)
            return true;
    return false;
}

void PlaceSearchDialog(FormBase& dialog)
{
    EditorWindow& editor = EditorWindow::instance();
    QWidget* owner = editor.frame();
    // Owned by the editor: the dialog stays in front of it and goes with it.
    const Qt::WindowFlags flags = dialog.windowFlags();
    dialog.setParent(owner, flags | Qt::Dialog);
    dialog.Move((editor.Left() + dialog.Width()) / 2, editor.Top() + 2000);
}

void KeepClearOfFoundText(FormBase& dialog)
{
    QWidget* window = dialog.frame();
    if (!window->isVisible())
        return;
    EditorTextBox* box = EditorWindow::instance().TxtFichier;
    box->ensureCursorVisible();
    // The found text on the screen, from the start of the selection to its end.
    const QTextCursor selection = box->textCursor();
    QTextCursor from = selection;
    from.setPosition(selection.selectionStart());
    QTextCursor to = selection;
    to.setPosition(selection.selectionEnd());
    const QRect inBox = box->cursorRect(from).united(box->cursorRect(to));
    const QRect found(box->viewport()->mapToGlobal(inBox.topLeft()), inBox.size());
    const QRect frame = window->frameGeometry();
    const int gap = 8; // the found line's neighbours stay readable too
    if (!frame.intersects(found.adjusted(-gap, -gap, gap, gap)))
        return;
    const QScreen* screen = window->screen() ? window->screen() : box->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // Below or above the found line, the nearer that fits; beside it only
    // when neither does. Along the other way the dialog stays where it is,
    // within the screen.
    auto within = [&room](int at, int low, int size, int high) {
        return room.isValid() ? std::clamp(at, low, std::max(low, high + 1 - size)) : at;
    };
    const int x = within(frame.x(), room.left(), frame.width(), room.right());
    const int y = within(frame.y(), room.top(), frame.height(), room.bottom());
    const QList<QList<QPoint>> choices = {
        {{x, found.bottom() + 1 + gap}, {x, found.top() - gap - frame.height()}},
        {{found.right() + 1 + gap, y}, {found.left() - gap - frame.width(), y}},
    };
    std::optional<QPoint> best;
    for (const QList<QPoint>& candidates : choices) {
        for (const QPoint& at : candidates) {
            if (room.isValid() && !room.contains(QRect(at, frame.size())))
                continue;
            if (!best || (at - frame.topLeft()).manhattanLength() < (*best - frame.topLeft()).manhattanLength())
                best = at;
        }
        if (best)
            break;
    }
    // Nowhere on the screen (a found text as large as the screen): below it,
    // as close as the screen allows.
    if (!best)
        best = QPoint(frame.x(), std::min(found.bottom() + 1 + gap, room.bottom() + 1 - frame.height()));
    window->move(*best);
}

int SearchInEditor(const QString& expr, QCheckBox* matchCase, QCheckBox* wholeWord, QCheckBox* fromStart)
{
    EditorWindow& editor = EditorWindow::instance();
    EditorTextBox* box = editor.TxtFichier;
    int begin = editor.SearchStartPos + 2;
    if (fromStart->isChecked()) {
        box->setSelStart(0);
        fromStart->setChecked(false);
        begin = 1;
    }
    QList<int> rejected;
    const int p = SearchOccurrence(box->Text(), expr, begin, matchCase->isChecked(), wholeWord->isChecked(), &rejected);
    // The caret moves past each rejected occurrence in turn: only where it
    // ends shows, and moving it is dear in a long text.
    if (!rejected.isEmpty()) {
        box->setSelStart(rejected.constLast());
        editor.SearchStartPos = rejected.constLast() - 1;
    }
    return p;
}

FindDialog::FindDialog() : Form<FindDialog>(QStringLiteral("frmFind"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Rechercher"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Expression recherchée :"), this), 0, 0, 1, 2);
    cboSearchexp = new QComboBox(this);
    cboSearchexp->setObjectName(QStringLiteral("cboSearchexp"));
    cboSearchexp->setEditable(true);
    cboSearchexp->setInsertPolicy(QComboBox::NoInsert);
    cboSearchexp->setMinimumWidth(200);
    layout->addWidget(cboSearchexp, 1, 0);

    layout->addWidget(MakeSearchOptions(this, chkOptions), 2, 0);

    cmdOkCancel.assign(4, nullptr);
    auto* buttons = new QVBoxLayout;
    for (const int i : {1, 3}) {
        auto* button = new QPushButton(i == 1 ? QStringLiteral("&Suivant (F3)") : QStringLiteral("&Fermer"), this);
        button->setObjectName(QStringLiteral("cmdOkCancel(%1)").arg(i));
        buttons->addWidget(button);
        cmdOkCancel[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { cmdOkCancel_Click(i); });
    }
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1, 2, 1);
    cmdOkCancel[1]->setDefault(true);
    setCancelButton(cmdOkCancel[3]);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // A small tool window with a fixed border.
    setFixedSize(sizeHint());
}

void FindDialog::Form_Load()
{
    PlaceSearchDialog(*this);
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog sees every key first: F3 searches whichever control has the focus.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        Form_KeyDown(114);
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void FindDialog::Form_KeyDown(int keyCode)
{
    if (keyCode == 114)
        cmdOkCancel_Click(1);
}

void FindDialog::cmdOkCancel_Click(int index)
{
    const QString expr = cboSearchexp->currentText();
    if (!expr.isEmpty() && !FindListItem(cboSearchexp, expr))
        cboSearchexp->addItem(expr);
    if (index == 3) {
        Unload(vbFormCode);
        return;
    }
    if (index != 1)
        return;
    cboSearchexp->setEditText(expr); // adding to the list must not change the box
    if (expr.isEmpty()) {
        MsgBox(QStringLiteral("Expression vide."), MsgBox::Exclamation);
        return;
    }
    const int p = SearchInEditor(expr, chkOptions[0], chkOptions[1], chkOptions[2]);
    if (p == 0) {
        MsgBox(QStringLiteral("Recherche terminée."), MsgBox::OKOnly);
        return;
    }
    EditorWindow& editor = EditorWindow::instance();
    editor.TxtFichier->Select(p - 1, int(expr.size()));
    editor.SearchStartPos = p - 1 + int(expr.size()) - 1;
    KeepClearOfFoundText(*this);
}

QGroupBox* MakeSearchOptions(QWidget* parent, std::vector<QCheckBox*>& chkOptions)
{
    auto* options = new QGroupBox(QStringLiteral("Options"), parent);
    auto* optionsLayout = new QVBoxLayout(options);
    const QStringList captions = {QStringLiteral("Respecter la casse"), QStringLiteral("Mot entier seulement"),
                                  QStringLiteral("Rechercher à partir du début")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(captions[i], options);
        box->setObjectName(QStringLiteral("chkOptions(%1)").arg(i));
        optionsLayout->addWidget(box);
        chkOptions.push_back(box);
    }
    return options;
}
