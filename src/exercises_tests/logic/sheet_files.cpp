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

QStringList linesOf(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString clean = text;
    clean.remove(kByteOrderMark);
    return clean.split(lineEnd);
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

QString SheetFilePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (!entries.contains(name)) {
        for (const QString& entry : entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return dir.filePath(name);
}

SheetListing ListSheets(const QString& folder)
{
    SheetListing listing;
    QDir dir(folder);
    if (!dir.exists()) {
        const QFileInfo info(folder);
        if (!QDir(info.absolutePath()).mkdir(info.fileName())) {
            listing.ok = false;
            return listing;
        }
        dir.refresh();
    }
    if (!QFileInfo(folder).isReadable()) {
        listing.ok = false;
        return listing;
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        const std::optional<QDate> date = DateOfExerciseFileName(name);
        if (date && !listing.dates.contains(*date))
            listing.dates.append(*date);
    }
    std::sort(listing.dates.begin(), listing.dates.end());
    return listing;
}

bool IsSeparatorLine(const QString& line)
{
    return line.trimmed().compare(kSeparator, Qt::CaseInsensitive) == 0;
}

QStringList SheetItems(const QString& text)
{
    QStringList items;
    QString current;
    bool holdsText = false;
    for (const QString& line : linesOf(text)) {
        if (IsSeparatorLine(line)) {
            items.append(current);
            current.clear();
            holdsText = false;
        } else if (!line.trimmed().isEmpty()) {
            if (holdsText)
                current += QLatin1Char('\n');
            current += line;
            holdsText = true;
        }
    }
    if (holdsText)
        items.append(current);
    return items;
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
        for (const QString& line : linesOf(items.at(i))) {
            if (!line.trimmed().isEmpty()) {
                text += line + kCrLf;
                lastHasLines = true;
            }
        }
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
    for (const QString& line : linesOf(item)) {
        if (IsSeparatorLine(line))
            return line.trimmed();
    }
    return QString();
}

} // namespace sheets
