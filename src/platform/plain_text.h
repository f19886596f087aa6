// The text of a text box as the program wrote it. QTextDocument::toPlainText()
// turns every no-break space into a plain one, which would let a reader of
// the box (the editor's document saved or printed, a box compared with the
// text it should show) lose the no-break spaces that keep "4 800" and
// "2 ^ 1 = 2" on one line.
#pragma once

#include <QString>
#include <QTextDocument>

namespace platform {

// Whether a text box takes the character for a line break: a paragraph or
// line separator, and the marks of a frame's beginning and end.
inline bool IsBoxLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0xfdd0:
    case 0xfdd1:
    case QChar::ParagraphSeparator:
    case QChar::LineSeparator:
        return true;
    default:
        return false;
    }
}

// The text with a '\n' for each character a text box takes for a line break:
// what the box gives back for it.
inline QString WithBoxLineBreaks(QString text)
{
    for (QChar& c : text)
        if (IsBoxLineBreak(c))
            c = QLatin1Char('\n');
    return text;
}

// The document's characters with a '\n' for each paragraph or line break,
// its no-break spaces kept.
inline QString PlainTextOf(const QTextDocument& document)
{
    return WithBoxLineBreaks(document.toRawText());
}

} // namespace platform
