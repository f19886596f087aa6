#include "exercises_tests/logic/sheet_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace sheets {

namespace {

const QString kExercisePrefix = QStringLiteral("FICHE");
const QString kSolutionPrefix = QStringLiteral("SOL");
const QString kExtension = QStringLiteral(".TXT");
const QString kSeparator = QStringLiteral("ZZ");
const QString kCrLf = QStringLiteral("\r\n");

const QChar kByteOrderMark(0xFEFF);

// Hands each line of a text (ended by CR LF, CR or LF; U+FEFF dropped
// wherever it stands) to `take` as it goes, without making a string of each
// line, until `take` answers false. A text ended by a line end has one more,
// empty line; an empty text is one empty line.
template <class Take>
void forEachLine(const QString& text, Take&& take)
{
    QString clean;
    QStringView all(text);
    if (text.contains(kByteOrderMark)) {
        clean = text;
        clean.remove(kByteOrderMark);
        all = clean;
    }
    const qsizetype n = all.size();
    // The next CR and LF ahead; -1 once there is none left, -2 before the first search.
    qsizetype nextCr = -2;
    qsizetype nextLf = -2;
    for (qsizetype start = 0;;) {
        if (nextCr != -1 && nextCr < start)
            nextCr = all.indexOf(u'\r', start);
        if (nextLf != -1 && nextLf < start)
            nextLf = all.indexOf(u'\n', start);
        qsizetype end = n;
        if (nextCr >= 0)
            end = nextCr;
        if (nextLf >= 0 && nextLf < end)
            end = nextLf;
        if (!take(all.mid(start, end - start)) || end == n)
            return;
        start = end + (all.at(end) == u'\r' && end + 1 < n && all.at(end + 1) == u'\n' ? 2 : 1);
    }
}

// The items of a sheet file's text; with `bounded`, nothing as soon as they
// pass kMaxSheetItems items or an item passes kMaxSheetItemChars characters.
std::optional<QStringList> readItems(const QString& text, bool bounded)
{
    // Every separator line holds "zz" in some case: a text with fewer of
    // them cannot pass the count, and one with as many is counted first,
    // without making its items, so that a file of too many is refused at
    // once.
    if (bounded && text.count(kSeparator, Qt::CaseInsensitive) >= kMaxSheetItems) {
        qsizetype count = 0;
        bool holdsText = false;
        forEachLine(text, [&](QStringView line) {
            const QStringView bare = line.trimmed();
            if (bare.compare(kSeparator, Qt::CaseInsensitive) == 0) {
                ++count;
                holdsText = false;
            } else if (!bare.isEmpty()) {
                holdsText = true;
            }
            return count <= kMaxSheetItems;
        });
        if (count + (holdsText ? 1 : 0) > kMaxSheetItems)
            return std::nullopt;
    }
    QStringList items;
    QString current;
    bool holdsText = false;
    bool fits = true;
    forEachLine(text, [&](QStringView line) {
        const QStringView bare = line.trimmed();
        if (bare.compare(kSeparator, Qt::CaseInsensitive) == 0) {
            items.append(current);
            current.clear();
            holdsText = false;
        } else if (!bare.isEmpty()) {
            if (holdsText)
                current += QLatin1Char('\n');
            current += line;
            holdsText = true;
        }
        fits = !bounded || (items.size() <= kMaxSheetItems && current.size() <= kMaxSheetItemChars);
        return fits;
    });
    if (holdsText)
        items.append(current);
    if (!fits || (bounded && items.size() > kMaxSheetItems))
        return std::nullopt;
    return items;
}

QString withoutFinalSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

} // namespace

QString SheetFolder(const QString& testDirectory, const QString& programFolder)
{
    const QString test = withoutFinalSeparator(QDir::fromNativeSeparators(testDirectory.trimmed()));
    if (!test.isEmpty() && QFileInfo(test).isDir())
        return test;
    return withoutFinalSeparator(QDir::fromNativeSeparators(programFolder)) + QStringLiteral("/Fiches");
}

QString SheetDateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd MM yyyy"));
}

std::optional<QDate> ReadSheetDate(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})[\\s/.\\-]+(\\d{1,2})[\\s/.\\-]+(\\d{4}|\\d{2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2)
        year += 2000;
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString ExerciseFileName(const QDate& date)
{
    return kExercisePrefix + SheetDateText(date) + kExtension;
}

QString SolutionFileName(const QDate& date)
{
    return kSolutionPrefix + SheetDateText(date) + kExtension;
}

std::optional<QDate> DateOfExerciseFileName(const QString& name)
{
    if (name.size() <= kExercisePrefix.size() + kExtension.size())
        return std::nullopt;
    if (!name.startsWith(kExercisePrefix, Qt::CaseInsensitive) || !name.endsWith(kExtension, Qt::CaseSensitive))
        return std::nullopt;
    return ReadSheetDate(name.mid(kExercisePrefix.size(), name.size() - kExercisePrefix.size() - kExtension.size()));
}

bool IsSolutionFileName(const QString& name)
{
    return name.startsWith(kSolutionPrefix, Qt::CaseInsensitive);
}

QString NameInAnyCase(const QStringList& names, const QString& name)
{
    if (names.contains(name))
        return name;
    for (const QString& entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

QList<QDate> SheetDatesOf(const QStringList& names)
{
    QList<QDate> dates;
    for (const QString& name : names) {
        const std::optional<QDate> date = DateOfExerciseFileName(name);
        if (date && !dates.contains(*date))
            dates.append(*date);
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

bool IsSeparatorLine(const QString& line)
{
    return line.trimmed().compare(kSeparator, Qt::CaseInsensitive) == 0;
}

QStringList SheetItems(const QString& text)
{
    return *readItems(text, false);
}

std::optional<QStringList> SheetItemsWithinLimits(const QString& text)
{
    return readItems(text, true);
}

bool SheetItemsFit(const QStringList& items)
{
    if (items.size() > kMaxSheetItems)
        return false;
    return std::all_of(items.begin(), items.end(),
                       [](const QString& item) { return item.size() <= kMaxSheetItemChars; });
}

QString SheetText(const QStringList& items)
{
    QString text;
    bool lastHasLines = true;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += kSeparator + kCrLf;
        lastHasLines = false;
        forEachLine(items.at(i), [&](QStringView line) {
            if (!line.trimmed().isEmpty()) {
                text += line;
                text += kCrLf;
                lastHasLines = true;
            }
            return true;
        });
    }
    // A last item with no line would end the file with its separator and
    // be lost on reading; one more separator closes it as an item.
    if (!lastHasLines)
        text += kSeparator + kCrLf;
    return text;
}

QByteArray SheetFileBytes(const QStringList& items)
{
    return SheetText(items).toUtf8();
}

qsizetype FirstItemWithSeparatorLine(const QStringList& items)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!SeparatorLineOf(items.at(i)).isNull())
            return i;
    }
    return -1;
}

QString SeparatorLineOf(const QString& item)
{
    QString found;
    forEachLine(item, [&found](QStringView line) {
        const QStringView bare = line.trimmed();
        if (bare.compare(kSeparator, Qt::CaseInsensitive) != 0)
            return true;
        found = bare.toString();
        return false;
    });
    return found;
}

} // namespace sheets
