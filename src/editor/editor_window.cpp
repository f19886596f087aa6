/*
 * Builds and runs the editor's MDI child window, which holds a menu bar, a toolbar, the text box
 * TxtFichier with a hidden vertical scroll bar beside it, and an eight-panel status bar. The
 * window starts with only "&Fichier" and "&?" showing and most file commands disabled.
 * ShowEditorCommandsNow shows the editing menus and buttons whenever the box is enabled.
 * OfferCommandsWithText then enables save, print and preview once the box holds text. The Document
 * singleton drives the window through its signals for the title, appended text, offered commands
 * and text size. Other windows read and write the text through the document* methods, and
 * HideShowMenu swaps the normal menus for the preview's menu.
 */
#include "editor/editor_window.h"
#include "editor/editor_commands.h"

#include "editor/editor_colours.h"
#include "editor/editor_text_box.h"
#include "platform/keyboard_locks.h"
#include "platform/painted_text.h"
#include "platform/kept_folders.h"
#include "platform/path_walk.h"
#include "platform/registry.h"
#include "platform/twips.h"
#include "platform/activities.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Creates an action owned by `owner` and named `name`. Only when `keys` is non-empty does it get a
// shortcut, which is limited to the window and its children. The "keys" property keeps the key
// text so that ShowEditorCommandsNow can restore a shortcut after blanking it.
QAction* makeAction(QObject* owner, const QString& name, const QString& caption, const QString& keys = QString())
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(QKeySequence(keys));
        a->setProperty("keys", keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return a;
}

// A toolbar picture drawn from a glyph, so the program ships no image files here.
QIcon glyphIcon(const QString& glyph, const QFont& font = QFont(QStringLiteral("DejaVu Sans"), 11))
{
    // The 20 by 20 size matches the toolbar's icon size set in buildToolbar, so the icon is drawn
    // at the size it is shown.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 90));
    platform::DrawTextInBox(painter, pixmap.rect(), Qt::AlignCenter, glyph, QStringLiteral("Feuille2 › icône ") + glyph);
    return QIcon(pixmap);
}

// Small line drawings for the buttons no glyph of the usual fonts shows.
enum class Drawing { Print, Copy, Paste, Find };

// Draws one of four small pictures on a transparent 20 by 20 pixmap in the same dark blue ink as
// glyphIcon. The Find case switches to a 2-pixel pen, and its handle starts at (11, 11), just
// inside the lens's edge at 12.
QIcon drawnIcon(Drawing what)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 30, 90);
    p.setPen(QPen(ink, 1.2));
    switch (what) {
    case Drawing::Print:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));   // paper going in
        p.setBrush(QColor(200, 205, 220));
        p.drawRoundedRect(QRectF(2.5, 8.5, 15, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 13.5, 9, 4.5)); // page coming out
        break;
    case Drawing::Copy:
        p.setBrush(QColor(230, 232, 240));
        p.drawRect(QRectF(2.5, 2.5, 9, 11));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 6.5, 9, 11));
        break;
    case Drawing::Paste:
        p.setBrush(QColor(205, 170, 110));
        p.drawRoundedRect(QRectF(3.5, 3.5, 13, 14), 1.5, 1.5);
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(7, 2, 6, 3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 7.5, 7, 8));
        break;
    case Drawing::Find:
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QRectF(3, 3, 9, 9));
        p.drawLine(QPointF(11, 11), QPointF(17, 17));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

// The constructor builds all widgets and actions, but sizing, font and colours wait for Form_Load.
EditorWindow::EditorWindow() : Form<EditorWindow>(QStringLiteral("Feuille2"), Kind::MdiChild)
{
    // Every window that writes into the document brings the editor forward:
    // minimised, it comes back on screen.
    setBroughtBackWhenShown();
    // The layout stacks its parts top to bottom with no margins: the menu bar (set as the layout's
    // menu bar), the toolbar, the document area with stretch 1, and the status bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(MenuBar);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(20, 20));
    layout->addWidget(Toolbar1);

    DocumentArea = new QWidget(this);
    DocumentArea->setObjectName(QStringLiteral("DocumentArea"));
    DocumentLayout = new QHBoxLayout(DocumentArea);
    DocumentLayout->setContentsMargins(0, 0, 0, 0);
    DocumentLayout->setSpacing(0);
    TxtFichier = new EditorTextBox(DocumentArea);
    TxtFichier->setObjectName(QStringLiteral("TxtFichier"));
    // The box's stretch of 1 gives it all the width that the scroll bar does not take.
    DocumentLayout->addWidget(TxtFichier, 1);
    VScroll1 = new QScrollBar(Qt::Vertical, DocumentArea);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The scroll bar starts empty and hidden, and in this file only HideShowMenu changes its
    // visibility.
    VScroll1->setRange(0, 0);
    VScroll1->hide();
    DocumentLayout->addWidget(VScroll1);
    layout->addWidget(DocumentArea, 1);

    stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    layout->addWidget(stBar);

    // The panels must exist before the signals below are connected, because UpdateLineColStatus
    // writes into stBarPanels[6] on the first caret move.
    buildMenus();
    buildToolbar();
    buildStatusBar();

    // Focus given to the window goes to the text box.
    setFocusProxy(TxtFichier);
    // The filter watches the box's FocusIn and the toolbar's Enter and MouseMove events;
    // eventFilter handles both.
    TxtFichier->installEventFilter(this);
    Toolbar1->installEventFilter(this);
    // Caret moves and selection changes both refresh the "Ln Col" panel.
    connect(TxtFichier, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateLineColStatus(); });
    connect(TxtFichier, &QPlainTextEdit::selectionChanged, this, [this] { UpdateLineColStatus(); });
    // Any change to the text may offer save and print again, through OfferCommandsWithText.
    connect(&TxtFichier->document(), &EditorDocument::textChanged, this, &EditorWindow::OfferCommandsWithText);

    setCaption(QStringLiteral("Éditeur"));
    resize(twips(12000), twips(7500));

    // The caption and the file commands follow the one document.
    Document& doc = Document::instance();
    connect(&doc, &Document::titleChanged, this, &EditorWindow::setCaption);
    connect(&doc, &Document::appended, this, &EditorWindow::documentAppended);
    connect(&doc, &Document::commandsOffered, this, &EditorWindow::applyOfferedCommands);
    // A text size set on the shared Document goes straight to the box's font, without updating the
    // Taille ticks.
    connect(&doc, &Document::textSizeSet, this, [this](double points) { TxtFichier->setFontSize(points); });
}

// Builds five top-level menus and connects each entry to its matching _Click handler. The first
// "Fichier" belongs to the preview and stays hidden until HideShowMenu flips it.
void EditorWindow::buildMenus()
{
    // The preview's own menu, shown only while the pages are previewed.
    mnuViewFichierMenu = MenuBar->addMenu(QStringLiteral("Fichier"));
    mnuViewFichier = mnuViewFichierMenu->menuAction();
    mnuViewFichier->setObjectName(QStringLiteral("mnuViewFichier"));
    mnuImprimer = makeAction(this, QStringLiteral("mnuImprimer"), QStringLiteral("Imprimer"));
    mnuShowText = makeAction(this, QStringLiteral("mnuShowText"), QStringLiteral("Retourner au texte"));
    mnuViewFichierMenu->addAction(mnuImprimer);
    mnuViewFichierMenu->addAction(mnuShowText);
    mnuViewFichier->setVisible(false);
    connect(mnuImprimer, &QAction::triggered, this, [this] { mnuImprimer_Click(); });
    connect(mnuShowText, &QAction::triggered, this, [this] { mnuShowText_Click(); });

    QMenu* fichier = MenuBar->addMenu(QStringLiteral("&Fichier"));
    mnuItemFichier = fichier->menuAction();
    mnuItemFichier->setObjectName(QStringLiteral("mnuItemFichier"));
    mnuItemNouveau = makeAction(this, QStringLiteral("mnuItemNouveau"), QStringLiteral("&Nouveau"), QStringLiteral("Ctrl+N"));
    mnuItemOuvrir = makeAction(this, QStringLiteral("mnuItemOuvrir"), QStringLiteral("&Ouvrir"), QStringLiteral("Ctrl+O"));
    mnuItemFermer = makeAction(this, QStringLiteral("mnuItemFermer"), QStringLiteral("Fermer"));
    mnuItemEnregistrer = makeAction(this, QStringLiteral("mnuItemEnregistrer"), QStringLiteral("&Enregistrer"), QStringLiteral("Ctrl+S"));
    mnuItemEnregistrerSous = makeAction(this, QStringLiteral("mnuItemEnregistrerSous"), QStringLiteral("Enregistrer &Sous..."), QStringLiteral("Shift+F2"));
    mnuView = makeAction(this, QStringLiteral("mnuView"), QStringLiteral("Aperçu avant impression"));
    mnuItemImprimer = makeAction(this, QStringLiteral("mnuItemImprimer"), QStringLiteral("&Imprimer"), QStringLiteral("Ctrl+P"));
    mnuItemBarreEtat = makeAction(this, QStringLiteral("mnuItemBarreEtat"), QStringLiteral("Mettre à jour la barre d'état"));
    mnuItemQuitter = makeAction(this, QStringLiteral("mnuItemQuitter"), QStringLiteral("&Quitter Éditeur"), QStringLiteral("Ctrl+Q"));
    fichier->addAction(mnuItemNouveau);
    fichier->addAction(mnuItemOuvrir);
    fichier->addAction(mnuItemFermer);
    fichier->addSeparator();
    fichier->addAction(mnuItemEnregistrer);
    fichier->addAction(mnuItemEnregistrerSous);
    fichier->addSeparator();
    fichier->addAction(mnuView);
    fichier->addAction(mnuItemImprimer);
    fichier->addSeparator();
    fichier->addAction(mnuItemBarreEtat);
    fichier->addSeparator();
    fichier->addAction(mnuItemQuitter);
    // These stay disabled until a document or its text offers them, through applyOfferedCommands,
    // OfferCommandsWithText or replaceDocument.
    for (QAction* a : {mnuItemFermer, mnuItemEnregistrer, mnuItemEnregistrerSous, mnuView, mnuItemImprimer, mnuItemBarreEtat})
        a->setEnabled(false);
    connect(mnuItemNouveau, &QAction::triggered, this, [this] { mnuItemNouveau_Click(); });
    connect(mnuItemOuvrir, &QAction::triggered, this, [this] { mnuItemOuvrir_Click(); });
    connect(mnuItemFermer, &QAction::triggered, this, [this] { mnuItemFermer_Click(); });
    connect(mnuItemEnregistrer, &QAction::triggered, this, [this] { mnuItemEnregistrer_Click(); });
    connect(mnuItemEnregistrerSous, &QAction::triggered, this, [this] { mnuItemEnregistrerSous_Click(); });
    connect(mnuView, &QAction::triggered, this, [this] { mnuView_Click(); });
    connect(mnuItemImprimer, &QAction::triggered, this, [this] { mnuItemImprimer_Click(); });
    connect(mnuItemBarreEtat, &QAction::triggered, this, [this] { mnuItemBarreEtat_Click(); });
    connect(mnuItemQuitter, &QAction::triggered, this, [this] { mnuItemQuitter_Click(); });

    QMenu* edition = MenuBar->addMenu(QStringLiteral("&Edition"));
    mnuItemEdition = edition->menuAction();
    mnuItemEdition->setObjectName(QStringLiteral("mnuItemEdition"));
    // EditMenuToggle runs each time the Edition menu is about to open, and eventFilter also runs
    // it when the mouse is over the toolbar.
    connect(edition, &QMenu::aboutToShow, this, [this] { EditMenuToggle(); });
    mnuItemAnnuler = makeAction(this, QStringLiteral("mnuItemAnnuler"), QStringLiteral("&Annuler"), QStringLiteral("Ctrl+Z"));
    mnuItemCouper = makeAction(this, QStringLiteral("mnuItemCouper"), QStringLiteral("Co&uper"), QStringLiteral("Ctrl+X"));
    mnuItemCopier = makeAction(this, QStringLiteral("mnuItemCopier"), QStringLiteral("&Copier"), QStringLiteral("Ctrl+C"));
    mnuItemColler = makeAction(this, QStringLiteral("mnuItemColler"), QStringLiteral("Co&ller"), QStringLiteral("Ctrl+V"));
    mnuItemEffacer = makeAction(this, QStringLiteral("mnuItemEffacer"), QStringLiteral("E&ffacer"), QStringLiteral("Del"));
    mnuItemRechercher = makeAction(this, QStringLiteral("mnuItemRechercher"), QStringLiteral("&Rechercher"), QStringLiteral("Ctrl+F"));
    mnuItemRechercherSuivant = makeAction(this, QStringLiteral("mnuItemRechercherSuivant"), QStringLiteral("Rechercher suivant"), QStringLiteral("F3"));
    mnuItemRemplacer = makeAction(this, QStringLiteral("mnuItemRemplacer"), QStringLiteral("Remplacer"), QStringLiteral("Ctrl+H"));
    mnuItemGoToLine = makeAction(this, QStringLiteral("mnuItemGoToLine"), QStringLiteral("Atteindre la ligne ?"), QStringLiteral("Ctrl+L"));
    mnuItemMajuscule = makeAction(this, QStringLiteral("mnuItemMajuscule"), QStringLiteral("&Majuscule"), QStringLiteral("Ctrl+M"));
    mnuItemMiniscule = makeAction(this, QStringLiteral("mnuItemMiniscule"), QStringLiteral("m&inuscule"), QStringLiteral("Ctrl+T"));
    mnuItemSelectionner = makeAction(this, QStringLiteral("mnuItemSelectionner"), QStringLiteral("Sélectionner &tout"), QStringLiteral("Ctrl+A"));
    edition->addAction(mnuItemAnnuler);
    edition->addSeparator();
    edition->addAction(mnuItemCouper);
    edition->addAction(mnuItemCopier);
    edition->addAction(mnuItemColler);
    edition->addAction(mnuItemEffacer);
    edition->addSeparator();
    edition->addAction(mnuItemRechercher);
    edition->addAction(mnuItemRechercherSuivant);
    edition->addAction(mnuItemRemplacer);
    edition->addSeparator();
    edition->addAction(mnuItemGoToLine);
    edition->addSeparator();
    edition->addAction(mnuItemMajuscule);
    edition->addAction(mnuItemMiniscule);
    edition->addSeparator();
    edition->addAction(mnuItemSelectionner);
    // "Rechercher suivant" starts disabled, unlike the rest of Edition.
    mnuItemRechercherSuivant->setEnabled(false);
    connect(mnuItemAnnuler, &QAction::triggered, this, [this] { mnuItemAnnuler_Click(); });
    connect(mnuItemCouper, &QAction::triggered, this, [this] { mnuItemCouper_Click(); });
    connect(mnuItemCopier, &QAction::triggered, this, [this] { mnuItemCopier_Click(); });
    connect(mnuItemColler, &QAction::triggered, this, [this] { mnuItemColler_Click(); });
    connect(mnuItemEffacer, &QAction::triggered, this, [this] { mnuItemEffacer_Click(); });
    connect(mnuItemRechercher, &QAction::triggered, this, [this] { mnuItemRechercher_Click(); });
    connect(mnuItemRechercherSuivant, &QAction::triggered, this, [this] { mnuItemRechercherSuivant_Click(); });
    connect(mnuItemRemplacer, &QAction::triggered, this, [this] { mnuItemRemplacer_Click(); });
    connect(mnuItemGoToLine, &QAction::triggered, this, [this] { mnuItemGoToLine_Click(); });
    connect(mnuItemMajuscule, &QAction::triggered, this, [this] { mnuItemMajuscule_Click(); });
    connect(mnuItemMiniscule, &QAction::triggered, this, [this] { mnuItemMiniscule_Click(); });
    connect(mnuItemSelectionner, &QAction::triggered, this, [this] { mnuItemSelectionner_Click(); });

    QMenu* police = MenuBar->addMenu(QStringLiteral("&Polices"));
    mnuItemPolice = police->menuAction();
    mnuItemPolice->setObjectName(QStringLiteral("mnuItemPolice"));
    const QStringList styles = {QStringLiteral("&Normal"), QStringLiteral("&Gras"), QStringLiteral("&Italique"),
                                QStringLiteral("So&uligné")};
    const QStringList styleKeys = {QStringLiteral("Ctrl+R"), QStringLiteral("Ctrl+G"), QStringLiteral("Ctrl+I"),
                                   QStringLiteral("Ctrl+U")};
    // Style indices are 0 Normal, 1 Gras, 2 Italique and 3 Souligné. Toolbar buttons 12 to 14 call
    // indices 1 to 3, and Normal has no button.
    for (int i = 0; i < 4; ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuApparenceText(%1)").arg(i), styles[i], styleKeys[i]);
        a->setCheckable(true);
        police->addAction(a);
        mnuApparenceText.push_back(a);
        // The command sets the ticks itself: undo the click's own toggle first.
        connect(a, &QAction::triggered, this, [this, a, i](bool checked) {
            a->setChecked(!checked);
            mnuApparenceText_Click(i);
        });
    }
    police->addSeparator();
    mnuItemTimes = makeAction(this, QStringLiteral("mnuItemTimes"), QStringLiteral("Times"));
    mnuItemArial = makeAction(this, QStringLiteral("mnuItemArial"), QStringLiteral("Arial"));
    mnuItemTimes->setCheckable(true);
    mnuItemArial->setCheckable(true);
    police->addAction(mnuItemTimes);
    police->addAction(mnuItemArial);
    police->addSeparator();
    mnuItemChoisirUnePolice = makeAction(this, QStringLiteral("mnuItemChoisirUnePolice"), QStringLiteral("Choisir une police"));
    police->addAction(mnuItemChoisirUnePolice);
    police->addSeparator();
    QMenu* taille = police->addMenu(QStringLiteral("Taille"));
    mnuItemTaille = taille->menuAction();
    mnuItemTaille->setObjectName(QStringLiteral("mnuItemTaille"));
    const QStringList sizes = {QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9"),
                               QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                               QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("24"),
                               QStringLiteral("28"), QStringLiteral("30"), QStringLiteral("48")};
    // Fifteen sizes are listed, and each entry passes its index rather than its points to
    // mnuTaille_Click. Index 4 is "10", the entry Form_Load ticks for its 10-point font.
    for (int i = 0; i < sizes.size(); ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuTaille(%1)").arg(i), sizes[i]);
        a->setCheckable(true);
        taille->addAction(a);
        mnuTaille.push_back(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuTaille_Click(i); });
    }
    connect(mnuItemTimes, &QAction::triggered, this, [this] { mnuItemTimes_Click(); });
    connect(mnuItemArial, &QAction::triggered, this, [this] { mnuItemArial_Click(); });
    connect(mnuItemChoisirUnePolice, &QAction::triggered, this, [this] { mnuItemChoisirUnePolice_Click(); });

    QMenu* couleur = MenuBar->addMenu(QStringLiteral("C&ouleur"));
    mnuItemCouleur = couleur->menuAction();
    mnuItemCouleur->setObjectName(QStringLiteral("mnuItemCouleur"));
    mnuItemCoulTexte = makeAction(this, QStringLiteral("mnuItemCoulTexte"), QStringLiteral("Couleur du texte"));
    mnuItemCoulDeFond = makeAction(this, QStringLiteral("mnuItemCoulDeFond"), QStringLiteral("Couleur du fond"));
    couleur->addAction(mnuItemCoulTexte);
    couleur->addAction(mnuItemCoulDeFond);
    connect(mnuItemCoulTexte, &QAction::triggered, this, [this] { mnuItemCoulTexte_Click(); });
    connect(mnuItemCoulDeFond, &QAction::triggered, this, [this] { mnuItemCoulDeFond_Click(); });

    QMenu* aide = MenuBar->addMenu(QStringLiteral("&?"));
    mnuAide = aide->menuAction();
    mnuAide->setObjectName(QStringLiteral("mnuAide"));
    mnuApropos = makeAction(this, QStringLiteral("mnuApropos"), QStringLiteral("À propos de l'Éditeur"));
    aide->addAction(mnuApropos);
    connect(mnuApropos, &QAction::triggered, this, [this] { mnuApropos_Click(); });

    // Until the first ShowEditorCommands only "&Fichier" and "&?" show.
    mnuItemEdition->setVisible(false);
    mnuItemPolice->setVisible(false);
    mnuItemCouleur->setVisible(false);

    // Shortcuts work while the focus is inside the editor, not in the other windows.
    for (QMenu* m : {mnuViewFichierMenu, fichier, edition, police, taille, couleur, aide})
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->menu())
                addAction(a);
}

// Toolbar1Buttons is indexed from 1: slot 0 stays null, and slots 1 to 14 match the index passed
// to Toolbar1_ButtonClick. The two empty entries in `buttons`, at positions 6 and 11, become
// separators, but their slots still hold the separator actions.
void EditorWindow::buildToolbar()
{
    struct Button {
        QString tip;
        QIcon icon;
        bool checkable;
    };
    QFont bold(QStringLiteral("DejaVu Serif"), 12);
    bold.setBold(true);
    QFont italic(QStringLiteral("DejaVu Serif"), 12);
    italic.setItalic(true);
    QFont underline(QStringLiteral("DejaVu Serif"), 12);
    underline.setUnderline(true);
    QStyle* s = style();
    const std::vector<Button> buttons = {
        {QStringLiteral("Nouveau fichier"), s->standardIcon(QStyle::SP_FileIcon), false},
        {QStringLiteral("Ouvrir un fichier texte"), s->standardIcon(QStyle::SP_DirOpenIcon), false},
        {QStringLiteral("Enregistrer le fichier ouvert"), s->standardIcon(QStyle::SP_DialogSaveButton), false},
        {QStringLiteral("Imprimer le fichier ouvert"), drawnIcon(Drawing::Print), false},
        {QStringLiteral("Aperçu avant impression"), s->standardIcon(QStyle::SP_FileDialogContentsView), false},
        {QString(), QIcon(), false},
        {QStringLiteral("Copier"), drawnIcon(Drawing::Copy), false},
        {QStringLiteral("Coller"), drawnIcon(Drawing::Paste), false},
        {QStringLiteral("Couper"), glyphIcon(QStringLiteral("✂")), false},
        {QStringLiteral("Rechercher"), drawnIcon(Drawing::Find), false},
        {QString(), QIcon(), false},
        {QStringLiteral("Gras"), glyphIcon(QStringLiteral("G"), bold), true},
        {QStringLiteral("Italique"), glyphIcon(QStringLiteral("I"), italic), true},
        {QStringLiteral("Souligné"), glyphIcon(QStringLiteral("S"), underline), true},
    };
    Toolbar1Buttons.assign(1, nullptr);
    // The loop runs 14 times, one per entry of `buttons`, so buttons[i - 1] never runs past the
    // end.
    for (int i = 1; i <= 14; ++i) {
        const Button& b = buttons[i - 1];
        QAction* a;
        if (i == 6 || i == 11) {
            a = Toolbar1->addSeparator();
        } else {
            a = Toolbar1->addAction(b.icon, b.tip);
            a->setToolTip(b.tip);
            a->setCheckable(b.checkable);
            connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        }
        a->setObjectName(QStringLiteral("Toolbar1(%1)").arg(i));
        Toolbar1Buttons.push_back(a);
    }
    // Only "Nouveau" and "Ouvrir" (1 and 2) show at first; ShowEditorCommandsNow shows slots 3 to
    // 14 once the box is enabled.
    for (int i = 3; i <= 14; ++i)
        Toolbar1Buttons[i]->setVisible(false);
    // Save, print and preview stay disabled until OfferCommandsWithText or replaceDocument enables
    // them.
    for (int i = 3; i <= 5; ++i)
        Toolbar1Buttons[i]->setEnabled(false);
}

// Builds eight labelled panels, indexed from 1 like the toolbar. The panels are 1 help and
// progress, 2 font name, 3 size, 4 lines and pages, 5 file size, 6 Ln Col, 7 MAJ and 8 NUM.
void EditorWindow::buildStatusBar()
{
    const QStringList tips = {QStringLiteral("Aide"), QStringLiteral("Police"), QStringLiteral("Taille"),
                              QStringLiteral("Nombre de lignes et de pages"), QStringLiteral("Taille du fichier ouvert"),
                              QStringLiteral("Ligne Colonne"), QStringLiteral("MAJ"), QStringLiteral("NUM")};
    stBarPanels.assign(1, nullptr);
    for (int i = 1; i <= 8; ++i) {
        auto* panel = new QLabel(stBar);
        panel->setObjectName(QStringLiteral("stBar(%1)").arg(i));
        panel->setToolTip(tips[i - 1]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // widths[0] is never read; it keeps the array indexed from 1 like the panels.
        static const int widths[] = {0, 120, 110, 75, 140, 150, 100, 45, 45};
        panel->setMinimumWidth(widths[i]);
        // Panel 1 gets stretch 2, panels 4 and 5 stretch 1, and the rest keep their minimum width.
        stBar->addWidget(panel, i == 1 ? 2 : (i == 4 || i == 5 ? 1 : 0));
        stBarPanels.push_back(panel);
    }
    // The two lock panels name their keys, in black while the lock is on and
    // greyed while it is off or where the display server does not tell it.
    stBarPanels[7]->setText(QStringLiteral("MAJ"));
    stBarPanels[8]->setText(QStringLiteral("NUM"));
    // An empty optional means the lock states are unknown, and both panels are then disabled, that
    // is greyed.
    auto* locks = new platform::KeyboardLockWatcher(this, [this](const std::optional<platform::KeyboardLocks>& states) {
        stBarPanels[7]->setEnabled(states && states->capsLock);
        stBarPanels[8]->setEnabled(states && states->numLock);
    });
    locks->refresh();
}

// Sizes and places the window, then resets the font, ticks, margin and colours, and marks the text
// unchanged.
void EditorWindow::Form_Load()
{
    BusyCursor busy;
    if (isMdiChild()) {
        // Top left of the main window, as high as it allows; the width is the window's own.
        int height = MainWindowHeight() - 1200;
        int width = 12000;
        // The main window's caption, menus and toolbar take more than those
        // 1200 twips here: the editor also stays inside the work area shown.
        QMdiArea* area = subWindow()->mdiArea();
        if (area && area->isVisible()) {
            const QSize room = area->viewport()->size();
            // When MainWindowHeight() is 1200 twips or less, the height is non-positive and the
            // work area's own height is used instead.
            height = height > 0 ? std::min(height, toTwips(room.height())) : toTwips(room.height());
            width = std::min(width, toTwips(room.width()));
        }
        // A height still non-positive, as when no work area is visible, reaches Move as -1.
        Move(0, 0, width, height > 0 ? height : -1);
    }
    // One page is the count UpdateStatusSummary shows when no PageCounter is set.
    NbPages = 1;
    Document::instance().viewLoaded();

    // The font is Arial at 10 points with no style, and the ticks below match it: Arial, Normal
    // (index 0) and size index 4 ("10").
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    TxtFichier->setFont(font);
    mnuItemArial->setChecked(true);
    mnuItemTimes->setChecked(false);
    mnuApparenceText[0]->setChecked(true);
    mnuTaille[4]->setChecked(true);
    // The text starts 6 pixels in from the box's left edge.
    TxtFichier->document().textDocument()->setDocumentMargin(6);

    UnlimitTextBox();
    LoadColours();
    // The flag is cleared after the font and colours are set, so the window starts out unchanged
    // whatever those steps did.
    TxtFichier->setDataChanged(false);
    // For a caret at offset 0 on the first line this shows "Ln:1 Col:1".
    UpdateLineColStatus();
}

bool EditorWindow::MayShow() const
{
    // The window may be shown only when the shared User_Editor flag is set.
    return SharedState::User_Editor;
}

void EditorWindow::UnlimitTextBox()
{
    // The box takes any length of text: nothing limits it.
    TxtFichier->setEnabled(true);
}

// Black on white is set first, so a setting that is empty or not understood by ColourOfSettingText
// leaves that default. The TextColor read defaults to "0", and the BackColor read defaults to
// white's colour number.
void EditorWindow::LoadColours()
{
    TxtFichier->setForeColor(QColor(0, 0, 0));
    TxtFichier->setBackColor(QColor(255, 255, 255));
    // A store that cannot be read is told once for both colours.
    platform::RegErrorBatch batch;
    QString value;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("TextColor"), value, QStringLiteral("0"));
    QColor colour;
    if (!value.isEmpty() && ColourOfSettingText(value, colour))
        TxtFichier->setForeColor(colour);
    value.clear();
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("BackColor"), value,
                QString::number(ColourNumber(QColor(255, 255, 255))));
    if (!value.isEmpty() && ColourOfSettingText(value, colour))
        TxtFichier->setBackColor(colour);
}

// Both branches only refresh state, and the event always goes on to FormBase, so nothing is
// consumed here.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtFichier && event->type() == QEvent::FocusIn) {
        UpdateLineColStatus();
        // The search start is one before the caret: a caret at 10 gives 9, and a caret at 0 gives
        // -1.
        SearchStartPos = TxtFichier->SelStart() - 1;
    } else if (watched == Toolbar1 && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        // Hovering the toolbar runs the same refresh as opening the Edition menu.
        EditMenuToggle();
    }
    return FormBase::eventFilter(watched, event);
}

// Slots 6 and 11 are separators and never trigger, so they fall to the default case. Only
// "Nouveau" from the toolbar also calls ShowEditorCommands; the menu entry calls
// mnuItemNouveau_Click alone.
void EditorWindow::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1:
        mnuItemNouveau_Click();
        ShowEditorCommands();
        break;
    case 2: mnuItemOuvrir_Click(); break;
    case 3: mnuItemEnregistrer_Click(); break;
    case 4: mnuItemImprimer_Click(); break;
    case 5: mnuView_Click(); break;
    case 7: mnuItemCopier_Click(); break;
    case 8: mnuItemColler_Click(); break;
    case 9: mnuItemCouper_Click(); break;
    case 10: mnuItemRechercher_Click(); break;
    case 12: mnuApparenceText_Click(1); break;
    case 13: mnuApparenceText_Click(2); break;
    case 14: mnuApparenceText_Click(3); break;
    default: break;
    }
}

// Whether the box is enabled decides everything here. The Edition, Polices and Couleur menus,
// together with their shortcuts, and toolbar slots 3 to 14 all show or hide with it. Blanked
// shortcuts come back from the "keys" property set by makeAction, so an action created without
// keys gets none.
void EditorWindow::ShowEditorCommandsNow()
{
    const bool shown = TxtFichier->isEnabled();
    for (QAction* menu : {mnuItemEdition, mnuItemPolice, mnuItemCouleur}) {
        menu->setVisible(shown);
        // A hidden menu's shortcuts go with it.
        for (QAction* a : menu->menu()->actions()) {
            const QString keys = a->property("keys").toString();
            if (!keys.isEmpty())
                a->setShortcut(shown ? QKeySequence(keys) : QKeySequence());
        }
    }
    for (int i = 3; i <= 14; ++i)
        Toolbar1Buttons[i]->setVisible(shown);
}

// Every slot but 4 ("Imprimer") is set, including the separators at 6 and 11.
void EditorWindow::EnableToolbarButtons(bool enabled)
{
    for (int i = 1; i <= 14; ++i)
        if (i != 4)
            Toolbar1Buttons[i]->setEnabled(enabled);
}

// Each call flips every listed menu and the scroll bar, so a second call undoes the first.
// Starting from the normal view with all menus shown, one call leaves only the preview's "Fichier"
// and the scroll bar.
void EditorWindow::HideShowMenu()
{
    for (QAction* a : {mnuAide, mnuItemEdition, mnuItemFichier, mnuItemPolice, mnuItemCouleur, mnuViewFichier})
        a->setVisible(!a->isVisible());
    VScroll1->setHidden(!VScroll1->isHidden());
}

bool EditorWindow::NeedsSaveQuestion() const
{
    // The read-me replaces the document and needs no question.
    const Document& doc = Document::instance();
    // The read-me state is a document that counts as saved but is not open. For example, a changed
    // text with isSaved true and isOpen false asks nothing, while the same text with isOpen true
    // asks.
    const bool readMe = doc.isSaved() && !doc.isOpen();
    return TxtFichier->DataChanged() && !readMe;
}

bool EditorWindow::AsksBeforeQuitting() const
{
    const Document& doc = Document::instance();
    // An open file whose saved length differs from the box's also asks: a saved length of 120
    // against 118 in the box asks even when DataChanged is false.
    const bool lengthDiffers = doc.isOpen() && TxtFichier->TextLength() != doc.savedLength();
    return NeedsSaveQuestion() || lengthDiffers;
}

QFont EditorWindow::TextFont() const
{
    return TxtFichier->font();
}

void EditorWindow::setPageCountStatus(int lines, int pages)
{
    // For example, 40 lines and 2 pages show as "40 lignes  2 pages ".
    stBarPanels[4]->setText(QStringLiteral("%1 lignes  %2 pages ").arg(lines).arg(pages));
}

void EditorWindow::UpdateLineColStatus()
{
    const EditorDocument& doc = TxtFichier->document();
    const int caret = TxtFichier->SelStart();
    const int line = doc.LineFromChar(caret);
    // The column is the caret's distance from its line's first offset. Within a line there is no
    // line break, so a CR LF before it never counts twice. For "ab\r\ncd" with the caret at 5, the
    // line is 1 and its start is 4, which shows "Ln:2 Col:2".
    const int col = caret - doc.LineIndex(line);
    stBarPanels[6]->setText(QStringLiteral("Ln:%1 Col:%2").arg(line + 1).arg(col + 1));
}

void EditorWindow::UpdateStatusSummary()
{
    // An empty text returns at once and leaves every panel as it was.
    if (TxtFichier->TextLength() == 0)
        return;
    stBarPanels[1]->setText(QStringLiteral("Veuillez patienter un moment..."));
    BusyCursor busy;
    // The default counts are NbPages and the document's line count, narrowed to 16 bits. A
    // PageCounter, when set, replaces both.
    PageCountInfo info{qint16(NbPages), qint16(TxtFichier->document().LineCount())};
    if (PageCounter)
        info = PageCounter(*this);
    TxtFichier->setFocus();
    stBarPanels[2]->setText(TxtFichier->FontName());
    // The size is rounded to whole points before it is shown, so 10.0 shows "10 points".
    stBarPanels[3]->setText(QStringLiteral("%1 points").arg(std::nearbyint(TxtFichier->FontSize())));
    setPageCountStatus(info.lines, info.pages);
    // The size of the file the document is saved to, looked at as the save
    // goes there: never through another user's link.
    const QString path = Document::instance().fileName();
    // When there is no file name, or no file is found, panel 5 keeps its previous text.
    if (const platform::FileFound file =
            path.isEmpty() ? platform::FileFound() : platform::FindFileThroughKept(platform::KeptFolder::Work, path);
        file.isFile())
        stBarPanels[5]->setText(QStringLiteral("Taille : %1 octets ").arg(file.size));
    // Clearing panel 1 removes the waiting message shown at the start.
    stBarPanels[1]->clear();
}

QString EditorWindow::documentText() const
{
    return TxtFichier->Text();
}

bool EditorWindow::documentEndsLine() const
{
    // Asked of the text box's document itself: the whole text is not built
    // for each block a window writes.
    const QTextDocument* doc = TxtFichier->document().textDocument();
    // A block's length counts its separator, so a last block of length 1 is empty: the text ends
    // with a line break. "ab\n" has two blocks and the last has length 1, giving true. "ab" is a
    // single block, giving false, and an empty document gives true.
    return doc->isEmpty() || (doc->blockCount() > 1 && doc->lastBlock().length() == 1);
}

void EditorWindow::appendToDocument(const QString& block)
{
    TxtFichier->AppendText(block);
}

bool EditorWindow::documentChanged() const
{
    return TxtFichier->DataChanged();
}

void EditorWindow::moveCaretToEnd()
{
    TxtFichier->setSelStart(TxtFichier->TextLength());
}

// Loads the text as unchanged with the caret at the start. It then enables the save button (slot
// 3) along with print, preview and the status refresh, but not the "Enregistrer" menu entry.
void EditorWindow::replaceDocument(const QString& text)
{
    TxtFichier->document().LoadText(text);
    TxtFichier->setDataChanged(false);
    TxtFichier->setSelStart(0);
    // A file's text shown here is read, printed and saved like an opened file.
    Toolbar1Buttons[3]->setEnabled(true);
    for (QAction* a : {mnuItemImprimer, mnuView, mnuItemBarreEtat})
        a->setEnabled(true);
}

// Runs after another window appended text through the Document. If "Fermer" had left the box
// disabled, this enables the box and "Enregistrer Sous", then shows the editing commands.
void EditorWindow::documentAppended()
{
    if (!TxtFichier->isEnabled()) {
        // A closed document leaves the box disabled; what was just written
        // must stay readable and savable.
        TxtFichier->setEnabled(true);
        mnuItemEnregistrerSous->setEnabled(true);
        ShowEditorCommandsNow();
    }
    OfferCommandsWithText();
}

// Enables "Enregistrer" and "Imprimer", and then enables the preview entry and buttons 3 to 5 only
// while the preview's menu is hidden.
void EditorWindow::OfferCommandsWithText()
{
    // Whatever a command or a writer left: text the user can see can be
    // saved and printed. On an untitled document "Enregistrer" asks where;
    // a table, a test's report or a sheet another window wrote prints here
    // as it stands, saved or not. An empty text changes nothing: "Imprimer"
    // of an empty text does nothing, and what "Nouveau" and "Fermer" left
    // stays.
    if (TxtFichier->TextLength() == 0 || !TxtFichier->isEnabled())
        return;
    mnuItemEnregistrer->setEnabled(true);
    mnuItemImprimer->setEnabled(true);
    // The preview disables the toolbar and its own entry until it closes,
    // which gives them back. (A button the window does not show yet, as it
    // loads, counts as disabled until it shows.)
    if (mnuViewFichier->isVisible())
        return;
    mnuView->setEnabled(true);
    for (int i = 3; i <= 5; ++i)
        Toolbar1Buttons[i]->setEnabled(true);
}

// Each optional in `commands` that is unset leaves its entry as it was. The box and "Enregistrer
// Sous" are always enabled, so ShowEditorCommandsNow then shows the menus before
// OfferCommandsWithText runs.
void EditorWindow::applyOfferedCommands(const DocumentCommands& commands)
{
    TxtFichier->setEnabled(true);
    if (commands.save)
        mnuItemEnregistrer->setEnabled(*commands.save);
    mnuItemEnregistrerSous->setEnabled(true);
    if (commands.close)
        mnuItemFermer->setEnabled(*commands.close);
    if (commands.open)
        mnuItemOuvrir->setEnabled(*commands.open);
    ShowEditorCommandsNow();
    OfferCommandsWithText();
}

// A free function that reaches the one EditorWindow through instance().
void ShowEditorCommands()
{
    EditorWindow::instance().ShowEditorCommandsNow();
}

// Replaces the text and enables the box. It shows the three editing menus directly and leaves
// their shortcuts and toolbar slots 3 to 14 as they were, which ShowEditorCommandsNow would
// otherwise set.
void EditorWindow::PutReadMe(const QString& text)
{
    TxtFichier->setText(QString());
    TxtFichier->setText(text);
    TxtFichier->setEnabled(true);
    for (QAction* menu : {mnuItemEdition, mnuItemPolice, mnuItemCouleur})
        if (menu)
            menu->setVisible(true);
    // Written while "Fermer" had left the box disabled, the text is offered
    // only now.
    OfferCommandsWithText();
}
