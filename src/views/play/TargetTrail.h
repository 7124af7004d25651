#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class AdminThemed;
class GameNightController;
class QScrollArea;
class Target;

// The draw goals of the current game as pills joined by short bars: which one is played, which are to
// come, under verification, won and by whom, closed or skipped, and how many numbers each took. The full
// words when they fit, else the compact ones, else the compact row scrolls sideways.
class TargetTrail final : public QWidget
{
    Q_OBJECT

public:
    struct PillInfo
    {
        const Target* target = nullptr;
        bool active = false;
        QString detail;
        QString compactDetail;
    };
    enum class Arrangement
    {
        full,
        compact,
        scrolling
    };

    TargetTrail(AdminThemed& look, GameNightController& ctl, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TargetTrail)

    static std::vector<PillInfo> pills(const GameNightController& ctl);
    Arrangement arrangement() const { return m_arrangement; }
    // The width of the row of pills with their full or their compact words.
    double naturalWidth(bool compact) const;
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 40}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    GameNightController& m_ctl;
    QScrollArea* m_scroll;
    class Row;
    Row* m_row;
    Arrangement m_arrangement = Arrangement::full;
};
