// CSV files of addresses, events and tasks, read in each of the code pages the import offers.
#include "exchange/csv/csvexchange.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    for (const char *code : {"W", "L", "K"}) {
        CsvImportFile file;
        ImportResult result;
        ParseCsvImport(bytes, QString::fromLatin1(code), code[0] == 'W', file, result);
    }
    return 0;
}
