// ".zorva" item files are mailed between offices; the reading of the file itself, before any
// record is looked up.
#include "exchange/itemfiles/itemfile.h"
#include "fuzzinput.h"

FUZZ_WITH_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ItemFile file;
    file.parse(fuzzBytes(data, size));
    ItemFiles::VersionSupported(file);
    ItemFiles::Type(file);
    ItemFiles::MemoText(file);
    for (const char *section : {"USER", "FILE", "DATATYPE", "DATA", "RIGHTS", "ADDRESSLINK", "CATEGORY"})
        for (const QString &key : file.keys(QString::fromLatin1(section)))
            file.value(QString::fromLatin1(section), key);
    // The editors write the file again after a change.
    ItemFile again;
    again.parse(file.bytes());
    return 0;
}
