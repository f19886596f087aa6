// In a folder every user may write (a class's shared folder), another user
// puts a symbolic link in the place of the settings store, of "passe" or of
// their lock files: no writer follows it, each refuses in its own words,
// which name the link; so does a colleague's link in a folder of his own. A
// link of the user's own or of the administrator is written through.
#include "support/harness.h"
#include "link_writers.h"

#include <QFontDatabase>

class tst_LinkSettingsWriters : public QObject {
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

void tst_LinkSettingsWriters::followsOnlyLinksItMay_data()
{
    // The settings' and the passwords' writers, each as the user has it, and
    // their lock files, which two copies may share.
    addLinkWriterRows({"setting", "options", "password", "settings' lock", "password's lock"});
}

CALVORIN_TEST_MAIN(tst_LinkSettingsWriters)
#include "tst_link_settings_writers.moc"
