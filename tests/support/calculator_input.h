// The scientific calculator's data table filled as a pupil fills it: the
// function typed over the f(x) header, the rows typed one by one, the series
// generator answered through its window.
#pragma once

#include <QString>
#include <QStringList>

class ScientificCalculatorWindow;

namespace calvorin::test {

// The function typed over the table's header and confirmed with Enter.
void programFunction(ScientificCalculatorWindow& w, const QString& function);
// The rows typed one by one, "Ajouter une donnée" between them, the last
// confirmed with Enter.
void typeRows(ScientificCalculatorWindow& w, const QStringList& xs);
// The series generator's three values (from, to, step) typed and "OK"
// pressed; returns how many times the generator's window opened (1).
int generateSeries(ScientificCalculatorWindow& w, const QString& from, const QString& to, const QString& step);

} // namespace calvorin::test
