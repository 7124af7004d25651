// Installs the crash handler over the report file given, then crashes: "segv" writes into a page it may not
// touch, "exception" lets an exception escape main.

#include "app/CrashHandler.h"

#include <QString>

#include <cstring>
#include <stdexcept>
#include <sys/mman.h>

int main(int argc, char** argv)
{
    if (argc != 3 ||
        !installCrashHandler(QString::fromLocal8Bit(argv[1]), QStringLiteral("42"), QStringLiteral("Debian 12.11.0"))) {
        return 2;
    }
    if (std::strcmp(argv[2], "segv") == 0) {
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    } else if (std::strcmp(argv[2], "exception") == 0) {
        throw std::runtime_error("the child gives up");
    }
    return 0;
}
