#include "platform/work_directory.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"

#include <QDir>

bool MakeWorkDirectory(bool tellFailure)
{
    const QString folder = SharedState::WorkDirectory;
    if (folder.isEmpty())
        return false;
    if (QDir().mkpath(QDir::fromNativeSeparators(folder)))
        return true;
    if (tellFailure)
        MsgBox(QStringLiteral("Impossible de créer le répertoire de travail ") + folder
                   + QStringLiteral("\rChoisissez un autre répertoire de travail dans les Options."),
               MsgBox::Exclamation);
    return false;
}
