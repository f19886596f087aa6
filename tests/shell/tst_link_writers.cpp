// In a folder every user may write (a class's shared folder), another user
// puts a symbolic link in the place of a document the user saves (or of its
// folder), of the tables' page or of a printed file: no writer follows it,
// each refuses in its own words, which name the link; so does a colleague's
// link in a folder of his own. A link of the user's own or of the
// administrator is written through. The sheets' writers and the settings'
// are tst_link_sheet_writers and tst_link_settings_writers.
#include "support/harness.h"
#include "link_writers.h"

#include <QFontDatabase>

class tst_LinkWriters : public QObject {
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

void tst_LinkWriters::followsOnlyLinksItMay_data()
{
    // The writers of the user's own files, each as the user has it.
    addLinkWriterRows({"document", "document saved as", "tables page", "printed file"});
}

CALVORIN_TEST_MAIN(tst_LinkWriters)
#include "tst_link_writers.moc"
