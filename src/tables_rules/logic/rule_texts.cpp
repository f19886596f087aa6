/*
 * Turns rule indices into built-in file names offset by 101 (index 0 gives "regle_101.txt"), then
 * reads a file through the installed reader, or else from the built-in store with its line ends
 * made CR LF.
 */
#include "tables_rules/logic/rule_texts.h"
#include "core/builtin_texts.h"
#include "core/vb.h"

namespace rule_texts {

namespace {

Reader& reader()
{
    static Reader current;
    return current;
}

} // namespace

QString RuleFile(int index) { return QStringLiteral("regle_%1.txt").arg(101 + index); }

QString RulePlusFile(int index) { return QStringLiteral("regle_plus_%1.txt").arg(101 + index); }

QString ReadRuleText(const QString& file)
{
    if (reader())
        return reader()(file);
    QString text;
    if (!ReadBuiltinText(file, text))
        throw vb::Error(76);
    // The files keep their own line ends; the boxes show CR LF lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Every lone LF, including those just made from CR LF, becomes CR LF, so "a\r\nb\n" ends as
    // "a\r\nb\r\n".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

Reader setReader(Reader r)
{
    Reader previous = std::move(reader());
    reader() = std::move(r);
    return previous;
}

} // namespace rule_texts
