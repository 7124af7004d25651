#include "app/PdfPrintingCups.h"

#include <cstring>
#include <cups/cups.h>

namespace
{
using Status = CupsPrintAnswer::Status;

// The queue as the server describes it now; freed with the value.
class Destination
{
public:
    explicit Destination(const QByteArray& queue)
        : m_dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr))
    {}
    ~Destination()
    {
        if (m_dest) {
            cupsFreeDests(1, m_dest);
        }
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    bool exists() const { return m_dest != nullptr; }
    bool says(const char* attribute, const char* value) const
    {
        const char* found = cupsGetOption(attribute, m_dest->num_options, m_dest->options);
        return found && std::strcmp(found, value) == 0;
    }

private:
    cups_dest_t* m_dest;
};

class JobOptions
{
public:
    explicit JobOptions(const std::vector<std::pair<QByteArray, QByteArray>>& options)
    {
        for (const auto& [name, value] : options) {
            m_count = cupsAddOption(name.constData(), value.constData(), m_count, &m_list);
        }
    }
    ~JobOptions() { cupsFreeOptions(m_count, m_list); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count() const { return m_count; }
    cups_option_t* list() const { return m_list; }

private:
    int m_count = 0;
    cups_option_t* m_list = nullptr;
};

// libcups reports a server it cannot reach as a queue that does not exist.
bool serverAnswers()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http) {
        return false;
    }
    httpClose(http);
    return true;
}

CupsPrintAnswer refusal(int jobId = 0)
{
    const ipp_status_t error = cupsLastError();
    Status status = Status::failed;
    if (error == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
        status = Status::notAccepting;
    } else if (error == IPP_STATUS_ERROR_NOT_FOUND || error <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        // A queue the server does not list comes back as no destination and no error.
        status = Status::missing;
    }
    return {status, jobId, QString::fromUtf8(cupsLastErrorString())};
}

// Sends the bytes of the job's only document; false leaves the job for the caller to cancel.
bool sendDocument(const QByteArray& queue, int jobId, const CupsPrintRequest& request)
{
    const QByteArray title = request.title.toUtf8();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), jobId, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        return false;
    }
    const bool written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, request.pdf.constData(), static_cast<size_t>(request.pdf.size())) ==
        HTTP_STATUS_CONTINUE;
    // Finishing also closes a document whose bytes did not all go, so the connection stays usable.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    return written && finished;
}
} // namespace

CupsPrintAnswer sendToCups(const CupsPrintRequest& request)
{
    const QByteArray queue = request.queue.toUtf8();
    const Destination destination(queue);
    if (!destination.exists()) {
        CupsPrintAnswer answer = refusal();
        if (!serverAnswers()) {
            answer.status = Status::failed;
        }
        return answer;
    }
    if (!destination.says("printer-is-accepting-jobs", "true")) {
        return {Status::notAccepting, 0, QStringLiteral("printer-is-accepting-jobs is false")};
    }
    const bool stopped = destination.says("printer-state", "5");
    const JobOptions options(request.options);
    const QByteArray title = request.title.toUtf8();
    const int jobId =
        cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), options.count(), options.list());
    if (jobId <= 0) {
        return refusal();
    }
    if (!sendDocument(queue, jobId, request)) {
        CupsPrintAnswer answer = refusal(jobId);
        // A job left half sent would sit in the queue with part of the document.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), jobId, 1);
        answer.status = Status::failed;
        return answer;
    }
    return {stopped ? Status::held : Status::accepted, jobId, {}};
}
