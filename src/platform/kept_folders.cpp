#include "platform/kept_folders.h"

#include "core/settings_table.h"
#include "core/shared_state.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <optional>
#include <type_traits>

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

// The user number a kept owner's text says: plain decimal digits, within the
// system's user numbers ((uid_t)-1 is no user). Anything else ("abc", "-1",
// "1000abc", "0x3e8", a blank left by a store cut short) says none.
std::optional<uid_t> userNumber(const QString& text)
{
    static_assert(std::is_unsigned_v<uid_t>);
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    uid_t number = 0;
    constexpr uid_t noUser = std::numeric_limits<uid_t>::max();
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const uid_t digit = uid_t(c.unicode() - u'0');
        if (number > (noUser - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    if (number == noUser)
        return std::nullopt;
    return number;
}

std::optional<uid_t> ownerKept(const FolderKept& kept)
{
    return userNumber(*kept.owner);
}

// Whether the settings hold a value for whose the folder is, readable or
// not. The load gives a blank value the default of a missing one (""), so a
// blank is told by the store's names: a store of an earlier version holds
// none, and only then is the owner found at the first use kept. A value
// there that is no user number (changed by hand, or the store cut short)
// keeps no one, and lets no other user's folder in.
bool ownerValueThere(const FolderKept& kept)
{
    const QString name = QString::fromLatin1(kept.ownerSetting);
    return !kept.owner->trimmed().isEmpty() || IsKeptForThisRun(name)
        || RegistryValueNames(HKEY_LOCAL_MACHINE, SettingKey).contains(name, Qt::CaseInsensitive);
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
    if (!mine && (chosen == programs || ownerValueThere(kept)))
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
