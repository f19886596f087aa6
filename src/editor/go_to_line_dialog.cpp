#include "editor/go_to_line_dialog.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/find_dialog.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "core/number_reading.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

GoToLineDialog::GoToLineDialog() : Form<GoToLineDialog>(QStringLiteral("frmGoToLine"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Atteindre la ligne"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Aller à la ligne :"), this), 0, 0);
    txtLineNum = new QLineEdit(this);
    txtLineNum->setObjectName(QStringLiteral("txtLineNum"));
    txtLineNum->setMaxLength(4);
    // A paste is read whole before the four characters limit it: "1 250"
    // goes in as 1250, and a number that does not fit (or no number) is
    // refused whole with the beep, never cut to another line's number. The
    // keys stay with the change filter below.
    NumberForm line;
    line.anyNumber = true;
    line.keysFree = true;
    platform::ReadNumberInsertions(txtLineNum, line, BeepTwice);
    layout->addWidget(txtLineNum, 0, 1);
    cmdGoToLine = new QPushButton(QStringLiteral("Atteindre"), this);
    cmdGoToLine->setObjectName(QStringLiteral("cmdGoToLine"));
    cmdGoToLine->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("Fermer"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    layout->addWidget(cmdGoToLine, 1, 0);
    layout->addWidget(cmdClose, 1, 1);
    setCancelButton(cmdClose);
    connect(txtLineNum, &QLineEdit::textChanged, this, [this] { txtLineNum_Change(); });
    connect(cmdGoToLine, &QPushButton::clicked, this, [this] { cmdGoToLine_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // A small tool window with a fixed border.
    setFixedSize(sizeHint());
}

void GoToLineDialog::Form_Load()
{
    PlaceSearchDialog(*this);
}

void GoToLineDialog::txtLineNum_Change()
{
    const QString text = txtLineNum->text();
    double n = 0;
    if (text.isEmpty() || vb::TextToDouble(text, n))
        return;
    // A number as the program writes it ("1 250", "12.0") goes in as typed.
    if (ReadNumberText(text, n)) {
        txtLineNum->setText(NumberAsTyped(text));
        return;
    }
    // Characters go from the end until the text is a number or empty (the
    // change raised by setText comes back here).
    txtLineNum->setText(text.chopped(1));
    SelectAllText(txtLineNum);
}

void GoToLineDialog::cmdGoToLine_Click()
{
    double n = 0;
    if (!vb::TextToDouble(txtLineNum->text(), n))
        return;
    const double line = std::nearbyint(n);
    if (line < 1) {
        MsgBox(QStringLiteral("Le numéro de la ligne doit être supérieur à 0."), MsgBox::Exclamation);
        return;
    }
    EditorWindow& editor = EditorWindow::instance();
    EditorTextBox* box = editor.TxtFichier;
    const int offset = box->document().LineIndex(int(line) - 1);
    if (offset < 0) {
        MsgBox(QStringLiteral("Le numéro de la ligne dépasse le nombre total des lignes."), MsgBox::Exclamation);
        return;
    }
    box->Select(offset, box->document().LineLength(offset));
    // The text box takes the focus, so the next dialog search begins at the line.
    box->setFocus();
    editor.SearchStartPos = box->SelStart() - 1;
}

void GoToLineDialog::cmdClose_Click()
{
    Unload(vbFormCode);
}
