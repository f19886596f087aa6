// A pipe or a socket in the place of a sheet's file is refused by every
// window that reads the sheets, named, whoever may read it, and stays as it
// was.
#include "support/harness.h"
#include "pipe_readers.h"

#include <QFontDatabase>

class tst_SheetPipeReaders : public QObject {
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

    void readsNoPipe_data();
    void readsNoPipe() { checkReadsNoPipe(); }
};

void tst_SheetPipeReaders::readsNoPipe_data()
{
    addReadsNoPipeRows({"teacher's test exercises", "teacher's test solutions", "test preparation exercises",
                        "test preparation solutions", "editing the exercises"});
}

CALVORIN_TEST_MAIN(tst_SheetPipeReaders)
#include "tst_sheet_pipe_readers.moc"
