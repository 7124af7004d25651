#pragma once

#include "views/frame/MessageBoxButton.h"

#include <QPointer>
#include <QWidget>

class AdminButton;
class AdminThemed;
class QKeyEvent;

// The admin window's own modal box: a dimmed layer over its host (the window's content, or the topmost
// sheet, so that it never hides behind a dialog) and a 380 px card with a title, an optional message and
// one to three answers. A click on the dimmed layer does nothing. Pressing an answer, Return on the main
// answer or Escape on the cancel answer first runs `dismiss` (which clears the request the box shows),
// then the answer's action, so that an action may show a new box at once.
class MessageBox final : public QWidget
{
    Q_OBJECT

public:
    MessageBox(AdminThemed& look, QWidget* host);
    Q_DISABLE_COPY_MOVE(MessageBox)

    void present(const QString& title,
                 const QString& message,
                 std::vector<MessageBoxButton> buttons,
                 std::function<void()> dismiss);
    void withdraw();
    bool isPresented() const { return m_presented; }
    void setHost(QWidget* host);
    QWidget* host() const { return parentWidget(); }

    // Return or Enter on the first main answer, Escape on the first cancel answer. Every other key is kept
    // from what lies beneath the box: returns true for any key while the box is shown.
    bool answerKey(const QKeyEvent& event);
    void pressAnswer(size_t index);

    QString title() const { return m_title; }
    const std::vector<MessageBoxButton>& answers() const { return m_buttons; }
    MessageBoxArrangement arrangement() const { return m_arrangement; }
    QWidget* card() const { return m_card; }
    // The answer buttons, in the order they are shown.
    std::vector<AdminButton*> shownButtons() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildCard();
    void placeCard();
    void makeRoom();
    std::optional<size_t> answerFor(const QKeyEvent& event) const;

    AdminThemed& m_look;
    bool m_presented = false;
    QString m_title;
    QString m_message;
    std::vector<MessageBoxButton> m_buttons;
    std::function<void()> m_dismiss;
    MessageBoxArrangement m_arrangement = MessageBoxArrangement::row;
    QPointer<QWidget> m_card;
    std::vector<std::pair<size_t, AdminButton*>> m_shown;
};
