#include "app/PdfPrintingCups.h"
#include "documents/PrintRecords.h"
#include "support/PdfPages.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/look/AdminButton.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "DocumentsViewFixture.h"

// Printing against the private print server that tests/support/with-cupsd.sh starts for this suite: queues of
// cups-pdf, which write what they print into $LUDORA_CUPS_OUTPUT.

namespace
{
// Runs one of the print server's administration commands.
void administer(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    ASSERT_TRUE(process.waitForFinished(30000)) << command.toStdString();
    ASSERT_EQ(process.exitCode(), 0) << command.toStdString() << ": " << process.readAllStandardError().toStdString();
}

// A new cups-pdf queue, taking jobs and running.
void addQueue(const QString& queue)
{
    administer(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"),
                queue,
                QStringLiteral("-E"),
                QStringLiteral("-v"),
                QStringLiteral("cups-pdf:/"),
                QStringLiteral("-P"),
                qEnvironmentVariable("LUDORA_CUPS_PPD")});
}

// The state of a job as the server reports it (IPP_JSTATE_…); 0 when it knows no such job.
int jobState(const QString& queue, int jobId)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int state = 0;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id == jobId) {
            state = jobs[i].state;
        }
    }
    cupsFreeJobs(count, jobs);
    return state;
}

// One attribute of a job as the server keeps it, in text ("2", "2-3", "one-sided").
QString jobAttribute(int jobId, const char* name)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    QString value;
    if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
        char text[256];
        ippAttributeString(attribute, text, sizeof text);
        value = QString::fromUtf8(text);
    }
    ippDelete(response);
    return value;
}

// The PDF that cups-pdf wrote for the job, once the job has ended; empty when none came out.
QString outputOf(const QString& queue, int jobId)
{
    const QDeadlineTimer deadline(60000);
    while (jobState(queue, jobId) < IPP_JSTATE_CANCELED && !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    const QDir output(qEnvironmentVariable("LUDORA_CUPS_OUTPUT"));
    const QStringList files = output.entryList({QStringLiteral("*job_%1.pdf").arg(jobId)}, QDir::Files);
    return files.isEmpty() ? QString() : output.filePath(files.first());
}

// The number of the last job the server was given, whatever came of it.
int lastJobId(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i) {
        last = std::max(last, jobs[i].id);
    }
    cupsFreeJobs(count, jobs);
    return last;
}

// A page in grey on white paper, small enough that the two renderers' edges agree.
QImage pageImage(QPdfDocument& document, int page)
{
    const QSize size(150, 212);
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, document.render(page, size));
    painter.end();
    return paper.convertToFormat(QImage::Format_Grayscale8);
}

// The mean difference of two pictures of the same size, from 0 (alike) to 255.
double difference(const QImage& one, const QImage& other)
{
    double total = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            total += std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y)));
        }
    }
    return total / (one.width() * one.height());
}

class PrintServerTest : public DocumentsViewFixture
{
protected:
    // The vouchers' preview of the prepared loto, its document made.
    ExportPreviewSheet& vouchersSheet()
    {
        if (!night) {
            night = preparedNight();
        }
        ExportPreviewSheet& sheet = showSheet<ExportPreviewSheet>([&](QDialog& dialog) {
            return new ExportPreviewSheet(
                previewServices(), ExportPreview{QUuid::createUuid(), night, ExportKind::prizeVouchers}, dialog);
        });
        EXPECT_TRUE(waitUntilMade(sheet));
        return sheet;
    }
    AdminButton* printButton(ExportPreviewSheet& sheet) const
    {
        return sheet.findChild<AdminButton*>(QStringLiteral("printButton"));
    }
    bool printed() { return PrintRecords::isPrinted(ExportKind::prizeVouchers, *night, settings.settings()); }

    GameNight* night = nullptr;
};
} // namespace

TEST_F(PrintServerTest, AnAcceptedJobIsTheDocumentItselfWithTheDialogsChoicesAndIsRecorded)
{
    addQueue(QStringLiteral("bureau"));
    printer.setQueue(QStringLiteral("bureau"));
    printer.printer().setCopyCount(2);
    printer.printer().setPrintRange(QPrinter::PageRange);
    printer.printer().setFromTo(2, 3);
    ExportPreviewSheet& sheet = vouchersSheet();
    QSignalSpy revisions(&ui(), &Interface::printablesRevisionChanged);
    // The pages drawn, for the picture of the sheet while it prints.
    settle(600);

    // The window stays live while the job goes to the server: the sheet's timers keep running.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    printButton(sheet)->click();
    EXPECT_FALSE(printButton(sheet)->isEnabled());
    EXPECT_FALSE(printed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printButton(sheet)->isEnabled(); }, 60000));
    EXPECT_GT(ticks, 0);

    EXPECT_TRUE(printed());
    EXPECT_EQ(revisions.count(), 1);
    EXPECT_EQ(ui().errorMessage(), std::nullopt);
    const int job = lastJobId(QStringLiteral("bureau"));
    ASSERT_GT(job, 0);
    EXPECT_EQ(jobAttribute(job, "job-name"), QStringLiteral("Bons de lot — Loto de Noël"));
    EXPECT_EQ(jobAttribute(job, "copies"), QStringLiteral("2"));
    EXPECT_EQ(jobAttribute(job, "page-ranges"), QStringLiteral("2-3"));
    EXPECT_EQ(jobAttribute(job, "sides"), QStringLiteral("one-sided"));
    const QString out = outputOf(QStringLiteral("bureau"), job);
    ASSERT_FALSE(out.isEmpty()) << "no PDF came out of the queue";
    EXPECT_EQ(jobState(QStringLiteral("bureau"), job), IPP_JSTATE_COMPLETED);
    // Pages 2 and 3, twice. The queue turns the text into outlines, so the pages are compared as pictures.
    EXPECT_EQ(pdfPages(out), 4);
    QPdfDocument printedPages;
    printedPages.load(out);
    QBuffer bytes;
    bytes.setData(*sheet.data());
    bytes.open(QIODevice::ReadOnly);
    QPdfDocument source;
    source.load(&bytes);
    const QImage first = pageImage(printedPages, 0);
    EXPECT_LT(difference(first, pageImage(source, 1)), difference(first, pageImage(source, 0)));
    EXPECT_LT(difference(first, pageImage(source, 1)), 8.0);
}

TEST_F(PrintServerTest, ARefusingMissingOrStoppedQueueSaysSoAndRecordsNoPrint)
{
    struct Case
    {
        const char* name;
        QString queue;
        // Done to the queue once the dialog has chosen it.
        std::function<void(const QString&)> meanwhile;
        std::optional<QString> error;
        std::optional<QString> notice;
    };
    const Case cases[] = {
        {"refusing",
         QStringLiteral("refuse"),
         [](const QString& queue) { administer(QStringLiteral("cupsreject"), {queue}); },
         QStringLiteral("L’imprimante «\u00A0refuse\u00A0» refuse les documents pour le moment : rien n’a été "
                        "imprimé."),
         std::nullopt},
        {"removed",
         QStringLiteral("retiree"),
         [](const QString& queue) {
             administer(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
         },
         QStringLiteral("L’imprimante «\u00A0retiree\u00A0» n’existe plus : rien n’a été imprimé. Choisissez-en "
                        "une autre, puis recommencez."),
         std::nullopt},
        {"stopped",
         QStringLiteral("arretee"),
         [](const QString& queue) { administer(QStringLiteral("cupsdisable"), {queue}); },
         std::nullopt,
         QStringLiteral("L’imprimante «\u00A0arretee\u00A0» est arrêtée : le document attend dans sa file et "
                        "sortira quand elle reprendra. Il n’est pas compté comme imprimé.")},
    };
    for (const Case& c : cases) {
        ui().setErrorMessage(std::nullopt);
        ui().dismissNotice();
        addQueue(c.queue);
        printer.setQueue(c.queue);
        c.meanwhile(c.queue);
        ExportPreviewSheet& sheet = vouchersSheet();
        QSignalSpy revisions(&ui(), &Interface::printablesRevisionChanged);
        ASSERT_TRUE(printAndWait(*printButton(sheet))) << c.name;
        EXPECT_FALSE(printed()) << c.name;
        EXPECT_EQ(revisions.count(), 0) << c.name;
        EXPECT_EQ(ui().errorMessage(), c.error) << c.name;
        // Told in the preview that asked for the print, not in the window under it.
        auto* note = sheet.findChild<QLabel*>(QStringLiteral("printNoteLabel"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisible(), c.notice.has_value()) << c.name;
        EXPECT_EQ(note->text(), c.notice.value_or(QString())) << c.name;
        EXPECT_FALSE(ui().information()) << c.name;
    }

    // The job that waited comes out once its queue runs again.
    const int held = lastJobId(QStringLiteral("arretee"));
    ASSERT_GT(held, 0);
    EXPECT_EQ(jobState(QStringLiteral("arretee"), held), IPP_JSTATE_PENDING);
    administer(QStringLiteral("cupsenable"), {QStringLiteral("arretee")});
    EXPECT_FALSE(outputOf(QStringLiteral("arretee"), held).isEmpty());
}

TEST_F(PrintServerTest, ThePrintDialogAcceptedOnTheDefaultQueueSendsTheJobThere)
{
    addQueue(QStringLiteral("salle"));
    administer(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("salle")});
    night = preparedNight();
    DialogDocumentPrinter dialogPrinter;
    ExportPreviewServices services = ExportPreviewServices::of(look, ui(), dialogPrinter);
    ExportPreviewSheet& sheet = showSheet<ExportPreviewSheet>([&](QDialog& dialog) {
        return new ExportPreviewSheet(services, ExportPreview{QUuid::createUuid(), night, ExportKind::labels}, dialog);
    });
    ASSERT_TRUE(waitUntilMade(sheet));
    printButton(sheet)->click();
    auto* printDialog = dialog->findChild<QPrintDialog*>();
    ASSERT_NE(printDialog, nullptr);
    EXPECT_EQ(printDialog->printer()->printerName(), QStringLiteral("salle"));
    printDialog->accept();
    ASSERT_TRUE(QTest::qWaitFor([&] { return printButton(sheet)->isEnabled(); }, 60000));

    EXPECT_TRUE(PrintRecords::isPrinted(ExportKind::labels, *night, settings.settings()));
    const int job = lastJobId(QStringLiteral("salle"));
    ASSERT_GT(job, 0);
    EXPECT_EQ(jobAttribute(job, "job-name"), QStringLiteral("Étiquettes des lots — Loto de Noël"));
    EXPECT_FALSE(outputOf(QStringLiteral("salle"), job).isEmpty());
}

TEST(PrintServerSendTest, NothingIsLeftQueuedWhenTheServerCannotBeReached)
{
    const QByteArray server = qgetenv("CUPS_SERVER");
    cupsSetServer("/nonexistent/cups.sock");
    const CupsPrintAnswer answer = sendToCups({QStringLiteral("bureau"), QStringLiteral("Essai"), "%PDF-1.4", {}});
    cupsSetServer(server.constData());
    EXPECT_EQ(answer.status, CupsPrintAnswer::Status::failed);
    EXPECT_EQ(answer.jobId, 0);
}
