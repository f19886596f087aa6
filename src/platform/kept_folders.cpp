#include "platform/kept_folders.h"

#include "core/settings_table.h"
#include "core/shared_state.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What the settings keep of one folder: its name, whose it is, and the
// program's own folder of that kind.
struct FolderKept {
    QString* chosen;
    QString* owner;
    const char* ownerSetting;
    const char* programSubFolder;
};

FolderKept keptOf(KeptFolder which)
{
    using S = SharedState;
    if (which == KeptFolder::Work)
        return {&S::WorkDirectory, &S::WorkDirectoryOwner, "WorkDirectoryOwner", "Travaux"};
    return {&S::TestDirectory, &S::TestDirectoryOwner, "TestDirectoryOwner", "Fiches"};
}

// A folder's path as the settings and the windows name it, to tell whether
// two texts name one place ("/classe/Fiches/" and "/classe/Fiches" do).
QString folderNamed(const QString& folder)
{
    const QString path = QDir::fromNativeSeparators(folder.trimmed());
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::optional<uid_t> ownerKept(const FolderKept& kept)
{
    bool number = false;
    const uint owner = kept.owner->trimmed().toUInt(&number);
    return number ? std::optional<uid_t>(uid_t(owner)) : std::nullopt;
}

// Keeps whose the folder is, in the settings store beside the folder's
// name (for this run alone when the store may not be written).
void keepOwner(const FolderKept& kept, uid_t owner)
{
    if (ownerKept(kept) == owner)
        return;
    *kept.owner = QString::number(owner);
    const std::vector<StoredOption> values = SettingsAsStored({QString::fromLatin1(kept.ownerSetting)});
    if (!StoreSettings(values).stored())
        KeepForThisRun(values);
}

} // namespace

bool MayTakeAsKept(KeptFolder which, const FolderWalk& walk, const QString& named)
{
    struct stat st {};
    if (!walk.reached() || ::fstat(walk.folder.fd(), &st) != 0)
        return false;
    const FolderKept kept = keptOf(which);
    const QString programs = folderNamed(ProgramFolder() + QLatin1Char('/') + QLatin1String(kept.programSubFolder));
    const QString chosen = kept.chosen->trimmed().isEmpty() ? programs : folderNamed(*kept.chosen);
    const bool mine = MayTakeFolderMade(st.st_uid);
    if (folderNamed(named) != chosen)
        return mine;
    if (const std::optional<uid_t> owner = ownerKept(kept); owner && !walk.made)
        return mine || st.st_uid == *owner;
    if (!mine && chosen == programs)
        return false;
    keepOwner(kept, st.st_uid);
    return true;
}

FolderWalk JudgedAsKept(KeptFolder which, FolderWalk walk, const QString& named)
{
    if (!walk.reached() || MayTakeAsKept(which, walk, named)) {
        AtWalkStep(WalkStep::FolderJudged);
        return walk;
    }
    FolderWalk refused;
    refused.othersFolder = walk.folder.path();
    AtWalkStep(WalkStep::FolderJudged);
    return refused;
}

FolderWalk WalkToKeptFolder(KeptFolder which, const QString& named, MissingFolders missing)
{
    return JudgedAsKept(which, WalkToFolder(named, missing), named);
}

QString FolderOwnerNow(const QString& folder)
{
    const FolderWalk walk = WalkToFolder(folder);
    struct stat st {};
    if (!walk.reached() || ::fstat(walk.folder.fd(), &st) != 0)
        return QString::number(::geteuid());
    return QString::number(st.st_uid);
}

} // namespace platform
