/*
 * Tests the partner store of a night against real files: loading, saving, importing, deleting and
 * copying all work on a folder that holds sponsors.json and the logos it names. Loading joins both
 * sources, as list entries come first and logo files that no entry names follow as partners of
 * their own. This is why save and deleteLogo have to be used together when a partner with a logo
 * goes. Several tests compare the folder before and after a call to show what it leaves alone.
 */
#include "model/Sponsors.h"

#include "model/DataLocation.h"
#include "model/FileWriteError.h"
#include "model/SponsorError.h"
#include "model/Text.h"
#include "support/FixedClock.h"
#include "support/TestEnvironment.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <ostream>

using Role = Sponsor::Role;

// GoogleTest finds this through the namespace of Sponsor, the global one, so it cannot move into
// the anonymous namespace below without being missed. An unset logo or an unset number of minutes
// is shown as a dash.
static void PrintTo(const Sponsor& s, std::ostream* os)
{
    *os << "{" << uuidText(s.id).toStdString() << " \"" << s.name.toStdString() << "\" logo "
        << s.logo.value_or(QStringLiteral("-")).toStdString() << " " << rawText(s.role).toStdString() << " showsLogo "
        << s.showsLogo << " alsoSponsor " << s.alsoSponsor << " minutes "
        << (s.logoMinutes ? std::to_string(*s.logoMinutes) : "-") << "}";
}

namespace
{
// load gives an id to a partner that has none stored, while the expected partners are written
// without one. Clearing the ids on a copy lets the two be compared by their other fields.
std::vector<Sponsor> withoutIds(std::vector<Sponsor> sponsors)
{
    for (Sponsor& sponsor : sponsors) {
        sponsor.id = QUuid();
    }
    return sponsors;
}
} // namespace

// A night is no more than a random id here; its folder alone makes up its partners. location is
// declared after root, and sponsors after location and clock, because members are built in that
// order.
class PartnerFolder : public ::testing::Test
{
protected:
    TempFolder root;
    DataLocation location{root.path()};
    FixedClock clock;
    Sponsors sponsors{location, clock};
    const QUuid nightId = QUuid::createUuid();

    QString folder() const { return location.sponsorsFolder(nightId); }
    QString pathOf(const QString& name) const { return folder() + u'/' + name; }

    // Relies on folder() to give a folder that exists, as it makes none itself. A failed ASSERT
    // leaves only this helper, not the test that called it. The file is closed when the QFile goes
    // out of scope, so the bytes can be read right after the call.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // As the engine changes a partner: load, find by id, change, save.
    void renameOnAFreshLoad(const QUuid& id, const QString& name) const
    {
        // Loads again and does not take the caller's list, so an id seen in one load has to be
        // found in the next.
        std::vector<Sponsor> list = sponsors.load(nightId);
        const auto found = std::find_if(list.begin(), list.end(), [&](const Sponsor& s) { return s.id == id; });
        ASSERT_NE(found, list.end()) << "no partner " << uuidText(id).toStdString();
        found->name = name;
        sponsors.save(list, nightId);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(pathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every file of the partner folder with its content.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        // Hidden files are included so that leftovers show up too, and the map sorts by name,
        // which gives keys() a fixed order.
        for (const QString& name : QDir(folder()).entryList(QDir::Files | QDir::Hidden)) {
            files.insert(name, read(name));
        }
        return files;
    }
};

TEST_F(PartnerFolder, LoadReadsTheListAdoptsOrphanLogosAndWritesNothing)
{
    // Each row is one folder and what load makes of it. Missing and null keys take their defaults,
    // but one wrong type in a key that is read, or one unknown role, drops the entire list, valid
    // entries included. Logo files are still taken in then, sorted by name: in the row with the
    // broken list, the one with AAAAAA comes first although it is written second. A sponsor with
    // alsoSupplier set becomes a supplier with alsoSponsor set.
    const struct
    {
        const char* what;
        // Raw bytes of sponsors.json, so that a row can hold a broken list, or nullopt for a night
        // without that file.
        std::optional<QByteArray> list;
        // Files placed beside the list. They all hold the same image bytes, whatever they are
        // called, so the name alone decides if one is taken for a logo: logo.PNG with its
        // upper-case ending is not.
        QStringList files;
        // Order counts: entries of the list come first, then the logos that no entry names. An
        // entry whose logo file is missing stays, without its logo.
        std::vector<Sponsor> expected;
    } cases[] = {
        {"no partners yet", std::nullopt, {}, {}},
        {"invalid list, two logos",
         "[{\"name\": \"Cave",
         {QStringLiteral("1767000000002-BBBBBB.png"), QStringLiteral("1767000000001-AAAAAA.png")},
         {{.logo = QStringLiteral("1767000000001-AAAAAA.png")}, {.logo = QStringLiteral("1767000000002-BBBBBB.png")}}},
        {"every key",
         R"([{"id":"6F1C9A2E-0B3D-4E5F-8A7B-1C2D3E4F5A6B","name":" Boulangerie ","logo":"l.png","role":"supplier",)"
         R"("showsLogo":false,"alsoSponsor":true,"logoMinutes":12,"unknown":[1,2]}])",
         {QStringLiteral("l.png")},
         {{.name = QStringLiteral(" Boulangerie "),
           .logo = QStringLiteral("l.png"),
           .role = Role::supplier,
           .showsLogo = false,
           .alsoSponsor = true,
           .logoMinutes = 12}}},
        {"only a name", R"([{"name":"Ferme"}])", {}, {{.name = QStringLiteral("Ferme")}}},
        {"nulls count as missing",
         R"([{"id":null,"name":null,"logo":null,"role":null,"showsLogo":null,"alsoSponsor":null,"logoMinutes":null,)"
         R"("alsoSupplier":null}])",
         {},
         {Sponsor{}}},
        {"a sponsor that is also a supplier",
         R"([{"name":"Cave","role":"sponsor","alsoSupplier":true}])",
         {},
         {{.name = QStringLiteral("Cave"), .role = Role::supplier, .alsoSponsor = true}}},
        {"a sponsor only",
         R"([{"name":"Cave","role":"sponsor","alsoSupplier":false}])",
         {},
         {{.name = QStringLiteral("Cave"), .role = Role::sponsor}}},
        {"alsoSupplier of a donor", R"([{"role":"donor","alsoSupplier":true}])", {}, {Sponsor{}}},
        // Meant for a sponsor only: on another role the key is not looked at, whatever it holds.
        {"alsoSupplier of the wrong type on other roles",
         R"([{"name":"A","alsoSupplier":"yes"},{"name":"B","role":"supplier","alsoSupplier":[1]}])",
         {},
         {{.name = QStringLiteral("A")}, {.name = QStringLiteral("B"), .role = Role::supplier}}},
        {"alsoSupplier of the wrong type on a sponsor",
         R"([{"name":"A","role":"sponsor","alsoSupplier":"yes"}])",
         {},
         {}},
        {"a role that is not one", R"([{"name":"A","role":"donor"},{"name":"B","role":"partner"}])", {}, {}},
        {"an upper-case ending", std::nullopt, {QStringLiteral("logo.PNG"), QStringLiteral("notes.txt")}, {}},
        {"a logo deleted by hand", R"([{"name":"A","logo":"gone.png"}])", {}, {{.name = QStringLiteral("A")}}},
        {"a named logo and an orphan",
         R"([{"name":"A","logo":"b.png"}])",
         {QStringLiteral("b.png"), QStringLiteral("a.png")},
         {{.name = QStringLiteral("A"), .logo = QStringLiteral("b.png")}, {.logo = QStringLiteral("a.png")}}},
        {"logo names that are paths",
         R"([{"name":"A","logo":"../sponsors/x.png"},{"name":"B","logo":"/etc/hostname"},{"name":"C","logo":".."}])",
         {QStringLiteral("x.png")},
         {{.name = QStringLiteral("A")},
          {.name = QStringLiteral("B")},
          {.name = QStringLiteral("C")},
          {.logo = QStringLiteral("x.png")}}},
        {"logo names of the list's own files",
         R"([{"name":"A","logo":"sponsors.json"},{"name":"B","logo":"sponsors.json.unreadable"},)"
         R"({"name":"C","logo":"sponsors.json.unreadable-2"}])",
         {QStringLiteral("sponsors.json.unreadable"), QStringLiteral("sponsors.json.unreadable-2")},
         {{.name = QStringLiteral("A")}, {.name = QStringLiteral("B")}, {.name = QStringLiteral("C")}}},
        {"a name beyond what a line holds",
         "[{\"name\":\"" + QByteArray(5000, 'n') + "\"}]",
         {},
         {{.name = QString(200, u'n')}}},
        {"a name of the wrong type", R"([{"name":3}])", {}, {}},
        {"a flag of the wrong type", R"([{"showsLogo":"yes"}])", {}, {}},
        {"minutes with a fraction", R"([{"logoMinutes":2.5}])", {}, {}},
        {"minutes as text", R"([{"logoMinutes":"5"}])", {}, {}},
        {"an id that is no UUID", R"([{"id":"12"}])", {}, {}},
        {"an id of the wrong type", R"([{"id":5}])", {}, {}},
        {"a logo of the wrong type", R"([{"logo":true}])", {}, {}},
        {"an entry that is not an object", R"([{"name":"A"},"B"])", {}, {}},
        {"an object instead of a list", R"({"name":"A"})", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row has a night of its own, since logos left by an earlier one would turn up as
        // further partners.
        const QUuid night = QUuid::createUuid();
        const QString partnerFolder = location.sponsorsFolder(night);
        if (c.list) {
            QFile file(partnerFolder + QStringLiteral("/sponsors.json"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.list);
        }
        for (const QString& name : c.files) {
            QFile file(partnerFolder + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pngBytes(QSize(4, 4)));
        }
        // Taken before load, so that a file added, renamed or removed by reading would show. The
        // bytes of the list are compared separately below, as even a broken list has to stay as it
        // was.
        const QStringList before = QDir(partnerFolder).entryList(QDir::Files);

        EXPECT_EQ(withoutIds(sponsors.load(night)), c.expected);

        EXPECT_TRUE(QFileInfo(partnerFolder).isDir());
        EXPECT_EQ(QDir(partnerFolder).entryList(QDir::Files), before);
        if (c.list) {
            QFile file(partnerFolder + QStringLiteral("/sponsors.json"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), *c.list);
        }
    }
}

TEST_F(PartnerFolder, SaveWritesACompactListThatLoadsBackTheSame)
{
    const std::vector<Sponsor> list = {
        {.id = QUuid::createUuid(), .name = QStringLiteral("Cave Morel")},
        {.id = QUuid::createUuid(),
         .name = QStringLiteral(" Épicerie «\u00a0Chez Zoé\u00a0» "),
         .logo = QStringLiteral("l.png"),
         .role = Role::supplier,
         .showsLogo = false,
         .alsoSponsor = true,
         .logoMinutes = 12},
    };
    // The logo file has to exist before the list is read back, as load clears a logo whose file is
    // missing.
    write(QStringLiteral("l.png"), pngBytes(QSize(4, 4)));

    sponsors.save(list, nightId);

    EXPECT_EQ(sponsors.load(nightId), list);
    const QByteArray text = read(QStringLiteral("sponsors.json"));
    EXPECT_FALSE(text.contains('\n'));
    const QJsonArray entries = QJsonDocument::fromJson(text).array();
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject plain = entries.at(0).toObject();
    EXPECT_EQ(plain.value(QStringLiteral("id")).toString(), uuidText(list[0].id));
    // logo and logoMinutes are left out when unset, not written as null.
    EXPECT_EQ(plain.keys(), (QStringList{"alsoSponsor", "id", "name", "role", "showsLogo"}));
    EXPECT_EQ(plain.value(QStringLiteral("role")).toString(), QStringLiteral("donor"));
    const QJsonObject full = entries.at(1).toObject();
    EXPECT_EQ(full.value(QStringLiteral("id")).toString(), uuidText(list[1].id));
    EXPECT_EQ(full.value(QStringLiteral("id")).toString(), full.value(QStringLiteral("id")).toString().toUpper());
    EXPECT_EQ(full.value(QStringLiteral("logo")).toString(), QStringLiteral("l.png"));
    EXPECT_EQ(full.value(QStringLiteral("logoMinutes")).toInteger(), 12);
    EXPECT_TRUE(text.contains("\"logoMinutes\":12"));
}

TEST_F(PartnerFolder, APartnerWithoutStoredIdCanBeChangedByItsId)
{
    // Neither entry has an id and their names are equal, and the logo file adds a third partner.
    // Each needs an id that differs from the others yet is the same on the next load, or a change
    // made by id would miss its partner or hit the wrong one.
    write(QStringLiteral("sponsors.json"), R"([{"name":"Ferme"},{"name":"Ferme"}])");
    write(QStringLiteral("1767000000001-AAAAAA.png"), pngBytes(QSize(4, 4)));
    const std::vector<Sponsor> shown = sponsors.load(nightId); // what a window shows and passes back
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].id, shown[1].id);
    EXPECT_NE(shown[1].id, shown[2].id);

    renameOnAFreshLoad(shown[1].id, QStringLiteral("Ferme du Bas"));
    // The rename before this saved all three partners, so the adopted logo is now an entry of the
    // list, and it must have kept the id under which it was shown.
    renameOnAFreshLoad(shown[2].id, QStringLiteral("Cave"));

    const std::vector<Sponsor> expected = {
        {.id = shown[0].id, .name = QStringLiteral("Ferme")},
        {.id = shown[1].id, .name = QStringLiteral("Ferme du Bas")},
        {.id = shown[2].id, .name = QStringLiteral("Cave"), .logo = QStringLiteral("1767000000001-AAAAAA.png")},
    };
    EXPECT_EQ(sponsors.load(nightId), expected);
}

TEST_F(PartnerFolder, RemovingAPartnerOfAnAdoptedLogoSticks)
{
    const QString logo = sponsors.importLogo(pngBytes(QSize(8, 8)), nightId);
    const std::vector<Sponsor> shown = sponsors.load(nightId);
    ASSERT_EQ(shown.size(), 1u);

    std::vector<Sponsor> list = sponsors.load(nightId);
    const auto removed =
        std::remove_if(list.begin(), list.end(), [&](const Sponsor& s) { return s.id == shown[0].id; });
    ASSERT_NE(removed, list.end());
    list.erase(removed, list.end());
    sponsors.save(list, nightId);
    // Saving the empty list is not enough: with its file still there, the logo would be adopted
    // again on the next load and the partner would return.
    sponsors.deleteLogo(logo, nightId);

    EXPECT_TRUE(sponsors.load(nightId).empty());
}

TEST_F(PartnerFolder, SavingOverAnUnreadableListKeepsItAside)
{
    // Valid JSON, but partner is not a known role, so load cannot read it. Replacing the file
    // without a copy would lose the entry.
    write(QStringLiteral("sponsors.json"), "[{\"name\": \"Cave Morel\", \"role\": \"partner\"}]");
    const std::vector<Sponsor> list = {{.id = QUuid::createUuid(), .name = QStringLiteral("Ferme")}};

    sponsors.save(list, nightId);

    EXPECT_EQ(read(QStringLiteral("sponsors.json.unreadable")), "[{\"name\": \"Cave Morel\", \"role\": \"partner\"}]");
    EXPECT_EQ(sponsors.load(nightId), list);

    sponsors.save(list, nightId); // a readable list is simply replaced
    // The first name for a kept copy is taken by now, so this one gets the ending -2 and the
    // earlier copy is not overwritten.
    write(QStringLiteral("sponsors.json"), "not json");
    sponsors.save(list, nightId);

    const QStringList expected = {"sponsors.json", "sponsors.json.unreadable", "sponsors.json.unreadable-2"};
    EXPECT_EQ(snapshot().keys(), expected);
    EXPECT_EQ(read(QStringLiteral("sponsors.json.unreadable-2")), "not json");
    EXPECT_EQ(sponsors.load(nightId), list);
}

TEST_F(PartnerFolder, ASaveThatCannotWriteThrows)
{
    const QString lotoFolder = location.lotoFolder(nightId);
    // Removing the folder and making it again leaves it without a sponsors folder, so that a plain
    // file can take that name.
    QDir(lotoFolder).removeRecursively();
    QDir().mkpath(lotoFolder);
    QFile blocker(lotoFolder + QStringLiteral("/sponsors")); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_THROW(sponsors.save({Sponsor{.id = QUuid::createUuid()}}, nightId), FileWriteError);
}

TEST_F(PartnerFolder, ImportedLogoIsAPngThumbnailNamedByItsTime)
{
    clock.setWallTime(QDateTime::fromMSecsSinceEpoch(1767225600123, Qt::UTC));
    const QString name = sponsors.importLogo(encoded(filledImage({4000, 3000}, Qt::darkCyan), "JPEG"), nightId);

    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)-[0-9A-F]{6}\\.png$")).match(name);
    ASSERT_TRUE(match.hasMatch()) << name.toStdString();
    EXPECT_EQ(match.captured(1), QStringLiteral("1767225600123"));
    QImageReader reader(pathOf(name));
    EXPECT_EQ(reader.format(), "png");
    // The source of 4000 x 3000 is divided by 4, which brings the width to 1000 and the height to
    // 750.
    EXPECT_EQ(reader.size(), QSize(1000, 750));

    // The clock has not been set again, so the six hexadecimal digits have to keep the two names
    // apart. An image of 300 x 200 is below the limit and is not enlarged.
    const QString second = sponsors.importLogo(pngBytes(QSize(300, 200)), nightId);
    EXPECT_NE(second, name);
    EXPECT_EQ(QImageReader(pathOf(second)).size(), QSize(300, 200));
}

TEST_F(PartnerFolder, ImportingWhatIsNotAnImageWritesNothing)
{
    // Holds names and contents, so an empty or partial logo file left by the refused import would
    // be noticed.
    const QMap<QString, QByteArray> before = snapshot();
    try {
        sponsors.importLogo("Cave Morel, 12 rue des Vignes\n", nightId);
        FAIL() << "no error";
    } catch (const SponsorError& error) {
        EXPECT_EQ(error.kase(), SponsorError::notAnImage);
        EXPECT_EQ(error.message(),
                  QStringLiteral("Ce fichier n’est pas une image lisible : choisissez un logo PNG ou JPG."));
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PartnerFolder, ALogoImportedButNeverSavedShowsAsANamelessDonor)
{
    sponsors.save({{.id = QUuid::createUuid(), .name = QStringLiteral("Cave")}}, nightId);
    // An import writes the file at once, before any list names it. Until a save does so, load
    // shows it as a partner with default values behind the saved ones.
    const QString logo = sponsors.importLogo(pngBytes(QSize(10, 10)), nightId);

    const std::vector<Sponsor> list = withoutIds(sponsors.load(nightId));

    EXPECT_EQ(list, (std::vector<Sponsor>{{.name = QStringLiteral("Cave")}, {.logo = logo}}));
}

TEST_F(PartnerFolder, DeleteLogoRemovesTheFileAndItsImageButNothingOutside)
{
    const QString logo = sponsors.importLogo(pngBytes(QSize(10, 10)), nightId);
    const QString path = pathOf(logo);
    // The image is read once before the deletion, so that a copy held in memory would show up in
    // the check after it.
    ASSERT_EQ(Sponsors::logoImage(path)->size(), QSize(10, 10));

    sponsors.deleteLogo(logo, nightId);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(Sponsors::logoImage(path));
    sponsors.deleteLogo(logo, nightId); // already gone: no error

    // Lies one folder above the logos, which is where ../precious.png leads from the partner
    // folder. The other two names stand for the parent and the partner folder itself, which must
    // survive as well.
    const QString outside = location.lotoFolder(nightId) + QStringLiteral("/precious.png");
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const char* unsafe : {"../precious.png", "..", "."}) {
        sponsors.deleteLogo(QString::fromLatin1(unsafe), nightId);
    }
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(folder()).isDir());
}

// A hand-edited list whose logos name the list or its kept-aside copies: none of them is ever used as a
// logo, cleared or deleted.
TEST_F(PartnerFolder, TheListsOwnFilesAreNeverTakenForLogos)
{
    // The entry stays and loses only its logo, although a file of that name does exist in the
    // folder.
    write(QStringLiteral("sponsors.json"), R"([{"name":"A","logo":"sponsors.json"}])");
    write(QStringLiteral("sponsors.json.unreadable"), "kept aside");
    const QMap<QString, QByteArray> before = snapshot();

    const std::vector<Sponsor> list = sponsors.load(nightId);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].logo);
    EXPECT_FALSE((Sponsor{.logo = QStringLiteral("sponsors.json")}.logoURL(location, nightId)));
    for (const char* name : {"sponsors.json", "sponsors.json.unreadable", "sponsors.json.abc123"}) {
        sponsors.deleteLogo(QString::fromLatin1(name), nightId);
    }
    EXPECT_EQ(snapshot(), before);
}

// A list that is a symbolic link, dangling or not, is replaced by a file of the folder; the file it points to
// is never written.
TEST_F(PartnerFolder, AListThatIsASymbolicLinkIsReplacedNotWrittenThrough)
{
    const QString outside = root.filePath(QStringLiteral("outside.json"));
    const QString missing = root.filePath(QStringLiteral("missing.json"));
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(R"([{"name":"Hors du dossier"}])");
    target.close();
    const std::vector<Sponsor> list = {{.id = QUuid::createUuid(), .name = QStringLiteral("Ferme")}};

    for (const QString& linkTarget : {outside, missing}) {
        // QFile::link does not replace an existing file, so the list saved for the first target
        // has to go before the second round. In the first round there is nothing to remove.
        QFile::remove(pathOf(QStringLiteral("sponsors.json")));
        ASSERT_TRUE(QFile::link(linkTarget, pathOf(QStringLiteral("sponsors.json"))));

        sponsors.save(list, nightId);

        EXPECT_FALSE(QFileInfo(pathOf(QStringLiteral("sponsors.json"))).isSymLink());
        EXPECT_EQ(sponsors.load(nightId), list);
    }
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), R"([{"name":"Hors du dossier"}])");
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(PartnerFolder, CopyFolderGivesTheNewLotoTheSamePartnersAndLogos)
{
    const QString logo = sponsors.importLogo(pngBytes(QSize(10, 10)), nightId);
    sponsors.save({{.id = QUuid::createUuid(), .name = QStringLiteral("Cave"), .logo = logo}}, nightId);
    const QUuid target = QUuid::createUuid();
    // The target already holds a file with the logo's name but other bytes, which shows which of
    // the two is kept.
    QDir().mkpath(location.sponsorsFolder(target));
    QFile existing(location.sponsorsFolder(target) + u'/' + logo);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("already here");
    existing.close();

    sponsors.copyFolder(nightId, target);

    // Ids are compared too, so the copied partners keep those of the source.
    EXPECT_EQ(sponsors.load(target), sponsors.load(nightId));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "already here"); // a file of that name is not overwritten
}

TEST_F(PartnerFolder, CopyFolderFromALotoWithoutPartnersCreatesAnEmptyFolder)
{
    const QUuid target = QUuid::createUuid();
    sponsors.copyFolder(nightId, target);
    // The path is put together by hand. Tests above open files in the folder from
    // location.sponsorsFolder without making it first, so asking location here could create what
    // copyFolder has to make.
    const QString copy = root.path() + QStringLiteral("/GameNights/") + uuidText(target) + QStringLiteral("/sponsors");
    EXPECT_TRUE(QFileInfo(copy).isDir());
    EXPECT_TRUE(QDir(copy).isEmpty());
}
