#include "editor/print_dialog.h"

#include "editor/document_print.h"
#include "editor/editor_preview.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "platform/work_directory.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The editor counts its pages and shows its preview through the printing
// module; the editor names this dialog, so this is linked wherever it is.
const bool editorPrintingInstalled = (InstallEditorPrinting(), true);

const QString kEditorTitle = QStringLiteral("Éditeur du texte");

// A print's failure in the dialog's words; without any printer, with the
// advice that the dialog's set-up prints to a PDF file.
QString printFailure(const QString& message, const vb::Error& e)
{
    return platform::WithPrintToPdfAdvice(message, e, QStringLiteral("« Configuration... »"));
}

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The number a box holds; an empty or non-numeric text counts as 0, and so
// does a number out of reach (a pasted 1 followed by 400 zeros overflows).
int boxNumber(const QLineEdit* box)
{
    try {
        const double v = vb::Val(box->text());
        return v > 0 && v < 1.0e6 ? static_cast<int>(v) : 0;
    } catch (const vb::Error&) {
        return 0;
    }
}

} // namespace

namespace {
const QString kDialogCaption = QStringLiteral("Imprimer");
} // namespace

PrintDialog::PrintDialog() : Form<PrintDialog>(QStringLiteral("Feuille8"), Kind::TopLevel)
{
    setCaption(kDialogCaption);
    m_printer = std::make_unique<platform::Printer>();

    Etiquette3 = named(new QLabel(QStringLiteral("Choisissez une police:"), this), QStringLiteral("Etiquette3"));
    lstDesPolices = named(new QComboBox(this), QStringLiteral("lstDesPolices"));
    Etiquette5 = named(new QLabel(QStringLiteral("Taille:"), this), QStringLiteral("Etiquette5"));
    lstDesTailles = named(new QComboBox(this), QStringLiteral("lstDesTailles"));
    Etiquette4 = named(new QLabel(QStringLiteral("Aperçu de la police choisie :"), this), QStringLiteral("Etiquette4"));
    Texte4 = named(new QTextEdit(this), QStringLiteral("Texte4"));
    Texte4->setFixedSize(twips(2850), twips(855));
    Texte4->setAlignment(Qt::AlignCenter);
    Label1 = named(new QLabel(QStringLiteral("Nombre de copies :"), this), QStringLiteral("Label1"));
    txtNombreDeCopies = named(new QLineEdit(QStringLiteral("1"), this), QStringLiteral("txtNombreDeCopies"));
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    optImprimer.push_back(named(new QRadioButton(QStringLiteral("&Tout"), Frame1), QStringLiteral("optImprimer(0)")));
    optImprimer.push_back(named(new QRadioButton(QStringLiteral("&Pages :"), Frame1), QStringLiteral("optImprimer(1)")));
    Etiquette1 = named(new QLabel(QStringLiteral("De :"), Frame1), QStringLiteral("Etiquette1"));
    txtDePage = named(new QLineEdit(QStringLiteral("1"), Frame1), QStringLiteral("txtDePage"));
    Etiquette2 = named(new QLabel(QStringLiteral("À :"), Frame1), QStringLiteral("Etiquette2"));
    txtAPage = named(new QLineEdit(QStringLiteral("1"), Frame1), QStringLiteral("txtAPage"));
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdAnnuler = named(new QPushButton(QStringLiteral("Annuler"), this), QStringLiteral("cmdAnnuler"));
    cmdConfiguration = named(new QPushButton(QStringLiteral("Configuration..."), this), QStringLiteral("cmdConfiguration"));

    // Two digits at most, and only digits even when pasted: a paste is read
    // whole ("1 0" is 10) and one that is no such number, or a longer one,
    // is refused whole with the beep rather than cut to its first digits.
    NumberForm digits;
    digits.sign = false;
    digits.decimals = false;
    for (QLineEdit* box : {txtNombreDeCopies, txtDePage, txtAPage}) {
        box->setMaxLength(2);
        box->setFixedWidth(twips(480));
        platform::ReadNumberInsertions(box, digits, [] { Beep(); });
        box->installEventFilter(this);
    }

    auto* fonts = new QGridLayout;
    fonts->addWidget(Etiquette3, 0, 0);
    fonts->addWidget(Etiquette5, 0, 1);
    fonts->addWidget(lstDesPolices, 1, 0);
    fonts->addWidget(lstDesTailles, 1, 1);
    fonts->addWidget(Etiquette4, 2, 0, 1, 2);
    fonts->addWidget(Texte4, 3, 0, 1, 2, Qt::AlignHCenter);

    auto* copies = new QHBoxLayout;
    copies->addWidget(Label1);
    copies->addWidget(txtNombreDeCopies);
    copies->addStretch();

    auto* range = new QGridLayout(Frame1);
    range->addWidget(optImprimer[0], 0, 0, 1, 5);
    range->addWidget(optImprimer[1], 1, 0);
    range->addWidget(Etiquette1, 1, 1);
    range->addWidget(txtDePage, 1, 2);
    range->addWidget(Etiquette2, 1, 3);
    range->addWidget(txtAPage, 1, 4);
    range->setColumnStretch(5, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnuler);
    buttons->addSpacing(12);
    buttons->addWidget(cmdConfiguration);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(fonts);
    left->addLayout(copies);
    left->addWidget(Frame1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(buttons);

    setTabOrder(txtDePage, txtAPage);
    setTabOrder(txtAPage, cmdOK);
    setTabOrder(cmdOK, cmdAnnuler);
    setTabOrder(cmdAnnuler, Texte4);
    setTabOrder(Texte4, cmdConfiguration);
    setTabOrder(cmdConfiguration, optImprimer[0]);
    setTabOrder(optImprimer[0], optImprimer[1]);
    setTabOrder(optImprimer[1], txtNombreDeCopies);
    setTabOrder(txtNombreDeCopies, lstDesPolices);
    setTabOrder(lstDesPolices, lstDesTailles);

    cmdOK->setDefault(true);
    setCancelButton(cmdAnnuler);
    connect(cmdOK, &QPushButton::clicked, this, &PrintDialog::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &PrintDialog::cmdAnnuler_Click);
    connect(cmdConfiguration, &QPushButton::clicked, this, &PrintDialog::cmdConfiguration_Click);
    connect(lstDesPolices, &QComboBox::activated, this, &PrintDialog::lstDesPolices_Click);
    connect(lstDesTailles, &QComboBox::activated, this, &PrintDialog::lstDesTailles_Click);
    for (int i = 0; i < 2; ++i)
        connect(optImprimer[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optImprimer_Click(i);
        });
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::setPrinter(std::unique_ptr<platform::Printer> printer)
{
    if (printer)
        m_printer = std::move(printer);
}

QPlainTextEdit* PrintDialog::document() const
{
    return EditorWindow::instance().TxtFichier;
}

void PrintDialog::Form_Load()
{
    CenterForm(*this);
    // The job carries the document's name (the printer queue shows it).
    m_printer->setJobName(PrintJobName(SharedState::NomFichierEditeur));
    const QFont font = document()->font();

    lstDesPolices->clear();
    lstDesPolices->addItems(QFontDatabase::families());
    int found = lstDesPolices->findText(font.family());
    if (found < 0) {
        // A name the font system maps to a metric-compatible font (Arial,
        // Times New Roman) is not in its list but prints all the same.
        lstDesPolices->insertItem(0, font.family());
        found = 0;
    }
    lstDesPolices->setCurrentIndex(found);

    lstDesTailles->clear();
    for (int i = 0; i <= 11; ++i)
        lstDesTailles->addItem(QString::number(i + 5));
    int size = 0;
    try {
        size = RoundToNearest(font.pointSizeF());
    } catch (const vb::Error&) {
    }
    lstDesTailles->setCurrentIndex(lstDesTailles->findText(QString::number(size)));
    showSample(font);

    // The dialog opens printing the whole document: OK at once prints it all.
    optImprimer[0]->setChecked(true);
    cmdOK->setFocus();
}

void PrintDialog::showSample(const QFont& font)
{
    Texte4->setFont(font);
    Texte4->setPlainText(QStringLiteral("Il était une fois...\nABcDeFgHiJkLmNoPqRsTuVwXyZ"));
    Texte4->selectAll();
    Texte4->setAlignment(Qt::AlignCenter);
    QTextCursor cursor = Texte4->textCursor();
    cursor.clearSelection();
    Texte4->setTextCursor(cursor);
}

void PrintDialog::lstDesPolices_Click()
{
    EditorWindow::instance().TxtFichier->setFontName(lstDesPolices->currentText());
    QFont sample = Texte4->font();
    sample.setFamily(lstDesPolices->currentText());
    showSample(sample);
}

void PrintDialog::lstDesTailles_Click()
{
    double size = 0;
    try {
        size = vb::Val(lstDesTailles->currentText());
    } catch (const vb::Error&) {
        return; // a size beyond any number: no size
    }
    if (size <= 0)
        return;
    EditorWindow::instance().TxtFichier->setFontSize(size);
    QFont sample = Texte4->font();
    sample.setPointSizeF(size);
    showSample(sample);
}

void PrintDialog::optImprimer_Click(int index)
{
    PrintRangeMode = index == 0 ? QStringLiteral("TOUT") : QStringLiteral("NONTOUT");
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool pageBox = watched == txtDePage || watched == txtAPage;
    if (pageBox) {
        // Touching a page box means printing a range.
        if (event->type() == QEvent::MouseButtonPress)
            optImprimer[1]->setChecked(true);
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                optImprimer[1]->setChecked(true);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool digit = !text.isEmpty() && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
        // Enter, Escape, Tab, Delete and the shortcuts keep their usual work.
        const bool character = !text.isEmpty() && text.at(0).isPrint()
                            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (character && !digit) {
            // A refused key is dropped; the box keeps what it held.
            Beep();
            return true;
        }
        if (pageBox && (digit || key->key() == Qt::Key_Backspace))
            optImprimer[1]->setChecked(true);
    }
    return FormBase::eventFilter(watched, event);
}

void PrintDialog::cmdConfiguration_Click()
{
    try {
        if (m_printer->started())
            m_printer->Reset();
        m_printer->setJobName(PrintJobName(SharedState::NomFichierEditeur));
        PrinterDialogRequest request;
        request.title = QStringLiteral("Impression du fichier: ") + DocumentNameShown(SharedState::NomFichierEditeur);
        QString refusal;
        request.pdfFileName =
            ProposedPdfFile(SharedState::WorkDirectory, SharedState::NomFichierEditeur, &refusal);
        // Another user's link or folder in the work folder's place: the user
        // hears why the file is proposed elsewhere before he chooses, once
        // (the start may have told it already).
        TellWorkDirectoryRefused(refusal);
        if (ChoosePrinter(m_printer->device(), request)) {
            m_printer->refreshLayout();
            m_printer->KeepSetupForLaterJobs();
        }
    } catch (const vb::Error& e) {
        MsgBox(vb::ErrorReport(QStringLiteral("Impossible de configurer l'imprimante."), e)
                   .replace(QStringLiteral("Erreur n°. "), QStringLiteral("Erreur N°. ")),
               MsgBox::Exclamation);
    }
}

void PrintDialog::cmdAnnuler_Click()
{
    Unload();
    if (EditorWindow::isLoaded())
        EditorWindow::instance().Show();
}

void PrintDialog::failed(const QString& message)
{
    MsgBox(message, MsgBox::Exclamation, kEditorTitle);
    // The dialog stays for another try under its own name, not under the
    // progress of the job given up nor under no name at all (the window
    // manager would then show the program's).
    setCaption(kDialogCaption);
}

void PrintDialog::cmdOK_Click()
{
    BusyCursor busy;

    const int copies = boxNumber(txtNombreDeCopies);
    if (copies < 1) {
        MsgBox(QStringLiteral("Le nombre de copies doit être au moins égal à 1."), MsgBox::Exclamation);
        txtNombreDeCopies->setFocus();
        txtNombreDeCopies->selectAll();
        return;
    }
    const bool wholeDocument = PrintRangeMode != QStringLiteral("NONTOUT");
    const int from = boxNumber(txtDePage);
    const int to = boxNumber(txtAPage);
    if (!wholeDocument && from > to) {
        Beep();
        MsgBox(QStringLiteral("La valeur entrée dans la case 'De' doit être inférieure à celle dans la case 'À'."),
               MsgBox::Exclamation);
        return;
    }

    const QString text = EditorWindow::instance().TxtFichier->Text();
    if (text.isEmpty()) {
        Beep();
        MsgBox(QStringLiteral("Aucun fichier n'est ouvert dans l'Éditeur!"), MsgBox::Exclamation,
               QStringLiteral("Imprimer"));
        return;
    }

    // Lay the document out on this printer and open the job before printing,
    // so that a missing printer is told before anything is sent.
    DocumentLayout layout;
    try {
        if (m_printer->started())
            m_printer->Reset();
        layout = LayOutDocument(text, document()->font(), *m_printer);
        m_printer->ForeColor = Qt::black;
    } catch (const vb::Error& e) {
        failed(printFailure(QStringLiteral("Imprimante indisponible ou une autre erreur a été rencontrée: ")
                                + e.description(),
                            e));
        return;
    }
    const int pageCount = static_cast<int>(layout.pages.size());
    const PageRange range = wholeDocument ? PageRange{1, pageCount} : ClampRange(from, to, pageCount);
    if (range.isEmpty()) {
        MsgBox(QStringLiteral("Aucune page à imprimer entre ces limites: le document compte %1 page(s).")
                   .arg(pageCount),
               MsgBox::Exclamation);
        return;
    }
    try {
        m_printer->StartDoc();
    } catch (const vb::Error& e) {
        m_printer->Reset();
        failed(printFailure(QStringLiteral("Imprimante indisponible ou une autre erreur a été rencontrée: ")
                                + e.description(),
                            e));
        return;
    }

    try {
        PrintPages(*m_printer, layout.pages, range, copies, [this](const QString& caption) { setCaption(caption); });
    } catch (const vb::Error& e) {
        // The job was abandoned; the dialog stays for another try.
        m_printer->Reset();
        failed(printFailure(vb::ErrorReport(QStringLiteral("Impossible d'imprimer."), e), e));
        return;
    }

    // The editor's font menus follow the font printed with; like the
    // editor's own menus they tick one entry only.
    if (EditorWindow::isLoaded()) {
        EditorWindow& editor = EditorWindow::instance();
        const QString family = lstDesPolices->currentText();
        if (editor.mnuItemTimes && editor.mnuItemArial) {
            if (family == QStringLiteral("Times New Roman")) {
                editor.mnuItemTimes->setChecked(true);
                editor.mnuItemArial->setChecked(false);
            } else if (family == QStringLiteral("Arial")) {
                editor.mnuItemArial->setChecked(true);
                editor.mnuItemTimes->setChecked(false);
            }
        }
        if (lstDesTailles->currentIndex() >= 0) {
            int found = -1;
            for (int i = 0; i < static_cast<int>(editor.mnuTaille.size()) && found < 0; ++i)
                if (QString(editor.mnuTaille[i]->text()).remove(QLatin1Char('&')) == lstDesTailles->currentText())
                    found = i;
            if (found >= 0)
                for (int i = 0; i < static_cast<int>(editor.mnuTaille.size()); ++i)
                    editor.mnuTaille[i]->setChecked(i == found);
        }
    }
    Unload();
}
