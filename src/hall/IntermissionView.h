#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class Game;
class GameNightController;
class QPainter;
class QTimer;
class QVariantAnimation;
struct HallTheme;

// The hall during an intermission: the loto's title, the "ENTRACTE" banner, what comes next, and the
// thanks to the partners with their logos by groups of six, each group 20 s from the intermission's start,
// above the application's credit. The partners' list is read again after each save, never on a tick.
class IntermissionView final : public QWidget
{
    Q_OBJECT

public:
    // The sentence of what comes next, and the game whose prizes follow it (none for the other sentences).
    struct NextBlock
    {
        QString sentence;
        const Game* game = nullptr;

        bool operator==(const NextBlock& other) const = default;
    };

    explicit IntermissionView(GameNightController& engine, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(IntermissionView)

    void setTheme(const HallTheme& theme);
    // The cross-fade between logo groups; off, a new group shows at once (tests, the admin miniature).
    void setAnimated(bool animated);
    void setTimeSource(std::function<QDateTime()> now);
    void render(QPainter& painter, const QSizeF& size) const;

    static std::optional<NextBlock> nextBlock(const GameNightController& engine);
    // The page of logos shown `now`, counted from the intermission's start (from `now` without one).
    static int logoPage(int count, const std::optional<QDateTime>& start, const QDateTime& now);
    static QStringList logoGroup(const QStringList& logos, int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void readPartners();
    void tick();
    double footerHeight(double u) const;
    void paintFooter(QPainter& painter, const QRectF& box, double u) const;
    void paintLogoRow(QPainter& painter, const QStringList& logos, const QRectF& box, double u) const;

    GameNightController& m_engine;
    const HallTheme* m_theme;
    std::function<QDateTime()> m_now;
    QTimer* m_tick;
    QVariantAnimation* m_fade;
    bool m_animated = true;
    QStringList m_logos;
    QString m_thanksTitle;
    int m_page = 0;
    std::optional<int> m_fadingPage;
};
