#pragma once
#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

// The input as Qt bytes. A deep copy: QByteArray::fromRawData would let a reader that keeps a
// view into the buffer slip past the address checks once libFuzzer frees it.
inline QByteArray fuzzBytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Some readers reach Qt facilities (text codecs, time zones, the text document) that expect an
// application object, as every program of ours has one.
inline void fuzzApplication(int *argc, char ***argv) {
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    (void)app;
}

#define FUZZ_WITH_APPLICATION                                                                       \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {                                  \
        fuzzApplication(argc, argv);                                                                \
        return 0;                                                                                   \
    }
