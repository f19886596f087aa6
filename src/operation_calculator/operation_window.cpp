#include "operation_calculator/operation_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

Feuille1::Feuille1() : Form<Feuille1>(QStringLiteral("Feuille1"), Kind::MdiChild)
{
    auto* layout = new QVBoxLayout(this);
    auto make = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
    };
    OpToolBar = new QToolBar(this);
    OpToolBar->setObjectName(QStringLiteral("OpToolBar"));
    layout->addWidget(OpToolBar);
    OpButtons.push_back(nullptr);
    for (int i = 1; i <= 8; ++i) {
        QAction* a = OpToolBar->addAction(QString::number(i));
        a->setObjectName(QStringLiteral("OpToolBar(%1)").arg(i));
        a->setCheckable(true);
        OpButtons.push_back(a);
    }
    Texte1 = new QLineEdit(this);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    Texte2 = new QLineEdit(this);
    Texte2->setObjectName(QStringLiteral("Texte2"));
    Texte3 = new QLineEdit(this);
    Texte3->setObjectName(QStringLiteral("Texte3"));
    Etiquette9 = new QLabel(this);
    Etiquette9->setObjectName(QStringLiteral("Etiquette9"));
    layout->addWidget(Texte1);
    layout->addWidget(Texte2);
    layout->addWidget(Texte3);
    layout->addWidget(Etiquette9);
    make(Commande1, "Commande1", QStringLiteral("Calculer"));
    make(Commande2, "Commande2", QStringLiteral("Editer"));
    make(Commande4, "Commande4", QStringLiteral("Visualiser"));
    make(Commande5, "Commande5", QStringLiteral("Calculatrice"));
    make(cmdApprendre, "cmdApprendre", QStringLiteral("Apprendre"));
    make(cmdExercice, "cmdExercice", QStringLiteral("s'Exercer"));
    make(cmdTables, "cmdTables", QStringLiteral("Tables"));
    make(cmdRegles, "cmdRegles", QStringLiteral("Règles"));
    make(cmdTest, "cmdTest", QStringLiteral("Test"));
    setCaption(QStringLiteral("Calculateur"));
}

void Feuille1::Form_Load()
{
}
