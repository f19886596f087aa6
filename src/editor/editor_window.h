// The editor ("Éditeur"): owns the program's one document, into which the
// other windows write their results, with its file commands, editing, fonts,
// colours, find and replace and the status bar.
//
// Other areas reach the document through editor/document.h; the shell uses
// the window itself:
//   - TxtFichier: Text(), setText(), AppendText(), DataChanged(),
//     setDataChanged(), SelStart/SelLength, FontSize, setEnabled (see
//     editor_text_box.h); the text counts line breaks as CR LF.
//   - the menu entries mnuItemEnregistrer, mnuItemEnregistrerSous,
//     mnuItemFermer, mnuItemOuvrir and toolbar button Toolbar1Buttons[3]
//     (enabled state), the caption (setCaption), Show, SetFocus, Visible.
//   - NewFile(), CloseFile() (with the editor's save questions),
//     NeedsSaveQuestion(), ShowEditorCommandsNow() (the shared ShowEditorCommands).
#pragma once

#include "editor/document.h"
#include "editor/text_document_file.h"
#include "platform/form.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class EditorTextBox;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QWidget;

// What a page pass over the document returns: pages, then the edit
// control's line count.
struct PageCountInfo {
    qint16 pages = 0;
    qint16 lines = 0;
};

// The system's window Feuille2.
class EditorWindow : public Form<EditorWindow>, public DocumentView {
    Q_OBJECT
public:
    EditorWindow();

    EditorTextBox* TxtFichier = nullptr; // the document
    QToolBar* Toolbar1 = nullptr;
    std::vector<QAction*> Toolbar1Buttons; // Toolbar1(1) .. Toolbar1(14); index 0 unused
    QStatusBar* stBar = nullptr;
    std::vector<QLabel*> stBarPanels;      // stBar(1) .. stBar(8); index 0 unused
    QScrollBar* VScroll1 = nullptr;        // preview page choice, hidden while editing
    std::vector<QWidget*> picView;         // preview pages, added by the preview
    QWidget* DocumentArea = nullptr;       // holds TxtFichier, the preview pages and VScroll1
    QHBoxLayout* DocumentLayout = nullptr;

    // Menus.
    QMenuBar* MenuBar = nullptr;
    QMenu* mnuViewFichierMenu = nullptr;
    QAction* mnuViewFichier = nullptr; // "Fichier" of the preview
    QAction* mnuImprimer = nullptr;
    QAction* mnuShowText = nullptr;
    QAction* mnuItemFichier = nullptr;
    QAction* mnuItemNouveau = nullptr;
    QAction* mnuItemOuvrir = nullptr;
    QAction* mnuItemFermer = nullptr;
    QAction* mnuItemEnregistrer = nullptr;
    QAction* mnuItemEnregistrerSous = nullptr;
    QAction* mnuView = nullptr;
    QAction* mnuItemImprimer = nullptr;
    QAction* mnuItemBarreEtat = nullptr;
    QAction* mnuItemQuitter = nullptr;
    QAction* mnuItemEdition = nullptr;
    QAction* mnuItemAnnuler = nullptr;
    QAction* mnuItemCouper = nullptr;
    QAction* mnuItemCopier = nullptr;
    QAction* mnuItemColler = nullptr;
    QAction* mnuItemEffacer = nullptr;
    QAction* mnuItemRechercher = nullptr;
    QAction* mnuItemRechercherSuivant = nullptr;
    QAction* mnuItemRemplacer = nullptr;
    QAction* mnuItemGoToLine = nullptr;
    QAction* mnuItemMajuscule = nullptr;
    QAction* mnuItemMiniscule = nullptr;
    QAction* mnuItemSelectionner = nullptr;
    QAction* mnuItemPolice = nullptr;
    std::vector<QAction*> mnuApparenceText; // 0 to 3
    QAction* mnuItemTimes = nullptr;
    QAction* mnuItemArial = nullptr;
    QAction* mnuItemChoisirUnePolice = nullptr;
    QAction* mnuItemTaille = nullptr;
    std::vector<QAction*> mnuTaille; // 0 to 14
    QAction* mnuItemCouleur = nullptr;
    QAction* mnuItemCoulTexte = nullptr;
    QAction* mnuItemCoulDeFond = nullptr;
    QAction* mnuAide = nullptr; // "&?"
    QAction* mnuApropos = nullptr;

    // Where the find dialogs go on: the caret offset - 1 when the text box
    // gained the focus, or the offset after the last occurrence - 1.
    int SearchStartPos = 0;
    int NbPages = 1; // pages of the last preview pass

    // --- Public members other windows call ---
    void mnuItemEnregistrerSous_Click() { SaveAs(); }
    // Replaces the whole text by the clipboard's text.
    void CollerExercice();
    void EditMenuToggle();
    // Sends an edit command (cut, copy, paste, clear, undo) to the active text box.
    void EditPerform(int message);
    // Swaps the editor's menus and the preview menu.
    void HideShowMenu();
    // "Nouveau" and "Fermer", with their save questions; false when the user
    // (or a failed save) kept the document as it was.
    bool NewFile();
    bool CloseFile();
    // Shows or hides the edit, font and colour menus and toolbar buttons 3 to 14
    // by whether TxtFichier is enabled.
    void ShowEditorCommandsNow();
    // Whether the document holds changes a save question must protect: any
    // change, except to the read-me (saved and not open).
    bool NeedsSaveQuestion() const;
    // Whether closing the window asks its save question (unsaved changes, or
    // an open file whose length changed since it was read or saved).
    bool AsksBeforeQuitting() const;
    // Makes the read-me text the document: the text box emptied, then the
    // text written, the box enabled, the editing, font and colour menus shown.
    void PutReadMe(const QString& text);
    // The font of the document, for a page layout.
    QFont TextFont() const;
    // Status panel 4: lines and pages (filled by the page pass).
    void setPageCountStatus(int lines, int pages);
    // Seams for the printing module: the page pass the status summary uses
    // (counting pages on the printer), and entering and leaving the preview.
    static inline std::function<PageCountInfo(EditorWindow&)> PageCounter;
    static inline std::function<void(EditorWindow&)> PreviewOpener;
    static inline std::function<void(EditorWindow&)> PreviewCloser;

    // The window that shows the one document (document.h).
    QString documentText() const override;
    bool documentEndsLine() const override;
    void appendToDocument(const QString& block) override;
    bool documentChanged() const override;
    bool startNewDocument() override { return NewFile(); }
    bool closeDocumentFile() override { return CloseFile(); }
    void moveCaretToEnd() override;
    void replaceDocument(const QString& text) override;
    FormBase& viewWindow() override { return *this; }

    // Edit messages for EditPerform.
    enum EditMessage { WM_CUT = 0x300, WM_COPY = 0x301, WM_PASTE = 0x302, WM_CLEAR = 0x303, WM_UNDO = 0x304 };

    // --- Handlers ---
    void Toolbar1_ButtonClick(int index);
    void mnuItemNouveau_Click();
    void mnuItemOuvrir_Click();
    void mnuItemFermer_Click();
    void mnuItemEnregistrer_Click() { Save(); }
    void mnuItemImprimer_Click();
    void mnuImprimer_Click();
    void mnuView_Click();
    void mnuShowText_Click();
    void mnuItemQuitter_Click();
    void mnuItemBarreEtat_Click() { UpdateStatusSummary(); }
    void mnuItemAnnuler_Click() { EditPerform(WM_UNDO); }
    void mnuItemCouper_Click() { EditPerform(WM_CUT); }
    void mnuItemCopier_Click() { EditPerform(WM_COPY); }
    void mnuItemColler_Click() { EditPerform(WM_PASTE); }
    void mnuItemEffacer_Click() { EditPerform(WM_CLEAR); }
    void mnuItemMajuscule_Click();
    void mnuItemMiniscule_Click();
    void mnuItemSelectionner_Click();
    void mnuItemGoToLine_Click();
    void mnuApparenceText_Click(int index);
    void mnuItemArial_Click();
    void mnuItemTimes_Click();
    void mnuItemChoisirUnePolice_Click();
    void mnuTaille_Click(int index);
    void mnuItemCoulTexte_Click();
    void mnuItemCoulDeFond_Click();
    void mnuApropos_Click();
    void mnuItemRechercher_Click();
    void mnuItemRechercherSuivant_Click();
    void mnuItemRemplacer_Click();

    // Status panels 6 and 1 to 5.
    void UpdateLineColStatus();
    void UpdateStatusSummary();
    // Enables toolbar buttons 1 to 14 except 4 (the preview).
    void EnableToolbarButtons(bool enabled);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Switched off in the work options ("ne comptez pas utiliser l'Éditeur"),
    // the editor never comes into sight: the windows that write into the
    // document still do, and it waits, hidden, until it is switched on.
    bool MayShow() const override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void UnlimitTextBox();
    void LoadColours();
    void ChangeCase(bool upper);
    void ChooseColour(bool text);

    // The file commands. Each returns false when the document was kept as it
    // was (question cancelled, dialog cancelled, failed save).
    bool Save();
    bool SaveAs();
    // "Enregistrer Sous" of the file already made of the text (made again
    // when the text changes while the name is asked).
    bool SaveAs(TextFileToSave file);
    bool AskBeforeClosing();  // the question of "Fermer"
    void ClearDocument();     // the rest of "Fermer"
    // Writes the document's file; `written` then tells the file this save wrote.
    bool WriteDocument(const QString& path, const TextFileToSave& file, bool reportAsSaveAs,
                       platform::FileIdentity* written);
    // A failed save of the file `path` in the words of the command that
    // saved ("Enregistrer", or "Enregistrer Sous"), naming the file once; a
    // name refused for what it is (another user's link, a pipe) is told in
    // `refusal`'s words, said of that file, with the way out.
    void TellNotSaved(const QString& path, int error, const QString& refusal, bool reportAsSaveAs,
                      const QString& workFolderAdvice = QString());
    // A save of a document the opening would refuse (too many lines or
    // bytes as it would be written, a line longer than the box shows) is
    // refused, said, and nothing written.
    bool RefusedAsTooLarge(const TextFileToSave& file);
    void TellTooLargeToSave();
    void TellLineTooLongToSave(const LongestLine& line);

    // Following the document: a block went in, a writer's commands.
    void documentAppended();
    void applyOfferedCommands(const DocumentCommands& commands);
    // "Enregistrer" (menu, toolbar button 3, Ctrl+S), "Imprimer" (menu,
    // button 4, Ctrl+P) and "Aperçu avant impression" (menu, button 5) are
    // offered while the document has text, whatever the last command or
    // writer left.
    void OfferCommandsWithText();
};
