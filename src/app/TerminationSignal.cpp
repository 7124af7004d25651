/*
 * Carries SIGTERM from the signal handler into Qt's event loop. The handler only writes a byte to
 * a socket pair; the notifier on the other end then emits received() from the loop, where ordinary
 * code may run.
 */
#include "app/TerminationSignal.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// A signal handler can reach nothing but process-wide state: the write end of a socket pair that the
// main thread watches.
int signalSockets[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}
} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        // Without the pair no handler is installed, and SIGTERM keeps the effect it had.
        return;
    }
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // The byte must be taken out, or the notifier would fire again at once.
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
        emit received();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    // The default action returns before the sockets close, so that no late signal writes to a
    // closed one.
    std::signal(SIGTERM, SIG_DFL);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}
