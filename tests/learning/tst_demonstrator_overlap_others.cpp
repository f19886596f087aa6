// Every operation of the demonstrator demonstrated after each of the other
// operations (integer division, modulo, power, concatenation) in the same
// learning window, as a pupil goes from one to the next: at the posing and at
// every press, no text is cut, covered by a box (an empty remark included) or
// run into another text. After the four operations:
// tst_demonstrator_overlap_sweep.
#include "support/harness.h"
#include "demonstrator_overlap.h"

class tst_DemonstratorOverlapOthers : public QObject {
    Q_OBJECT
private slots:
    void init() { freshProgram(); }
    void everyOperationAfterEveryOther_data() { addOverlapRows({4, 5, 6, 7}); }
    void everyOperationAfterEveryOther() { checkEveryOperationAfterEveryOther(); }
};

CALVORIN_TEST_MAIN(tst_DemonstratorOverlapOthers)
#include "tst_demonstrator_overlap_others.moc"
