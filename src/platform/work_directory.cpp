#include "platform/work_directory.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
#include "platform/path_walk.h"

#include <QDir>

QString WorkDirectoryNotMadeText(const QString& folder, const QString& refusal)
{
    QString text = QStringLiteral("Impossible de créer le répertoire de travail ") + folder;
    if (!refusal.isEmpty())
        text += QStringLiteral(" : ") + refusal + QLatin1Char('.');
    return text + QStringLiteral("\rChoisissez un autre répertoire de travail dans les Options.");
}

bool MakeWorkDirectory(bool tellFailure)
{
    const QString folder = SharedState::WorkDirectory;
    if (folder.isEmpty())
        return false;
    // In a class's shared folder another user may have put a link where the
    // work folder is to be, or a folder of his own: the pupils' work would be
    // saved wherever it leads, or where he may change it.
    const platform::FolderWalk walk =
        platform::WalkToFolder(QDir::fromNativeSeparators(folder), platform::MissingFolders::Make);
    if (walk.reached())
        return true;
    if (tellFailure)
        MsgBox(WorkDirectoryNotMadeText(folder, walk.refused() ? walk.refusalText() : QString()), MsgBox::Exclamation);
    return false;
}
