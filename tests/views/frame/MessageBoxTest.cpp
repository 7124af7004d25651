/*
 * Covers the message box from the choice of answers to the answer given. Free functions turn a
 * confirmation request or an error into buttons with roles, and another decides whether they stand
 * in a row or a column and in which order; these are checked as plain data. The other tests
 * present a real box over a host window and drive it with keys and clicks. A shared log shows that
 * the dismissal runs before the chosen answer's action, an order that lets an action present a new
 * box.
 */
#include "views/frame/MessageBox.h"

#include "app/ConfirmationRequest.h"
#include "app/UpdateCheck.h"
#include "views/LookFixture.h"
#include "views/look/AdminButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using Role = MessageBoxButton::Role;

// Buttons are compared by role because each holds an id and a function, and a std::function cannot
// be compared with another.
std::vector<Role> roles(const std::vector<MessageBoxButton>& buttons)
{
    std::vector<Role> all;
    for (const MessageBoxButton& b : buttons) {
        all.push_back(b.role);
    }
    return all;
}

// Keeps the order in which the box shows its answers, which may differ from the order they were
// given in.
std::vector<QString> titles(const std::vector<AdminButton*>& buttons)
{
    std::vector<QString> all;
    for (const AdminButton* b : buttons) {
        all.push_back(b->text());
    }
    return all;
}

// A fresh id for each answer keeps two answers with the same title apart. Without an action,
// pressing the answer leaves only the dismissal in the log.
MessageBoxButton answer(const QString& title, Role role, std::function<void()> action = {})
{
    return {QUuid::createUuid(), title, role, std::move(action)};
}

// A window-sized host with a box over it; `log` records dismissals and actions in order.
struct BoxStand
{
    // The look and the host are declared before the box because its constructor takes both. The
    // host paints its own background and has the window's size, so the card is laid out as it
    // would be in use.
    BoxStand()
        : box(new MessageBox(f.look, &host))
    {
        f.look.applyTo(host);
        host.setAutoFillBackground(true);
        host.resize(1440, 900);
        host.show();
    }

    void present(const QString& title, const QString& message, std::vector<MessageBoxButton> buttons)
    {
        // The dismissal writes to the same log as the answers' actions, which is what makes their
        // order visible.
        box->present(title, message, std::move(buttons), [this] { log.push_back("dismiss"); });
    }

    // Keys go to the widget that has the focus, as real typing would, and to the box itself when
    // nothing has it.
    void key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, key); }

    LookFixture f;
    QWidget host;
    MessageBox* box;
    std::vector<std::string> log;
};
} // namespace

TEST(MessageBoxTest, ConfirmationButtonsFollowTheRequest)
{
    struct Case
    {
        bool destructive;
        bool secondary;
        bool informative;
        std::vector<Role> expected;
    };
    const std::vector<Case> cases = {
        {false, false, false, {Role::primary, Role::cancel}},
        {true, false, false, {Role::danger, Role::cancel}},
        {false, true, false, {Role::primary, Role::secondary, Role::cancel}},
        {false, false, true, {Role::primary}},
        {true, true, true, {Role::danger, Role::secondary}},
    };
    for (const Case& c : cases) {
        ConfirmationRequest request;
        request.title = QStringLiteral("Supprimer ?");
        request.button = QStringLiteral("Supprimer");
        request.destructive = c.destructive;
        request.informative = c.informative;
        if (c.secondary) {
            request.secondaryButton = QStringLiteral("Plus tard");
        }
        const std::vector<MessageBoxButton> buttons = confirmationButtons(request);
        EXPECT_EQ(roles(buttons), c.expected);
        EXPECT_EQ(buttons.front().title, QStringLiteral("Supprimer"));
        // Cancel, when present, comes last in the list; its place on screen is decided later by
        // the arrangement.
        if (!c.informative) {
            EXPECT_EQ(buttons.back().title, QStringLiteral("Annuler"));
        }
    }
    EXPECT_EQ(errorBoxTitle(), QStringLiteral("Action impossible"));
    EXPECT_EQ(roles(errorBoxButtons()), std::vector<Role>{Role::primary});
    EXPECT_EQ(errorBoxButtons().front().title, QStringLiteral("OK"));
}

TEST(MessageBoxTest, AnswersAreRegroupedIntoARowOrAColumn)
{
    struct Case
    {
        std::vector<MessageBoxButton> buttons;
        std::vector<qreal> widths;
        MessageBoxArrangement arrangement;
        // Indices into the given buttons, in display order: {1, 0} shows the second one first.
        std::vector<size_t> order;
    };
    const auto ok = answer(QStringLiteral("OK"), Role::primary);
    const auto cancel = answer(QStringLiteral("Annuler"), Role::cancel);
    const auto later = answer(QStringLiteral("Plus tard"), Role::secondary);
    const auto erase = answer(QStringLiteral("Supprimer"), Role::danger);
    const std::vector<Case> cases = {
        {{ok}, {60}, MessageBoxArrangement::row, {0}},
        {{ok, cancel}, {160, 160}, MessageBoxArrangement::row, {1, 0}},
        {{ok, cancel}, {163, 163}, MessageBoxArrangement::row, {1, 0}}, // exactly 336 px
        {{ok, cancel}, {164, 163}, MessageBoxArrangement::column, {0, 1}},
        {{erase, later, cancel}, {80, 80, 80}, MessageBoxArrangement::column, {0, 1, 2}},
        {{cancel, later, ok}, {80, 80, 80}, MessageBoxArrangement::column, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        // 336 is the width inside the card: 380 less a padding of 22 on both sides.
        const ArrangedButtons arranged = arrangeMessageBoxButtons(c.buttons, c.widths, 336);
        EXPECT_EQ(arranged.arrangement, c.arrangement);
        EXPECT_EQ(arranged.order, c.order);
    }
}

TEST(MessageBoxTest, ReturnPressesTheMainAnswerAndEscapeTheCancelAfterTheDismissal)
{
    BoxStand stand;
    stand.present(QStringLiteral("Ne pas jouer la partie 2 ?"),
                  QString(),
                  {answer(QStringLiteral("Ne pas la jouer"), Role::danger, [&] { stand.log.push_back("main"); }),
                   answer(QStringLiteral("Annuler"), Role::cancel, [&] { stand.log.push_back("cancel"); })});
    EXPECT_EQ(stand.box->arrangement(), MessageBoxArrangement::row);
    EXPECT_EQ(titles(stand.box->shownButtons()),
              (std::vector<QString>{QStringLiteral("Annuler"), QStringLiteral("Ne pas la jouer")}));
    // An empty message leaves the title and the answers only.
    EXPECT_EQ(stand.box->card()->findChildren<QLabel*>().size(), 1);
    stand.key(Qt::Key_Space); // kept from the window, presses nothing
    EXPECT_TRUE(stand.box->isPresented());
    stand.key(Qt::Key_Return);
    // The dismissal comes first, so the box is already closed when the action runs.
    EXPECT_EQ(stand.log, (std::vector<std::string>{"dismiss", "main"}));
    EXPECT_FALSE(stand.box->isPresented());

    // The same box is presented a second time, which shows that nothing of the first question or
    // its answers remains.
    stand.log.clear();
    stand.present(QStringLiteral("Quitter ?"),
                  QStringLiteral("La partie en cours sera interrompue."),
                  {answer(QStringLiteral("Quitter"), Role::primary, [&] { stand.log.push_back("main"); }),
                   answer(QStringLiteral("Annuler"), Role::cancel, [&] { stand.log.push_back("cancel"); })});
    stand.key(Qt::Key_Escape);
    EXPECT_EQ(stand.log, (std::vector<std::string>{"dismiss", "cancel"}));
}

TEST(MessageBoxTest, ASingleOKAnswersReturnOnlyAndTheDimLayerTakesClicksForNothing)
{
    BoxStand stand;
    stand.present(errorBoxTitle(), QStringLiteral("Aucun loto n’est ouvert."), errorBoxButtons());
    ASSERT_EQ(stand.box->shownButtons().size(), 1u);
    QApplication::processEvents();
    // A lone answer fills the whole inner width of the card; the events processed just before let
    // the layout reach that size.
    EXPECT_EQ(stand.box->shownButtons().front()->width(), 336);
    // (20, 20) lies in the host's corner, far from the card in the middle, so the click lands on
    // the dim layer.
    QTest::mouseClick(stand.box, Qt::LeftButton, {}, QPoint(20, 20));
    // Escape looks for a cancel answer. There is none here, so the box stays and nothing is
    // logged.
    stand.key(Qt::Key_Escape);
    EXPECT_TRUE(stand.box->isPresented());
    EXPECT_TRUE(stand.log.empty());
    // The keypad's Enter counts as Return. The OK answer has no action, so the dismissal is the
    // single entry.
    stand.key(Qt::Key_Enter);
    EXPECT_EQ(stand.log, std::vector<std::string>{"dismiss"});
}

TEST(MessageBoxTest, ThreeAnswersStandInAColumnAndAnActionMayShowANewBox)
{
    BoxStand stand;
    bool again = false;
    stand.present(QStringLiteral("Nouvelle version disponible"),
                  QStringLiteral("La version 1.3 (42) est publiée. Vous utilisez la version 1.2 (40)."),
                  {answer(QStringLiteral("Télécharger"), Role::primary),
                   answer(QStringLiteral("Plus tard"),
                          Role::secondary,
                          [&] {
                              again = true;
                              // Presented from inside an answer's action. Were the dismissal to
                              // run after the action, it would take this new box down with the old
                              // one.
                              stand.present(QStringLiteral("Rappel"), QString(), errorBoxButtons());
                          }),
                   answer(QStringLiteral("Annuler"), Role::cancel)});
    EXPECT_EQ(stand.box->arrangement(), MessageBoxArrangement::column);
    EXPECT_EQ(
        titles(stand.box->shownButtons()),
        (std::vector<QString>{QStringLiteral("Télécharger"), QStringLiteral("Plus tard"), QStringLiteral("Annuler")}));
    // The click aims at the button's middle, so the button must have its final size and place
    // first.
    QApplication::processEvents();
    // The secondary answer has no key: only a click presses it.
    AdminButton* secondary = stand.box->shownButtons()[1];
    QTest::mouseClick(secondary, Qt::LeftButton, {}, secondary->rect().center());
    EXPECT_TRUE(again);
    EXPECT_TRUE(stand.box->isPresented());
    // The title proves that the box still presented is the new one and not the old one left open.
    EXPECT_EQ(stand.box->title(), QStringLiteral("Rappel"));
}

TEST(MessageBoxTest, ALongTitleWrapsInsideTheCard)
{
    BoxStand stand;
    const QString longTitle = QStringLiteral(
        "Abandonner et supprimer «\u00A0Loto de la fête patronale du village, édition du printemps\u00A0» ?");
    // The title holds a long quoted name, too wide for one line of the 336 px inside the card.
    stand.present(longTitle,
                  QStringLiteral("Le loto du samedi 14 décembre 2024, son programme, ses lots et son journal sont "
                                 "supprimés de l’app. Cette action est définitive."),
                  {answer(QStringLiteral("Supprimer"), Role::danger), answer(QStringLiteral("Annuler"), Role::cancel)});
    QApplication::processEvents();
    EXPECT_EQ(stand.box->card()->width(), 380);
    // The title is the first label in the card, before the message.
    const QLabel* title = stand.box->card()->findChildren<QLabel*>().front();
    // The right padding of 22 px stays free, so the text must have wrapped rather than run on or
    // widened the card.
    EXPECT_LE(title->geometry().right(), 380 - 22);
    // At least two lines high, with one pixel of tolerance for the way heights are rounded.
    EXPECT_GT(title->height(), QFontMetrics(title->font()).height() * 2 - 1);
}

// The update question quotes what the service published: a megabyte there still gives a box that fits the
// window, with its title and "Télécharger" in reach.
TEST(MessageBoxTest, TheUpdateQuestionFitsTheWindowWhateverTheServicePublished)
{
    const QByteArray flood(1024 * 1024, '9');
    // Version, build and date each carry the full megabyte, and the answer is still accepted: the
    // length has to be dealt with when the message is made and shown, not at parsing.
    const auto published = parsePublishedVersion(R"({"version":")" + flood + R"(","build":")" + flood +
                                                 R"(","date":"le )" + flood + R"(","url":"https://ludora.fr"})");
    ASSERT_TRUE(published.has_value());
    BoxStand stand;
    stand.present(QStringLiteral("Nouvelle version disponible"),
                  updateAvailableMessage(*published, QStringLiteral("1.4"), QStringLiteral("56")),
                  {answer(QStringLiteral("Télécharger"), Role::primary)});
    QApplication::processEvents();
    // The card's corner is mapped to the host's coordinates so that both rectangles can be
    // compared.
    const QRect card(stand.box->card()->mapTo(&stand.host, QPoint(0, 0)), stand.box->card()->size());
    EXPECT_TRUE(stand.host.rect().contains(card));
    // The list type is spelled out because the two pointers have different types, from which no
    // common one would be deduced.
    for (const QWidget* part : std::initializer_list<const QWidget*>{stand.box->card()->findChildren<QLabel*>().front(),
                                                                     stand.box->card()->findChild<AdminButton*>()}) {
        ASSERT_NE(part, nullptr);
        // The card fitting is not enough: a title or button pushed past its edge would be cut off,
        // so each is checked against the card as well.
        EXPECT_TRUE(card.contains(QRect(part->mapTo(&stand.host, QPoint(0, 0)), part->size())));
    }
}
