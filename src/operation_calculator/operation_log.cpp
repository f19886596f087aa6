#include "operation_calculator/operation_log.h"

#include "editor/editor_window.h"
#include "shell/shared_state.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace operation_log {

namespace {
std::function<void(const QString&)>& appendCheck()
{
    static std::function<void(const QString&)> check;
    return check;
}
} // namespace

void setAppendCheck(std::function<void(const QString&)> check)
{
    appendCheck() = std::move(check);
}

void PrepareDocument()
{
    Feuille2& editor = Feuille2::instance();
    QTextDocument* doc = editor.TxtFichier->document();
    if (!doc->isModified()) {
        editor.TxtFichier->clear();
        doc->setModified(false);
        SharedState::FichierOuvert = false;
        SharedState::NomFichierEditeur.clear();
    } else if (editor.Caption().contains(QStringLiteral("Fichier")) || SharedState::FichierOuvert) {
        editor.TxtFichier->clear();
        doc->setModified(false);
    }
}

void AppendToDocument(const QString& text)
{
    Feuille2& editor = Feuille2::instance();
    if (appendCheck())
        appendCheck()(text);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor(editor.TxtFichier->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(plain);
}

QString DocumentText()
{
    if (!Feuille2::isLoaded())
        return QString();
    QString text = Feuille2::instance().TxtFichier->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void MoveCaretToEnd()
{
    Feuille2& editor = Feuille2::instance();
    editor.TxtFichier->moveCursor(QTextCursor::End);
}

} // namespace operation_log
