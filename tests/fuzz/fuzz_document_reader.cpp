// The editor's file reader on any bytes; the text read saves to bytes that
// read back as the same text.
#include "editor/text_document_file.h"
#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = DocumentTextOfFile(DecodeTextFileBytes(calvorin::fuzz::bytes(data, size)));
    if (text.startsWith(QChar(0xFEFF)))
        return 0; // a second byte-order mark is dropped on the next read
    const QString again = DocumentTextOfFile(DecodeTextFileBytes(TextDocumentFileBytes(text)));
    if (again != text)
        std::abort(); // an open–save cycle must not change the document
    return 0;
}
