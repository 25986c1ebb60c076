// dBASE tables arrive from other programs and old installations, often damaged. The reader takes
// a path, so each input goes into one in-memory file that is reopened by its /proc name.
#include "exchange/dbf/dbfimport.h"
#include "exchange/dbf/typ_mkdbf.h"
#include "fuzzinput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

FUZZ_WITH_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const int fd = memfd_create("dbf", 0);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        abort();
    for (const char *code : {"W", "K"}) {
        TYP_MKDBF dbf;
        dbf.SetDefaultCodePage(QString::fromLatin1(code));
        if (!dbf.Open(path))
            continue;
        for (int f = 0; f < dbf.FieldCount(); ++f)
            dbf.FieldIndex(dbf.FieldName(f));
        for (int n = 1; n <= dbf.RecordCount(); ++n) {
            if (!dbf.GoTo(n))
                break;
            dbf.Deleted();
            for (int f = 0; f <= dbf.FieldCount(); ++f)
                dbf.FieldText(f);
            DbfRecordParams(dbf);
        }
    }
    return 0;
}
