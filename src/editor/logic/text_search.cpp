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

namespace {

// A text as it is compared: upper-cased for a search without regard to case,
// and the no-break spaces the program writes ("4 800", "2 ^ 1 = 2") found by
// the blank the user types. Same length, so positions stay where they were.
QString comparedForm(const QString& text, bool matchCase)
{
    QString form = matchCase ? text : upperSameLength(text);
    for (QChar& c : form)
        if (c == QChar(0x00A0) || c == QChar(0x202F))
            c = QLatin1Char(' ');
    return form;
}

// The text as it is searched, in its compared form once, so that a search
// that goes on past rejected or replaced occurrences walks the text once,
// not once per occurrence.
struct SearchedText {
    SearchedText(const QString& text, const QString& expr, bool matchCase)
        : text(comparedForm(text, matchCase)), expr(comparedForm(expr, matchCase))
    {
    }
    // The 1-based position of the first occurrence at or after `begin`, 0 when none.
    int find(int begin) const
    {
        const qsizetype from = std::max(begin, 1) - 1;
        if (from > text.size())
            return 0;
        const qsizetype found = text.indexOf(expr, from);
        return found < 0 ? 0 : int(found) + 1;
    }
    const QString text;
    const QString expr;
};

// The first occurrence from `begin` that the whole-word test accepts.
int searchOccurrence(const QString& text, const SearchedText& searched, int begin, bool wholeWord,
                     QList<int>* rejectedEnds)
{
    const int length = int(searched.expr.size());
    int p = searched.find(begin);
    while (p > 0 && wholeWord && !IsWholeWord(text, p, length)) {
        if (rejectedEnds)
            rejectedEnds->append(p - 1 + length);
        // The next try begins right after the rejected occurrence.
        p = searched.find(p + std::max(length, 1));
    }
    return p;
}

} // namespace

int FindFrom(const QString& text, const QString& expr, int begin, bool matchCase)
{
    return SearchedText(text, expr, matchCase).find(begin);
}

int SearchOccurrence(const QString& text, const QString& expr, int begin, bool matchCase, bool wholeWord,
                     QList<int>* rejectedEnds)
{
    return searchOccurrence(text, SearchedText(text, expr, matchCase), begin, wholeWord, rejectedEnds);
}

QList<Replacement> ReplaceAllOccurrences(const QString& text, const QString& expr, const QString& replacement,
                                         int begin, bool matchCase, bool wholeWord, QString* result)
{
    QList<Replacement> done;
    const int length = int(expr.size());
    if (length == 0) {
        if (result)
            *result = text;
        return done;
    }
    // The replaced text is built once, from the start. Each search after a
    // replacement starts right after the inserted text, which is right after
    // the occurrence in the original text: every occurrence is found in the
    // original text, searched once. Only the whole-word test may see a
    // replacement, as the character just before an occurrence that follows it.
    const SearchedText searched(text, expr, matchCase);
    QString current;
    current.reserve(text.size());
    qsizetype copied = 0; // characters of the original text already in `current`
    const auto wholeWordHere = [&](int p) {
        const qsizetype at = p - 1;
        const bool letterBefore = at > copied ? IsWordLetter(text.at(at - 1))
                                              : !current.isEmpty() && IsWordLetter(current.back());
        const qsizetype after = at + length;
        const bool letterAfter = after < text.size() && IsWordLetter(text.at(after));
        return !letterBefore && !letterAfter;
    };
    int p = searchOccurrence(text, searched, begin, wholeWord, nullptr);
    while (p > 0) {
        current.append(QStringView(text).mid(copied, p - 1 - copied));
        done.append({int(current.size()) + 1, length});
        current.append(replacement);
        copied = p - 1 + length;
        p = searched.find(p + length);
        while (p > 0 && wholeWord && !wholeWordHere(p))
            p = searched.find(p + length);
    }
    current.append(QStringView(text).mid(copied));
    if (result)
        *result = current;
    return done;
}
