// A pipe or a socket where a writer of the user's files saves (a document
// saved as, the tables' page, a printed file, the help page, a sheet, a new
// sheet and the sheets' lock) is refused by every writer, named, whoever may
// write it. The settings' and the passwords' writers are
// tst_pipe_settings_writers; what another user puts at the name while a
// writer saves, tst_pipe_race_writers.
#include "support/harness.h"
#include "pipe_writers.h"

#include <QFontDatabase>

class tst_PipeWriters : public QObject {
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

void tst_PipeWriters::replacesNoPipe_data()
{
    // The writers of the user's own files and of the sheets, each as the user
    // has it. A new sheet in place of one whose solutions' file is a pipe:
    // the old sheet's read-only exercises keep their mark.
    addReplacesNoPipeRows({"document saved as", "sheet", "new sheet", "new sheet's solutions", "tables page",
                           "printed file", "sheets' lock", "help page"});
}

CALVORIN_TEST_MAIN(tst_PipeWriters)
#include "tst_pipe_writers.moc"
