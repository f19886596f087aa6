/*
 * Gives each of the fifty problems, numbered 1 to 50, its expected answer from a fixed table read
 * at k - 1 and its text from a built-in resource; numbers outside that range get nothing.
 */
#include "exercises_tests/logic/advanced_test_bank.h"
#include "core/builtin_texts.h"

namespace {

const char* const Expected[AdvancedTestProblems] = {
    "3500", "2605", "3750", "71",   "66",    "20",     "430",     "270",  "787",  "256",
    "38",   "5460", "35000", "711", "136",   "8,8",    "45",      "315",  "600",  "36",
    "60",   "300",  "121",  "122",  "664",   "7264",   "47",      "320",  "65",   "31",
    "15",   "5454", "27,5", "161",  "32",    "1350",   "750",     "2366000", "5900000", "0,4",
    "30",   "3900", "29",   "1900,8", "234", "64",     "819,2",   "51",   "1",    "3",
};

} // namespace

QString AdvancedTestExpected(int k)
{
    if (k < 1 || k > AdvancedTestProblems)
        return QString();
    return QString::fromLatin1(Expected[k - 1]);
}

bool ReadAdvancedTestProblem(int k, QString& text)
{
    if (k < 1 || k > AdvancedTestProblems)
        return false;
    QString read;
    // The number is padded to two digits with zeros: problem 7 reads
    // "advanced_test/probleme_07.txt".
    if (!ReadBuiltinText(QStringLiteral("advanced_test/probleme_%1.txt").arg(k, 2, 10, QLatin1Char('0')), read))
        return false;
    // Trailing CR and LF characters are dropped one at a time, so "a\r\n" gives "a".
    while (read.endsWith(QLatin1Char('\n')) || read.endsWith(QLatin1Char('\r')))
        read.chop(1);
    // `text` is written only here, so it is left as it was whenever reading fails.
    text = read;
    return true;
}
