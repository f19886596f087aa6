/*
 * Checks one number's text: 0.1 + 0.2, stored as 0.30000000000000004, reads 0,3.
 */
#include "support/harness.h"
#include "platform/vb.h"
class tst_Smoke : public QObject { Q_OBJECT
private slots:
    void numberText() { QCOMPARE(vb::NumberText(0.1 + 0.2), QStringLiteral("0,3")); }
};
CALVORIN_TEST_MAIN(tst_Smoke)
#include "tst_smoke.moc"
