#include "savefile.h"

bool CommitWhole(QSaveFile &file) {
    // An uncommitted QSaveFile removes its temporary file when it goes, keeping the flush's error.
    if (!file.flush())
        return false;
    return file.commit();
}
