// In a folder every user may write (a class's shared folder), another user
// puts a symbolic link in the place of a sheet the teacher saves, of the
// sheets folder or of its lock file: no writer follows it, each refuses in
// its own words, which name the link; so does a colleague's link in a folder
// of his own. A link of the user's own or of the administrator is written
// through.
#include "support/harness.h"
#include "link_writers.h"

#include <QFontDatabase>

class tst_LinkSheetWriters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The fonts are known before a copy of another user starts, as the
        // program knows them before it saves.
        QFontDatabase::families();
    }
    void init() { calvorin::test::freshProgram(); }
    void cleanup()
    {
        platform::setPrinterSetup({});
        calvorin::test::freshProgram();
    }

    void followsOnlyLinksItMay_data();
    void followsOnlyLinksItMay() { checkFollowsOnlyLinksItMay(); }
};

void tst_LinkSheetWriters::followsOnlyLinksItMay_data()
{
    // The sheet's writers, each as the teacher has it, and the lock file of the
    // sheets folder, which two copies may share.
    addLinkWriterRows({"sheet", "new sheet", "sheets' lock"});
}

CALVORIN_TEST_MAIN(tst_LinkSheetWriters)
#include "tst_link_sheet_writers.moc"
