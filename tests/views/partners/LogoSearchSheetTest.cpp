/*
 * Drives the logo search sheet against the stand's local server, whose replies are prepared before
 * a search is started. A reply travels from the server through the interface's search service to
 * the sheet, which turns it into tiles, a comment or a failure line. Using a chosen tile stores
 * the logo on the partner through the engine. The tests therefore check three places: the sheet's
 * widgets, the stored partners and the last line of the night's journal. The search belongs to the
 * interface and not to the sheet, so it can finish after the dialog is gone.
 */
#include "views/partners/LogoSearchSheet.h"

#include "model/LogEntry.h"
#include "services/LogoSearchService.h"
#include "support/TestImages.h"
#include "views/frame/CompactLabel.h"
#include "views/look/AdminButton.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "PartnersStand.h"

namespace
{
QString base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// The three values go in during one pass, so a percent sign inside one of them is not taken for
// another placeholder. Nothing is escaped for JSON: the domain and label must hold no quotes or
// backslashes.
QString logoJson(const QString& domain, const QString& label, const QByteArray& image)
{
    return QStringLiteral(R"({"domain":"%1","label":"%2","contentType":"image/png","data":"%3"})")
        .arg(domain, label, base64(image));
}

// An empty comment leaves the key out altogether, and an empty list gives "logos":[]. The model is
// fixed as "m", which is where the "(m)" in the expected journal lines comes from.
QByteArray answer(const QStringList& logos, const QString& comment = QString())
{
    const QString commentPart = comment.isEmpty() ? QString() : QStringLiteral(R"(,"comment":"%1")").arg(comment);
    return QStringLiteral(R"({"ok":true,"model":"m","logos":[%1]%2})").arg(logos.join(u','), commentPart).toUtf8();
}

// The sheet for one partner inside its own dialog, over the stand's engine and coordinator.
struct SheetStand
{
    // The order matters: the venue is saved and the partner added before the sheet is built,
    // because the sheet fills its town and name fields from them as it opens. The default name has
    // blanks at both ends so that trimming can be seen.
    explicit SheetStand(const char* name = " Dupont \t")
    {
        s.h.makeNight(1)->setVenue(QStringLiteral("Rennes"));
        s.h.engine().save();
        partner = s.h.engine().addSponsor(QString::fromUtf8(name), Sponsor::Role::supplier, std::nullopt);
        dialog = new QDialog;
        s.f.look.applyTo(*dialog);
        sheet = new LogoSearchSheet(s.f.look, s.h.engine(), s.interface, *dialog, partner.id, dialog);
        dialog->show();
    }
    // Runs before the members are destroyed, so the sheet goes while the look, engine and
    // interface it was given still exist. A test may have deleted the dialog already; the QPointer
    // is then null and this delete does nothing.
    ~SheetStand() { delete dialog; }
    SheetStand(const SheetStand&) = delete;
    SheetStand& operator=(const SheetStand&) = delete;

    // Searches and waits for the reply.
    void search()
    {
        // Counted first so that a second search on the same stand waits for its own request and is
        // not satisfied by the earlier one.
        const qsizetype before = qsizetype(s.server.requests().size());
        sheet->search();
        EXPECT_TRUE(s.server.waitForRequests(before + 1));
        // A request reaching the server is not yet an answer: the sheet may be read only once the
        // service has stopped running and the pending events have been handled.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !s.interface.logoSearch().isRunning(); }, 10000));
        s.settle();
    }

    // Needs at least one journal entry, since it takes the last of the sorted log without checking
    // for an empty one.
    QString lastJournalLine() { return s.h.engine().night()->sortedLog().back()->label(); }

    PartnersStand s;
    Sponsor partner;
    QPointer<QDialog> dialog;
    LogoSearchSheet* sheet = nullptr;
};
} // namespace

TEST(LogoSearchSheetTest, OpensOnTheTrimmedNameAndTheVenue)
{
    SheetStand stand;
    EXPECT_EQ(stand.sheet->size(), QSize(720, 520));
    EXPECT_EQ(stand.sheet->nameEdit().text(), QStringLiteral("Dupont"));
    EXPECT_EQ(stand.sheet->townEdit().text(), QStringLiteral("Rennes"));
    EXPECT_TRUE(stand.sheet->searchButton().isEnabled());
    EXPECT_FALSE(stand.sheet->useButton().isEnabled());

    // A name made of blanks is trimmed to nothing, which disables the search button but not the
    // town field's Return key.
    SheetStand nameless("   ");
    EXPECT_EQ(nameless.sheet->nameEdit().text(), QString());
    EXPECT_FALSE(nameless.sheet->searchButton().isEnabled());
    // Return in the town field still asks, and the service refuses the empty name without sending anything.
    QTest::keyClick(&nameless.sheet->townEdit(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nameless.sheet->failureLabel().isVisibleTo(nameless.sheet); }));
    EXPECT_EQ(nameless.sheet->failureLabel().text(),
              QStringLiteral("Ce nom ne peut pas être cherché (vide ou trop long)."));
    EXPECT_TRUE(nameless.s.server.requests().empty());
}

TEST(LogoSearchSheetTest, ASingleLogoIsChosenAtOnceAndUsingItStoresJournalsAndCloses)
{
    SheetStand stand;
    stand.s.server.respond(
        200, answer({logoJson(QStringLiteral("dupont.fr"), QStringLiteral("Dupont.FR"), pngBytes({90, 40}))}));
    stand.search();
    ASSERT_EQ(stand.sheet->tiles().size(), 1U);
    EXPECT_EQ(stand.sheet->chosen(), QStringLiteral("dupont.fr"));
    EXPECT_TRUE(stand.sheet->tiles().front()->isChosen());
    // "Dupont.FR" differs from "dupont.fr" only in its capitals, so the comparison with the domain
    // must ignore case.
    EXPECT_FALSE(stand.sheet->tiles().front()->showsLabel()) << "the label only repeats the domain";
    EXPECT_TRUE(stand.sheet->useButton().isEnabled());
    EXPECT_EQ(stand.lastJournalLine(), QStringLiteral("Recherche du logo de « Dupont » (m) : 1 logo proposé"));

    stand.sheet->useButton().click();
    stand.s.settle();
    EXPECT_TRUE(stand.s.partners().front().logo.has_value());
    EXPECT_EQ(stand.lastJournalLine(), QStringLiteral("Logo de «\u00A0Dupont\u00A0» ajouté depuis dupont.fr"));
    EXPECT_EQ(stand.s.h.engine().night()->sortedLog().back()->kind(), LogEventKind::program);
    EXPECT_EQ(stand.s.interface.information(), QStringLiteral("Logo ajouté depuis dupont.fr."));
    // Accepting hides the dialog without deleting it, so its result can still be read; the
    // assertion guards the two lines that follow.
    ASSERT_TRUE(stand.dialog);
    EXPECT_EQ(stand.dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(stand.dialog->isVisible());
}

TEST(LogoSearchSheetTest, SeveralLogosShowInOrderAndAFailureKeepsThemWithNoneChosen)
{
    SheetStand stand;
    // The labels cover three cases: a text that differs from the domain is shown, the domain in
    // capitals is hidden, and an empty label is hidden too.
    stand.s.server.respond(
        200,
        answer({logoJson(QStringLiteral("dupont.fr"), QStringLiteral("Dupont & Fils"), pngBytes({90, 40})),
                logoJson(QStringLiteral("dupont-rennes.fr"), QStringLiteral("DUPONT-RENNES.FR"), pngBytes({40, 40})),
                logoJson(QStringLiteral("garage-dupont.com"), QStringLiteral(""), pngBytes({60, 30}))}));
    stand.search();
    const std::vector<LogoTile*> tiles = stand.sheet->tiles();
    ASSERT_EQ(tiles.size(), 3U);
    EXPECT_EQ(tiles[0]->logo().domain, QStringLiteral("dupont.fr"));
    EXPECT_EQ(tiles[2]->logo().domain, QStringLiteral("garage-dupont.com"));
    EXPECT_TRUE(tiles[0]->showsLabel());
    EXPECT_FALSE(tiles[1]->showsLabel());
    EXPECT_FALSE(tiles[2]->showsLabel());
    // Unlike a single logo, several logos wait for a click before one can be used.
    EXPECT_FALSE(stand.sheet->chosen().has_value());
    EXPECT_FALSE(stand.sheet->useButton().isEnabled());
    QTest::mouseClick(tiles[1], Qt::LeftButton, {}, QPoint(90, 60));
    QTest::mouseClick(tiles[1], Qt::LeftButton, {}, QPoint(90, 60));
    EXPECT_EQ(stand.sheet->chosen(), QStringLiteral("dupont-rennes.fr")) << "clicking again keeps it chosen";
    EXPECT_TRUE(tiles[1]->isChosen());
    EXPECT_TRUE(stand.sheet->useButton().isEnabled());

    // The service is gone: the failure line shows, the tiles stay, none is chosen.
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. Closing the socket again
    // leaves an address where nothing answers, so the connection fails.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    stand.s.f.defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    // Called on the sheet and not through the stand's helper, which would wait for a request that
    // cannot reach the stand's server now.
    stand.sheet->search();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stand.sheet->failureLabel().isVisibleTo(stand.sheet); }, 10000));
    EXPECT_FALSE(stand.sheet->failureLabel().text().isEmpty());
    EXPECT_EQ(stand.sheet->tiles().size(), 3U);
    EXPECT_FALSE(stand.sheet->chosen().has_value());
    EXPECT_FALSE(stand.sheet->useButton().isEnabled());
}

TEST(LogoSearchSheetTest, NoLogoShowsTheInvitationAndTheCommentAndABusyServiceSaysSo)
{
    SheetStand stand;
    stand.s.server.respond(200, answer({}, QStringLiteral("Pas de site officiel trouvé.")));
    stand.search();
    EXPECT_TRUE(stand.sheet->tiles().empty());
    EXPECT_TRUE(stand.sheet->noneLabel().isVisibleTo(stand.sheet));
    EXPECT_EQ(
        stand.sheet->noneLabel().text(),
        QStringLiteral("Aucun logo trouvé. Ajoutez-le depuis un fichier ou Images, ou précisez le nom ou la ville."));
    EXPECT_TRUE(stand.sheet->commentLabel().isVisibleTo(stand.sheet));
    EXPECT_EQ(stand.sheet->commentLabel().text(), QStringLiteral("Pas de site officiel trouvé."));

    // The sheet turns the 429 into a sentence for the user, while the journal keeps the short
    // error word from the body, "model".
    stand.s.server.respond(429, R"({"ok":false,"error":"model"})");
    stand.search();
    EXPECT_EQ(stand.sheet->failureLabel().text(),
              QStringLiteral("L’IA est très demandée en ce moment. Réessayez dans une minute."));
    EXPECT_EQ(stand.lastJournalLine(), QStringLiteral("Recherche du logo de « Dupont » : pas de réponse (model)"));
}

TEST(LogoSearchSheetTest, TheServiceTextIsBoundedAndARefusedLogoKeepsTheSheetOpen)
{
    SheetStand stand;
    // The texts are well over their limits: a domain of 403 characters against 253, a label of 500
    // against 120 and a comment of 2000 against 600. The logo must still appear, so long texts are
    // shortened and do not cause it to be dropped.
    const QString longDomain = QString(400, u'd') + QStringLiteral(".fr");
    stand.s.server.respond(200,
                           answer({logoJson(longDomain, QString(500, u'l'), pngBytes({20, 20}))}, QString(2000, u'c')));
    stand.search();
    ASSERT_EQ(stand.sheet->tiles().size(), 1U);
    EXPECT_LE(stand.sheet->tiles().front()->logo().domain.size(), 253);
    EXPECT_LE(stand.sheet->tiles().front()->logo().label.size(), 120);
    EXPECT_LE(stand.sheet->commentLabel().text().size(), 600);

    // Locked only after the search, so the single logo is already chosen and the button works. The
    // refusal then comes from storing it, and the sheet adds the engine's reason to its own
    // sentence.
    stand.s.h.engine().setPreparationLocked(true);
    stand.sheet->useButton().click();
    stand.s.settle();
    EXPECT_EQ(stand.sheet->failureLabel().text(),
              QStringLiteral("Ce logo n’a pas pu être enregistré : Les sponsors sont verrouillés depuis le premier "
                             "numéro tiré."));
    EXPECT_TRUE(stand.dialog->isVisible());
    EXPECT_FALSE(stand.s.partners().front().logo.has_value());
}

TEST(LogoSearchSheetTest, AReplyAfterTheSheetClosedTouchesNothingOfIt)
{
    SheetStand stand;
    // The reply is held back until release(), which leaves time to act while the search is still
    // running.
    stand.s.server.hold(200, answer({logoJson(QStringLiteral("dupont.fr"), QString(), pngBytes({20, 20}))}));
    stand.sheet->search();
    ASSERT_TRUE(stand.s.server.waitForRequests(1));
    EXPECT_TRUE(stand.s.interface.logoSearch().isRunning());
    EXPECT_FALSE(stand.sheet->searchButton().isEnabled());
    stand.sheet->search();
    EXPECT_EQ(stand.s.server.requests().size(), 1U) << "no second search while one runs";
    // The sheet goes with its dialog, so stand.sheet must not be used from here on; the checks
    // below go through the stand instead.
    delete stand.dialog;
    stand.s.server.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stand.s.interface.logoSearch().isRunning(); }, 10000));
    stand.s.settle();
    EXPECT_EQ(stand.lastJournalLine(), QStringLiteral("Recherche du logo de « Dupont » (m) : 1 logo proposé"))
        << "the service still journals its search";
    EXPECT_FALSE(stand.s.partners().front().logo.has_value());
}
