#include "shell/options_window.h"
#include "shell/activity_controller.h"
#include "shell/settings.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"
#include "operation_calculator/operation_window.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
#include "platform/number_box.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "core/vb.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "core/settings_notifier.h"
#include "platform/kept_folders.h"
#include "platform/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <tuple>
#include <optional>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {

// Selects or deselects an option button; deselecting needs its group's
// exclusivity lifted for a moment.
void setOption(QRadioButton* option, bool selected)
{
    if (selected) {
        option->setChecked(true);
        return;
    }
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

// The tool switches in the order of the check boxes chk(0) to chk(6).
struct ToolSwitch {
    bool* value;
    bool ToolSwitches::*chosen;
};

std::vector<ToolSwitch> toolSwitches()
{
    using S = SharedState;
    using T = ToolSwitches;
    return {
        {&S::Use_Calculator, &T::calculator}, {&S::User_Editor, &T::editor}, {&S::User_Tables, &T::tables},
        {&S::User_Exercises, &T::exercises},  {&S::User_Learn, &T::learn},   {&S::User_Rules, &T::rules},
        {&S::User_Visual, &T::visual},
    };
}

QLineEdit* numberBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(48);
    // Pasted text obeys the same rule as typed keys: the digits 1 to 9, as
    // many as the box takes. Any other paste, a longer one included, is
    // refused whole with the beep, not cut to a first digit that would stand
    // for another number ("4 800" is not 4).
    platform::ReadCountInsertions(box, maxLength);
    return box;
}

} // namespace

OptionsWindow::OptionsWindow() : Form<OptionsWindow>(QStringLiteral("Feuille17"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Options de travail dans CALVORIN"));
    auto* main = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("Choisissez parmi les options suivantes :"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* tools = new QVBoxLayout(Frame1);
    const QStringList captions = {
        QStringLiteral("Cochez ici si vous ne comptez pas utiliser la Calculatrice."),
        QStringLiteral("Cochez ici si vous ne comptez pas utiliser l'Éditeur du texte."),
        QStringLiteral("Cochez ici si vous ne comptez pas utiliser les Tables."),
        QStringLiteral("Cochez ici si vous ne comptez pas utiliser l'Exerciseur."),
        QStringLiteral("Cochez ici si vous ne comptez pas utiliser l'Apprendre."),
        QStringLiteral("Cochez ici si vous ne comptez pas utiliser les Règles."),
        QStringLiteral("Cochez ici si vous ne comptez pas utiliser le Visualisateur."),
    };
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QCheckBox(captions[i], Frame1);
        box->setObjectName(QStringLiteral("chk(%1)").arg(i));
        tools->addWidget(box);
        chk.push_back(box);
    }
    main->addWidget(Frame1);

    auto line = [&](int i) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("Frame5(%1)").arg(i));
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        Frame5.push_back(f);
        main->addWidget(f);
    };
    line(0);

    auto* folders = new QGridLayout();
    const QStringList labelTexts = {QStringLiteral("Répertoire de travail :"),
                                    QStringLiteral("Nombre de chiffres après la virgule dans la Calculatrice :"),
                                    QStringLiteral("Nombre de chiffres après la virgule dans le Calculateur :"),
                                    QStringLiteral("Répertoire des fiches de tests :")};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(labelTexts[i], this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1.push_back(label);
    }
    txtRepTravail = new QLineEdit(this);
    txtRepTravail->setObjectName(QStringLiteral("txtRepTravail"));
    txtRepFichesTests = new QLineEdit(this);
    txtRepFichesTests->setObjectName(QStringLiteral("txtRepFichesTests"));
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("cmdBrowse(%1)").arg(i));
        b->setToolTip(QStringLiteral("Parcourir votre disque ou le réseau..."));
        b->setMaximumWidth(36);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdBrowse_Click(i); });
        cmdBrowse.push_back(b);
    }
    // A folder box shows the whole path: it widens to its text (up to most of
    // the screen) and its tooltip always holds the whole path.
    for (QLineEdit* box : {txtRepTravail, txtRepFichesTests}) {
        connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            box->setToolTip(text);
            QStyleOptionFrame frame;
            frame.initFrom(box);
            const int wanted = box->style()
                                   ->sizeFromContents(QStyle::CT_LineEdit, &frame,
                                                      QSize(box->fontMetrics().horizontalAdvance(text) + 8,
                                                            box->sizeHint().height()),
                                                      box)
                                   .width();
            const QScreen* screen = box->screen();
            // Room is left for the browse button and the window's frame.
            const int most = screen ? screen->availableGeometry().width() - twips(1800) : 900;
            box->setMinimumWidth(std::clamp(wanted, twips(3600), std::max(twips(3600), most)));
        });
    }
    for (int i = 0; i < 2; ++i)
        txtNbreChiffresApVirg.push_back(numberBox(this, QStringLiteral("txtNbreChiffresApVirg(%1)").arg(i), 1));
    // Each folder box has the window's whole width, under its caption.
    folders->addWidget(Label1[0], 0, 0, 1, 3);
    folders->addWidget(txtRepTravail, 1, 0, 1, 2);
    folders->addWidget(cmdBrowse[0], 1, 2);
    folders->addWidget(Label1[3], 2, 0, 1, 3);
    folders->addWidget(txtRepFichesTests, 3, 0, 1, 2);
    folders->addWidget(cmdBrowse[1], 3, 2);
    folders->addWidget(Label1[1], 4, 0);
    folders->addWidget(txtNbreChiffresApVirg[0], 4, 1, Qt::AlignLeft);
    folders->addWidget(Label1[2], 5, 0);
    folders->addWidget(txtNbreChiffresApVirg[1], 5, 1, Qt::AlignLeft);
    folders->setColumnStretch(1, 1);
    main->addLayout(folders);

    auto options = [&](QGroupBox*& frame, const char* name, const QString& title, std::vector<QRadioButton*>& opts,
                       const char* optName, const QStringList& texts, QBoxLayout*& layout) {
        frame = new QGroupBox(title, this);
        frame->setObjectName(QString::fromLatin1(name));
        layout = new QVBoxLayout(frame);
        auto* row = new QHBoxLayout();
        layout->addLayout(row);
        for (int i = 0; i < texts.size(); ++i) {
            auto* opt = new QRadioButton(texts[i], frame);
            opt->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(optName)).arg(i));
            row->addWidget(opt);
            opts.push_back(opt);
        }
        row->addStretch();
    };
    QBoxLayout* f4 = nullptr;
    options(Frame4, "Frame4", QStringLiteral("Voulez-vous que Calvorin génère des nombres pour vous ?"), optGenere,
            "optGenere", {QStringLiteral("Oui"), QStringLiteral("Non")}, f4);
    auto* digits = new QHBoxLayout();
    Label2 = new QLabel(QStringLiteral("Nombre maximum des chiffres :"), Frame4);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtLongMaxNombres = numberBox(Frame4, QStringLiteral("txtLongMaxNombres"), 1);
    digits->addWidget(Label2);
    digits->addWidget(txtLongMaxNombres);
    digits->addStretch();
    f4->addLayout(digits);
    chkPositifs = new QCheckBox(QStringLiteral("Nombres positifs seulement"), Frame4);
    chkPositifs->setObjectName(QStringLiteral("chkPositifs"));
    chkEntier = new QCheckBox(QStringLiteral("Nombres entiers seulement"), Frame4);
    chkEntier->setObjectName(QStringLiteral("chkEntier"));
    f4->addWidget(chkPositifs);
    f4->addWidget(chkEntier);
    main->addWidget(Frame4);

    QBoxLayout* f6 = nullptr;
    options(Frame6, "Frame6", QStringLiteral("Voulez-vous que Calvorin génère des expressions logiques pour vous?"),
            optGenreExp, "optGenreExp", {QStringLiteral("Oui"), QStringLiteral("Non")}, f6);
    auto* interval = new QHBoxLayout();
    Label3 = new QLabel(QStringLiteral("Intervalle entre les étapes dans le Zirezadazad URod! :"), Frame6);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtIntervalle = numberBox(Frame6, QStringLiteral("txtIntervalle"), 2);
    Label4 = new QLabel(QStringLiteral("secondes"), Frame6);
    Label4->setObjectName(QStringLiteral("Label4"));
    interval->addWidget(Label3);
    interval->addWidget(txtIntervalle);
    interval->addWidget(Label4);
    interval->addStretch();
    f6->addLayout(interval);
    main->addWidget(Frame6);

    auto* soundAndGraph = new QHBoxLayout();
    QBoxLayout* unused = nullptr;
    options(Frame2, "Frame2", QStringLiteral("Son (ON/OFF)"), optSon, "optSon",
            {QStringLiteral("ON"), QStringLiteral("OFF")}, unused);
    options(Frame3, "Frame3", QStringLiteral("Graphique"), optGraph, "optGraph",
            {QStringLiteral("Quadrillé"), QStringLiteral("Non quadrillé")}, unused);
    soundAndGraph->addWidget(Frame2);
    soundAndGraph->addWidget(Frame3);
    main->addLayout(soundAndGraph);
    line(1);

    auto* buttons = new QHBoxLayout();
    cmdCancel = new QPushButton(QStringLiteral("&Annuler"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    main->addLayout(buttons);
    setCancelButton(cmdCancel);

    for (int i = 0; i < 2; ++i) {
        connect(optGenere[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optGenere_Click(i); });
        connect(optGenreExp[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optGenreExp_Click(i); });
        connect(optSon[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optSon_Click(i); });
        connect(optGraph[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optGraph_Click(i); });
    }
    for (QLineEdit* box : {txtLongMaxNombres, txtNbreChiffresApVirg[0], txtNbreChiffresApVirg[1], txtIntervalle})
        box->installEventFilter(this);
    // A folder's name typed is the teacher's choice too, even the name shown typed again.
    // A name typed is looked at, at "OK", as it is then.
    connect(txtRepTravail, &QLineEdit::textEdited, this, [this] {
        m_folderChosen[0] = true;
        m_browsedOwner[0].clear();
    });
    connect(txtRepFichesTests, &QLineEdit::textEdited, this, [this] {
        m_folderChosen[1] = true;
        m_browsedOwner[1].clear();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void OptionsWindow::Form_Load()
{
    adjustSize();
    CenterForm(*this);
    LoadSettings();
    ShowCurrentOptions();
    // What "OK" would store from the controls as shown, the settings in force left as they are.
    const std::vector<StoredOption> inForce = OptionsToStore();
    ReadControls();
    m_shown = OptionsToStore();
    RestoreSettings(inForce);
    // The folder boxes widened to their paths: the window fits them, centred.
    adjustSize();
    CenterForm(*this);
}

void OptionsWindow::ShowCurrentOptions()
{
    using S = SharedState;
    chk[0]->setVisible(S::TypeUtilisateur != QStringLiteral("ELEVE"));
    const auto switches = toolSwitches();
    for (int i = 0; i < 7; ++i)
        chk[i]->setChecked(!*switches[i].value);
    setOption(optSon[0], S::Son == QStringLiteral("ON"));
    txtRepTravail->setText(S::WorkDirectory);
    txtRepFichesTests->setText(S::TestDirectory);
    txtNbreChiffresApVirg[0]->setText(QString::number(S::NbreChiffresApVirg));
    txtNbreChiffresApVirg[1]->setText(QString::number(S::NbreChiffresApVirg1));
    setOption(optGenere[0], S::GenereNombres);
    setOption(optGenere[1], !S::GenereNombres);
    chkPositifs->setChecked(S::GenerePositif);
    chkEntier->setChecked(S::GenereEntier);
    txtLongMaxNombres->setText(QString::number(S::LongMaxNombres));
    if (S::TypeAxes == QStringLiteral("QUADRILLE")) {
        setOption(optGraph[0], true);
        setOption(optGraph[1], false);
    } else if (S::TypeAxes == QStringLiteral("NONQUADRILLE")) {
        setOption(optGraph[0], false);
        setOption(optGraph[1], true);
    }
    setOption(optGenreExp[0], S::GenereExpression);
    setOption(optGenreExp[1], !S::GenereExpression);
    txtIntervalle->setText(QString::number(S::Intervalle));
    if (S::Son == QStringLiteral("ON"))
        setOption(optSon[0], true);
    if (S::Son == QStringLiteral("OFF"))
        setOption(optSon[1], true);
}

void OptionsWindow::optGenere_Click(int index)
{
    const bool on = index == 0;
    txtLongMaxNombres->setEnabled(on);
    chkEntier->setEnabled(on);
    chkPositifs->setEnabled(on);
}

void OptionsWindow::optGenreExp_Click(int index)
{
    (void)index;
    txtIntervalle->setEnabled(!optGenreExp[1]->isChecked());
}

void OptionsWindow::optSon_Click(int index)
{
    SharedState::Son = index == 1 ? QStringLiteral("OFF") : QStringLiteral("ON");
}

void OptionsWindow::optGraph_Click(int index)
{
    SharedState::TypeAxes = index == 1 ? QStringLiteral("NONQUADRILLE") : QStringLiteral("QUADRILLE");
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only Backspace and the digits 1 to 9 are typed; other characters,
        // "0" included, are dropped without a sound. Keys without a character
        // (arrows, Tab, Enter, Escape) keep their usual role.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            const QChar c = text.at(0);
            if (c < QLatin1Char('1') || c > QLatin1Char('9'))
                return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void OptionsWindow::cmdBrowse_Click(int index)
{
    const QString title = QStringLiteral("Sélectionnez le chemin ")
        + (index == 0 ? QStringLiteral("de travail dans lequel les élèves enregistrent leurs travaux :")
                      : QStringLiteral("des fiches d'exercices et de solutions (Il est conseillé de spécifier un "
                                       "chemin réseau unique accessible à tous les élèves) :"));
    QLineEdit* box = index == 0 ? txtRepTravail : txtRepFichesTests;
    QString chosen;
    if (!BrowseForFolder(title, box->text(), chosen) || chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    const QString folder =
        AddBackslash(AddBackslash(chosen) + (index == 0 ? QStringLiteral("Travaux") : QStringLiteral("Tests")));
    const QString what = index == 0 ? QStringLiteral(" des travaux") : QStringLiteral(" des tests");
    // The folder chosen (it is there: only its own sub-folder is made) is
    // gone through by handles and the sub-folder made in it by the rule of
    // every writer: another user's link on the way, or in the sub-folder's
    // place, would have the pupils' work or the sheets kept wherever it
    // leads; so would a folder of his own made there before the program's.
    // It is refused, naming the link or the folder, and nothing is made.
    const platform::FolderWalk made =
        platform::WalkToFolder(QDir::fromNativeSeparators(folder), platform::MissingFolders::Make);
    if (made.refused()) {
        MsgBox(QStringLiteral("Impossible de créer le répertoire") + what + QStringLiteral(" : ")
                   + made.refusalText()
                   + QStringLiteral("\r\rChoisissez un autre chemin."),
               MsgBox::Exclamation);
        return;
    }
    if (!made.reached()) {
        MsgBox(QStringLiteral("Impossible de créer le répertoire") + what
                   + QStringLiteral(".\r\rVérifiez vos droits de création et d'écriture sur le disque spécifié."),
               MsgBox::Exclamation);
        return;
    }
    box->setText(folder);
    m_folderChosen[index] = true;
    // Whose the folder the walk holds is: the one chosen (or made), whatever
    // stands at its name when "OK" is pressed.
    struct stat st {};
    m_browsedFolder[index] = folder;
    m_browsedOwner[index] = ::fstat(made.folder.fd(), &st) == 0 ? QString::number(st.st_uid) : QString();
}

bool OptionsWindow::ReadControls()
{
    using S = SharedState;
    const QString program = AddBackslash(platform::ProgramFolder());
    const QString workFolderBefore = S::WorkDirectory;
    const QString sheetsFolderBefore = S::TestDirectory;
    S::WorkDirectory = txtRepTravail->text().isEmpty() ? AddBackslash(program + QStringLiteral("Travaux"))
                                                       : AddBackslash(txtRepTravail->text());
    S::TestDirectory = txtRepFichesTests->text().isEmpty() ? AddBackslash(program + QStringLiteral("Fiches"))
                                                           : AddBackslash(txtRepFichesTests->text());
    // A folder chosen (with "...", or its name typed anew) is taken as it is
    // now, whoever's it is: its owner is kept with it, and a folder another
    // user puts at its name later is not taken for it (platform/
    // kept_folders.h). Choosing it again is how the teacher takes a folder
    // that changed hands.
    const auto named = [](const QString& folder) {
        return QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed()));
    };
    const std::array<std::tuple<const QString*, const QString*, QString*>, 2> folders{
        std::tuple{&S::WorkDirectory, &workFolderBefore, &S::WorkDirectoryOwner},
        std::tuple{&S::TestDirectory, &sheetsFolderBefore, &S::TestDirectoryOwner}};
    for (size_t i = 0; i < folders.size(); ++i) {
        const auto& [folder, before, owner] = folders[i];
        if (!m_browsedOwner[i].isEmpty() && named(*folder) == named(m_browsedFolder[i]))
            *owner = m_browsedOwner[i];
        else if (m_folderChosen[i] || named(*folder) != named(*before))
            *owner = platform::FolderOwnerNow(QDir::fromNativeSeparators(*folder));
    }
    for (int i = 0; i < 2; ++i) {
        const QString text = txtNbreChiffresApVirg[i]->text();
        if (text.isEmpty()) {
            S::NbreChiffresApVirg = 9;
            S::NbreChiffresApVirg1 = 9;
            continue;
        }
        double value = 0;
        if (!vb::TextToDouble(text, value))
            continue;
        if (!IsWhole(value))
            return false;
        qint16 count = 0;
        if (vb::TextToInt16(text, count))
            (i == 0 ? S::NbreChiffresApVirg : S::NbreChiffresApVirg1) = count;
    }
    if (optGenere[0]->isChecked()) {
        S::GenereNombres = true;
        const QString digits = txtLongMaxNombres->text();
        if (digits.isEmpty())
            S::LongMaxNombres = 7;
        else
            vb::TextToInt16(digits, S::LongMaxNombres);
        S::GenerePositif = chkPositifs->isChecked();
        S::GenereEntierQlq = !S::GenerePositif;
        S::GenereEntier = chkEntier->isChecked();
    } else if (optGenere[1]->isChecked()) {
        S::GenereNombres = false;
    }
    if (optGraph[0]->isChecked())
        S::TypeAxes = QStringLiteral("QUADRILLE");
    else if (optGraph[1]->isChecked())
        S::TypeAxes = QStringLiteral("NONQUADRILLE");
    S::Intervalle = 3;
    if (!txtIntervalle->text().isEmpty())
        if (!vb::TextToInt16(txtIntervalle->text(), S::Intervalle))
            S::Intervalle = 3;
    S::GenereExpression = optGenreExp[0]->isChecked();
    const auto switches = toolSwitches();
    for (int i = 0; i < 7; ++i)
        *switches[i].value = !chk[i]->isChecked();
    return true;
}

void OptionsWindow::cmdOK_Click()
{
    const auto switches = toolSwitches();
    ToolSwitches chosen;
    for (int i = 0; i < 7; ++i)
        chosen.*switches[i].chosen = !chk[i]->isChecked();
    // The settings in force before this OK: they stay when nothing is stored.
    const std::vector<StoredOption> before = OptionsToStore();
    std::optional<BusyCursor> busy(std::in_place);
    if (!ReadControls()) {
        // The tool switches apply at once, before the decimals are looked at.
        ActivityController::instance().ApplyToolSwitches(chosen);
        busy.reset();
        MsgBox(QStringLiteral("La valeur tapée concernant le nombre de chiffres après la virgule n'est pas "
                              "valide!"),
               MsgBox::Exclamation);
        return;
    }
    // Only what was changed in this window is written, all together with
    // the options an earlier OK could not store: an option another copy of
    // the program stored since this window opened stays as that copy stored
    // it.
    const std::vector<StoredOption> changed = ChangedSettings(m_shown, OptionsToStore());
    const platform::SettingsStored stored = platform::StoreSettings(changed);
    if (!stored.stored() && stored.mayTryAgain()) {
        // Another copy held the store: nothing was stored and nothing
        // applies; the window stays open with the user's choices, to try
        // again in a moment or to cancel.
        RestoreSettings(before);
        busy.reset();
        MsgBox(platform::SettingsNotStoredText(
                   stored.code, QStringLiteral("Cliquez à nouveau sur OK dans un moment, ou sur Annuler.")),
               MsgBox::Exclamation);
        return;
    }
    // A store that cannot be written at all (read-only, a full disk) keeps
    // nothing, but the options hold until the program ends: one message
    // says so, and the window closes as after any OK.
    if (!stored.stored())
        platform::KeepForThisRun(changed);
    ActivityController::instance().ApplyToolSwitches(chosen);
    SettingsNotifier::instance().announce();
    busy.reset();
    if (!stored.stored()) {
        // The window may go while its message is open (the program ends):
        // the message closes with it, and nothing more is done here.
        const QPointer<OptionsWindow> self(this);
        MsgBox(platform::SettingsNotKeptText(stored), MsgBox::Exclamation);
        if (!self)
            return;
    }
    Unload();
}

void OptionsWindow::cmdCancel_Click()
{
    Unload();
}
