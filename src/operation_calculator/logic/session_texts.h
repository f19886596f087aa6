// The texts the operation calculator writes into the document: the two log
// lines of a counted calculation, the session report of "Éditer", the score
// and the header of a work session. Pure functions; CR LF ends every line.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The two log lines of calculation n (after it was counted):
//   "  Opération:     (4)   " TAB "12 + 7 = 19" CR LF
//   "  Votre réponse:      " TAB "19" TAB 29 blanks "Correcte" CR LF
// The operands are the raw box texts (blanks kept); the concatenation quotes
// its operands and the answer; the modulo's answer label has 8 blanks.
QString OperationLogEntry(int operation, const QString& text1, const QString& text2, const QString& result,
                          const QString& answer, qint64 n, bool right);

// The score: the rounded percentage of right answers followed by "%"
// (2 of 3 -> "67%"). n must not be 0.
QString ScoreText(qint64 right, qint64 done);

// The report of the session: done n, right m, the note when n is not 0 and
// the list of wrong operations, ten to a line. `results` holds entry i for
// calculation i (index 0 unused).
QString SessionSummary(qint64 done, qint64 right, const QVector<bool>& results);

// The header of a work session. `work` is 0 "Pratique" to 3 "Examen", -1 for
// none; `boxes` the five texts name, first name, school, class, teacher as typed.
QString WorkSessionHeader(int work, const QDate& date, const QStringList& boxes);
