/*
 * Drives the feedback form as a user would, from the button in the application settings to the
 * answer of a loopback HTTP server. The fixture stores that server's address as the web service,
 * so a test can inspect a request, hold its answer back or choose its status. openForm() shows the
 * settings sheet with the dialog over it and returns the form, and fill() then gives it an address
 * and a message. The tests cover when sending is allowed, what is sent, and what becomes of the
 * form after success, failure or closing in the middle of a send.
 */
#include "views/settings/FeedbackSheet.h"

#include "app/Feedback.h"
#include "services/ClientIdentification.h"
#include "support/LoopbackHttpServer.h"
#include "views/look/AdminButton.h"
#include "views/settings/AppSettingsSection.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "SettingsSheetFixture.h"

namespace
{
// This footnote shows while the address is empty or only spaces. The other one takes over as soon
// as something is typed, even if it is not yet a valid address.
const QString footnoteAskingForAddress = QStringLiteral("Indiquez votre e-mail pour pouvoir envoyer.");
const QString footnoteWithAddress = QStringLiteral("La version de l’app et du système est jointe au message.");

class FeedbackSheetTest : public ::testing::Test, protected SettingsSheetFixture
{
protected:
    FeedbackSheetTest() { f.defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString()); }

    // The form as the application settings open it, over the settings sheet.
    FeedbackSheet& openForm()
    {
        f.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("app"));
        show(AdminSheet::settings);
        section = sheet()->findChild<AppSettingsSection*>();
        section->feedbackButton()->click();
        QCoreApplication::processEvents();
        dialog = section->feedbackSheet();
        // A widget has keyboard focus only in an active window, so the form is returned after
        // activation; otherwise the focus checks could fail for no fault of the form.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* form = dialog->findChild<FeedbackSheet*>();
        EXPECT_TRUE(form);
        return *form;
    }

    // Leaves the focus in the message field, because a wrong address is not warned about while its
    // own field is being edited.
    void fill(FeedbackSheet& form, const QString& email, const QString& message)
    {
        form.emailEdit()->setText(email);
        form.messageEdit()->setPlainText(message);
        form.messageEdit()->setFocus();
        QCoreApplication::processEvents();
    }

    LoopbackHttpServer server;
    AppSettingsSection* section = nullptr;
    // Turns null when the dialog is destroyed, which lets a test tell a deleted form from a hidden
    // one.
    QPointer<QDialog> dialog;
};
} // namespace

TEST_F(FeedbackSheetTest, AFreshFormWaitsForAnAddressAndAMessage)
{
    FeedbackSheet& form = openForm();
    EXPECT_EQ(dialog->size(), QSize(560, 620));
    EXPECT_TRUE(form.nameEdit()->hasFocus());
    EXPECT_FALSE(form.sendButton()->isEnabled());
    EXPECT_EQ(form.footnote()->text(), footnoteAskingForAddress);
    EXPECT_EQ(form.sendButton()->toolTip(), QStringLiteral("Indiquez une adresse e-mail pour recevoir la réponse"));
    EXPECT_FALSE(form.addressWarning()->isVisible());
    EXPECT_FALSE(form.failureLine()->isVisible());
}

TEST_F(FeedbackSheetTest, TheAddressDecidesTheWarningTheFootnoteAndTheSendButton)
{
    FeedbackSheet& form = openForm();
    struct Case
    {
        QString email;
        QString message;
        bool emailFocused;
        bool warning;
        bool footnoteAsks;
        bool canSend;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Bravo"), false, false, true, false},
        {QStringLiteral("  "), QStringLiteral("Bravo"), false, false, true, false},
        {QStringLiteral("a@b"), QStringLiteral("Bravo"), true, false, false, false},
        {QStringLiteral("a@b"), QStringLiteral("Bravo"), false, true, false, false},
        {QStringLiteral("a@b.fr"), QStringLiteral("Bravo"), false, false, false, true},
        {QStringLiteral("a@b.fr"), QStringLiteral(" \n "), false, false, false, false},
        {QStringLiteral("a@b.fr "), QStringLiteral("Bravo"), false, true, false, false},
    };
    for (const Case& c : cases) {
        form.emailEdit()->setText(c.email);
        form.messageEdit()->setPlainText(c.message);
        (c.emailFocused ? static_cast<QWidget*>(form.emailEdit()) : form.messageEdit())->setFocus();
        QCoreApplication::processEvents();
        // The quotes make blank addresses visible when a case fails.
        const std::string name = '"' + c.email.toStdString() + "\" focus " + std::to_string(c.emailFocused);
        EXPECT_EQ(form.addressWarning()->isVisible(), c.warning) << name;
        EXPECT_EQ(form.footnote()->text(), c.footnoteAsks ? footnoteAskingForAddress : footnoteWithAddress) << name;
        EXPECT_EQ(form.sendButton()->isEnabled(), c.canSend) << name;
    }
    form.emailEdit()->setText(QStringLiteral("a@b.fr"));
    EXPECT_EQ(form.sendButton()->toolTip(), QStringLiteral("Envoyer le message"));
}

TEST_F(FeedbackSheetTest, ReturnInAFieldPressesNothing)
{
    FeedbackSheet& form = openForm();
    fill(form, QStringLiteral("anne@asso.fr"), QStringLiteral("Une idée"));
    for (QWidget* field : {static_cast<QWidget*>(form.nameEdit()), static_cast<QWidget*>(form.emailEdit())}) {
        field->setFocus();
        // In a QDialog, Return normally presses the default button. Here it must neither send, nor
        // close the dialog, nor touch the message.
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(form.messageEdit()->toPlainText(), QStringLiteral("Une idée"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FeedbackSheetTest, AnAcceptedMessageGivesWayToTheThanks)
{
    FeedbackSheet& form = openForm();
    form.nameEdit()->setText(QStringLiteral("Anne"));
    fill(form, QStringLiteral("anne@asso.fr\t"), QStringLiteral("Merci pour l’app !\n"));
    // The answer is held back so that the sending state can be observed; with an immediate answer
    // it might be over before the checks.
    server.hold(204, "");
    form.sendButton()->click();
    EXPECT_TRUE(form.isSending());
    EXPECT_FALSE(form.sendButton()->isEnabled());
    ASSERT_TRUE(server.waitForRequests(1));
    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isSent(); }, 10000));
    EXPECT_FALSE(form.isSending());
    EXPECT_TRUE(form.thanks()->isVisible());
    EXPECT_FALSE(form.sendButton()->isVisible());

    const LoopbackHttpServer::Request& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/feedback");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("X-Ludora-Client"), "ludora-app");
    // The tab after the address and the line break after the message are missing from the expected
    // body, so the form has to trim both before sending.
    const FeedbackMessage expected{QStringLiteral("Anne"),
                                   QStringLiteral("anne@asso.fr"),
                                   QStringLiteral("Merci pour l’app !"),
                                   clientVersion(),
                                   systemVersion()};
    EXPECT_EQ(request.body, expected.toJson());

    // Return is "Fermer" now.
    QTest::keyClick(&form, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The section gives null once its dialog has closed, so this tells that Return closed the
    // form.
    EXPECT_EQ(section->feedbackSheet(), nullptr);
}

TEST_F(FeedbackSheetTest, AFailureNamesTheSupportAddressAndKeepsTheForm)
{
    // A support address made of spaces counts as none, and the failure text then falls back to the
    // built-in one.
    f.defaults.setValue(QStringLiteral("supportEmailAddress"), QStringLiteral("  "));
    FeedbackSheet& form = openForm();
    fill(form, QStringLiteral("anne@asso.fr"), QStringLiteral("Un souci"));
    server.respond(500, "{}");
    form.sendButton()->click();
    // A failure leaves the form unsent, so the wait is for isSending() to drop, not for isSent().
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isSending(); }, 10000));
    EXPECT_TRUE(form.failureLine()->isVisible());
    EXPECT_EQ(form.failureText()->text(),
              QStringLiteral("Envoi impossible pour l’instant (connexion internet ?). Réessayez plus tard, ou écrivez "
                             "directement à support@ludora.fr."));
    EXPECT_EQ(form.emailEdit()->text(), QStringLiteral("anne@asso.fr"));
    EXPECT_EQ(form.messageEdit()->toPlainText(), QStringLiteral("Un souci"));
    EXPECT_TRUE(form.sendButton()->isEnabled());

    // A new send clears the line first.
    f.defaults.setValue(QStringLiteral("supportEmailAddress"), QStringLiteral("aide@ludora.fr"));
    // The support address was changed after the form opened, and the second failure must name the
    // new one. Holding the answer gives time to see the old failure line disappear.
    server.hold(500, "{}");
    form.sendButton()->click();
    EXPECT_FALSE(form.failureLine()->isVisible());
    // The count includes the first, failed request, hence two.
    ASSERT_TRUE(server.waitForRequests(2));
    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isSending(); }, 10000));
    EXPECT_TRUE(form.failureText()->text().endsWith(QStringLiteral("aide@ludora.fr.")));
}

TEST_F(FeedbackSheetTest, CancellingMidSendLetsTheRequestFinishWithoutTheSheet)
{
    FeedbackSheet& form = openForm();
    fill(form, QStringLiteral("anne@asso.fr"), QStringLiteral("Envoyé puis fermé"));
    server.hold(204, "");
    form.sendButton()->click();
    ASSERT_TRUE(server.waitForRequests(1));
    form.cancelButton()->click();
    QCoreApplication::processEvents();
    // processEvents() leaves deleteLater() requests pending, so they are delivered by hand;
    // without this the dialog would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(section->feedbackSheet(), nullptr);

    // The answer arrives after the sheet is gone; under AddressSanitizer any write into it would show.
    server.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 0; }));
    // The server has let go of its answer, but the client still has to receive and handle it. The
    // pause gives a late write into the deleted form time to happen.
    QTest::qWait(200);
    // Still one request: closing the form did not make it send again.
    EXPECT_EQ(server.requests().size(), 1U);
    section->feedbackButton()->click();
    QCoreApplication::processEvents();
    auto* fresh = section->feedbackSheet()->findChild<FeedbackSheet*>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->messageEdit()->toPlainText(), QString());
    EXPECT_FALSE(fresh->isSending());
}
