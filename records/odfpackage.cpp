/*
 * Builds the bytes of a minimal OpenDocument text or spreadsheet file and writes them to disk.
 * EmptyOdfPackage assembles the manifest and content XML and passes them, with the mimetype entry
 * first, to storedZip. storedZip emits a zip archive of uncompressed entries with CRC-32
 * checksums. WriteEmptyOdf writes that archive through a QSaveFile, so the path is replaced only
 * when the whole write succeeds.
 */
#include "odfpackage.h"

#include "data/crc32.h"
#include "text/savefile.h"

#include <QList>
#include <QSaveFile>

namespace {

struct Entry {
    QByteArray name, data;
};

// Zip fields are little-endian, low byte first; for example 0x0021 is written as the bytes 21 00.
void put16(QByteArray &out, quint16 v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
void put32(QByteArray &out, quint32 v) {
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

// A zip archive (PKWARE APPNOTE) of stored entries: local headers with the data, then the
// central directory and its end record. DOS time 1.1.1980 0:00, no extra fields.
QByteArray storedZip(const QList<Entry> &entries) {
    QByteArray out, central;
    for (const Entry &e : entries) {
        // The local header's offset is taken before the header is written, and the central
        // directory entry points to it.
        const quint32 offset = quint32(out.size());
        const quint32 crc = Crc32(e.data);
        out += QByteArray("PK\x03\x04", 4);
        put16(out, 10);  // version needed
        put16(out, 0);   // flags
        // Compression method 0 means stored, so both size fields below hold the plain data size.
        put16(out, 0);   // stored
        put16(out, 0);   // time
        // DOS date layout: day in bits 0–4, month in bits 5–8, years since 1980 above. Day 1 and
        // month 1 give 1 | 1<<5 = 0x21.
        put16(out, 0x21);  // date: 1980-01-01
        put32(out, crc);
        put32(out, quint32(e.data.size()));
        put32(out, quint32(e.data.size()));
        put16(out, quint16(e.name.size()));
        // Extra field length, 0.
        put16(out, 0);
        out += e.name;
        out += e.data;

        central += QByteArray("PK\x01\x02", 4);
        put16(central, 20);  // made by
        // Version needed, flags, method and time repeat the local header's values.
        put16(central, 10);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, quint32(e.data.size()));
        put32(central, quint32(e.data.size()));
        put16(central, quint16(e.name.size()));
        put16(central, 0);  // extra
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, offset);
        central += e.name;
    }
    // The central directory starts right after the last entry's data; the end record stores this
    // offset and the directory's size.
    const quint32 centralOffset = quint32(out.size());
    out += central;
    out += QByteArray("PK\x05\x06", 4);
    // This disk's number and the disk where the directory starts, both 0 for a single-file
    // archive.
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    // Archive comment length, 0.
    put16(out, 0);
    return out;
}

}

QByteArray EmptyOdfPackage(OdfKind kind) {
    const bool text = kind == OdfKind::Text;
    // The mimetype entry holds only the media type, with no line end, and is placed first and
    // uncompressed, as OpenDocument requires.
    const QByteArray mime = text ? "application/vnd.oasis.opendocument.text" : "application/vnd.oasis.opendocument.spreadsheet";
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\""
        + mime
        + "\"/>\n"
          " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
          "</manifest:manifest>\n";
    const QByteArray body = text ? QByteArray("<office:text><text:p/></office:text>")
                                 : QByteArray("<office:spreadsheet><table:table table:name=\"List1\"><table:table-row><table:table-cell/>"
                                              "</table:table-row></table:table></office:spreadsheet>");
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\">"
        "<office:body>"
        + body + "</office:body></office:document-content>\n";
    return storedZip({{"mimetype", mime}, {"META-INF/manifest.xml", manifest}, {"content.xml", content}});
}

QString WriteEmptyOdf(const QString &path, OdfKind kind) {
    // QSaveFile writes to a temporary file and replaces the path only when committed, so a failed
    // write leaves any file already there untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Either failure returns the save file's error text. A QSaveFile that is never committed
    // discards its temporary file when it is destroyed.
    if (!WriteWhole(file, EmptyOdfPackage(kind)) || !CommitWhole(file))
        return file.errorString();
    return {};
}
