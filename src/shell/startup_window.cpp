/*
 * One window serves as both the start of the run and the about box. At the start, Form_Load loads
 * the settings, makes the work folder and asks for the names when either is missing. It then
 * pauses two seconds and hands over to the user choice window. Loaded through ShowAbout, it only
 * fills in the names. A click on the window or a label, Escape, Delete and the close box all lead
 * to cmdOKInformation_Click, and StartupDone makes the hand-over happen once at most. A timer
 * scrolls the rights notice through Label9 while the window is active.
 */
#include "shell/startup_window.h"
#include "shell/logic/shell_rules.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"
#include "shell/settings.h"
#include "platform/work_directory.h"
#include "shell/user_choice.h"
#include "shell/web_addresses.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/shell_open.h"
#include "platform/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

const QString StartupWindow::RightsNotice = QStringLiteral(
    "Avertissement : ce logiciel est protégé par le droit d'auteur. Toute reproduction ou diffusion, "
    "totale ou partielle, sans l'autorisation écrite de l'auteur de CALVORIN est interdite.     ");

namespace {
// Each label is placed in twips and centred, and the parent watches it, so a press on it reaches
// the window's eventFilter.
QLabel* placedLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(twips(left), twips(top), twips(width), twips(height));
    label->setAlignment(Qt::AlignCenter);
    label->installEventFilter(parent);
    return label;
}
} // namespace

StartupWindow::StartupWindow() : Form<StartupWindow>(QStringLiteral("Feuille4"), Kind::TopLevel)
{
    setCaption(QStringLiteral("À propos de CALVORIN"));
    setFixedSize(twips(4485), twips(4800));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    QFont title(QStringLiteral("Arial"));
    title.setPointSize(26);
    title.setBold(true);
    // Two copies of the title: the grey one sits 60 twips up and to the left, and the black one is
    // raised above it as the letters, the grey one showing as a shadow.
    for (int i = 0; i < 2; ++i) {
        auto* label = placedLabel(this, "", QStringLiteral("CALVORIN"), i == 0 ? 450 : 390, i == 0 ? 420 : 360,
                                  3600, 720);
        // The empty name given to placedLabel is replaced by an indexed one.
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        label->setFont(title);
        label->setStyleSheet(i == 0 ? QStringLiteral("color: black; background: transparent;")
                                    : QStringLiteral("color: #E0E0E0; background: transparent;"));
        Label1.push_back(label);
    }
    Label1[0]->raise();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    Label6 = placedLabel(this, "Label6", QStringLiteral("Version 1.1"), 300, 1200, 3885, 300);
    Label6->setFont(arial);
    Label7 = placedLabel(this, "Label7", QStringLiteral("Le calcul expliqué, pas à pas,\npour les élèves et leurs professeurs."),
                         300, 1560, 3885, 520);
    Label3 = placedLabel(this, "Label3", QString(), 300, 2250, 3885, 300);
    Label5 = placedLabel(this, "Label5", QString(), 300, 2580, 3885, 300);
    QFont bold = font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label12 = placedLabel(this, "Label12", QStringLiteral("Tous droits réservés."), 300, 3000, 3885, 280);
    lblStatus = placedLabel(this, "lblStatus", QString(), 300, 3340, 3885, 300);
    // Hidden until the start-up work shows its status.
    lblStatus->setVisible(false);
    lblCheckUpdate = new QLabel(QStringLiteral("Rechercher des mises à jour"), this);
    lblCheckUpdate->setObjectName(QStringLiteral("lblCheckUpdate"));
    lblCheckUpdate->setGeometry(twips(300), twips(3720), twips(3885), twips(280));
    lblCheckUpdate->setAlignment(Qt::AlignCenter);
    lblCheckUpdate->setStyleSheet(QStringLiteral("color: #4040FF; text-decoration: underline;"));
    lblCheckUpdate->setCursor(Qt::PointingHandCursor);
    // Placed by hand for its own style, and watched so that a press opens the update page instead
    // of closing the window.
    lblCheckUpdate->installEventFilter(this);
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(twips(300), twips(4140), twips(3885), twips(240));
    Label9->setStyleSheet(QStringLiteral("color: white; background: #305070;"));
    QFont small = font();
    small.setPointSize(6);
    Label9->setFont(small);
    Label9->installEventFilter(this);
    cmdOKInformation = new QPushButton(QStringLiteral("OK"), this);
    cmdOKInformation->setObjectName(QStringLiteral("cmdOKInformation"));
    // Never shown here: Form_Load and cmdOKInformation_Click take the start-up path only while it
    // is hidden.
    cmdOKInformation->hide();
    connect(cmdOKInformation, &QPushButton::clicked, this, [this] { cmdOKInformation_Click(); });

    // Each tick, every 200 ms, moves the marquee one step.
    Timer1 = new Timer(this, 200);
    Timer1->onTick([this] { Timer1_Timer(); });
    Timer1->setEnabled(true);
}

void StartupWindow::ShowAbout()
{
    // The flag is raised only around the first load, for Form_Load to see; a window already loaded
    // is just hidden-button and shown modal again.
    if (!isLoaded()) {
        s_loadAsAbout = true;
        instance();
        s_loadAsAbout = false;
    }
    StartupWindow& about = instance();
    about.cmdOKInformation->hide();
    about.Show(vbModal);
}

void StartupWindow::Form_Load()
{
    // StartupDone is set, so a later cmdOKInformation_Click only hides the box and never hands
    // over to the user choice.
    if (s_loadAsAbout) {
        // Only the box: the start-up work belongs to the start of the run.
        StartupDone = true;
        Label3->setText(SharedState::DefUserName);
        Label5->setText(SharedState::DefCompanyName);
        CenterForm(*this);
        return;
    }
    BusyCursor busy;
    LoadSettings();
    MakeWorkDirectory(true);
    CenterForm(*this);
    // Shown before any first-run question, so the window is on screen behind the input boxes.
    Show();
    if (SharedState::DefUserName.isEmpty() || SharedState::DefCompanyName.isEmpty())
        FirstRunQuestions();
    Label3->setText(SharedState::DefUserName);
    Label5->setText(SharedState::DefCompanyName);
    // No user type until the user choice window sets one.
    SharedState::TypeUtilisateur = QStringLiteral("NONE");
    lblStatus->setVisible(true);
    lblStatus->setText(QStringLiteral("Initialisation de Calvorin en cours..."));
    // Drawn at once, since the work that follows runs without the event loop painting it.
    lblStatus->repaint();
    if (cmdOKInformation->isHidden()) {
        SharedState::SeparateurDecimal = GetDecimalSeparator();
        Show();
        // A false answer from Pause ends the load here, without the hand-over.
        if (!Pause(2.0, this))
            return;
        lblStatus->setText(QString());
        cmdOKInformation_Click();
    }
}

void StartupWindow::FirstRunQuestions()
{
    using S = SharedState;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Both questions are asked on each pass, and trimming makes a name of blanks count as empty.
    // An empty name asks both again. A name with an empty institution stores the name alone at
    // once, then asks again.
    for (;;) {
        S::DefUserName = InputBox(QStringLiteral("Entrez votre nom:"), QString(),
                                  QStringLiteral("Nom de l'utilisateur")).trimmed();
        S::DefCompanyName = InputBox(QStringLiteral("Entrez le nom de votre institution (compagnie):"), QString(),
                                     QStringLiteral("Nom de la compagnie de l'utilisateur")).trimmed();
        if (S::DefUserName.isEmpty()) {
            MsgBox(QStringLiteral("Entrez votre nom dans le rectangle approprié."), MsgBox::Information);
            continue;
        }
        if (S::DefCompanyName.isEmpty()) {
            SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ, S::DefUserName);
            MsgBox(QStringLiteral("Entrez le nom de votre institution (compagnie) dans le rectangle approprié."),
                   MsgBox::Information);
            continue;
        }
        break;
    }
    // The two answers are stored together: one wait for another copy's lock
    // and at most one message; the names stay in force for this run either way.
    const qint32 code = platform::StoreSettings({{SettingKey, QStringLiteral("DefUserName"), S::DefUserName},
                                                 {SettingKey, QStringLiteral("DefCompanyName"), S::DefCompanyName}})
                            .code;
    if (code != ERROR_SUCCESS)
        RegErrorText(code);
    // Restores the arrow cursor set before the loop, whose only exit leads here.
    QApplication::restoreOverrideCursor();
}

void StartupWindow::cmdOKInformation_Click()
{
    BusyCursor busy;
    // The hand-over runs once: the test flags are cleared and StartupDone is set before hiding, so
    // any later call, from the about box too, only hides.
    if (cmdOKInformation->isHidden() && !StartupDone) {
        SharedState::TestNormalEnCours = false;
        SharedState::TestAvanceEnCours = false;
        StartupDone = true;
        Hide();
        UserChoiceWindow::instance().Show();
    } else {
        Hide();
    }
}

void StartupWindow::lblCheckUpdate_Click()
{
    // The callback shows the message when the update page can't be opened.
    ShellOpen(UpdatePageAddress,
              [] { MsgBox(QStringLiteral("Impossible de rechercher des mises à jour."), MsgBox::Exclamation); });
}

void StartupWindow::Timer1_Timer()
{
    // MarqueePos carries the scroll position from one tick to the next.
    Label9->setText(MarqueeStep(Label9->text(), MarqueePos, RightsNotice));
}

void StartupWindow::Form_Activate()
{
    // The marquee runs only while the window is active.
    Timer1->setEnabled(true);
}

void StartupWindow::Form_Deactivate()
{
    Timer1->setEnabled(false);
}

void StartupWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The window's close box, like Escape, only hides it: the start-up
    // hand-over still happens once and the about box never loads anew.
    if (unloadMode == vbFormControlMenu) {
        // The close is cancelled and taken as the way out, so the form is never unloaded by its
        // close box.
        cancel = 1;
        cmdOKInformation_Click();
    }
}

void StartupWindow::mousePressEvent(QMouseEvent* event)
{
    // The base handling runs first; any press on the window's own area then closes it.
    QDialog::mousePressEvent(event);
    cmdOKInformation_Click();
}

void StartupWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape and Delete close the window; every other key keeps the dialog's handling.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete) {
        cmdOKInformation_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool StartupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses are taken here; every other event goes to FormBase.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == lblCheckUpdate) {
            lblCheckUpdate_Click();
            return true;
        }
        if (watched == Label9)
            return true; // the marquee does not close the window
        // Any other watched label, the titles and the names among them, closes the window like a
        // press on its background.
        if (qobject_cast<QLabel*>(watched)) {
            cmdOKInformation_Click();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void StartupWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The frame is painted over the dialog's own painting each time.
    Make3D(2, 1);
}

void StartupWindow::Make3D(int, int)
{
    // A white band two units wide inside a black double frame, on a scale of
    // 82.2 units across and 118.5 down.
    QPainter p(this);
    // The window maps onto 82.2 by 118.5 units: a window 300 pixels wide gives about 3.65 pixels a
    // unit.
    p.scale(width() / 82.2, height() / 118.5);
    QPen white(Qt::white, 0);
    p.setPen(white);
    // Twenty-one rectangles, 0.1 unit apart, step out from 2 to 0 on each side, filling the band
    // between the frames with white; a pen of width 0 draws one pixel wide at any scale.
    for (int step = 0; step <= 20; ++step) {
        const double d = step * 0.1;
        p.drawLine(QLineF(2 - d, 2 - d, 2 - d, 116 + d));
        p.drawLine(QLineF(2 - d, 2 - d, 80 + d, 2 - d));
        p.drawLine(QLineF(80 + d, 2 - d, 80 + d, 116 + d));
        p.drawLine(QLineF(2 - d, 116 + d, 80 + d, 116 + d));
    }
    p.setPen(QPen(Qt::black, 0));
    // Black frames at the band's inner edge (2 to 80 across, 2 to 116 down) and its outer edge (0
    // to 82, 0 to 118).
    p.drawRect(QRectF(2, 2, 78, 114));
    p.drawRect(QRectF(0, 0, 82, 118));
}
