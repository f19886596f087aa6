// The text of a text box as the program wrote it. QTextDocument::toPlainText()
// turns every no-break space into a plain one, which would let a reader of
// the box (the editor's document saved or printed, a box compared with the
// text it should show) lose the no-break spaces that keep "4 800" and
// "2 ^ 1 = 2" on one line.
#pragma once

#include <QString>
#include <QTextDocument>

namespace platform {

// The document's characters with a '\n' for each paragraph or line break,
// its no-break spaces kept.
inline QString PlainTextOf(const QTextDocument& document)
{
    QString text = document.toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0xfdd0: // the beginning and the end of a frame
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace platform
