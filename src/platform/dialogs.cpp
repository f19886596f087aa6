#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {

namespace {

QWidget* activeParent()
{
    return QApplication::activeWindow();
}

class RealDialogs : public DialogHost {
public:
    int messageBox(const QString& text, int style, const QString& title) override
    {
        QMessageBox box(activeParent());
        box.setWindowTitle(title);
        // The system separates lines with a carriage return alone.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(shown);
        switch (MsgBox::icon(style)) {
        case MsgBox::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgBox::Question: box.setIcon(QMessageBox::Question); break;
        case MsgBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgBox::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct B { int answer; QString caption; QMessageBox::ButtonRole role; };
        QList<B> buttons;
        switch (MsgBox::buttons(style)) {
        case MsgBox::OKCancel:
            buttons = {{MsgBox::OK, "OK", QMessageBox::AcceptRole}, {MsgBox::Cancel, "Annuler", QMessageBox::RejectRole}};
            break;
        case MsgBox::AbortRetryIgnore:
            buttons = {{MsgBox::Abort, "Abandonner", QMessageBox::RejectRole},
                       {MsgBox::Retry, "Réessayer", QMessageBox::AcceptRole},
                       {MsgBox::Ignore, "Ignorer", QMessageBox::AcceptRole}};
            break;
        case MsgBox::YesNoCancel:
            buttons = {{MsgBox::Yes, "&Oui", QMessageBox::YesRole}, {MsgBox::No, "&Non", QMessageBox::NoRole},
                       {MsgBox::Cancel, "Annuler", QMessageBox::RejectRole}};
            break;
        case MsgBox::YesNo:
            buttons = {{MsgBox::Yes, "&Oui", QMessageBox::YesRole}, {MsgBox::No, "&Non", QMessageBox::NoRole}};
            break;
        case MsgBox::RetryCancel:
            buttons = {{MsgBox::Retry, "Réessayer", QMessageBox::AcceptRole},
                       {MsgBox::Cancel, "Annuler", QMessageBox::RejectRole}};
            break;
        default:
            buttons = {{MsgBox::OK, "OK", QMessageBox::AcceptRole}};
            break;
        }
        QList<QPushButton*> made;
        for (const B& b : buttons)
            made << box.addButton(b.caption, b.role);
        int defaultIndex = (style & MsgBox::DefaultButton3) ? 2 : (style & MsgBox::DefaultButton2) ? 1 : 0;
        if (defaultIndex < made.size())
            box.setDefaultButton(made[defaultIndex]);
        if (buttons.size() == 1)
            box.setEscapeButton(made[0]);
        box.exec();
        for (int i = 0; i < made.size(); ++i)
            if (box.clickedButton() == made[i])
                return buttons[i].answer;
        // Closed with Escape or the close box: Cancel when there is one, else the last button.
        for (const B& b : buttons)
            if (b.answer == MsgBox::Cancel)
                return MsgBox::Cancel;
        return buttons.last().answer;
    }

    int choiceBox(const ChoiceBoxRequest& request) override
    {
        QMessageBox box(activeParent());
        box.setWindowTitle(request.title);
        QString shown = request.text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(shown);
        switch (request.icon) {
        case MsgBox::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgBox::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::Question); break;
        }
        const int escape = request.escapeButton >= 0 ? request.escapeButton : int(request.buttons.size()) - 1;
        QList<QPushButton*> made;
        for (int i = 0; i < request.buttons.size(); ++i)
            made << box.addButton(request.buttons.at(i), i == escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (made.isEmpty())
            return -1;
        if (request.defaultButton >= 0 && request.defaultButton < made.size())
            box.setDefaultButton(made[request.defaultButton]);
        if (escape >= 0 && escape < made.size())
            box.setEscapeButton(made[escape]);
        box.exec();
        for (int i = 0; i < made.size(); ++i)
            if (box.clickedButton() == made[i])
                return i;
        return escape;
    }

    bool inputBox(const QString& prompt, const QString& title, const QString& defaultText, QString& answer) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(activeParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
        if (ok)
            answer = text;
        return ok;
    }

    bool openFile(const FileDialogRequest& r, QString& path) override
    {
        QFileDialog dialog(activeParent(), r.title, r.folder, qtFilter(r.filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!r.fileName.isEmpty())
            dialog.selectFile(r.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().constFirst();
        return true;
    }

    bool saveFile(const FileDialogRequest& r, QString& path) override
    {
        QFileDialog dialog(activeParent(), r.title, r.folder, qtFilter(r.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!r.fileName.isEmpty())
            dialog.selectFile(r.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().constFirst();
        return true;
    }

    bool color(const QColor& initial, QColor& chosen) override
    {
        const QColor c = QColorDialog::getColor(initial, activeParent());
        if (!c.isValid())
            return false;
        chosen = c;
        return true;
    }

    bool font(const QFont& initial, QFont& chosen) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, activeParent());
        if (ok)
            chosen = f;
        return ok;
    }

    bool printer(QPrinter& printer, const PrinterDialogRequest& request) override
    {
        QPrintDialog dialog(&printer, activeParent());
        if (!request.title.isEmpty())
            dialog.setWindowTitle(request.title);
        // Left to itself the dialog proposes a file in the home or current
        // folder; the program proposes its own, unless the user named one.
        if (printer.outputFileName().isEmpty() && !request.pdfFileName.isEmpty())
            if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(QDir::toNativeSeparators(request.pdfFileName));
        return dialog.exec() == QDialog::Accepted;
    }

    bool folder(const QString& title, const QString& initial, QString& folder) override
    {
        const QString chosen = QFileDialog::getExistingDirectory(activeParent(), title, initial);
        if (chosen.isEmpty())
            return false;
        folder = chosen;
        return true;
    }

    void beep() override { QApplication::beep(); }
};

RealDialogs& realDialogs()
{
    static RealDialogs host;
    return host;
}

DialogHost* g_host = nullptr;

} // namespace

DialogHost* setDialogHost(DialogHost* host)
{
    DialogHost* previous = g_host;
    g_host = host;
    return previous;
}

DialogHost& dialogHost()
{
    return g_host ? *g_host : realDialogs();
}

QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Patterns in capitals match lower-case names too on Linux.
        QStringList all;
        for (const QString& p : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            all << p;
            if (p.toLower() != p)
                all << p.toLower();
        }
        const qsizetype open = description.indexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
        out << description + QStringLiteral(" (") + all.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace platform

MsgBox::MsgBox(const QString& text, int style, const QString& title)
    : m_answer(platform::dialogHost().messageBox(text, style, title.isEmpty() ? kApplicationTitle : title))
{
}

int ChoiceBox(const ChoiceBoxRequest& request)
{
    ChoiceBoxRequest asked = request;
    if (asked.title.isEmpty())
        asked.title = kApplicationTitle;
    return platform::dialogHost().choiceBox(asked);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QString answer;
    if (!platform::dialogHost().inputBox(prompt, title.isEmpty() ? kApplicationTitle : title, defaultText, answer))
        return QString();
    return answer;
}

bool GetOpenFileName(const FileDialogRequest& request, QString& path)
{
    return platform::dialogHost().openFile(request, path);
}

bool GetSaveFileName(const FileDialogRequest& request, QString& path)
{
    return platform::dialogHost().saveFile(request, path);
}

bool ChooseColor(const QColor& initial, QColor& chosen)
{
    return platform::dialogHost().color(initial, chosen);
}

bool ChooseFont(const QFont& initial, QFont& chosen)
{
    return platform::dialogHost().font(initial, chosen);
}

bool ChoosePrinter(QPrinter& printer, const PrinterDialogRequest& request)
{
    return platform::dialogHost().printer(printer, request);
}

bool BrowseForFolder(const QString& title, const QString& initial, QString& folder)
{
    return platform::dialogHost().folder(title, initial, folder);
}

void Beep()
{
    platform::dialogHost().beep();
}
