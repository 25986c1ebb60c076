// vCard files exported by phones and mail programs.
#include "calendar/pim/vcardformat.h"
#include "fuzzinput.h"

FUZZ_WITH_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QString error;
    ParseVCards(fuzzBytes(data, size), &error);
    return 0;
}
