#pragma once

#include <QWidget>

class PrizeBoard;
class QLabel;
class Target;

// The dashed card of a draw goal without prize. A drop of payloads on it makes the goal's first prize and
// puts the units there; it refuses while locked, for a goal already over, and for any string that is no
// payload, creating nothing then.
class EmptyTargetCard final : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyTargetCard(PrizeBoard& board, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(EmptyTargetCard)

    void showTarget(Target& target, bool editable);
    Target* target() const { return m_target; }
    bool targeted() const { return m_targeted; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool drop(const QStringList& strings);

    PrizeBoard& m_board;
    QLabel* m_text;
    Target* m_target = nullptr;
    bool m_editable = false;
    bool m_targeted = false;
};
