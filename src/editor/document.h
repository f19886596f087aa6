// The program's one document and its one owner: the text the editor shows,
// its file name and its open, saved and changed flags. Every window that
// writes into the document calls append() with its policy; the editor's
// window shows the text and follows the signals (caption, file commands).
// This is the editor's header that other areas may include.
//
// The shared variables FichierOuvert, FichierEnregistre, LongueurTexteEditeur
// and NomFichierEditeur hold the document's state for those who read it; only
// this object writes them.
#pragma once

#include "platform/file_identity.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class FormBase;

// The description of the error Document::append raises for a block holding a
// line longer than the editor shows: "Le texte ferait une ligne de plus de
// 100 000 caractères : l'Éditeur ne pourrait pas l'afficher."
QString BlockLineTooLongText();

// How a window's block goes into the document.
enum class AppendPolicy {
    // At the end of whatever the document holds.
    AtEnd,
    // Refused while a file is open: the caller's message is shown and
    // nothing is written.
    RefuseWhileFileOpen,
    // A document nobody changed since its load, save, open, close or new
    // document gives way to a new one (after the editor's save question); a
    // changed file is closed first with the editor's question, and when the
    // user keeps it (Cancel) the block goes at its end: nothing is lost.
    NewDocumentAfterSave,
    // As NewDocumentAfterSave, for a block that heads the document the next
    // blocks go into (a work session's header, then its operations): when the
    // user keeps the changed file (Cancel, or a save that did not happen),
    // nothing is written and append returns false.
    NewDocumentUnlessKept,
};

// The file commands a writer leaves the editor offering once its block is
// in: the text box and "Enregistrer sous" always, the others as given
// (unset: as they were).
struct DocumentCommands {
    std::optional<bool> save;
    std::optional<bool> close;
    std::optional<bool> open;
};

// What the document needs of the window that shows it (the editor).
class DocumentView {
public:
    virtual ~DocumentView() = default;
    // The whole text, lines ended by CR LF, counted as the system counts it.
    virtual QString documentText() const = 0;
    // Adds a block at the end (undoable; sets the change flag).
    virtual void appendToDocument(const QString& block) = 0;
    // The text is empty or ends with a line end: a block added now starts on
    // a line of its own.
    virtual bool documentEndsLine() const
    {
        const QString text = documentText();
        return text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    }
    // Whether the text changed since its load, save, open, close or new document.
    virtual bool documentChanged() const = 0;
    // "Nouveau" and "Fermer" with the editor's save questions; false when the
    // user (or a failed save) kept the document as it was.
    virtual bool startNewDocument() = 0;
    virtual bool closeDocumentFile() = 0;
    // Puts the caret at the end of the text.
    virtual void moveCaretToEnd() = 0;
    // Makes the text the whole document, not marked as changed.
    virtual void replaceDocument(const QString& text) = 0;
    // The window itself, to show or place it.
    virtual FormBase& viewWindow() = 0;
};

class Document : public QObject {
    Q_OBJECT
public:
    static Document& instance();

    // Where the document's view comes from: `load` true loads the editor
    // (hidden) when it is not loaded; false answers nullptr then. The shell
    // installs the editor at start-up.
    using ViewProvider = std::function<DocumentView*(bool load)>;
    static void setViewProvider(ViewProvider provider);
    // A check run before every append; it may raise vb::Error to refuse the
    // block (tests use it to make the editor fail). Empty by default.
    static void setAppendCheck(std::function<void(const QString&)> check);

    // --- What every window reads ---
    // A file is open (or a new document was started) in the editor.
    bool isOpen() const;
    // The document was saved (or is the read-me, which needs no question).
    bool isSaved() const;
    // The text's length at the last open or save.
    qint32 savedLength() const;
    // The file the document was read from or saved to ("" when untitled).
    QString fileName() const;
    // That file as the editor opened it or last saved it (device, inode,
    // size, time of change: platform/file_identity.h): "Enregistrer" asks
    // before replacing a file at that name that is no longer this one. Not
    // known for an untitled document.
    platform::FileIdentity fileIdentity() const { return m_fileIdentity; }
    // The editor's caption names a file ("Fichier- " and its path).
    bool namesFile() const { return m_namesFile; }
    // The caption the editor shows for the document.
    QString title() const { return m_title; }
    // The text, "" when the editor is not loaded.
    QString text() const;

    // --- Writing ---
    // Appends a block under a policy (lines end with CR LF). False when the
    // policy refused it. The block always starts on a line of its own: after
    // a text whose last line has no line end (a teacher's line typed at the
    // end of a file), a CR LF goes in before it. Raises vb::Error when the editor can't take it
    // (a line longer than it shows: error 5, BlockLineTooLongText()): the
    // document is then left exactly as it was. The block is the user's work:
    // even after the read-me it is asked about before it is lost.
    bool append(const QString& block, AppendPolicy policy = AppendPolicy::AtEnd,
                const QString& refusal = QString());
    // The rule of RefuseWhileFileOpen alone: true (after showing `refusal`)
    // when a file is open.
    bool refusesWhileFileOpen(const QString& refusal) const;
    // After a writer's block: the editor offers the given commands (it is
    // loaded when it was not).
    void offerCommands(const DocumentCommands& commands);
    // The editor shows the text at that size in points (it is loaded when it
    // was not).
    void setTextSize(double points);
    // Shows a file's text in the editor without opening the file: the
    // editor first closes its document with its own save question; false
    // (nothing shown) when the user keeps it. The caption names the file
    // ("Fichier- " and `name`); "Enregistrer" then asks where to save.
    bool showFileText(const QString& text, const QString& name);
    // The document becomes an untitled report ("Éditeur- [Sans Titre]").
    void becomeUntitledReport();
    // The document holds work not saved yet.
    void markNotSaved();
    // Puts the editor's caret at the end of the text (the editor is loaded
    // when it was not).
    void moveCaretToEnd();
    // The editor's window, loaded (hidden) when it was not.
    FormBase& window();
    // The editor's window when it is loaded, else nullptr.
    FormBase* loadedWindow();
    // The second click of a double click on a button that showed the editor
    // lands on the button's window and brings it back over the editor: the
    // editor, when it is shown, comes to the front again with the focus.
    void bringShownWindowForward();

    // --- What the editor tells its document ---
    void viewLoaded();                                   // a new editor window: nothing open
    void newDocumentStarted();                           // "Nouveau"
    // The file opened or saved under a name is named, in the caption and in
    // NomFichierEditeur, by its path as the system went (platform/path_walk.h,
    // PathAsGone): "…/Travaux/../autre/d.txt" is "…/autre/d.txt". The file
    // read or written is given as its handle told it (`identity`).
    void fileOpened(const QString& path, qint32 length,
                    const platform::FileIdentity& identity = {});     // "Ouvrir"
    void fileClosed();                                                // "Fermer"
    void fileSaved(qint32 length, const platform::FileIdentity& identity = {}); // "Enregistrer"
    void fileSavedAs(const QString& path, qint32 length,
                     const platform::FileIdentity& identity = {});    // "Enregistrer sous"
    void readMeShown();                                  // the read-me replaced the text
    void viewClosing();                                  // the editor closes
    void viewUnloaded();                                 // the editor is gone

signals:
    // The editor's caption follows.
    void titleChanged(const QString& title);
    // A block went in: the editor makes it readable and savable.
    void appended();
    // The editor enables its file commands as given.
    void commandsOffered(const DocumentCommands& commands);
    // The editor shows its text at this size.
    void textSizeSet(double points);
    // The editor closed its document: a new work session begins.
    void closedByEditor();

private:
    Document() = default;
    DocumentView* view(bool load) const;
    void setTitle(const QString& title, bool namesFile);

    QString m_title = QStringLiteral("Éditeur");
    bool m_namesFile = false;
    platform::FileIdentity m_fileIdentity;
};
