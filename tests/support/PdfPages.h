#pragma once

#include <QProcess>
#include <QString>

// The number of pages pdfinfo reads in a PDF file; 0 when it reads none.
inline int pdfPages(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    pdfinfo.waitForFinished(30000);
    const QString report = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const qsizetype at = report.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? 0 : report.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}
