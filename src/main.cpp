#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

namespace
{
QString versionText()
{
    return QStringLiteral("Ludora %1 (%2)").arg(QStringLiteral(LUDORA_VERSION), QStringLiteral(LUDORA_BUILD_NUMBER));
}

void printHelp(QTextStream& out)
{
    out << "Usage: ludora [--version | --help]\n"
           "Prepare and run a loto evening.\n\n"
           "  --version  print the version and exit\n"
           "  --help     print this help and exit\n";
}
} // namespace

int main(int argc, char* argv[])
{
    QTextStream out(stdout);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            out << versionText() << '\n';
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp(out);
            return 0;
        }
        QTextStream(stderr) << "ludora: unknown option " << argv[i] << '\n';
        printHelp(out);
        return 2;
    }
    // The windows arrive with the application shell; until then the program only identifies itself.
    out << versionText() << '\n';
    return 0;
}
