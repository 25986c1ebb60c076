#pragma once
#include <QList>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

// The words of a PDF with their boxes, read by poppler's pdftotext (an independent reader of
// what the engine wrote). Coordinates in millimetres from the top left of the word's page.
struct PdfWord {
    int page = 0; // 1-based
    double left = 0;
    double top = 0;
    QString text;
};

inline QList<PdfWord> ReadPdfWords(const QString &pdf, QString *error, int *pages = nullptr) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("pdftotext (poppler-utils) failed: ") + p.errorString() + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QList<PdfWord> words;
    QXmlStreamReader xml(p.readAllStandardOutput());
    int page = 0;
    constexpr double mmPerPoint = 25.4 / 72.0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            w.page = page;
            w.left = xml.attributes().value(QLatin1String("xMin")).toDouble() * mmPerPoint;
            w.top = xml.attributes().value(QLatin1String("yMin")).toDouble() * mmPerPoint;
            w.text = xml.readElementText();
            words << w;
        }
    }
    if (pages)
        *pages = page;
    return words;
}

inline const PdfWord *FindPdfWord(const QList<PdfWord> &words, const QString &text) {
    for (const PdfWord &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}
