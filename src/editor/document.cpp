#include "editor/document.h"

#include "editor/text_document_file.h"

#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "core/vb.h"
#include "platform/form.h"
#include "platform/path_walk.h"

#include <QDir>

namespace {

Document::ViewProvider& viewProvider()
{
    static Document::ViewProvider provider;
    return provider;
}

std::function<void(const QString&)>& appendCheck()
{
    static std::function<void(const QString&)> check;
    return check;
}

const QString kUntitledReport = QStringLiteral("Éditeur- [Sans Titre]");

} // namespace

QString BlockLineTooLongText()
{
    return QStringLiteral("Le texte ferait une ligne de plus de ") + GroupedNumber(kMaxShownLineLength)
         + QStringLiteral(" caractères : l'Éditeur ne pourrait pas l'afficher.");
}

Document& Document::instance()
{
    static Document document;
    return document;
}

void Document::setViewProvider(ViewProvider provider)
{
    viewProvider() = std::move(provider);
}

void Document::setAppendCheck(std::function<void(const QString&)> check)
{
    appendCheck() = std::move(check);
}

DocumentView* Document::view(bool load) const
{
    return viewProvider() ? viewProvider()(load) : nullptr;
}

bool Document::isOpen() const
{
    return SharedState::FichierOuvert;
}

bool Document::isSaved() const
{
    return SharedState::FichierEnregistre;
}

qint32 Document::savedLength() const
{
    return SharedState::LongueurTexteEditeur;
}

QString Document::fileName() const
{
    return SharedState::NomFichierEditeur;
}

QString Document::text() const
{
    DocumentView* shown = view(false);
    return shown ? shown->documentText() : QString();
}

bool Document::refusesWhileFileOpen(const QString& refusal) const
{
    if (!isOpen())
        return false;
    MsgBox(refusal, MsgBox::Exclamation);
    return true;
}

bool Document::append(const QString& block, AppendPolicy policy, const QString& refusal)
{
    if (policy == AppendPolicy::RefuseWhileFileOpen && refusesWhileFileOpen(refusal))
        return false;
    DocumentView* editor = view(true);
    if (!editor)
        throw vb::Error(91); // no editor to write into
    // A block the editor can't take is refused before anything changes:
    // a line longer than the editor shows would be one its save could not
    // write, nor its opening read again (the block starts on a line of its
    // own, so its own lines are the ones it makes).
    if (LongestLineOf(block).length > kMaxShownLineLength)
        throw vb::Error(vb::ErrInvalidCall, BlockLineTooLongText());
    if (appendCheck())
        appendCheck()(block);
    if (policy == AppendPolicy::NewDocumentAfterSave || policy == AppendPolicy::NewDocumentUnlessKept) {
        const bool headsItsDocument = policy == AppendPolicy::NewDocumentUnlessKept;
        if (!editor->documentChanged()) {
            // Nothing new since the editor's load, save, open, close or new
            // document: the block starts a document of its own.
            if (editor->startNewDocument()) {
                SharedState::FichierOuvert = false;
                SharedState::NomFichierEditeur.clear();
            } else if (headsItsDocument) {
                return false;
            }
        } else if (m_namesFile || isOpen()) {
            // A changed file is closed with the editor's question first. When
            // the user keeps it (Cancel), a log's block goes at its end; a
            // block that heads its document is not written.
            if (!editor->closeDocumentFile() && headsItsDocument)
                return false;
        }
    }
    // Whatever the document ends with (a line typed without its line end, a
    // file whose last line has none), the block is not glued onto it.
    editor->appendToDocument(block.isEmpty() || editor->documentEndsLine() ? block : QStringLiteral("\r\n") + block);
    // The block is the user's work: even written after the read-me (which
    // needs no save question), it is asked about before it is lost.
    SharedState::FichierEnregistre = false;
    emit appended();
    return true;
}

void Document::offerCommands(const DocumentCommands& commands)
{
    view(true);
    emit commandsOffered(commands);
}

void Document::setTextSize(double points)
{
    view(true);
    emit textSizeSet(points);
}

bool Document::showFileText(const QString& text, const QString& name)
{
    DocumentView* editor = view(true);
    if (!editor)
        throw vb::Error(91);
    if (!editor->closeDocumentFile())
        return false;
    editor->replaceDocument(text);
    SharedState::FichierEnregistre = false;
    setTitle(QStringLiteral("Fichier- ") + name, true);
    emit commandsOffered(DocumentCommands{.save = true, .close = true, .open = std::nullopt});
    return true;
}

void Document::becomeUntitledReport()
{
    view(true);
    setTitle(kUntitledReport, false);
}

void Document::markNotSaved()
{
    SharedState::FichierEnregistre = false;
}

void Document::moveCaretToEnd()
{
    if (DocumentView* editor = view(true))
        editor->moveCaretToEnd();
}

FormBase& Document::window()
{
    DocumentView* editor = view(true);
    if (!editor)
        throw vb::Error(91);
    return editor->viewWindow();
}

FormBase* Document::loadedWindow()
{
    DocumentView* editor = view(false);
    return editor ? &editor->viewWindow() : nullptr;
}

void Document::bringShownWindowForward()
{
    FormBase* editor = loadedWindow();
    if (!editor || !editor->Visible())
        return;
    editor->Show();
    editor->SetFocus();
}

void Document::setTitle(const QString& title, bool namesFile)
{
    m_title = title;
    m_namesFile = namesFile;
    emit titleChanged(title);
}

void Document::viewLoaded()
{
    m_fileIdentity = {};
    SharedState::FichierEnregistre = false;
    SharedState::FichierOuvert = false;
    m_title = QStringLiteral("Éditeur");
    m_namesFile = false;
}

void Document::newDocumentStarted()
{
    SharedState::FichierEnregistre = false;
    SharedState::FichierOuvert = true;
    // The new document is untitled: "Enregistrer" must not write it over the
    // file that was open before.
    SharedState::NomFichierEditeur.clear();
    m_fileIdentity = {};
    setTitle(QStringLiteral("Éditeur [Sans Titre]"), false);
}

void Document::fileOpened(const QString& path, qint32 length, const platform::FileIdentity& identity)
{
    m_fileIdentity = identity;
    SharedState::FichierEnregistre = false;
    SharedState::LongueurTexteEditeur = length;
    SharedState::NomFichierEditeur = platform::PathAsGone(path);
    SharedState::FichierOuvert = true;
    setTitle(QStringLiteral("Fichier- ") + QDir::toNativeSeparators(SharedState::NomFichierEditeur), true);
}

void Document::fileClosed()
{
    SharedState::FichierOuvert = false;
    SharedState::FichierEnregistre = false;
    SharedState::NomFichierEditeur.clear();
    m_fileIdentity = {};
    setTitle(QStringLiteral("Éditeur"), false);
}

void Document::fileSaved(qint32 length, const platform::FileIdentity& identity)
{
    m_fileIdentity = identity;
    SharedState::FichierEnregistre = true;
    SharedState::FichierOuvert = true;
    SharedState::LongueurTexteEditeur = length;
}

void Document::fileSavedAs(const QString& path, qint32 length, const platform::FileIdentity& identity)
{
    m_fileIdentity = identity;
    SharedState::FichierEnregistre = true;
    SharedState::FichierOuvert = true;
    SharedState::NomFichierEditeur = platform::PathAsGone(path);
    SharedState::LongueurTexteEditeur = length;
    setTitle(QStringLiteral("Fichier- ") + QDir::toNativeSeparators(SharedState::NomFichierEditeur), true);
}

void Document::readMeShown()
{
    SharedState::FichierEnregistre = true;
    SharedState::FichierOuvert = false;
}

void Document::viewClosing()
{
    emit closedByEditor();
    SharedState::FichierOuvert = false;
    SharedState::FichierEnregistre = false;
    SharedState::NomFichierEditeur.clear();
    m_fileIdentity = {};
}

void Document::viewUnloaded()
{
    SharedState::FichierEnregistre = false;
    SharedState::FichierOuvert = false;
}
