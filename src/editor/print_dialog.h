// The print dialog ("Imprimer"): font and size of the document, copies, all
// pages or a range, the printer set-up, then the document printed page by
// page under its page header.
#pragma once

#include "platform/form.h"

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QPlainTextEdit;

namespace platform {
class Printer;
}

// The system's window Feuille8.
class PrintDialog : public Form<PrintDialog> {
    Q_OBJECT
public:
    PrintDialog();
    ~PrintDialog() override;

    QLabel* Etiquette3 = nullptr;            // "Choisissez une police:"
    QComboBox* lstDesPolices = nullptr;      // the screen's fonts
    QLabel* Etiquette5 = nullptr;            // "Taille:"
    QComboBox* lstDesTailles = nullptr;      // 5 to 16
    QLabel* Etiquette4 = nullptr;            // "Aperçu de la police choisie :"
    QTextEdit* Texte4 = nullptr;             // sample of the chosen font
    QLabel* Label1 = nullptr;                // "Nombre de copies :"
    QLineEdit* txtNombreDeCopies = nullptr;  // copies, "1"
    QGroupBox* Frame1 = nullptr;             // the range
    std::vector<QRadioButton*> optImprimer;  // (0) "&Tout", (1) "&Pages :"
    QLabel* Etiquette1 = nullptr;            // "De :"
    QLineEdit* txtDePage = nullptr;          // first page of the range
    QLabel* Etiquette2 = nullptr;            // "A :"
    QLineEdit* txtAPage = nullptr;           // last page of the range
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;
    QPushButton* cmdConfiguration = nullptr;

    // "TOUT" (all pages) or "NONTOUT" (the range).
    QString PrintRangeMode;

    void lstDesPolices_Click();
    void lstDesTailles_Click();
    void optImprimer_Click(int index);
    void cmdConfiguration_Click();
    void cmdAnnuler_Click();
    void cmdOK_Click();

    // The printer of this dialog's job; another printer object (a printer
    // of a special kind) can take its place before OK.
    platform::Printer& printer() { return *m_printer; }
    void setPrinter(std::unique_ptr<platform::Printer> printer);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* document() const;
    void showSample(const QFont& font);
    void failed(const QString& message);
    std::unique_ptr<platform::Printer> m_printer;
};
