/*
 * Gives the document tests a coordinator, ready-made lotos and ways to read back what was saved.
 * The coordinator is built at the first call of ui() and dropped by restart(), so the next call
 * builds one over the new engine. The Documents folder is emptied at both ends of a test, which
 * lets tests compare complete listings.
 */
#include "DocumentsFixture.h"

#include "app/DocumentsFolder.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "PlayHelpers.h"

DocumentsFixture::DocumentsFixture()
{
    clearDocuments();
}

DocumentsFixture::~DocumentsFixture()
{
    // The coordinator goes first, so that it is no longer there while its folder is emptied.
    m_ui.reset();
    clearDocuments();
}

void DocumentsFixture::clearDocuments()
{
    const QString folder = documentsFolder();
    // Never anything outside the test run's own folder.
    if (!TestEnvironment::root().isEmpty() && folder.startsWith(TestEnvironment::root() + u'/')) {
        QDir(folder).removeRecursively();
    } else {
        ADD_FAILURE() << "the Documents folder is not the test run's: " << folder.toStdString();
    }
}

Interface& DocumentsFixture::ui()
{
    if (!m_ui) {
        m_ui = std::make_unique<Interface>(h.engine(), screens, defaults, h.scheduler(), prompts);
    }
    return *m_ui;
}

void DocumentsFixture::restart()
{
    // The coordinator was given the engine that the harness is about to replace, so it must go
    // before it.
    m_ui.reset();
    h.restart();
}

GameNight* DocumentsFixture::christmasNight()
{
    GameNight* night = h.makeNight();
    night->setTitle(QStringLiteral("Loto de Noël"));
    night->setDate(QDateTime(QDate(2024, 12, 14), QTime(20, 30)));
    // The title and date are set on the night directly; saving puts them in the store, where a
    // restart finds them.
    h.engine().save();
    return night;
}

GameNight* DocumentsFixture::startedNight()
{
    GameNight* night = christmasNight();
    h.engine().endWelcome();
    drawByHand(h, {17});
    return night;
}

QString DocumentsFixture::documentsFolder()
{
    return DocumentsFolder::homeDocumentsFolder().value_or(QString());
}

QString DocumentsFixture::defaultRoot()
{
    return documentsFolder() + QStringLiteral("/Lotos_Ludora");
}

QStringList DocumentsFixture::filesIn(const QString& folder)
{
    // Folders and hidden files are listed too, so that a stray one makes an exact comparison fail.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString DocumentsFixture::pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QByteArray DocumentsFixture::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList DocumentsFixture::journal(const GameNight& night) const
{
    QStringList labels;
    for (const LogEntry* entry : night.sortedLog()) {
        labels.append(entry->label());
    }
    return labels;
}
