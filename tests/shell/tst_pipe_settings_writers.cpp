// A pipe or a socket where the settings, the options, a password or their
// lock files are saved is refused by every writer, named, whoever may write
// it. The other writers are tst_pipe_writers; what another user puts in the
// settings' place while they are saved, tst_pipe_race_writers.
#include "support/harness.h"
#include "pipe_writers.h"

#include <QFontDatabase>

class tst_PipeSettingsWriters : public QObject {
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

    void replacesNoPipe_data();
    void replacesNoPipe() { checkReplacesNoPipe(); }
};

void tst_PipeSettingsWriters::replacesNoPipe_data()
{
    // The writers of the settings and of "passe", and their lock files.
    addReplacesNoPipeRows({"setting", "options", "password", "settings' lock", "password's lock"});
}

CALVORIN_TEST_MAIN(tst_PipeSettingsWriters)
#include "tst_pipe_settings_writers.moc"
