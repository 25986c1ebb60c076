/*
 * Renders a QR module matrix as a grayscale picture, black squares on white inside a four-module
 * margin. The text overload encodes through EncodeQr first.
 */
#include "qrimage.h"

#include "business/invoicing/spayd.h"

#include <QPainter>

QImage QrImage(const QrMatrix &m, int moduleSize) {
    if (m.width <= 0 || moduleSize <= 0)
        return {};
    const int quiet = 4;
    // Example: width 21 and moduleSize 8 give (21 + 8) * 8 = 232 pixels a side.
    const int side = (m.width + 2 * quiet) * moduleSize;
    QImage img(side, side, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int y = 0; y < m.width; ++y) {
        for (int x = 0; x < m.width; ++x) {
            if (m.at(x, y))
                p.fillRect((x + quiet) * moduleSize, (y + quiet) * moduleSize, moduleSize, moduleSize, Qt::black);
        }
    }
    return img;
}

QImage QrImage(const QString &text, int moduleSize) { return QrImage(EncodeQr(text), moduleSize); }
