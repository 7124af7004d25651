/*
 * Checks the JSON export of a loto night at three levels: the raw text for key order and layout,
 * the parsed objects for which keys are present, and the ExportGameNight structure for pictures
 * and prize texts. The fixture turns a ready-made loto into a partly played one and gives it a
 * temporary data folder, where tests write picture files before exporting. A round trip through
 * the decoder and a set of unwritable dates cover what is accepted and what is refused.
 */
#include "documents/LotoJsonExport.h"

#include "documents/ExportError.h"
#include "documents/LotoJsonCodec.h"
#include "engine/Telemetry.h"
#include "model/Claim.h"
#include "model/DataLocation.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/FixtureLoto.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "StyledLines.h"

namespace
{
// The 250 milliseconds are there to be lost: the export writes whole seconds, 23:59:30.
const QDateTime exportedAt(QDate(2026, 4, 18), QTime(23, 59, 30, 250), Qt::UTC);

// The folder must exist already, since QFile does not create it. A failed assertion here returns
// from this helper only; the calling test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every object's keys, read from the text itself, must come in ascending order: each key line is compared with
// the previous key line of the same object (same indentation, no less indented line between them).
void expectKeysAscending(const QByteArray& json)
{
    // Matches a line that starts with a quoted key and a colon, whatever its indentation. Brackets
    // and plain array values do not match and are passed over after they have closed deeper
    // objects.
    static const QRegularExpression keyLine(QStringLiteral(R"re(^( *)"([^"]+)": )re"));
    // Holds the last key seen at each indentation. With keys at 8 spaces, the closing brace at 4
    // erases the entry for 8, so the next object in the same array starts afresh and its first key
    // is not compared with the last key of its neighbour.
    std::map<qsizetype, QString> previousKey;
    int keys = 0;
    for (const QString& line : QString::fromUtf8(json).split(QLatin1Char('\n'))) {
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent) == u' ') {
            ++indent;
        }
        // A line less indented than an object's keys ends that object.
        previousKey.erase(previousKey.upper_bound(indent), previousKey.end());
        const QRegularExpressionMatch match = keyLine.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        const QString key = match.captured(2);
        if (previousKey.count(indent)) {
            // The comparison is strict, so a key written twice in a row in one object fails as
            // well.
            EXPECT_LT(previousKey[indent], key) << line.toStdString();
        }
        previousKey[indent] = key;
        ++keys;
    }
    // Without this, a text in which the pattern matched nothing would pass with no comparison
    // made.
    EXPECT_GT(keys, 0);
}

// QJsonObject returns its keys sorted, whatever their order in the text. Lists obtained here
// therefore show which keys are present; the written order has to be checked on the text itself.
QStringList keysOf(const QJsonObject& object)
{
    return object.keys();
}
} // namespace

class LotoJsonExportTest : public ::testing::Test
{
protected:
    // Runs once the members below are built, so the loto can be altered here. Only the second draw
    // is cancelled and only the first goal is closed, which leaves neighbours without those dates
    // to compare with.
    LotoJsonExportTest()
    {
        // The played state: a number undone, a decided claim, a closed goal, a started game.
        f.classic->setStatus(GameStatus::inProgress);
        f.classic->setStartedAt(clock.now());
        f.draws[1]->setCancelled(true);
        f.draws[1]->setCancelledAt(clock.now());
        f.validated->setDecidedAt(clock.now());
        f.validated->setDeclaredNumbers({5, 17, 42});
        f.oneLine->setStatus(TargetStatus::closed);
        f.oneLine->setClosedAt(clock.now());
    }

    QJsonObject exported()
    {
        // A text that does not parse gives an empty object here, with no error raised; the tests
        // then fail on the keys they look for.
        return QJsonDocument::fromJson(LotoJsonExport::json(*f.night, location, exportedAt)).object();
    }

    QString picturePath(const QString& name) const
    {
        return QDir(location.prizeImagesFolder(f.night->id())).filePath(name);
    }

    // The order of these members matters: the context is built on the clock, the loto in the
    // context, and the location on the path of the temporary folder.
    FixedClock clock;
    ObjectContext context{clock};
    FixtureLoto f = makeFixtureLoto(context);
    TempFolder folder;
    DataLocation location{folder.path()};
};

TEST_F(LotoJsonExportTest, KeysComeInAscendingOrderInEveryObject)
{
    const QByteArray json = LotoJsonExport::json(*f.night, location, exportedAt);
    expectKeysAscending(json);
    // A value that is absent has its key left out and is not written as null. The search covers
    // the whole text, so no label of the loto may contain that word either.
    EXPECT_FALSE(json.contains("null"));
    const QStringList root = keysOf(QJsonDocument::fromJson(json).object());
    EXPECT_EQ(joined(root),
              joined({utf8("createdAt"),
                      utf8("date"),
                      utf8("exportedAt"),
                      utf8("formatVersion"),
                      utf8("games"),
                      utf8("linesPerCard"),
                      utf8("log"),
                      utf8("numbersPerLine"),
                      utf8("publicTheme"),
                      utf8("singleWinnerLegacy"),
                      utf8("status"),
                      utf8("title"),
                      utf8("venue")}));
    // The text itself begins and ends with them.
    EXPECT_TRUE(json.startsWith("{\n    \"createdAt\": "));
    EXPECT_LT(json.indexOf("\"title\": "), json.lastIndexOf("\"venue\": "));
    // A line break, four spaces and a quote occur together only before a key of the root object,
    // so the last such place being "venue" proves that no root key follows it.
    EXPECT_EQ(json.lastIndexOf("\n    \""), json.lastIndexOf("\n    \"venue\": "));
}

TEST_F(LotoJsonExportTest, OptionalKeysOnlyWhenTheyHoldSomething)
{
    const QJsonObject root = exported();
    EXPECT_EQ(root.value(QStringLiteral("formatVersion")).toInteger(), 1);
    EXPECT_EQ(root.value(QStringLiteral("exportedAt")).toString(), utf8("2026-04-18T23:59:30Z"));
    const QJsonArray games = root.value(QStringLiteral("games")).toArray();
    ASSERT_EQ(games.size(), 2);

    const QJsonObject played = games[0].toObject();
    EXPECT_TRUE(played.contains(QStringLiteral("startedAt")));
    EXPECT_FALSE(played.contains(QStringLiteral("finishedAt")));
    const QJsonArray draws = played.value(QStringLiteral("draws")).toArray();
    ASSERT_EQ(draws.size(), 3);
    EXPECT_EQ(keysOf(draws[0].toObject()).join(u','), utf8("cancelled,timestamp,value"));
    EXPECT_EQ(keysOf(draws[1].toObject()).join(u','), utf8("cancelled,cancelledAt,timestamp,value"));
    EXPECT_TRUE(draws[1].toObject().value(QStringLiteral("cancelled")).toBool());

    const QJsonArray targets = played.value(QStringLiteral("targets")).toArray();
    ASSERT_EQ(targets.size(), 3);
    EXPECT_EQ(keysOf(targets[0].toObject()).join(u','), utf8("claims,closedAt,order,prizes,status,type"));
    // The open goal differs from the closed one by a single key, closedAt.
    EXPECT_EQ(keysOf(targets[1].toObject()).join(u','), utf8("claims,order,prizes,status,type"));
    const QJsonObject decided = targets[0].toObject().value(QStringLiteral("claims")).toArray()[0].toObject();
    EXPECT_EQ(keysOf(decided).join(u','),
              utf8("cardNumber,decidedAt,declaredNumbers,name,rejectionReason,status,table,timestamp,"
                   "triggerDrawValue,validatedAnyway"));
    EXPECT_EQ(decided.value(QStringLiteral("declaredNumbers")).toArray(), QJsonArray({5, 17, 42}));
    // This claim has neither been decided nor tied to a draw, so both keys are missing.
    const QJsonObject undecided = targets[1].toObject().value(QStringLiteral("claims")).toArray()[0].toObject();
    EXPECT_FALSE(undecided.contains(QStringLiteral("decidedAt")));
    EXPECT_FALSE(undecided.contains(QStringLiteral("triggerDrawValue")));

    const QJsonObject prize = targets[0].toObject().value(QStringLiteral("prizes")).toArray()[0].toObject();
    // The title is empty and yet its key is written: it is not one of the optional ones. The
    // details come from the prize's items, as quantity and name.
    EXPECT_EQ(keysOf(prize).join(u','), utf8("details,donor,order,title"));
    EXPECT_EQ(prize.value(QStringLiteral("details")).toString(), utf8("3 Bouteille de cidre"));
    EXPECT_EQ(prize.value(QStringLiteral("donor")).toString(), utf8("Cave Martin"));
    EXPECT_EQ(prize.value(QStringLiteral("title")).toString(), QString());

    const QJsonArray log = root.value(QStringLiteral("log")).toArray();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(keysOf(log[0].toObject()).join(u','), utf8("label,timestamp,type"));
    // gameNumber appears only on the entry that belongs to a game.
    EXPECT_EQ(keysOf(log[1].toObject()).join(u','), utf8("gameNumber,label,timestamp,type"));
    EXPECT_EQ(log[0].toObject().value(QStringLiteral("type")).toString(), utf8("gameNightCreated"));
}

TEST_F(LotoJsonExportTest, PrizePicturesAreReadOnlyThroughABareFileName)
{
    // These bytes open with the PNG signature but hold no image. They come back unchanged in
    // base64, so the export does not need a picture it can decode.
    const QByteArray picture("\x89PNG\r\n\x1a\n picture bytes");
    writeFile(picturePath(QStringLiteral("lot.png")), picture);
    // A file beside the picture folder, that a stored path must not reach.
    writeFile(QDir(location.prizeImagesFolder(f.night->id())).filePath(QStringLiteral("../secret.png")), "secret");
    f.oneLinePrize->setImageName(utf8("lot.png"));
    f.twoLinesPrize->setImageName(utf8("../secret.png"));
    f.oneLinePrize->setDetails(utf8("ignored: the prize has items"));

    ExportGameNight night = LotoJsonExport::exportNight(*f.night, location, true, exportedAt);
    // Both references point into night, which is assigned again further down. They must not be
    // used after that, which is why the later checks index night anew.
    const ExportTarget& oneLine = night.games[0].targets[0];
    const ExportTarget& twoLines = night.games[0].targets[1];
    EXPECT_EQ(oneLine.prizes[0].imageName, utf8("lot.png"));
    EXPECT_EQ(oneLine.prizes[0].imageBase64, QString::fromLatin1(picture.toBase64()));
    EXPECT_EQ(twoLines.prizes[0].imageName, utf8("../secret.png"));
    // The stored name is exported as it stands; only the reading of the file is refused.
    EXPECT_EQ(twoLines.prizes[0].imageBase64, std::nullopt);

    // Without images, or once the file is gone, the name stays and the bytes go.
    night = LotoJsonExport::exportNight(*f.night, location, false, exportedAt);
    EXPECT_EQ(night.games[0].targets[0].prizes[0].imageBase64, std::nullopt);
    ASSERT_TRUE(QFile::remove(picturePath(QStringLiteral("lot.png"))));
    night = LotoJsonExport::exportNight(*f.night, location, true, exportedAt);
    EXPECT_EQ(night.games[0].targets[0].prizes[0].imageName, utf8("lot.png"));
    EXPECT_EQ(night.games[0].targets[0].prizes[0].imageBase64, std::nullopt);
}

TEST_F(LotoJsonExportTest, PrizeWithoutItemsCarriesItsDetailsLines)
{
    // With its item gone, the prize falls back on its own details and donor.
    context.remove(f.ciderItem);
    f.oneLinePrize->setDetails(utf8("  Un bouquet \n\nUne carte cadeau"));
    f.oneLinePrize->setDonor(utf8("Mairie"));
    // The prize is copied because the exported night is a temporary that ends with this statement;
    // a reference into it would be left dangling.
    const ExportPrize prize =
        LotoJsonExport::exportNight(*f.night, location, true, exportedAt).games[0].targets[0].prizes[0];
    // Each line is trimmed and empty ones are dropped: "  Un bouquet " loses its blanks and the
    // blank line between the two gifts disappears.
    EXPECT_EQ(prize.details, utf8("Un bouquet\nUne carte cadeau"));
    EXPECT_EQ(prize.donor, utf8("Mairie"));
    EXPECT_EQ(prize.title, QString());
}

TEST_F(LotoJsonExportTest, EmptyLotoHasEmptyLists)
{
    GameNight* empty = context.make<GameNight>(utf8("Vide"), QString(), clock.now(), false);
    context.insert(empty);
    const QJsonObject root = QJsonDocument::fromJson(LotoJsonExport::json(*empty, location, exportedAt)).object();
    // A missing key would give an undefined value, which is not equal to an empty array, so this
    // also proves that the key is written.
    EXPECT_EQ(root.value(QStringLiteral("games")), QJsonArray());
    EXPECT_EQ(root.value(QStringLiteral("log")), QJsonArray());
}

TEST_F(LotoJsonExportTest, RoundTripKeepsEveryValueAndEveryAbsence)
{
    writeFile(picturePath(QStringLiteral("lot.png")), "picture");
    f.oneLinePrize->setImageName(utf8("lot.png"));
    const QByteArray json = LotoJsonExport::json(*f.night, location, exportedAt);
    const std::optional<ExportGameNight> decoded = decodeLotoJson(json);
    ASSERT_TRUE(decoded);
    // Encoding the decoded night gives the same bytes, so nothing that was written is lost, added
    // or reordered on the way.
    EXPECT_EQ(encodeLotoJson(*decoded), json);
    EXPECT_EQ(decoded->games[0].draws[0].cancelledAt, std::nullopt);
    EXPECT_TRUE(decoded->games[0].draws[1].cancelledAt);
    EXPECT_EQ(decoded->games[1].startedAt, std::nullopt);
    EXPECT_EQ(decoded->log[0].gameNumber, std::nullopt);
    EXPECT_EQ(decoded->games[0].targets[0].prizes[0].imageBase64, utf8("cGljdHVyZQ=="));
    // Whole seconds in UTC.
    EXPECT_EQ(decoded->exportedAt, QDateTime(QDate(2026, 4, 18), QTime(23, 59, 30), Qt::UTC));

    EXPECT_FALSE(decodeLotoJson("not json"));
    QByteArray otherVersion = json;
    otherVersion.replace("\"formatVersion\": 1", "\"formatVersion\": 2");
    EXPECT_FALSE(decodeLotoJson(otherVersion));
    QByteArray wrongType = json;
    // The two replacements put quotes around the number, so that a 5 would become "5". The second
    // relies on publicTheme being the next key. Both are needed: with one quote alone the text
    // would be malformed, and refused for that and not for the wrong type.
    wrongType.replace("\"numbersPerLine\": ", "\"numbersPerLine\": \"");
    wrongType.replace(",\n    \"publicTheme\"", "\",\n    \"publicTheme\"");
    EXPECT_FALSE(decodeLotoJson(wrongType));
}

TEST_F(LotoJsonExportTest, DateThatCannotBeWrittenRefusesTheExport)
{
    const struct
    {
        // Each case damages one date and names the key that the error must carry. The year 10000
        // is a valid QDateTime, but the export refuses it. A start that is set to an invalid date
        // is refused too, whereas one that was never set is simply left out.
        std::function<void(FixtureLoto&)> spoil;
        const char* key;
    } cases[] = {
        {[](FixtureLoto& loto) { loto.night->setDate(QDateTime()); }, "date"},
        {[](FixtureLoto& loto) { loto.draws[0]->setTimestamp(QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC)); },
         "timestamp"},
        {[](FixtureLoto& loto) { loto.fullCard->setStartedAt(QDateTime()); }, "startedAt"},
    };
    for (const auto& c : cases) {
        // Every case gets a loto of its own, because the damage stays in the model and an earlier
        // bad date could be reported in place of the one under test.
        FixedClock caseClock;
        ObjectContext caseContext{caseClock};
        FixtureLoto loto = makeFixtureLoto(caseContext);
        c.spoil(loto);
        try {
            LotoJsonExport::json(*loto.night, location, exportedAt);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << c.key << ": exported";
        } catch (const ExportError& error) {
            EXPECT_EQ(error.kase(), ExportError::invalidDate);
            EXPECT_EQ(error.payload(), utf8(c.key));
        }
    }
    EXPECT_EQ(ExportError(ExportError::invalidDate, utf8("date")).message(),
              utf8("L’export JSON est impossible : la date «\u00A0date\u00A0» de la soirée n’est pas valide."));
    EXPECT_EQ(errorTypeName(ExportError(ExportError::invalidDate, utf8("date"))), utf8("ExportError.0"));
}
