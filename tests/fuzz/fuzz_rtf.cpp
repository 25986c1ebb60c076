// Notes are RTF written by many word processors, or plain text from older versions. What the
// reader builds is written back, as the editor does on save.
#include "exchange/rtf/rtfreader.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"
#include "fuzzinput.h"

#include <QTextDocument>

FUZZ_WITH_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    Rtf::looksLikeRtf(bytes);
    QTextDocument document;
    Rtf::read(bytes, &document);
    Rtf::write(document, 10);
    Rtf::plainText(bytes);
    return 0;
}
