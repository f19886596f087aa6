// The pages of the program's web site that the shell opens in the browser.
#pragma once

#include <QString>

inline const QString DemoPageAddress = QStringLiteral("https://www.calvorin.example/demo.htm");
inline const QString UpdatePageAddress = QStringLiteral("https://www.calvorin.example/mises-a-jour.htm");
