// Statement files sent to offices: encoded with the console's key, or plain.
#include "data/scriptfile.h"
#include "fuzzinput.h"

FUZZ_WITH_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    const QString header = QString::fromLatin1(ScriptFile::kStandardHeader);
    ScriptFile::read(bytes, header, true, QString::fromLatin1(ScriptFile::kConsoleKey));
    ScriptFile::read(bytes, {}, true, QString::fromLatin1(ScriptFile::kConsoleKey));
    ScriptFile::read(bytes, header, false, {});
    return 0;
}
