#include "app/CrashHandler.h"

#include <QFile>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

namespace
{
// A signal handler can reach nothing but static storage: this state is the one process-wide exception to
// passing dependencies in, and it is written once, before the handlers are installed.
constexpr std::array<int, 6> fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int maxFrames = 64;

int reportFd = -1;
// "build …" and "system …" lines, made before any crash so the handler only copies them.
char header[512];
size_t headerLength = 0;
std::terminate_handler previousTerminate = nullptr;
// Kept for the life of the process: the handler may run on it at any moment.
void* alternateStack = nullptr;

void writeAll(const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = write(reportFd, text, length);
        if (written <= 0) {
            return;
        }
        text += written;
        length -= size_t(written);
    }
}

void writeText(const char* text)
{
    writeAll(text, strlen(text));
}

// Digits written by hand: printf-like functions are not async-signal-safe.
void writeNumber(unsigned long value, unsigned base)
{
    char digits[32];
    size_t count = 0;
    do {
        digits[sizeof digits - 1 - count] = "0123456789abcdef"[value % base];
        value /= base;
        ++count;
    } while (value != 0 && count < sizeof digits);
    writeAll(digits + sizeof digits - count, count);
}

const char* baseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Where the thread was interrupted; the frames before it are the handler's own and the signal trampoline's.
void* interruptedAt(const void* context)
{
    const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return reinterpret_cast<void*>(machine->gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(machine->pc);
#else
    static_cast<void>(machine);
    return nullptr;
#endif
}

// One "frame module+0x1a2b" line per return address from the interrupted one: the module's file name and the
// offset into it, which stay meaningful after the process is gone.
void writeFrames(const void* context)
{
    void* frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    const void* start = interruptedAt(context);
    int first = 0;
    while (first < count && frames[first] != start) {
        ++first;
    }
    // Not found: every frame, rather than none.
    if (first == count) {
        first = 0;
    }
    for (int i = first; i < count; ++i) {
        Dl_info info{};
        const auto address = reinterpret_cast<unsigned long>(frames[i]);
        writeText("frame ");
        if (dladdr(frames[i], &info) != 0 && info.dli_fname && info.dli_fname[0] != '\0') {
            writeText(baseName(info.dli_fname));
            writeText("+0x");
            writeNumber(address - reinterpret_cast<unsigned long>(info.dli_fbase), 16);
        } else {
            writeText("?+0x");
            writeNumber(address, 16);
        }
        writeText("\n");
    }
}

void onFatalSignal(int signal, siginfo_t*, void* context)
{
    writeAll(header, headerLength);
    writeText("signal ");
    writeNumber(static_cast<unsigned long>(signal), 10);
    writeText("\n");
    writeFrames(context);
    // The handler was reset to the default action on entry and the signal is not blocked inside it: raising it
    // again ends the process the way the system would have.
    raise(signal);
}

void onTerminate()
{
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        writeText("type ");
        writeText(status == 0 && readable ? readable : type->name());
        writeText("\n");
        std::free(readable);
    }
    if (previousTerminate) {
        previousTerminate();
    }
    std::abort();
}

bool installAlternateStack()
{
    stack_t stack{};
    stack.ss_size = size_t(SIGSTKSZ) * 4;
    alternateStack = std::malloc(stack.ss_size);
    stack.ss_sp = alternateStack;
    return alternateStack && sigaltstack(&stack, nullptr) == 0;
}
} // namespace

bool installCrashHandler(const QString& reportFile, const QString& buildNumber, const QString& system)
{
    if (reportFd >= 0) {
        return false;
    }
    const QByteArray path = QFile::encodeName(reportFile);
    // Never through a link, nor into a pipe that would hold the start (or the crash) until someone reads it.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        return false;
    }
    const QByteArray lines = "build " + buildNumber.toUtf8().left(100) + "\nsystem " + system.toUtf8().left(200) + '\n';
    headerLength = size_t(qMin(lines.size(), qsizetype(sizeof header)));
    memcpy(header, lines.constData(), headerLength);
    reportFd = fd;

    // backtrace() loads its unwinder on first use, which may allocate: do it now, not in the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    installAlternateStack();

    struct sigaction action
    {};
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    for (int signal : fatalSignals) {
        sigaction(signal, &action, nullptr);
    }
    previousTerminate = std::set_terminate(onTerminate);
    return true;
}
