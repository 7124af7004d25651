#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A PDF document for one queue of the print server, with the choices made in the print dialog as the
// server's job options ("copies", "page-ranges", "sides"…).
struct CupsPrintRequest
{
    QString queue;
    QString title;
    QByteArray pdf;
    std::vector<std::pair<QByteArray, QByteArray>> options;
};

// What the print server did with the document.
struct CupsPrintAnswer
{
    enum class Status
    {
        // Queued on a running queue.
        accepted,
        // Queued, but the queue is stopped: it prints once the queue runs again.
        held,
        // The queue refuses jobs: nothing was queued.
        notAccepting,
        // The server has no such queue (any more).
        missing,
        // The server could not be reached or did not take the whole document; nothing is left queued.
        failed,
    };
    Status status = Status::failed;
    int jobId = 0;
    // The server's own words when it failed, for the log.
    QString reason;
};

// Hands the document itself to the print server, a vector PDF that the queue's filters fit onto its paper,
// and tells what became of it. Blocks until the server has the whole document: run it off the main thread.
CupsPrintAnswer sendToCups(const CupsPrintRequest& request);
