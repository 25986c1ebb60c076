#pragma once
#include <QString>

// An empty OpenDocument text (.odt) or spreadsheet (.ods) file: the smallest package office
// programs open, written as a zip of stored (uncompressed) entries with "mimetype" first.
enum class OdfKind { Text, Spreadsheet };
QByteArray EmptyOdfPackage(OdfKind kind);
// Writes it to the path (replacing a file there); the error text, empty on success.
QString WriteEmptyOdf(const QString &path, OdfKind kind);
