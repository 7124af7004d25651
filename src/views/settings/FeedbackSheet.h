#pragma once

#include <QWidget>

class AdminButton;
class AdminFormField;
class AdminThemed;
class BusyIcon;
class Feedback;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class UserDefaults;

// "Vos commentaires et idées": a name (optional), an address for the answer and a message, sent once to the
// maker's web service; then a thank-you line, or the failure line with the support address and the form
// kept as typed. The send belongs to the run's `Feedback`, not to the sheet: closing the sheet mid-send lets
// the request finish, and its answer reaches no sheet. Return in a field presses nothing while the form is
// shown; Escape and "Annuler" close the sheet.
class FeedbackSheet final : public QWidget
{
    Q_OBJECT

public:
    FeedbackSheet(
        AdminThemed& look, UserDefaults& defaults, Feedback& feedback, QDialog& sheet, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(FeedbackSheet)

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* emailEdit() const { return m_email; }
    QPlainTextEdit* messageEdit() const { return m_message; }
    AdminButton* sendButton() const { return m_send; }
    AdminButton* cancelButton() const { return m_cancel; }
    AdminButton* closeButton() const { return m_close; }
    QWidget* addressWarning() const { return m_warning; }
    QWidget* failureLine() const { return m_failure; }
    QLabel* failureText() const { return m_failureText; }
    QLabel* footnote() const { return m_footnote; }
    QWidget* thanks() const { return m_sent; }

    bool canSend() const;
    bool isSending() const { return m_sending; }
    bool isSent() const { return m_isSent; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildSent();
    QWidget* buildButtons();
    void refresh();
    void showSendLabel();
    void send();
    void answered(bool sent);

    AdminThemed& m_look;
    UserDefaults& m_defaults;
    Feedback& m_feedback;
    QDialog& m_sheet;
    bool m_sending = false;
    bool m_isSent = false;
    QWidget* m_form = nullptr;
    QWidget* m_sent = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_email = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QWidget* m_messageBox = nullptr;
    QWidget* m_warning = nullptr;
    QWidget* m_failure = nullptr;
    QLabel* m_failureText = nullptr;
    QLabel* m_footnote = nullptr;
    AdminButton* m_cancel = nullptr;
    AdminButton* m_send = nullptr;
    bool m_sendLabelSending = false;
    AdminButton* m_close = nullptr;
};
