#include "learning/learning_window.h"
#include "learning/demonstrator_page.h"
#include "learning/manipulation_page.h"

#include "core/settings_notifier.h"
#include "core/settings_table.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "learning/learning_pictures.h"
#include "learning/logic/numeration.h"
#include "learning/numeration_page.h"
#include "platform/clock.h"
#include "platform/operand_generation.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The window's inside, in twips: the tabs on the left, the close and advice
// buttons in a column on their right.
constexpr int kTabsWidth = 11400;
constexpr int kClientWidth = 12690;
constexpr int kButtonsLeft = 11475;
constexpr int kButtonSide = 1080;

} // namespace

LearningWindow::LearningWindow() : Form<LearningWindow>(QStringLiteral("frmApprendre"), Kind::MdiChild)
{
    setDesignedLayout();
    setCaption(QStringLiteral("Apprendre les chiffres, les nombres et les opérations mathématiques"));

    SSTabLevel = new QTabWidget(this);
    SSTabLevel->setObjectName(QStringLiteral("SSTabLevel"));
    // The strip at the bottom and no frame: a page's top left is the tab
    // control's, so the controls keep their places in twips from it.
    SSTabLevel->setTabPosition(QTabWidget::South);
    SSTabLevel->setDocumentMode(true);
    PlaceTwips(SSTabLevel, 0, 0, kTabsWidth, kClosedHeight);

    m_numeration = new NumerationPage(*this);
    m_numeration->setObjectName(QStringLiteral("SSTabLevel_Tab0"));
    SSTabLevel->addTab(m_numeration, QStringLiteral("        Numération et calcul de base"));
    m_demonstrator = new DemonstratorPage;
    m_demonstrator->setObjectName(QStringLiteral("SSTabLevel_Tab1"));
    SSTabLevel->addTab(m_demonstrator, QStringLiteral("      Les règles du calcul"));
    m_manipulation = new ManipulationPage;
    m_manipulation->setObjectName(QStringLiteral("SSTabLevel_Tab2"));
    SSTabLevel->addTab(m_manipulation, QStringLiteral("         Manipuler des chiffres et des objets"));
    SSTabLevel->setCurrentIndex(0);
    connect(SSTabLevel, &QTabWidget::currentChanged, this, [this](int index) {
        // The tab control tells the tab shown; the handler wants the one left.
        const int previous = m_currentTab;
        m_currentTab = index;
        SSTabLevel_Click(previous);
    });

    Timer1 = new Timer(this, 2000);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setEnabled(false);
    Timer1->onTick([this] { m_numeration->Timer1_Timer(); });

    cmdFermer = new QPushButton(this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    cmdFermer->setToolTip(QStringLiteral("Fermer"));
    cmdFermer->setIcon(LearningPicture(QStringLiteral("learning_close"), QSize(48, 48)));
    cmdFermer->setIconSize(QSize(48, 48));
    PlaceTwips(cmdFermer, kButtonsLeft, 120, kButtonSide, kButtonSide);
    connect(cmdFermer, &QPushButton::clicked, this, [this] { cmdFermer_Click(); });

    cmdConseiller = new QPushButton(this);
    cmdConseiller->setObjectName(QStringLiteral("cmdConseiller"));
    cmdConseiller->setToolTip(QStringLiteral("Conseiller"));
    cmdConseiller->setIcon(LearningPicture(QStringLiteral("learning_advice"), QSize(48, 48)));
    cmdConseiller->setIconSize(QSize(48, 48));
    PlaceTwips(cmdConseiller, kButtonsLeft, 120 + kButtonSide + 120, kButtonSide, kButtonSide);

    cmdOptions = new QPushButton(QStringLiteral("OPTIONS>>"), this);
    cmdOptions->setObjectName(QStringLiteral("cmdOptions"));
    PlaceTwips(cmdOptions, kButtonsLeft - 60, kClosedHeight - 600, kButtonSide + 120, 450);
    connect(cmdOptions, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });

    buildOptionsFrame();
    // Enter presses no button of this window: every button is clicked, and a
    // clicked button does not become the one Enter presses.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    resize(sizeHint());
}

QWidget* LearningWindow::tabPage(int index) const
{
    return SSTabLevel->widget(index);
}

namespace {

// The options the frame shows and stores, in the order it stores them.
QStringList LearningOptionNames()
{
    return {QStringLiteral("GenereNombres"), QStringLiteral("LongMaxNombres"), QStringLiteral("GenerePositif"),
            QStringLiteral("GenereEntier"),  QStringLiteral("GenereEntierQlq"), QStringLiteral("Son")};
}

} // namespace

void LearningWindow::buildOptionsFrame()
{
    frameOptions = new QGroupBox(QStringLiteral("Options :"), this);
    frameOptions->setObjectName(QStringLiteral("frameOptions"));
    PlaceTwips(frameOptions, 120, kOptionsTop, kClientWidth - 240, kOptionsHeight);
    auto* row = new QHBoxLayout(frameOptions);
    row->setContentsMargins(6, 2, 6, 4);

    frameVoice = new QGroupBox(QStringLiteral("Son (ON/OFF)"), frameOptions);
    frameVoice->setObjectName(QStringLiteral("frameVoice"));
    auto* voice = new QVBoxLayout(frameVoice);
    voice->setContentsMargins(6, 2, 6, 2);
    voice->setSpacing(2);
    const QStringList sonCaptions{QStringLiteral("ON"), QStringLiteral("OFF")};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(sonCaptions[i], frameVoice);
        option->setObjectName(QStringLiteral("optSon(%1)").arg(i));
        voice->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, i] { optSon_Click(i); });
        optSon.push_back(option);
    }
    optSon[0]->setChecked(true);
    row->addWidget(frameVoice);

    Frame10 = new QGroupBox(QStringLiteral("Voulez-vous que Calvorin génère des nombres pour vous ?"), frameOptions);
    Frame10->setObjectName(QStringLiteral("Frame10"));
    auto* grid = new QGridLayout(Frame10);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(12);
    const QStringList genereCaptions{QStringLiteral("OUI"), QStringLiteral("NON")};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(genereCaptions[i], Frame10);
        option->setObjectName(QStringLiteral("optGenere(%1)").arg(i));
        grid->addWidget(option, i, 0);
        connect(option, &QRadioButton::clicked, this, [this, i] { optGenere_Click(i); });
        optGenere.push_back(option);
    }
    optGenere[0]->setChecked(true);
    Label8 = new QLabel(QStringLiteral("Nombre maximum des chiffres :"), Frame10);
    Label8->setObjectName(QStringLiteral("Label8"));
    grid->addWidget(Label8, 0, 1);
    txtLongMaxNombres = new QLineEdit(Frame10);
    txtLongMaxNombres->setObjectName(QStringLiteral("txtLongMaxNombres"));
    txtLongMaxNombres->setMaximumWidth(twips(900));
    txtLongMaxNombres->installEventFilter(this);
    // What is pasted or dropped in obeys the keys' rule, the digits 1 to 9,
    // read whole; anything else is refused whole with the beep.
    platform::ReadCountInsertions(txtLongMaxNombres, 0);
    grid->addWidget(txtLongMaxNombres, 1, 1);
    chkEntier = new QCheckBox(QStringLiteral("Nombres entiers seulement"), Frame10);
    chkEntier->setObjectName(QStringLiteral("chkEntier"));
    chkEntier->setChecked(true);
    grid->addWidget(chkEntier, 0, 2);
    chkPositifs = new QCheckBox(QStringLiteral("Nombres positifs seulement"), Frame10);
    chkPositifs->setObjectName(QStringLiteral("chkPositifs"));
    chkPositifs->setChecked(true);
    grid->addWidget(chkPositifs, 1, 2);
    chkEntierPositif = new QCheckBox(QStringLiteral("Nombres entiers positifs seulement"), Frame10);
    chkEntierPositif->setObjectName(QStringLiteral("chkEntierPositif"));
    grid->addWidget(chkEntierPositif, 2, 2);
    row->addWidget(Frame10, 1);

    cmdValidate = new QPushButton(QStringLiteral("Valider les options"), frameOptions);
    cmdValidate->setObjectName(QStringLiteral("cmdValidate"));
    connect(cmdValidate, &QPushButton::clicked, this, [this] { cmdValidate_Click(); });
    row->addWidget(cmdValidate);

    frameOptions->hide();
}

void LearningWindow::Form_Load()
{
    BusyCursor busy;
    Move(0, 0);
    setClientHeight(kClosedHeight);
    PrepareDemonstrator();
    InitNumberWords();
    m_numeration->PlaceLevelAreas();
    m_numeration->InitToolbarKeys();
    LoadDigitPictures();
    // Pupils have no work options of their own.
    cmdOptions->setHidden(SharedState::TypeUtilisateur == QStringLiteral("ELEVE"));
    Show();
}

void LearningWindow::PrepareDemonstrator()
{
    // The demonstrator of tab 1 starts without a division and without advice.
    DivisionMode = QStringLiteral("NONE");
    m_demonstrator->attachAdviceButton(cmdConseiller);
    m_demonstrator->PrepareDemonstrator();
    cmdConseiller->setEnabled(false);
}

void LearningWindow::LoadDigitPictures()
{
    m_manipulation->LoadDigitPictures();
}

void LearningWindow::InitNumberWords()
{
    NumberWords = calvorin::numeration::NumberWordList();
}

void LearningWindow::setOperandDraw(OperandDraw draw)
{
    m_draw = std::move(draw);
}

void LearningWindow::DrawOperands(int digits, int kind, QString* first, QString* second, const QString& sign)
{
    if (m_draw)
        m_draw(digits, kind, first, second, sign);
    else
        GenerateOperands(digits, kind, nullptr, nullptr, first, second, sign);
}

void LearningWindow::SSTabLevel_Click(int previousTab)
{
    cmdConseiller->setHidden(previousTab == 1);
    // Leaving tab 0 or tab 2 stops the pointing hand.
    Timer1->setEnabled(Timer1->isEnabled() && previousTab == 1);
}

void LearningWindow::Form_Deactivate()
{
    Timer1->setEnabled(false);
}

void LearningWindow::cmdFermer_Click()
{
    DivisionPhaseFlags = {true, false, false, false, false};
    DivisionFinished = false;
    Unload();
}

void LearningWindow::setClientHeight(int tw)
{
    m_clientHeight = tw;
    resize(sizeHint());
    // An MDI child's frame adds its caption bar and borders to the size the
    // window asks for.
    if (QWidget* f = frame(); f != this)
        f->resize(f->sizeHint());
}

QSize LearningWindow::sizeHint() const
{
    return QSize(twips(kClientWidth), twips(m_clientHeight));
}

void LearningWindow::cmdOptions_Click()
{
    if (m_optionsShown) {
        frameOptions->hide();
        setClientHeight(kClosedHeight);
        cmdOptions->setText(QStringLiteral("OPTIONS>>"));
        m_optionsShown = false;
        return;
    }
    fillOptionsFromSettings();
    // What validation would store from the frame as shown, the settings in force left as they are.
    const std::vector<StoredOption> inForce = SettingsAsStored(LearningOptionNames());
    readOptionControls();
    m_shownOptions = SettingsAsStored(LearningOptionNames());
    RestoreSettings(inForce);
    // The frame's top and height, and ten pixels below it.
    setClientHeight(kOptionsTop + kOptionsHeight + toTwips(10));
    frameOptions->show();
    cmdOptions->setText(QStringLiteral("<<OPTIONS"));
    m_optionsShown = true;
}

void LearningWindow::fillOptionsFromSettings()
{
    // The frame shows what the store holds now, with what another copy of the
    // program stored since this one started, and those are the settings in
    // force from here on.
    platform::ReadSettings(LearningOptionNames());
    optSon[SharedState::Son == QStringLiteral("OFF") ? 1 : 0]->setChecked(true);
    optGenere[SharedState::GenereNombres ? 0 : 1]->setChecked(true);
    txtLongMaxNombres->setText(QString::number(SharedState::LongMaxNombres));
    chkEntier->setChecked(SharedState::GenereEntier);
    chkPositifs->setChecked(SharedState::GenerePositif);
    optGenere_Click(SharedState::GenereNombres ? 0 : 1);
}

void LearningWindow::optSon_Click(int index)
{
    SharedState::Son = index == 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
}

void LearningWindow::optGenere_Click(int index)
{
    const bool on = index == 0;
    txtLongMaxNombres->setEnabled(on);
    chkPositifs->setEnabled(on);
    chkEntier->setEnabled(on);
}

bool LearningWindow::DigitsBoxAccepts(QChar key)
{
    return (key >= QLatin1Char('1') && key <= QLatin1Char('9')) || key == QChar(8);
}

bool LearningWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtLongMaxNombres && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace)
            return false;
        const QString typed = key->text();
        // Keys without a character (arrows, Delete) move and edit as usual.
        if (typed.isEmpty())
            return false;
        return !DigitsBoxAccepts(typed.front()); // refused silently
    }
    return FormBase::eventFilter(watched, event);
}

void LearningWindow::readOptionControls()
{
    if (optGenere[0]->isChecked()) {
        SharedState::GenereNombres = true;
        const QString digits = txtLongMaxNombres->text();
        if (digits.isEmpty()) {
            SharedState::LongMaxNombres = 7;
        } else {
            // A pasted "0", "-3" or "99999" is no count of digits: the setting
            // keeps its value, as for pasted letters.
            qint16 count = 0;
            if (vb::TextToInt16(digits, count) && count >= 1)
                SharedState::LongMaxNombres = count;
        }
        const bool positive = chkPositifs->checkState() == Qt::Checked;
        SharedState::GenerePositif = positive;
        SharedState::GenereEntierQlq = !positive;
        if (chkEntier->checkState() == Qt::Checked)
            SharedState::GenereEntier = true;
        else if (chkEntier->checkState() == Qt::Unchecked)
            SharedState::GenereEntier = false;
    } else if (optGenere[1]->isChecked()) {
        SharedState::GenereNombres = false;
    }
}

void LearningWindow::cmdValidate_Click()
{
    const QStringList names = LearningOptionNames();
    // The settings in force before validation: they stay when nothing is stored.
    const std::vector<StoredOption> before = SettingsAsStored(names);
    platform::SettingsStored stored;
    {
        BusyCursor busy;
        readOptionControls();
        // Only what was changed in the frame is written, all together with
        // the options an earlier OK could not store: an option another copy
        // of the program stored since the frame opened stays as that copy
        // stored it.
        const std::vector<StoredOption> now = SettingsAsStored(names);
        const std::vector<StoredOption> changed = ChangedSettings(m_shownOptions, now);
        stored = platform::StoreSettings(changed);
        if (stored.stored() || !stored.mayTryAgain()) {
            // A store that cannot be written at all (read-only, a full disk)
            // keeps nothing, but the options hold until the program ends.
            if (!stored.stored())
                platform::KeepForThisRun(changed);
            m_shownOptions = now;
        } else {
            RestoreSettings(before);
        }
    }
    if (!stored.stored() && stored.mayTryAgain()) {
        // Another copy held the store: nothing was stored, and the frame
        // stays open with the user's choices.
        MsgBox(platform::SettingsNotStoredText(
                   stored.code, QStringLiteral("Cliquez à nouveau sur « Valider les options » dans un moment.")),
               MsgBox::Exclamation);
        return;
    }
    if (!stored.stored())
        MsgBox(platform::SettingsNotKeptText(stored), MsgBox::Exclamation);
    SettingsNotifier::instance().announce();
    if (m_optionsShown)
        cmdOptions_Click();
}
