#include "platform/work_directory.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
#include "platform/kept_folders.h"
#include "platform/path_walk.h"

#include <QDir>

QString WorkDirectoryAdvice(WorkDirectoryReader reader)
{
    if (reader == WorkDirectoryReader::NotChosenYet)
        return QStringLiteral("Choisissez un autre répertoire de travail dans les Options ou, si vous êtes "
                              "élève, demandez à votre professeur de le faire.");
    // A pupil may not open the Options: he is told who may.
    if (SharedState::TypeUtilisateur == QLatin1String("ELEVE"))
        return QStringLiteral("Demandez à votre professeur de choisir un autre répertoire de travail dans "
                              "les Options.");
    return QStringLiteral("Choisissez un autre répertoire de travail dans les Options.");
}

QString WorkDirectoryNotMadeText(const QString& folder, const QString& refusal, WorkDirectoryReader reader)
{
    QString text = QStringLiteral("Impossible de créer le répertoire de travail ") + folder;
    if (!refusal.isEmpty())
        text += QStringLiteral(" : ") + refusal;
    return text + QLatin1Char('\r') + WorkDirectoryAdvice(reader);
}

namespace {

// In a class's shared folder another user may have put a link where the
// work folder is to be, or a folder of his own: the pupils' work would be
// saved wherever it leads, or where he may read and change it.
platform::FolderWalk madeWorkDirectory()
{
    const QString folder = QDir::fromNativeSeparators(SharedState::WorkDirectory);
    if (folder.isEmpty())
        return {};
    return platform::WalkToKeptFolder(platform::KeptFolder::Work, folder, platform::MissingFolders::Make);
}

// The refusal the teacher was last told, with the work folder it named.
struct RefusalTold {
    QString folder;
    QString refusal;
};
RefusalTold& refusalTold()
{
    static RefusalTold told;
    return told;
}

void tellNotMade(const QString& refusal, WorkDirectoryReader reader = WorkDirectoryReader::ByRole)
{
    refusalTold() = {SharedState::WorkDirectory, refusal};
    MsgBox(WorkDirectoryNotMadeText(SharedState::WorkDirectory, refusal, reader), MsgBox::Exclamation);
}

} // namespace

bool MakeWorkDirectory(bool tellFailure)
{
    if (SharedState::WorkDirectory.isEmpty())
        return false;
    const platform::FolderWalk walk = madeWorkDirectory();
    if (walk.reached()) {
        ForgetWorkDirectoryRefusalTold();
        return true;
    }
    // Told at the start, before the user chose to be a teacher or a pupil,
    // with what stopped it where that has words: another user's link or
    // folder, what is no folder, the folder kept as another user's missing,
    // a loop of links.
    if (tellFailure)
        tellNotMade(walk.causeText(), WorkDirectoryReader::NotChosenYet);
    return false;
}

void TellWorkDirectoryRefused(const QString& refusal)
{
    if (refusal.isEmpty()) {
        ForgetWorkDirectoryRefusalTold();
        return;
    }
    const RefusalTold& told = refusalTold();
    if (told.folder == SharedState::WorkDirectory && told.refusal == refusal)
        return;
    tellNotMade(refusal);
}

void ForgetWorkDirectoryRefusalTold()
{
    refusalTold() = {};
}

QString WorkDirectoryForDialogs()
{
    const platform::FolderWalk walk = madeWorkDirectory();
    return walk.refused() || walk.keptMissing ? QDir::homePath() : SharedState::WorkDirectory;
}
