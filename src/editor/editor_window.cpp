#include "editor/editor_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

Feuille2::Feuille2() : Form<Feuille2>(QStringLiteral("Feuille2"), Kind::MdiChild)
{
    auto* layout = new QVBoxLayout(this);
    TxtFichier = new QPlainTextEdit(this);
    TxtFichier->setObjectName(QStringLiteral("TxtFichier"));
    layout->addWidget(TxtFichier);
    setCaption(QStringLiteral("Editeur"));
}

void Feuille2::Form_Load()
{
}

void Feuille2::ShowEditorCommandsNow()
{
}
