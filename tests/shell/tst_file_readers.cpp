// A pipe or a socket where the program reads its settings or "passe", or
// where the editor opens a document, is refused by every reader, named,
// whoever may read it, and stays as it was. The sheets' readers are
// tst_sheet_pipe_readers and tst_sheet_link_readers.
#include "support/harness.h"
#include "pipe_readers.h"

#include <QFontDatabase>

class tst_FileReaders : public QObject {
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

void tst_FileReaders::readsNoPipe_data()
{
    addReadsNoPipeRows({"options window", "password check", "document opened"});
}

CALVORIN_TEST_MAIN(tst_FileReaders)
#include "tst_file_readers.moc"
