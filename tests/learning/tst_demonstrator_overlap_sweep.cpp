// Every operation of the demonstrator demonstrated after each of the four
// operations (addition, subtraction, multiplication, division) in the same
// learning window, as a pupil goes from one to the next: at the posing and at
// every press, no text is cut, covered by a box (an empty remark included) or
// run into another text. After the other operations:
// tst_demonstrator_overlap_others.
#include "support/harness.h"
#include "demonstrator_overlap.h"

class tst_DemonstratorOverlapSweep : public QObject {
    Q_OBJECT
private slots:
    void init() { freshProgram(); }
    void everyOperationAfterEveryOther_data() { addOverlapRows({0, 1, 2, 3}); }
    void everyOperationAfterEveryOther() { checkEveryOperationAfterEveryOther(); }
};

CALVORIN_TEST_MAIN(tst_DemonstratorOverlapSweep)
#include "tst_demonstrator_overlap_sweep.moc"
