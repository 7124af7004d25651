#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QWidget>

#include <optional>

class AdminThemed;
class QLabel;

// The wide "Nouveau loto" capsule of step 1, locked while a loto is being played with a line that says
// since when.
class NewLotoButton final : public QWidget
{
    Q_OBJECT

public:
    explicit NewLotoButton(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(NewLotoButton)

    void setLocked(bool locked, const std::optional<QDateTime>& since);
    bool isLocked() const { return m_locked; }
    QAbstractButton& button() const { return *m_button; }
    // The caption under a locked button; empty when there is none.
    QString caption() const;

signals:
    void pressed();

private:
    AdminThemed& m_look;
    QAbstractButton* m_button;
    QWidget* m_captionRow;
    QLabel* m_caption;
    bool m_locked = false;
};
