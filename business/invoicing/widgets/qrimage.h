#pragma once
#include <QImage>
#include <QString>

struct QrMatrix;

// The code as a black-on-white picture: moduleSize pixels a module, the four-module quiet zone
// around it that readers need. A null image when the text cannot be encoded.
QImage QrImage(const QrMatrix &matrix, int moduleSize = 8);
QImage QrImage(const QString &text, int moduleSize = 8);
