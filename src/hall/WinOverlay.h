#pragma once

#include "engine/WinAnnouncement.h"

#include <QWidget>

#include <optional>

class GameNightController;
class QVariantAnimation;
struct HallTheme;

// The win card laid over the hall while the engine announces a win: it grows from 0.96 and fades in, and
// shrinks and fades out when the announcement ends, over 0.25 s each way.
class WinOverlay final : public QWidget
{
    Q_OBJECT

public:
    explicit WinOverlay(GameNightController& engine, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WinOverlay)

    void setTheme(const HallTheme& theme);
    // Off, the card shows and goes at once (tests, the admin miniature).
    void setAnimated(bool animated);
    // 0 hidden, 1 fully shown.
    double presence() const { return m_presence; }
    void render(QPainter& painter, const QSizeF& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    GameNightController& m_engine;
    const HallTheme* m_theme;
    QVariantAnimation* m_transition;
    bool m_animated = true;
    // Kept while the card leaves: the engine has already dropped it.
    std::optional<WinAnnouncement> m_shown;
    double m_presence = 0;
};
