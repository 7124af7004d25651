/*
 * Runs the feedback form from typing to thanks, inside a dialog owned by the caller. Two flags
 * hold the state: m_sending while an answer is awaited, and m_isSent once the message has gone.
 * Every edit and every change of focus leads to refresh(), which works out the warning, the
 * footnote and the send button from the fields and m_sending. send() hands the message to
 * Feedback, and answered() either swaps the form for the thanks or shows the failure and lets the
 * user try again. The buttons close the dialog, not this widget.
 */
#include "views/settings/FeedbackSheet.h"

#include "app/Feedback.h"
#include "model/Text.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminFormField.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/ThemedSymbol.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace
{
// Shared by the field's placeholder and the warning, so both show the same example.
const QString exampleAddress = QStringLiteral("prenom@exemple.fr");

// A symbol and a wrapping text, both in one colour of the theme.
QWidget* symbolLine(AdminThemed& look,
                    const QString& symbol,
                    const QString& text,
                    const QFont& font,
                    QColor AdminTheme::*ink,
                    QLabel** label = nullptr)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The size comes from font.pixelSize(), which is -1 for a font sized in points, so the font
    // has to be sized in pixels. Aligned to the top, the symbol stays beside the first line when
    // the text wraps.
    row->addWidget(new ThemedSymbol(look, symbol, font.pixelSize(), font.pixelSize() + 4, ink), 0, Qt::AlignTop);
    auto* words = new ThemedLabel(look, text, font, ink);
    words->setWordWrap(true);
    row->addWidget(words, 1);
    // Hands the text label back to a caller that wants to change the words later, as the failure
    // line does.
    if (label) {
        *label = words;
    }
    return line;
}

// The message's box: the field colour in a rounded rectangle, its border thicker in the accent while the
// editor has the focus.
class MessageFrame final : public QWidget
{
public:
    // The editor becomes a child of the frame through the layout, so m_editor lives as long as the
    // frame needs it. Focus events go to the editor and not to its parent, which is why the frame
    // listens to the application's focusChanged in order to repaint.
    MessageFrame(AdminThemed& look, QPlainTextEdit* editor)
        : m_look(look)
        , m_editor(editor)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(editor);
        setMinimumHeight(140);
        connect(qApp, &QApplication::focusChanged, this, qOverload<>(&QWidget::update));
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        const bool focused = m_editor->hasFocus();
        const double width = focused ? 2.0 : 1.0;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(focused ? theme.primary : theme.borderStrong, width));
        painter.setBrush(theme.field);
        // Half the pen's width, so that the stroke stays inside the widget: 1 for the focused
        // border of 2, and 0.5 for the plain one of 1.
        const double inset = width / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 10, 10);
    }

private:
    AdminThemed& m_look;
    QPlainTextEdit* m_editor;
};
} // namespace

FeedbackSheet::FeedbackSheet(
    AdminThemed& look, UserDefaults& defaults, Feedback& feedback, QDialog& sheet, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_defaults(defaults)
    , m_feedback(feedback)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("feedbackSheet"));
    // The fixed size keeps the dialog from jumping when the form gives way to the thanks.
    setFixedSize(560, 620);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 32, 28, 32);
    column->setSpacing(18);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    auto* title = new ThemedLabel(
        look, QStringLiteral("Vos commentaires et idées"), adminFont(22, AdminWeight::heavy), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("feedbackTitle"));
    title->setAccessibleDescription(QStringLiteral("heading"));
    header->addWidget(title);
    auto* intro =
        new ThemedLabel(look,
                        QStringLiteral("Une remarque, un souci, une idée de nouvelle fonction ? Écrivez-nous, "
                                       "nous lisons tous les messages et répondons à l’adresse indiquée."),
                        adminFont(14),
                        &AdminTheme::inkSecondary);
    intro->setWordWrap(true);
    header->addWidget(intro);
    column->addLayout(header);
    column->addWidget(buildForm(), 1);
    column->addWidget(buildSent(), 1);
    // The form and the thanks share one column and one of them is shown at a time; answered()
    // makes the swap.
    m_sent->hide();
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // The address warning depends on whether the e-mail field has the focus, so a change of focus
    // is a reason to refresh even when no text has changed.
    connect(qApp, &QApplication::focusChanged, this, &FeedbackSheet::refresh);
    refresh();
}

QWidget* FeedbackSheet::buildForm()
{
    m_form = new QWidget;
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setAccessibleName(QStringLiteral("Nom"));
    m_name->setPlaceholderText(QStringLiteral("facultatif"));
    column->addWidget(new AdminFormField(m_look, QStringLiteral("Nom"), 44, 16, m_name));

    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("emailEdit"));
    m_email->setAccessibleName(QStringLiteral("E-mail"));
    m_email->setPlaceholderText(exampleAddress);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    column->addWidget(new AdminFormField(m_look, QStringLiteral("E-mail (pour vous répondre)"), 44, 16, m_email));

    m_warning = symbolLine(m_look,
                           QStringLiteral("exclamationmark.circle.fill"),
                           QStringLiteral("Adresse e-mail incomplète (ex. ") + exampleAddress +
                               QStringLiteral(") : «\u00A0Envoyer\u00A0» s’active dès qu’elle est valide."),
                           adminFont(13),
                           &AdminTheme::alert);
    m_warning->setObjectName(QStringLiteral("addressWarning"));
    m_warning->layout()->setContentsMargins(4, 0, 4, 0);
    column->addWidget(m_warning);

    // The same inset as the form fields, which keep room for their focus halo.
    auto* messageColumn = new QVBoxLayout;
    messageColumn->setContentsMargins(4, 0, 4, 0);
    messageColumn->setSpacing(6);
    messageColumn->addWidget(new ThemedLabel(
        m_look, QStringLiteral("Message"), adminFont(13, AdminWeight::semibold), &AdminTheme::inkSecondary));
    m_message = new QPlainTextEdit;
    m_message->setObjectName(QStringLiteral("messageEdit"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    m_message->setFont(adminFont(15));
    m_message->setFrameShape(QFrame::NoFrame);
    // The viewport paints no ground and the Base colour below is transparent, so the field colour
    // drawn by MessageFrame shows behind the text.
    m_message->viewport()->setAutoFillBackground(false);
    // Tab goes on to the next control instead of writing a tab into the message.
    m_message->setTabChangesFocus(true);
    QPalette ink = m_message->palette();
    ink.setColor(QPalette::Text, m_look.theme().ink);
    ink.setColor(QPalette::Base, Qt::transparent);
    m_message->setPalette(ink);
    m_messageBox = new MessageFrame(m_look, m_message);
    messageColumn->addWidget(m_messageBox, 1);
    column->addLayout(messageColumn, 1);

    // Created empty and hidden; answered() fills it through m_failureText when a send fails.
    m_failure = symbolLine(m_look,
                           QStringLiteral("exclamationmark.triangle.fill"),
                           QString(),
                           adminFont(13),
                           &AdminTheme::alert,
                           &m_failureText);
    m_failure->setObjectName(QStringLiteral("failureLine"));
    m_failure->layout()->setContentsMargins(4, 0, 4, 0);
    m_failure->hide();
    column->addWidget(m_failure);
    column->addWidget(buildButtons());

    // Connected after buildButtons(), because refresh() also writes to m_footnote and m_send.
    for (QLineEdit* edit : {m_name, m_email}) {
        connect(edit, &QLineEdit::textChanged, this, &FeedbackSheet::refresh);
    }
    connect(m_message, &QPlainTextEdit::textChanged, this, &FeedbackSheet::refresh);
    return m_form;
}

QWidget* FeedbackSheet::buildButtons()
{
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_footnote = new ThemedLabel(m_look, QString(), adminFont(12), &AdminTheme::inkMuted);
    m_footnote->setObjectName(QStringLiteral("feedbackFootnote"));
    m_footnote->setWordWrap(true);
    row->addWidget(m_footnote, 1);
    m_cancel = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Annuler"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setFont(adminFont(14, AdminWeight::semibold));
    // Cancelling does no more than reject the dialog: a message already handed to m_feedback is
    // not called back here.
    connect(m_cancel, &QAbstractButton::clicked, &m_sheet, &QDialog::reject);
    row->addWidget(m_cancel);

    m_send = new AdminButton(m_look, AdminButtonKind::primary, QString());
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setFont(adminFont(14, AdminWeight::semibold));
    // Gives the button its first label and records the state it stands for, so that refresh()
    // replaces it just when that state changes.
    showSendLabel();
    connect(m_send, &QAbstractButton::clicked, this, &FeedbackSheet::send);
    row->addWidget(m_send);
    return buttons;
}

QWidget* FeedbackSheet::buildSent()
{
    m_sent = new QWidget;
    m_sent->setObjectName(QStringLiteral("sentThanks"));
    auto* column = new QVBoxLayout(m_sent);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(symbolLine(m_look,
                                 QStringLiteral("checkmark.circle.fill"),
                                 QStringLiteral("Merci ! Votre message a bien été envoyé."),
                                 adminFont(16, AdminWeight::semibold),
                                 &AdminTheme::primary));
    column->addStretch(1);
    m_close = new AdminButton(m_look, AdminButtonKind::primary, QStringLiteral("Fermer"));
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFont(adminFont(14, AdminWeight::semibold));
    // Closing after the thanks accepts the dialog, whereas cancelling rejects it, so the caller
    // can tell the two apart by the result.
    connect(m_close, &QAbstractButton::clicked, &m_sheet, &QDialog::accept);
    column->addWidget(m_close, 0, Qt::AlignRight);
    return m_sent;
}

// The single rule for sending, used both to enable the button and to guard send(). While one
// message is on its way it is false, so a second cannot start.
bool FeedbackSheet::canSend() const
{
    return !m_sending && isPlausibleEmail(m_email->text()) && !trimWhitespace(m_message->toPlainText()).isEmpty();
}

void FeedbackSheet::refresh()
{
    const QString typed = m_email->text();
    const bool blank = trimSpacesAndTabs(typed).isEmpty();
    const bool plausible = isPlausibleEmail(typed);
    // The warning waits until the user has left the field, so an address still being typed is not
    // called incomplete. A blank field gets the footnote's request instead.
    m_warning->setVisible(!blank && !plausible && !m_email->hasFocus());
    m_footnote->setText(blank ? QStringLiteral("Indiquez votre e-mail pour pouvoir envoyer.")
                              : QStringLiteral("La version de l’app et du système est jointe au message."));
    m_send->setToolTip(plausible ? QStringLiteral("Envoyer le message")
                                 : QStringLiteral("Indiquez une adresse e-mail pour recevoir la réponse"));
    m_send->setEnabled(canSend());
    // refresh() runs at every keystroke, so the label is rebuilt just when the sending state
    // differs from the one it shows.
    if (m_sendLabelSending != m_sending) {
        showSendLabel();
    }
}

void FeedbackSheet::showSendLabel()
{
    // A new label for each state, so that the button takes the size of what it now says.
    m_sendLabelSending = m_sending;
    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (m_sending) {
        auto* busy = new BusyIcon(m_look, QString());
        busy->setBusy(true);
        row->addWidget(busy);
    }
    auto* text = new QLabel(m_sending ? QStringLiteral("Envoi…") : QStringLiteral("Envoyer"));
    text->setTextFormat(Qt::PlainText);
    row->addWidget(text);
    // The label is a widget and not the button's own text, so the wording is also given as its
    // accessible name.
    label->setAccessibleName(text->text());
    m_send->setLabelWidget(label);
}

void FeedbackSheet::send()
{
    // Tested again here, so that the rule holds however this method is reached.
    if (!canSend()) {
        return;
    }
    m_failure->hide();
    // Set before the message is handed over: refresh() then disables the button, and an answer
    // that came at once would still find the flag set and clear it last.
    m_sending = true;
    refresh();
    // The answer may come after the sheet is gone: it then changes nothing.
    m_feedback.send(m_name->text(),
                    m_email->text(),
                    m_message->toPlainText(),
                    [sheet = QPointer<FeedbackSheet>(this)](auto result) {
                        // The QPointer turns null when the sheet is destroyed. Any result other
                        // than sent is treated as a failure.
                        if (sheet) {
                            sheet->answered(result == Feedback::Result::sent);
                        }
                    });
}

// Ends the wait that send() began. On success the form is hidden for good and Return starts to
// mean "Fermer". On failure the fields keep their text, and clearing m_sending before refresh()
// brings the send button back for another try.
void FeedbackSheet::answered(bool sent)
{
    if (sent) {
        m_isSent = true;
        // Cleared before the focus moves to the close button, since a change of focus runs
        // refresh().
        m_sending = false;
        m_form->hide();
        m_sent->show();
        m_close->setFocus();
        return;
    }
    m_failureText->setText(QStringLiteral("Envoi impossible pour l’instant (connexion internet ?). Réessayez plus "
                                          "tard, ou écrivez directement à ") +
                           supportEmailAddress(m_defaults) + u'.');
    m_failure->show();
    m_sending = false;
    refresh();
}

void FeedbackSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_look.theme().background);
}

// Gets the keys that the focused control has not used: Return in the message, for example, is
// taken by the editor as a new line.
void FeedbackSheet::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_isSent) {
        m_close->click();
        return;
    }
    // While the form is shown Return presses nothing: a message half typed is never lost to a button.
    if (enter) {
        // Accepting the event stops it here. Passed on, it would reach the dialog, where Return
        // can press a default button.
        event->accept();
        return;
    }
    // Other keys go on to the dialog, so Escape can still close it.
    QWidget::keyPressEvent(event);
}

void FeedbackSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once the message has been sent the name field is hidden with the form, so the focus is left
    // where answered() put it.
    if (!m_isSent) {
        m_name->setFocus();
    }
}
