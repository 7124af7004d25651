/*
 * Checks how a loto's title and local date become folder and file names, where an existing loto
 * folder is looked for, and how the documents root is chosen, shown and made. The naming tests
 * call the static functions of DocumentsFolder on lotos that need not be saved. The others go
 * through the coordinator and real folders, since the answers depend on what is on the disk at the
 * time of the call. The fixture supplies both and empties the Documents folder around each test.
 */
#include "app/DocumentsFolder.h"

#include "model/GameNight.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <ctime>

#include "DocumentsFixture.h"

namespace
{
class DocumentsFolderTest : public DocumentsFixture
{
protected:
    // The default date is in local time, so the expected "20h30" holds in whatever zone the tests
    // run.
    GameNight& night(const QString& title, const QDateTime& date = QDateTime(QDate(2024, 12, 14), QTime(20, 30)))
    {
        GameNight* loto = h.makeNight();
        loto->setTitle(title);
        loto->setDate(date);
        return *loto;
    }
};

// Switches the process's time zone for one test.
class TimeZone
{
public:
    // Both members are read before the variable is overwritten. The new zone holds for the whole
    // process until the destructor runs, also when a test leaves early.
    explicit TimeZone(const char* zone)
        : m_previous(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read, so it is told to read TZ again, here and after
        // the old value is back.
        tzset();
    }
    ~TimeZone()
    {
        // An unset TZ must be unset again: put back as an empty text, it would mean UTC on Linux
        // instead of the system's zone.
        if (m_had) {
            qputenv("TZ", m_previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    Q_DISABLE_COPY_MOVE(TimeZone)

private:
    QByteArray m_previous;
    bool m_had;
};

// Makes the missing parents too and accepts a folder that is already there. A failed assertion
// leaves this helper but not the calling test.
void makeFolder(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}
} // namespace

TEST_F(DocumentsFolderTest, NamesComeFromTheTitleAndTheLocalDayAndTime)
{
    // An empty summary or labels field means that the case does not check that name.
    struct Case
    {
        const char* name;
        QString title;
        QString folder;
        QString summary;
        QString labels;
    };
    // In a folder name "1/2 : finale" becomes "1-2 - finale", while a file name changes the slash
    // alone and gives "1-2 : finale". A NUL or a line break becomes a space in both.
    const std::vector<Case> cases{
        {"plain",
         QStringLiteral("Loto de Noël"),
         QStringLiteral("Loto de Noël - 2024-12-14 - 20h30"),
         QStringLiteral("Loto de Noël - 2024-12-14 - récapitulatif.pdf"),
         QStringLiteral("Loto - Loto de Noël - 2024-12-14 - etiquettes des lots.pdf")},
        // The colon stays in file names, as it always did; folders never hold one.
        {"slash and colon",
         QStringLiteral("Loto 1/2 : finale"),
         QStringLiteral("Loto 1-2 - finale - 2024-12-14 - 20h30"),
         QStringLiteral("Loto 1-2 : finale - 2024-12-14 - récapitulatif.pdf"),
         QStringLiteral("Loto - Loto 1-2 : finale - 2024-12-14 - etiquettes des lots.pdf")},
        {"backslash", QStringLiteral("A\\B"), QStringLiteral("A-B - 2024-12-14 - 20h30"), {}, {}},
        {"NUL and line break",
         QStringLiteral("Loto") + QChar(u'\0') + QStringLiteral("du\nsoir"),
         QStringLiteral("Loto du soir - 2024-12-14 - 20h30"),
         QStringLiteral("Loto du soir - 2024-12-14 - récapitulatif.pdf"),
         {}},
    };
    for (const Case& c : cases) {
        const GameNight& loto = night(c.title);
        EXPECT_EQ(DocumentsFolder::lotoFolderName(loto), c.folder) << c.name;
        if (!c.summary.isEmpty()) {
            EXPECT_EQ(DocumentsFolder::documentFileName(loto, ExportKind::summary), c.summary) << c.name;
        }
        if (!c.labels.isEmpty()) {
            EXPECT_EQ(DocumentsFolder::documentFileName(loto, ExportKind::labels), c.labels) << c.name;
        }
    }
    const GameNight& christmas = night(QStringLiteral("Loto de Noël"));
    // The legacy name has no time, so two lotos of the same title and day share it.
    EXPECT_EQ(DocumentsFolder::legacyLotoFolderName(christmas), QStringLiteral("Loto de Noël - 2024-12-14"));
    EXPECT_EQ(DocumentsFolder::documentFileName(christmas, ExportKind::log),
              QStringLiteral("Loto - Loto de Noël - 2024-12-14 - journal.pdf"));
    // The label shown to the user keeps the accent that the file name leaves out.
    EXPECT_EQ(exportLabel(ExportKind::labels), QStringLiteral("étiquettes des lots PDF"));
}

TEST_F(DocumentsFolderTest, ALongTitleIsCutAtACharacterAndKeepsItsEndings)
{
    // 300 characters of two bytes each, and a letter with a combining accent at the cut.
    const QString title = QString(299, QChar(u'é')) + QStringLiteral("e\u0301");
    const GameNight& loto = night(title);
    // Three endings of different lengths, so the cut falls at different places in the title. The
    // attestation name holds the title twice, as the sponsor and as the loto.
    const QString names[] = {DocumentsFolder::lotoFolderName(loto),
                             DocumentsFolder::documentFileName(loto, ExportKind::sponsorAttestations),
                             DocumentsFolder::attestationFileName(title, loto)};
    for (const QString& name : names) {
        // The limit is in UTF-8 bytes, as file systems count, not in characters: this title alone
        // takes 601 bytes, 598 for the é and 3 for the last letter with its accent.
        EXPECT_LE(name.toUtf8().size(), 240) << name.toStdString();
        EXPECT_FALSE(name.contains(QStringLiteral("e\u0301"))) << "a character split in two";
    }
    // The date and time take 21 of the 240 bytes, which leaves 219 for the title, at most 109 é.
    // The cut must shorten the title and never the ending, which tells lotos apart.
    EXPECT_TRUE(names[0].endsWith(QStringLiteral("é - 2024-12-14 - 20h30")));
    EXPECT_TRUE(names[1].endsWith(QStringLiteral(" - 2024-12-14 - attestations des sponsors.pdf")));
}

TEST_F(DocumentsFolderTest, AtHalfPastMidnightInParisTheNamesCarryThatDay)
{
    // Set before the names are asked for, since they are worked out in the zone of the moment.
    const TimeZone paris("Europe/Paris");
    // 00:30 in Paris on 14 December is 23:30 UTC on the 13th.
    const GameNight& loto = night(QStringLiteral("Loto"), QDateTime(QDate(2024, 12, 13), QTime(23, 30), Qt::UTC));
    // Paris is one hour ahead of UTC in winter, so both the day and the hour differ from the
    // stored ones.
    EXPECT_EQ(DocumentsFolder::lotoFolderName(loto), QStringLiteral("Loto - 2024-12-14 - 00h30"));
    EXPECT_EQ(DocumentsFolder::documentFileName(loto, ExportKind::summary),
              QStringLiteral("Loto - 2024-12-14 - récapitulatif.pdf"));
}

TEST_F(DocumentsFolderTest, AttestationNamesTrimTheNameAndCleanTheWhole)
{
    const GameNight& loto = night(QStringLiteral("Loto de Noël"));
    // The spaces around the sponsor's name go first, then the slash and the colon become hyphens.
    // The colon does not stay here as it does in the recap's name.
    EXPECT_EQ(DocumentsFolder::attestationFileName(QStringLiteral(" A/B:C\t"), loto),
              QStringLiteral("Attestation - A-B-C - Loto de Noël - 2024-12-14 - 20h30.pdf"));
    // An empty name is allowed: its place stays empty between two spaces.
    EXPECT_EQ(DocumentsFolder::attestationFileName(QString(), loto),
              QStringLiteral("Attestation -  - Loto de Noël - 2024-12-14 - 20h30.pdf"));
}

TEST_F(DocumentsFolderTest, TheLookupTriesTheRootThenTheDocumentsFolderAndOnlyFolders)
{
    const GameNight& loto = night(QStringLiteral("Loto de Noël"));
    const QString current = DocumentsFolder::lotoFolderName(loto);
    const QString legacy = DocumentsFolder::legacyLotoFolderName(loto);
    const QString documents = documentsFolder();
    const QString root = defaultRoot();
    EXPECT_EQ(ui().existingLotoFolder(loto), std::nullopt);

    // A plain file bearing the folder's name is no folder.
    makeFolder(root);
    // The file takes the name that is looked up first, so it would win if files counted. It stays
    // there during the steps below.
    QFile file(root + u'/' + current);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(ui().existingLotoFolder(loto), std::nullopt);

    // Each new folder is found before every one made before it.
    const std::vector<std::pair<QString, QString>> steps{{documents, legacy}, {documents, current}, {root, legacy}};
    for (const auto& [folderRoot, name] : steps) {
        makeFolder(folderRoot + u'/' + name);
        EXPECT_EQ(ui().existingLotoFolder(loto), (LotoFolder{folderRoot, folderRoot + u'/' + name}))
            << name.toStdString();
    }
    // The file must go before a folder can take its name. That folder then comes ahead of the
    // legacy one beside it, which completes the order.
    ASSERT_TRUE(QFile::remove(root + u'/' + current));
    makeFolder(root + u'/' + current);
    EXPECT_EQ(ui().existingLotoFolder(loto), (LotoFolder{root, root + u'/' + current}));

    // A chosen root hides the default one; the Documents folder itself is still searched.
    TempFolder chosen;
    ui().setDocumentsFolder(chosen.path());
    // The chosen folder is empty and the default root is skipped, although it holds two matches;
    // the current name in Documents comes next.
    EXPECT_EQ(ui().existingLotoFolder(loto), (LotoFolder{documents, documents + u'/' + current}));
}

TEST_F(DocumentsFolderTest, TheChoiceTakesOnlyAWritableFolderAndItsLabelFollowsIt)
{
    Interface& coordinator = ui();
    QSignalSpy revisions(&coordinator, &Interface::printablesRevisionChanged);
    EXPECT_EQ(coordinator.documentsRootLabel(), QStringLiteral("~/Documents › Lotos_Ludora"));

    TempFolder outside;
    const QString plainFile = outside.filePath(QStringLiteral("fichier"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& refused : {plainFile, outside.filePath(QStringLiteral("absent"))}) {
        // Cleared each time, so that the message checked comes from this refusal and not from the
        // one before.
        coordinator.setErrorMessage(std::nullopt);
        coordinator.setDocumentsFolder(refused);
        EXPECT_EQ(coordinator.errorMessage(),
                  QStringLiteral("Ce dossier ne peut pas être utilisé : choisissez-en un autre."));
    }
    // A refused choice changes nothing, so nobody is told to look at the printables again.
    EXPECT_EQ(revisions.count(), 0);

    const QString key = outside.filePath(QStringLiteral("media/Clé/Lotos"));
    makeFolder(key);
    coordinator.setDocumentsFolder(key);
    // The start of the path depends on the temporary folder, so just the end is compared. Outside
    // the home folder the label separates every part with "›".
    EXPECT_TRUE(coordinator.documentsRootLabel().endsWith(QStringLiteral(" › media › Clé › Lotos")));
    EXPECT_FALSE(coordinator.documentsRootLabel().contains(u'/'));
    EXPECT_EQ(revisions.count(), 1);

    // Inside the home folder the path is shortened: "~/Documents" stands for its start, and the
    // home folder itself is a plain "~".
    makeFolder(documentsFolder() + QStringLiteral("/Lotos"));
    coordinator.setDocumentsFolder(documentsFolder() + QStringLiteral("/Lotos"));
    EXPECT_EQ(coordinator.documentsRootLabel(), QStringLiteral("~/Documents › Lotos"));
    coordinator.setDocumentsFolder(QDir::homePath());
    EXPECT_EQ(coordinator.documentsRootLabel(), QStringLiteral("~"));

    // A chosen folder that is gone counts as none.
    coordinator.setDocumentsFolder(key);
    // The folder vanishes without a word to the coordinator, like a drive pulled out. The label
    // and the root must see it at the next call and fall back to the default.
    ASSERT_TRUE(QDir(outside.filePath(QStringLiteral("media"))).removeRecursively());
    EXPECT_EQ(coordinator.documentsRootLabel(), QStringLiteral("~/Documents › Lotos_Ludora"));
    EXPECT_EQ(coordinator.documentsFolder().root(), defaultRoot());
}

TEST_F(DocumentsFolderTest, StartUpMakesTheDefaultRootOnlyWhileNoFolderIsChosen)
{
    ui().createDefaultDocumentsRoot();
    EXPECT_TRUE(QFileInfo(defaultRoot()).isDir());

    // Removed so that the second call would have to make it again; with a chosen folder it must
    // not.
    ASSERT_TRUE(QDir(defaultRoot()).removeRecursively());
    TempFolder chosen;
    ui().setDocumentsFolder(chosen.path());
    ui().createDefaultDocumentsRoot();
    EXPECT_FALSE(QFileInfo::exists(defaultRoot()));
}

TEST_F(DocumentsFolderTest, TheFolderPanelOpensOnTheDocumentsFolderAndStoresTheChoice)
{
    // The call opens the panel and returns; the choice is stored when the scripted answer comes,
    // so the panel can be examined in between.
    ui().chooseDocumentsFolder();
    ASSERT_TRUE(prompts.hasOpenPanel());
    const FilePanel& panel = prompts.panels.back();
    EXPECT_EQ(panel.mode, FilePanel::Mode::chooseFolder);
    EXPECT_EQ(panel.button, QStringLiteral("Choisir"));
    EXPECT_EQ(panel.startFolder, documentsFolder());
    TempFolder chosen;
    prompts.pick(chosen.path());
    EXPECT_EQ(ui().documentsFolder().chosenRoot(), chosen.path());

    // The second panel starts from the folder chosen before, no longer from Documents.
    ui().chooseDocumentsFolder();
    EXPECT_EQ(prompts.panels.back().startFolder, chosen.path());
    // An empty answer stands for a cancelled panel and leaves the earlier choice in place.
    prompts.pick(std::nullopt);
    EXPECT_EQ(ui().documentsFolder().chosenRoot(), chosen.path());
}
