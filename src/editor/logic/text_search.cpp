#include "editor/logic/text_search.h"

#include <algorithm>

namespace {

// Upper case character by character, so positions stay where they were.
QString upperSameLength(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

} // namespace

bool IsWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool IsWholeWord(const QString& text, int p, int length)
{
    const int before = p - 2;       // 0-based index of the character at p-1
    const int after = p - 1 + length; // 0-based index of the character at p+L
    if (before >= 0 && before < text.size() && IsWordLetter(text.at(before)))
        return false;
    if (after >= 0 && after < text.size() && IsWordLetter(text.at(after)))
        return false;
    return true;
}

int FindFrom(const QString& text, const QString& expr, int begin, bool matchCase)
{
    const qsizetype from = std::max(begin, 1) - 1;
    if (from > text.size())
        return 0;
    const qsizetype found = matchCase ? text.indexOf(expr, from)
                                      : upperSameLength(text).indexOf(upperSameLength(expr), from);
    return found < 0 ? 0 : int(found) + 1;
}

int SearchOccurrence(const QString& text, const QString& expr, int begin, bool matchCase, bool wholeWord,
                     QList<int>* rejectedEnds)
{
    const int length = int(expr.size());
    int p = FindFrom(text, expr, begin, matchCase);
    while (p > 0 && wholeWord && !IsWholeWord(text, p, length)) {
        if (rejectedEnds)
            rejectedEnds->append(p - 1 + length);
        // The next try begins right after the rejected occurrence.
        p = FindFrom(text, expr, p + std::max(length, 1), matchCase);
    }
    return p;
}

QList<Replacement> ReplaceAllOccurrences(const QString& text, const QString& expr, const QString& replacement,
                                         int begin, bool matchCase, bool wholeWord, QString* result)
{
    QList<Replacement> done;
    QString current = text;
    const int length = int(expr.size());
    if (length == 0) {
        if (result)
            *result = current;
        return done;
    }
    int p = SearchOccurrence(current, expr, begin, matchCase, wholeWord);
    while (p > 0) {
        current.replace(p - 1, length, replacement);
        done.append({p, length});
        p = SearchOccurrence(current, expr, p + int(replacement.size()), matchCase, wholeWord);
    }
    if (result)
        *result = current;
    return done;
}
