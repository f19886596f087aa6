// Message boxes, input boxes and the common dialogs (open, save, colour, font,
// printer, folder). Every window asks through here, never through Qt's
// dialogs directly, so that tests can script the answers and read what was
// shown.
#pragma once

#include "core/message_style.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QColorDialog;
class QFileDialog;
class QInputDialog;
class QMessageBox;
class QPrintDialog;
class QPushButton;
class QPrinter;
class QWidget;

// A message box, called like a function: `MsgBox("Texte", MsgBox::Exclamation, "Éditeur");`
// or `if (MsgBox(q, MsgBox::YesNoCancel | MsgBox::Question) == MsgBox::Yes)`.
// A box given no title shows the application title "CALVORIN".
class MsgBox : public MsgBoxStyle {
public:
    MsgBox(const QString& text, int style = OKOnly, const QString& title = QString());
    operator int() const { return m_answer; }

    static int buttons(int style) { return style & 7; }
    static int icon(int style) { return style & 0x70; }
private:
    int m_answer;
};

// The title every box without its own shows.
inline const QString kApplicationTitle = QStringLiteral("CALVORIN");

// A question whose answers are named on its own buttons, where Oui and Non
// would not say which is which: "&Remplacer l'exercice 7", "&Ajouter comme
// exercice 8", "&Ne pas le garder", "Annuler".
struct ChoiceBoxRequest {
    QString text;
    QString title;             // none: "CALVORIN"
    int icon = MsgBox::Question;
    QStringList buttons;       // left to right, "&" before the access key
    int defaultButton = 0;     // pressed by Enter
    int escapeButton = -1;     // answered by Escape and the close box; -1: the last
};
// The index of the button pressed.
int ChoiceBox(const ChoiceBoxRequest& request);

// An input box: the text typed, or "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// What a file dialog is asked for; filter in the "Description|*.TXT|..." form.
struct FileDialogRequest {
    QString title;
    QString folder;        // initial folder
    QString fileName;      // initial file name
    QString filter;        // "Fichiers Texte (*.TXT)|*.TXT|Tous les fichiers (*.*)|*.*"
    bool mustExist = true; // open: only existing files
    // save: the dialog asks whether to replace a file that exists (a caller
    // that asks in its own words later says false)
    bool confirmOverwrite = true;
    // save: the extension ("txt") a name typed without one takes, in the
    // dialog, before it asks about a file that exists: the file asked about
    // is the file written. A name whose last part holds a dot ("devoir.md",
    // "devoir.") is taken as typed.
    QString defaultSuffix;
};

// The save dialog's question about a file that exists, asked from inside
// the dialog about the name it gives back (its default extension added):
// "devoir.txt existe déjà.\rVoulez-vous le remplacer ?", Oui and Non, Non
// the default, under the dialog's title; true for Oui. The tests' scripted
// dialog asks it too, in the same words.
bool AskToReplaceFile(const QString& path, const QString& title);
// Whether that question is asked about the name: a file is there (or what
// is no ordinary file, which the save then names), found by the way the save
// itself goes (platform/path_walk.h, FindFile). What lies at another user's
// link, or through one, is not looked at nor asked about: the save refuses
// that link and names it. A folder is opened by the dialog.
bool IsFileToReplace(const QString& path);
// The folder a name typed in the save dialog's file-name box stands for,
// taken as the dialog takes a name: in the folder it shows, or whole; "~"
// alone or before a slash is the home folder, unless a name "~…" is there
// in the folder shown. "" when it names no folder. The dialog opens that
// folder rather than take the name ("classe", "classe/", "../x", "~",
// "~/classe"); the tests' scripted dialog judges its answers by it too.
QString TypedFolder(const QString& typed, const QString& shownFolder);

// Each returns false when the user cancelled; the callers ignore that silently.
bool GetOpenFileName(const FileDialogRequest& request, QString& path);
bool GetSaveFileName(const FileDialogRequest& request, QString& path);
bool ChooseColor(const QColor& initial, QColor& chosen);
// What the printer set-up dialog is asked for.
struct PrinterDialogRequest {
    QString title;       // the dialog's caption
    QString pdfFileName; // the file proposed when the user prints to a PDF file
};
// The printer set-up dialog.
bool ChoosePrinter(QPrinter& printer, const PrinterDialogRequest& request = {});
bool BrowseForFolder(const QString& title, const QString& initial, QString& folder);

// A short beep (refused keys).
void Beep();
// The two beeps of a refused keystroke or paste.
void BeepTwice();

namespace platform {

// The seam behind the functions above. The real host shows Qt's dialogs; the
// tests' host takes queued answers and records what was shown.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual int messageBox(const QString& text, int style, const QString& title) = 0;
    virtual int choiceBox(const ChoiceBoxRequest& request) = 0;
    virtual bool inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                          QString& answer) = 0;
    virtual bool openFile(const FileDialogRequest& request, QString& path) = 0;
    virtual bool saveFile(const FileDialogRequest& request, QString& path) = 0;
    virtual bool color(const QColor& initial, QColor& chosen) = 0;
    virtual bool printer(QPrinter& printer, const PrinterDialogRequest& request) = 0;
    virtual bool folder(const QString& title, const QString& initial, QString& folder) = 0;
    virtual void beep() = 0;
};

// Installs a host (nullptr restores the real one); returns the previous one.
DialogHost* setDialogHost(DialogHost* host);
DialogHost& dialogHost();
// The real host, whichever is installed: a test shows one of Qt's dialogs
// through it while its boxes stay scripted.
DialogHost& realDialogHost();

// Turns the "Description|*.TXT|..." filter into Qt's "Description (*.TXT);;..."
// form: "*.TXT" takes "*.txt" beside it, and "*.*" (every file) is "*".
QString qtFilter(const QString& filter);

// Qt's own dialogs as the real host shows them, made here so that the tests
// can look at them: in French (Qt's dialogs, never the desktop's), in the
// program's formats, each at least as wide as its title needs, the file
// dialog listing names, sizes, types and dates with every column whole.
struct MessageBoxAnswer {
    QAbstractButton* button;
    int answer; // MsgBox::OK, MsgBox::Yes, ...
};
std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, int style, const QString& title,
                                            QList<MessageBoxAnswer>& answers);
// A choice box's buttons, left to right, in `made`.
std::unique_ptr<QMessageBox> MakeChoiceBox(const ChoiceBoxRequest& request, QList<QPushButton*>& made);
std::unique_ptr<QInputDialog> MakeInputBox(const QString& prompt, const QString& title, const QString& defaultText);
std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, bool save);
std::unique_ptr<QFileDialog> MakeFolderDialog(const QString& title, const QString& initial);
std::unique_ptr<QColorDialog> MakeColorDialog(const QColor& initial);
std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, const PrinterDialogRequest& request);

} // namespace platform
