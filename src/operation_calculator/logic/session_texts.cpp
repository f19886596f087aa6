/*
 * Builds the strings the operation calculator writes: the two log lines of one calculation, the
 * score, the session report and the header of a work session. Each function joins fixed French
 * labels with TAB and CR LF and keeps no state between calls. ScoreText and SessionSummary get
 * their percentage through scorePercent, which turns a zero count into a vb::Error.
 */
#include "operation_calculator/logic/session_texts.h"

#include "core/header_date.h"
#include "operation_calculator/logic/operation_check.h"
#include "core/shared_procedures.h"
#include "core/vb.h"


namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kTab(9);
const QChar kQuote(34);

// right out of done in per cent, as RoundedPercent; no score of nothing,
// as the double's NaN always said.
qint64 scorePercent(qint64 right, qint64 done)
{
    // With no operation done there is no score: ScoreText(0, 0) throws ErrOverflow to its caller
    // instead of dividing by zero.
    if (done == 0)
        throw vb::Error(vb::ErrOverflow);
    return RoundedPercent(right, done);
}
} // namespace

QString OperationLogEntry(int operation, const QString& text1, const QString& text2, const QString& result,
                          const QString& answer, qint64 n, bool right)
{
    // Only the concatenation wraps its operands and the answer in double quotes; the other
    // operations write the texts exactly as given.
    const bool strings = operation == Concatenation;
    const QString left = strings ? kQuote + text1 + kQuote : text1;
    const QString rightOperand = strings ? kQuote + text2 + kQuote : text2;
    const QString shownAnswer = strings ? kQuote + answer + kQuote : answer;
    // The modulo's answer label has eight trailing blanks, the others six.
    const QString label = operation == Modulo ? QStringLiteral("  Votre réponse:        ")
                                              : QStringLiteral("  Votre réponse:      ");
    const QString verdict = QString(29, QLatin1Char(' '))
        + (right ? QStringLiteral("Correcte") : QStringLiteral("Fausse"));
    return QStringLiteral("  Opération:     (") + QString::number(n) + QStringLiteral(")   ") + kTab + left
        + OperationSign(operation) + rightOperand + QStringLiteral(" = ") + result + kCrLf + label + kTab
        + shownAnswer + kTab + verdict + kCrLf;
}

QString ScoreText(qint64 right, qint64 done)
{
    return QString::number(scorePercent(right, done)) + QLatin1Char('%');
}

QString SessionSummary(qint64 done, qint64 right, const QVector<bool>& results)
{
    // An index beyond the end of results counts as right, so a short vector never lists a
    // calculation as wrong.
    auto wrong = [&](qint64 i) { return i < results.size() && !results[i]; };
    QString s = kCrLf + kCrLf;
    s += QStringLiteral("  Vous avez effectué: ") + kTab + QString::number(done) + QStringLiteral("  opération(s).");
    s += kCrLf + QStringLiteral("  Vous avez réussi: ") + kTab + QString::number(right)
        + QStringLiteral("  opération(s).") + kCrLf;
    // The note line is skipped for done 0, where scorePercent would throw.
    if (done != 0)
        s += QStringLiteral("  Votre note actuelle est: ") + kTab + QString::number(scorePercent(right, done))
            + QStringLiteral("%.") + kCrLf;
    // Only the operations of this session count: entries left from before
    // the counters were set back to 0 are not listed.
    bool anyWrong = false;
    // This first pass only decides whether the heading of the wrong list is written at all.
    for (qint64 i = 1; i <= done; ++i)
        anyWrong = anyWrong || wrong(i);
    if (anyWrong) {
        s += QStringLiteral("  Vous vous êtes trompé dans l'(les) opération(s) suivante(s):") + kCrLf;
        qint64 errorCounter = 1; // the wrong operations listed so far, plus one
        for (qint64 i = 1; i <= done; ++i) {
            if (!wrong(i))
                continue;
            s += QStringLiteral("  (") + QString::number(i) + (i == done ? QStringLiteral(")") : QStringLiteral("), "));
            // A CR LF follows every tenth listed entry: errorCounter is 10 when the tenth wrong
            // operation has just been written, then 20, and so on.
            if (errorCounter % 10 == 0)
                s += kCrLf;
            ++errorCounter;
        }
    }
    s += kCrLf + kCrLf;
    return s;
}

QString WorkSessionHeader(int work, const QDate& date, const QStringList& boxes)
{
    static const QStringList works = {QStringLiteral("Pratique"), QStringLiteral("Quiz"), QStringLiteral("Devoir"),
                                      QStringLiteral("Examen")};
    // A missing box text reads as empty, so all five lines are written even when boxes is short.
    auto box = [&](int i) { return i < boxes.size() ? boxes[i] : QString(); };
    QString s;
    // A work outside 0 to 3, such as -1, leaves out the "Travail" line.
    if (work >= 0 && work < works.size())
        s += QStringLiteral("  Travail: ") + works[work] + kCrLf;
    s += QStringLiteral("  Date:  ") + HeaderDate(date) + kCrLf;
    s += kCrLf + QStringLiteral("  Nom:  ") + box(0) + kCrLf;
    s += QStringLiteral("  Prénom:  ") + box(1) + kCrLf;
    s += QStringLiteral("  École:  ") + box(2) + kCrLf;
    s += QStringLiteral("  Classe:  ") + box(3) + kCrLf;
    s += QStringLiteral("  Professeur:  ") + box(4) + kCrLf + kCrLf;
    return s;
}
