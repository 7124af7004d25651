/*
 * Tests the exchange file for partner lists. makeItem turns a sponsor and its night into an Item,
 * exportFile writes such items as JSON text, and importFile reads the text back or throws a
 * SponsorError. The fixture gives each test a temporary data folder with a night and a Sponsors
 * store, so that logos pass through importLogo and are real files when makeItem reads them. Single
 * items come first, then the written text and the round trip, then hand-written input that is
 * accepted, refused or cut.
 */
#include "model/SponsorTransfer.h"

#include "model/DataLocation.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/SponsorError.h"
#include "model/Sponsors.h"
#include "support/FixedClock.h"
#include "support/TestEnvironment.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using Item = SponsorTransfer::Item;
using Role = Sponsor::Role;

namespace
{
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns the thrown SponsorError into its case. If the bytes are read without an error, the failure
// is recorded here, and notAnImage is returned because it differs from the notASponsorFile the
// caller expects.
SponsorError::Case refusal(const QByteArray& bytes)
{
    try {
        SponsorTransfer::importFile(bytes);
    } catch (const SponsorError& error) {
        return error.kase();
    }
    ADD_FAILURE() << "read: " << bytes.toStdString();
    return SponsorError::notAnImage;
}
} // namespace

// The order of the members matters, as they are built from top to bottom: location needs the path
// of root, context and sponsors need the clock, and night is made by the context.
class PartnerListFile : public ::testing::Test
{
protected:
    TempFolder root;
    DataLocation location{root.path()};
    FixedClock clock;
    ObjectContext context{clock};
    Sponsors sponsors{location, clock};
    GameNight* night = context.make<GameNight>(QStringLiteral("Loto"), QString(), QDateTime(), false);

    // The donor text is what links a product to a partner. The two numbers are the same for all
    // products, as the tests here compare labels only.
    InventoryProduct* addProduct(const QString& label, const QString& donor)
    {
        InventoryProduct* product = context.make<InventoryProduct>(label, 1, 2.5, donor);
        night->appendProduct(product);
        return product;
    }
    // Writes a logo file into the night's partner folder and gives a sponsor that names it,
    // without saving it to a list. The source of 1600 x 800 is larger than what is kept, which
    // lets tests see the reduced size.
    Sponsor withLogo(const QString& name) const
    {
        return {
            .id = QUuid::createUuid(), .name = name, .logo = sponsors.importLogo(pngBytes({1600, 800}), night->id())};
    }
};

TEST_F(PartnerListFile, ItemHasTheTrimmedNameAndTheProductsOfThatDonorInCreationOrder)
{
    const QDateTime start = clock.now();
    addProduct(QStringLiteral("Vin rouge"), QStringLiteral("Cave Morel "));
    addProduct(QStringLiteral("Jus"), QStringLiteral("Ferme"));
    addProduct(QStringLiteral("Vin rouge"), QStringLiteral("\tCave Morel"));
    // Spaces and tabs around a donor are ignored, but case is not, so this product is left out.
    addProduct(QStringLiteral("Panier"), QStringLiteral("cave morel"));
    // Added last but dated 60 seconds before the start, so it has to come first: the order is that
    // of the creation dates, not of the calls to appendProduct.
    addProduct(QStringLiteral("Cidre"), QStringLiteral("Cave Morel"))->setCreatedAt(start.addSecs(-60));
    // The 8 minutes have no place in the expected item, so they do not travel with the partner.
    const Sponsor sponsor{.id = QUuid::createUuid(),
                          .name = QStringLiteral(" \tCave Morel\t "),
                          .role = Role::supplier,
                          .showsLogo = false,
                          .alsoSponsor = true,
                          .logoMinutes = 8};

    const Item item = SponsorTransfer::makeItem(sponsor, *night, location);

    const Item expected{.name = QStringLiteral("Cave Morel"),
                        .products = {QStringLiteral("Cidre"), QStringLiteral("Vin rouge"), QStringLiteral("Vin rouge")},
                        .role = QStringLiteral("supplier"),
                        .showsLogo = false,
                        .alsoSponsor = true};
    EXPECT_EQ(item, expected);
}

TEST_F(PartnerListFile, APartnerWithoutNameGivesNoProducts)
{
    // Once trimmed, both donors equal the partner's blank name. Without a rule of its own, a
    // nameless partner would collect the products that have no donor.
    addProduct(QStringLiteral("Tombola"), QString());
    addProduct(QStringLiteral("Bouquet"), QStringLiteral("  "));
    const Item item =
        SponsorTransfer::makeItem({.id = QUuid::createUuid(), .name = QStringLiteral(" \t")}, *night, location);
    EXPECT_EQ(item.name, QString());
    EXPECT_TRUE(item.products.isEmpty());
}

TEST_F(PartnerListFile, ALogoTravelsAsTheExactBytesOfItsFile)
{
    Sponsor sponsor = withLogo(QStringLiteral("Cave"));
    const QString path = *sponsor.logoURL(location, night->id());

    EXPECT_EQ(SponsorTransfer::makeItem(sponsor, *night, location).logoPNG, fileBytes(path));

    // Three ways to have no usable logo follow: the file is gone, the name is a path, no name is
    // set. Each leaves logoPNG unset and still gives an item.
    QFile::remove(path);
    EXPECT_FALSE(SponsorTransfer::makeItem(sponsor, *night, location).logoPNG);
    sponsor.logo = QStringLiteral("../../GameNights");
    EXPECT_FALSE(SponsorTransfer::makeItem(sponsor, *night, location).logoPNG);
    sponsor.logo.reset();
    EXPECT_FALSE(SponsorTransfer::makeItem(sponsor, *night, location).logoPNG);
}

TEST_F(PartnerListFile, ExportIsPrettyPrintedWithSortedKeys)
{
    const Sponsor sponsor = withLogo(QStringLiteral("Cave"));
    const QByteArray logo = fileBytes(*sponsor.logoURL(location, night->id()));

    const QByteArray text = SponsorTransfer::exportFile({sponsor}, *night, location);

    EXPECT_TRUE(text.contains("\n    \"format\": \"loto-sponsors\",\n"));
    // Sorted keys put version after format and sponsors, so it closes the object and has no comma
    // behind it.
    EXPECT_TRUE(text.contains("\n    \"version\": 1\n"));
    EXPECT_TRUE(text.contains("\"logoPNG\": \"" + logo.toBase64() + "\",\n"));
    EXPECT_FALSE(logo.toBase64().contains('\n'));
    EXPECT_FALSE(text.contains("alsoSupplier"));
    qsizetype previous = -1;
    for (const char* key : {"alsoSponsor", "logoPNG", "name", "products", "role", "showsLogo", "version"}) {
        const qsizetype at = text.indexOf(QByteArray("\"") + key + "\":");
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
    EXPECT_LT(text.indexOf("\"format\""), text.indexOf("\"sponsors\""));
}

TEST_F(PartnerListFile, ExportReadsBackAsTheSameItems)
{
    addProduct(QStringLiteral("Vin"), QStringLiteral("Cave"));
    addProduct(QStringLiteral("Pain"), QStringLiteral("Boulangerie"));
    // The list mixes a name to trim, partners without a logo and a name with a line break. The
    // result is compared with makeItem, not with the list itself, because trimming and the search
    // for products happen before writing.
    const std::vector<Sponsor> list = {
        withLogo(QStringLiteral(" Cave ")),
        {.id = QUuid::createUuid(), .name = QStringLiteral("Boulangerie"), .role = Role::sponsor},
        {.id = QUuid::createUuid(), .name = QStringLiteral("Ferme\ndu Bas"), .showsLogo = false},
    };

    const std::vector<Item> items = SponsorTransfer::importFile(SponsorTransfer::exportFile(list, *night, location));

    ASSERT_EQ(items.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(items[i], SponsorTransfer::makeItem(list[i], *night, location)) << i;
    }
    EXPECT_EQ(items[0].name, QStringLiteral("Cave"));
    EXPECT_EQ(items[0].products, QStringList{QStringLiteral("Vin")});
    // The width of 1600 is brought down to 1000, a factor of 0.625, so the height of 800 becomes
    // 500.
    EXPECT_EQ(QImage::fromData(*items[0].logoPNG).size(), QSize(1000, 500));
}

TEST_F(PartnerListFile, ImportReadsAnyLayoutAndLeavesOutWhatIsAbsent)
{
    // Import keeps values as they are: the name is not trimmed, the repeated product stays and an
    // unknown role remains a text. A null flag counts as absent, and unknown keys are skipped. The
    // logo text decodes to the three bytes PNG, so a logo need not be a real image to be read
    // here.
    const QByteArray text = R"({"version":1,"sponsors":[
        {"name":" Cave ","products":["Vin","Vin"],"role":"partner","showsLogo":null,"unknown":{"a":1}},
        {"name":"Ferme","products":[],"role":"sponsor","alsoSupplier":true,"alsoSponsor":false,"logoPNG":"UE5H"}
    ],"format":"loto-sponsors","comment":"ignored"})";

    const std::vector<Item> items = SponsorTransfer::importFile(text);

    const std::vector<Item> expected = {
        {.name = QStringLiteral(" Cave "),
         .products = {QStringLiteral("Vin"), QStringLiteral("Vin")},
         .role = QStringLiteral("partner")},
        {.name = QStringLiteral("Ferme"),
         .logoPNG = QByteArray("PNG"),
         .role = QStringLiteral("sponsor"),
         .alsoSponsor = false,
         .alsoSupplier = true},
    };
    EXPECT_EQ(items, expected);
}

TEST_F(PartnerListFile, ImportRefusesAnythingButAPartnerList)
{
    // Builds a whole file from the value of sponsors and, if needed, other leading members, so
    // that a case can spoil one part and leave the rest valid.
    const auto file = [](const char* sponsors, const char* head = R"("format":"loto-sponsors","version":1)") {
        return QByteArray("{") + head + ",\"sponsors\":" + sponsors + "}";
    };
    // The added members must start with a comma, since they are placed right behind the list of
    // products.
    const auto item = [&file](const char* members) {
        return file((QByteArray(R"([{"name":"Cave","products":["Vin"])") + members + "}]").constData());
    };
    ASSERT_EQ(SponsorTransfer::importFile(item("")).size(), 1u); // the base every refusal below changes once
    // A later version with the right tag is still read.
    EXPECT_TRUE(SponsorTransfer::importFile(file("[]", R"("format":"loto-sponsors","version":2)")).empty());

    // A wrong type in an optional member refuses the whole file, not just its partner. Base64 text
    // must come in full groups of four: iVBORw0KGgo has 11 characters and needs one padding sign,
    // UE5H has four and takes none, and UE5HAA= has seven and lacks its second.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"text that is not JSON", item("").chopped(1)},
        {"a list instead of an object", "[" + item("") + "]"},
        {"another format", file("[]", R"("format":"loto-produits","version":1)")},
        {"a version as text", file("[]", R"("format":"loto-sponsors","version":"1")")},
        {"a version with a fraction", file("[]", R"("format":"loto-sponsors","version":1.5)")},
        {"no version", file("[]", R"("format":"loto-sponsors")")},
        {"a null version", file("[]", R"("format":"loto-sponsors","version":null)")},
        {"no format", file("[]", R"("version":1)")},
        {"a format of the wrong type", file("[]", R"("format":["loto-sponsors"],"version":1)")},
        {"no partners", R"({"format":"loto-sponsors","version":1})"},
        {"partners that are not a list", file(R"({"name":"Cave","products":[]})")},
        {"a partner that is not an object", file(R"(["Cave"])")},
        {"a partner without name", file(R"([{"products":[]}])")},
        {"a partner without products", file(R"([{"name":"Cave"}])")},
        {"a name of the wrong type", file(R"([{"name":12,"products":[]}])")},
        {"products that are a text", file(R"([{"name":"Cave","products":"Vin"}])")},
        {"a product that is not a text", file(R"([{"name":"Cave","products":["Vin",3]}])")},
        {"a role of the wrong type", item(R"(,"role":3)")},
        {"a flag of the wrong type", item(R"(,"showsLogo":"true")")},
        {"alsoSponsor as a number", item(R"(,"alsoSponsor":1)")},
        {"alsoSupplier as text", item(R"(,"alsoSupplier":"yes")")},
        {"a logo of the wrong type", item(R"(,"logoPNG":12)")},
        {"a logo with a line break", item(R"(,"logoPNG":"iVBORw0K\nGgo=")")},
        {"a logo with a stray character", item(R"(,"logoPNG":"iVBO*w0KGgo=")")},
        {"a logo in the URL alphabet", item(R"(,"logoPNG":"iVBO-w0_Ggo=")")},
        {"a logo beyond Latin-1", item(",\"logoPNG\":\"iVBO\u20acw0KGgo=\"")},
        {"a logo without its padding", item(R"(,"logoPNG":"iVBORw0KGgo")")},
        {"a logo with half its padding", item(R"(,"logoPNG":"UE5HAA=")")},
        {"a logo with a stray trailing character", item(R"(,"logoPNG":"iVBORw0KGgo=x")")},
        {"a logo with a stray trailing padding", item(R"(,"logoPNG":"UE5H=")")},
        {"a logo with padding inside", item(R"(,"logoPNG":"UE==UE5H")")},
        {"a logo with three paddings", item(R"(,"logoPNG":"UE5H====")")},
        {"a logo with a trailing space", item(R"(,"logoPNG":"UE5H ")")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.bytes), SponsorError::notASponsorFile) << c.what;
    }
    EXPECT_EQ(SponsorError(SponsorError::notASponsorFile).message(),
              QStringLiteral("Import impossible : ce fichier n’est pas une liste de sponsors exportée depuis l’app."));
}

// Leaves the file in the build folder, so that it can be looked at with other tools after the run.
TEST_F(PartnerListFile, ExportedFileIsReadByOtherTools)
{
    addProduct(QStringLiteral("Vin"), QStringLiteral("Cave Morel"));
    const QByteArray text = SponsorTransfer::exportFile({withLogo(QStringLiteral("Cave Morel"))}, *night, location);
    const QString outputFolder = QStringLiteral(LUDORA_TEST_OUTPUT_DIR);
    ASSERT_TRUE(QDir().mkpath(outputFolder));
    const QString path = outputFolder + QStringLiteral("/sponsors-export.json");
    QFile output(path);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly | QIODevice::Truncate));
    output.write(text);
    // Closing writes out what QFile still buffers; reading the path before that could give a
    // shortened file.
    output.close();

    QJsonParseError error;
    const QJsonObject file = QJsonDocument::fromJson(fileBytes(path), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(file.value(QStringLiteral("format")).toString(), QStringLiteral("loto-sponsors"));
    const QString logo =
        file.value(QStringLiteral("sponsors")).toArray().at(0).toObject().value(QStringLiteral("logoPNG")).toString();
    ASSERT_FALSE(logo.isEmpty());

    // The tools are looked up only after the JSON checks, so those run on systems without them.
    if (QStandardPaths::findExecutable(QStringLiteral("file")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("base64")).isEmpty()) {
        GTEST_SKIP() << "file or base64 is not installed";
    }
    QProcess decode;
    QProcess identify;
    // Connects the two processes like a shell pipe from base64 to file. This has to be set before
    // they are started.
    decode.setStandardOutputProcess(&identify);
    decode.start(QStringLiteral("base64"), {QStringLiteral("-d")});
    identify.start(QStringLiteral("file"), {QStringLiteral("-")});
    decode.write(logo.toLatin1());
    // Ends the input of base64. Without it the process would wait for more text and
    // waitForFinished would run into its time limit.
    decode.closeWriteChannel();
    ASSERT_TRUE(decode.waitForFinished());
    ASSERT_TRUE(identify.waitForFinished());
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_TRUE(identify.readAllStandardOutput().contains("PNG image data, 1000 x 500"));
}

// Outside text is bounded before it reaches the journal or a document.
TEST_F(PartnerListFile, LongNamesAndLabelsOfAFileAreCutToWhatALineHolds)
{
    // A name of 5000 and a label of 300 characters are both cut to 200 without an error, while the
    // short label stays whole.
    const QByteArray file = R"({"format":"loto-sponsors","version":1,"sponsors":[{"name":")" + QByteArray(5000, 'n') +
                            R"(","products":["Vin",")" + QByteArray(300, 'p') + R"("]}]})";
    const std::vector<SponsorTransfer::Item> items = SponsorTransfer::importFile(file);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, QString(200, u'n'));
    EXPECT_EQ(items[0].products, (QStringList{QStringLiteral("Vin"), QString(200, u'p')}));
}
