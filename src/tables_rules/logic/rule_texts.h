// The rule texts built into the program: "regle_101.txt" to "regle_108.txt"
// for the rules window (one per operation, in the toolbar's order) and
// "regle_plus_101.txt" to "regle_plus_107.txt" for "Règles plus!".
#pragma once

#include <QString>
#include <functional>

namespace rule_texts {

// The file of the rule of an operation (index 0 addition ... 7 concatenation).
QString RuleFile(int index);
// The file of the rule shown on tab `index` + 1 of "Règles plus!" (0 to 6).
QString RulePlusFile(int index);

// The text of a built-in rule file, lines ended by CR LF. Raises vb::Error 76
// when the file is not there.
QString ReadRuleText(const QString& file);

// Where ReadRuleText reads from (tests make it fail); an empty reader restores
// the built-in texts. Returns the previous reader.
using Reader = std::function<QString(const QString& file)>;
Reader setReader(Reader reader);

} // namespace rule_texts
