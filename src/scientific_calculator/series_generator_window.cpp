/*
 * Builds the series generator dialog: three boxes for start, end and step, a live count label,
 * three graph styles, and OK and Cancel. Keys typed in the boxes pass through eventFilter to
 * txtVal_KeyPress, which drops them, accepts them or turns a separator into the typed decimal
 * separator. Every text change refits the box font and recomputes the count through
 * SeriesCountLabel. OK checks the texts with CheckSeries, asks the calculator to generate, and
 * stores the checked style in lCsssyf on success; otherwise it offers to revise the function.
 */
#include "scientific_calculator/series_generator_window.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/font_fit.h"
#include "platform/number_box.h"
#include "platform/window_procedures.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/logic/data_table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The separator a typed "," or "." becomes.
QString typedDecimalSeparator()
{
    // The first character of SeparateurDecimal when one is set, else vb::DecimalSeparator.
    return SharedState::SeparateurDecimal.isEmpty() ? vb::DecimalSeparator() : SharedState::SeparateurDecimal.left(1);
}

} // namespace

SeriesGeneratorWindow::SeriesGeneratorWindow()
    : Form<SeriesGeneratorWindow>(QStringLiteral("frmGraphSettings"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Générateur de séries"));
    auto* layout = new QVBoxLayout(this);

    auto* values = new QGroupBox(QStringLiteral("Valeurs"), this);
    auto* grid = new QGridLayout(values);
    const QStringList captions{QStringLiteral("Valeur de départ :"), QStringLiteral("Valeur finale :"),
                               QStringLiteral("Incrémentation :")};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], values);
        label->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        auto* box = new QLineEdit(values);
        box->setObjectName(QStringLiteral("txtVal(%1)").arg(i));
        // eventFilter sees each key before the box does.
        box->installEventFilter(this);
        // A value pasted or dropped in goes in as its keys would type it.
        platform::ReadInsertionsAsTyped(box, BeepTwice);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        lbl.push_back(label);
        txtVal.push_back(box);
        // A long value takes a smaller face while it would not show whole.
        const QFont face = box->font();
        // Runs on every change, typed or inserted, so the count label follows all three boxes.
        connect(box, &QLineEdit::textChanged, this, [this, box, face, i] {
            box->setFont(platform::FitLineBox(box, face));
            txtVal_Change(i);
        });
    }
    lblCountVal = new QLabel(values);
    lblCountVal->setObjectName(QStringLiteral("lblCountVal"));
    grid->addWidget(lblCountVal, 3, 1);
    layout->addWidget(values);

    auto* styles = new QGroupBox(QStringLiteral("Type de graphe à générer"), this);
    auto* column = new QVBoxLayout(styles);
    const QStringList styleCaptions{QStringLiteral("Points reliés par des segments"),
                                    QStringLiteral("Sans points et avec segments"),
                                    QStringLiteral("Points seulement")};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(styleCaptions[i], styles);
        option->setObjectName(QStringLiteral("opGraphStyle(%1)").arg(i));
        opGraphStyle.push_back(option);
    }
    // "Points seulement" on top, then the segments.
    for (int i = 2; i >= 0; --i)
        column->addWidget(opGraphStyle[i]);
    layout->addWidget(styles);

    auto* buttons = new QHBoxLayout;
    const QStringList buttonCaptions{QStringLiteral("OK"), QStringLiteral("Annuler")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(buttonCaptions[i], this);
        b->setObjectName(QStringLiteral("cmdOkCancel(%1)").arg(i));
        buttons->addWidget(b);
        cmdOkCancel.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOkCancel_Click(i); });
    }
    // Enter confirms through OK; Cancel never becomes the default button.
    cmdOkCancel[0]->setDefault(true);
    cmdOkCancel[1]->setAutoDefault(false);
    setCancelButton(cmdOkCancel[1]);
    layout->addLayout(buttons);
    opGraphStyle[2]->setChecked(true);
    setFixedSize(sizeHint());
}

void SeriesGeneratorWindow::Form_Load()
{
    CenterForm(*this);
}

void SeriesGeneratorWindow::txtVal_Change(int index)
{
    (void)index;
    // The count depends on all three boxes, so the index is not needed.
    lblCountVal->setText(SeriesCountLabel(txtVal[0]->text(), txtVal[1]->text(), txtVal[2]->text()));
}

QChar SeriesGeneratorWindow::txtVal_KeyPress(int index, QChar key)
{
    // Digits, backspace (8), minus, comma and period are accepted. Minus is accepted in any place.
    const bool accepted = key.isDigit() || key == QChar(8) || key == QLatin1Char('-') || key == QLatin1Char(',') ||
                          key == QLatin1Char('.');
    // A digit outside ASCII, such as one from another script, is refused with two beeps like any
    // other key.
    if (!accepted || (key.isDigit() && key.unicode() > 127)) {
        Beep();
        Beep();
        return QChar();
    }
    // Both separator keys become the typed decimal separator. A second separator in the box is
    // refused with a single beep.
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        const QString sep = typedDecimalSeparator();
        if (txtVal[index]->text().contains(sep)) {
            Beep();
            return QChar();
        }
        return sep.at(0);
    }
    return key;
}

bool SeriesGeneratorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return Form<SeriesGeneratorWindow>::eventFilter(watched, event);
    for (int i = 0; i < 3; ++i) {
        if (watched != txtVal[i])
            continue;
        auto* key = static_cast<QKeyEvent*>(event);
        QChar typed;
        // Backspace is passed as character 8 so txtVal_KeyPress can accept it.
        if (key->key() == Qt::Key_Backspace)
            typed = QChar(8);
        else if (key->text().size() == 1 && key->text().at(0).isPrint())
            typed = key->text().at(0);
        else
            return false; // moves, Enter and Escape are the box's and the dialog's
        const QChar taken = txtVal_KeyPress(i, typed);
        // An unchanged character is left to the box. A replaced one is inserted here and the key
        // consumed, and a null one is consumed and dropped.
        if (taken == typed)
            return false;
        if (!taken.isNull())
            txtVal[i]->insert(QString(taken));
        return true;
    }
    return Form<SeriesGeneratorWindow>::eventFilter(watched, event);
}

void SeriesGeneratorWindow::cmdOkCancel_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    double start = 0, end = 0, step = 0;
    qint32 n = 0;
    // CheckSeries sets start, end, step and n only when it returns no message.
    const QString refusal = CheckSeries(txtVal[0]->text(), txtVal[1]->text(), txtVal[2]->text(), start, end, step, n);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgBox::Exclamation);
        return;
    }
    ScientificCalculatorWindow& calculator = ScientificCalculatorWindow::instance();
    bool generated = false;
    {
        // The busy cursor ends with this block, before any message box.
        BusyCursor busy;
        generated = calculator.GenerateSeries(start, end, step);
    }
    if (generated) {
        for (int i = 0; i < 3; ++i) {
            // The first checked option gives the style.
            if (opGraphStyle[i]->isChecked()) {
                calculator.lCsssyf = i;
                break;
            }
        }
        Unload();
        return;
    }
    // Yes closes the dialog and opens the function for revision; No leaves the dialog open.
    if (MsgBox(QStringLiteral("Impossible de générer la série de nombres.\rRévisez la syntaxe de l'expression "
                              "tapée.\rVoulez-vous le faire maintenant ?"),
               MsgBox::YesNo | MsgBox::Question) == MsgBox::Yes) {
        Unload();
        calculator.ReviseFunction();
    }
}
