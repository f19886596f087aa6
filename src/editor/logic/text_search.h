// Searching the document's text as the find and replace dialogs do.
// Positions are 1-based character positions in the text as the system counts
// it (a line break is CR LF, two characters).
#pragma once

#include <QList>
#include <QString>

// A letter for the whole-word test: "A" to "Z" and "a" to "z" only. Digits,
// "_", apostrophes, hyphens, accented letters, blanks and line breaks are not.
bool IsWordLetter(QChar c);

// Whether the occurrence covering positions p to p+length-1 stands as a whole
// word: no letter just before it nor just after it (the ends of the text
// count as non-letters). The text's own characters are tested, whatever the case.
bool IsWholeWord(const QString& text, int p, int length);

// The first occurrence of expr starting at or after `begin`, 0 when none;
// without matchCase both sides are compared in upper case ("é" finds "É").
// A blank finds a no-break space, and a no-break space a blank ("4 800").
// No wrap-around.
int FindFrom(const QString& text, const QString& expr, int begin, bool matchCase);

// One search of a dialog: the first occurrence from `begin` that passes the
// whole-word test when wholeWord is set. `rejectedEnds` receives, for each
// occurrence the test rejected, the offset right after it (the caret goes
// there before the next try). 0 when none is accepted.
int SearchOccurrence(const QString& text, const QString& expr, int begin, bool matchCase, bool wholeWord,
                     QList<int>* rejectedEnds = nullptr);

// One replacement of "Tout remplacer": the occurrence at `position` (1-based)
// of `length` characters, replaced in the text as it stands after the
// replacements before it.
struct Replacement {
    int position;
    int length;
};

// Every replacement "Tout remplacer" makes: the first occurrence from
// `begin`, then each next one from the first character after the inserted
// text, every one found with the same case and whole-word options.
// `result` receives the text after all of them.
QList<Replacement> ReplaceAllOccurrences(const QString& text, const QString& expr, const QString& replacement,
                                         int begin, bool matchCase, bool wholeWord, QString* result = nullptr);
