#include "shell/main_window.h"

#include <QMdiArea>
#include <QVBoxLayout>

Feuille7::Feuille7() : Form<Feuille7>(QStringLiteral("Feuille7"), Kind::TopLevel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setBackground(QColor(0x80, 0x80, 0x80));
    layout->addWidget(m_area);
    setCaption(QStringLiteral("CALVORIN"));
    setWindowFlags(Qt::Window);
}

void Feuille7::Form_Load()
{
    resize(1024, 720);
}
