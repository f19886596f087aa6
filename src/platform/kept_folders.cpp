#include "platform/kept_folders.h"

#include "core/settings_table.h"
#include "core/shared_state.h"
#include "platform/file_rights.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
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

// The name of the folder the settings keep, as folderNamed gives it: the
// one chosen, or the program's own.
QString keptFolderNamed(const FolderKept& kept)
{
    const QString programs = folderNamed(ProgramFolder() + QLatin1Char('/') + QLatin1String(kept.programSubFolder));
    return kept.chosen->trimmed().isEmpty() ? programs : folderNamed(*kept.chosen);
}

// A path's names as the system goes through them, the empty ones and "."
// left out.
QStringList namesIn(const QString& path)
{
    QStringList names;
    for (const QString& name : path.split(QLatin1Char('/')))
        if (!name.isEmpty() && name != QLatin1String("."))
            names << name;
    return names;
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
// name (for this run alone when the store may not be written). An owner
// kept for this run alone is stored at the next use of the folder, with
// the folder's name when that was kept for this run too, so that the next
// run keeps it once the store may be written again.
void keepOwner(const FolderKept& kept, uid_t owner)
{
    const QString name = QString::fromLatin1(kept.ownerSetting);
    if (ownerKept(kept) == owner && !IsKeptForThisRun(name))
        return;
    *kept.owner = QString::number(owner);
    const std::vector<StoredOption> values = SettingsAsStored({name});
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
    const QString chosen = keptFolderNamed(kept);
    const bool mine = MayTakeFolderMade(st.st_uid);
    if (folderNamed(named) != chosen)
        return mine;
    if (const std::optional<uid_t> owner = ownerKept(kept); owner && !walk.made) {
        if (!mine && st.st_uid != *owner)
            return false;
        keepOwner(kept, *owner);
        return true;
    }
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

FolderWalk WalkToFolderAsKept(KeptFolder which, const QString& named, MissingFolders missing)
{
    const FolderKept kept = keptOf(which);
    const std::optional<uid_t> owner = ownerKept(kept);
    if (!owner || *owner == ::geteuid() || folderNamed(named) != keptFolderNamed(kept))
        return WalkToFolder(named, missing);
    // Another user's folder: this run makes nothing on its road. What it
    // made would be its own, the keeper's saves there refused, his link no
    // longer put back at the name, and the pupils' work gone into a folder
    // that is not his.
    FolderWalk walk = MayFollowLink(*owner) ? WalkToFolder(named) : WalkToFolderKeptBy(*owner, named);
    if (walk.error == ENOENT && !walk.refused()) {
        walk.keptMissing = true;
        walk.cause = KeptFolderMissingText(folderNamed(named), *owner);
    }
    return walk;
}

FolderWalk WalkToKeptFolder(KeptFolder which, const QString& named, MissingFolders missing)
{
    return JudgedAsKept(which, WalkToFolderAsKept(which, named, missing), named);
}

PathInKept KeptFolderOfPath(KeptFolder which, const QString& path)
{
    PathInKept in;
    const QString chosen = keptFolderNamed(keptOf(which));
    const QString named = folderNamed(path);
    if (chosen.isEmpty() || named.isEmpty())
        return in;
    const QStringList keptNames = namesIn(chosen);
    // The rest as the path names it, where it names the folder as the
    // settings do: a ".." after a link in it goes up from where the link
    // led, as the system goes. A path that comes to the folder's name only
    // once cleaned ("/classe/x/../Travaux/…") takes the cleaned rest.
    const QString whole = QDir::fromNativeSeparators(path);
    const QStringList names =
        namesIn(whole.startsWith(QLatin1Char('/')) ? whole : QDir::currentPath() + QLatin1Char('/') + whole);
    QStringList rest;
    if (names.mid(0, keptNames.size()) == keptNames) {
        rest = names.mid(keptNames.size());
    } else {
        const QStringList cleaned = namesIn(named);
        if (cleaned.mid(0, keptNames.size()) != keptNames)
            return in;
        rest = cleaned.mid(keptNames.size());
    }
    in.inKept = true;
    in.folder = WalkToKeptFolder(which, chosen);
    in.rest = rest.join(QLatin1Char('/'));
    return in;
}

FileWalk WalkToFileThroughKept(KeptFolder which, const QString& path)
{
    const PathInKept in = KeptFolderOfPath(which, path);
    if (!in.inKept)
        return WalkToFile(path);
    return WalkToFileIn(in.folder, in.rest);
}

FolderWalk WalkToFolderThroughKept(KeptFolder which, const QString& path)
{
    const PathInKept in = KeptFolderOfPath(which, path);
    if (!in.inKept)
        return WalkToFolder(path);
    if (!in.folder.reached() || in.rest.isEmpty())
        return in.folder;
    return WalkToFolderIn(in.folder.folder, in.rest);
}

FileFound FindFileThroughKept(KeptFolder which, const QString& path)
{
    const PathInKept in = KeptFolderOfPath(which, path);
    if (!in.inKept)
        return FindFile(path);
    if (in.folder.reached())
        return FindFileIn(in.folder.folder, in.rest);
    FileFound found;
    found.keptFolderRefused = !in.folder.causeText().isEmpty();
    return found;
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
