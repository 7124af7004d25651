#pragma once

#include "hall/FitText.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QTimer;
struct HallTheme;

// The hall outside play: a big title and subtitle, with the clock above them and, before the start, the
// line that counts down to it. The clock and the countdown tick once a second while the view shows; a tick
// repaints the lines it changed, not the whole screen.
class WaitingView final : public QWidget
{
    Q_OBJECT

public:
    struct Content
    {
        QString title;
        QString subtitle;
        bool showsClock = false;
        std::optional<QDateTime> startsAt;
        bool showsCredit = false; // the application's credit at the bottom, once the loto is closed
    };

    explicit WaitingView(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WaitingView)

    void setContent(const Content& content);
    const Content& content() const { return m_content; }
    void setTheme(const HallTheme& theme);
    // The wall clock of the clock and the countdown; tests give their own.
    void setTimeSource(std::function<QDateTime()> now);

    void render(QPainter& painter, const QSizeF& size) const;
    // The start line shown at `now`: none without a start or once it is reached.
    std::optional<QString> shownStartLine(const QDateTime& now) const;

    // "12 min 05 s", "1 h 00 min 00 s", "2 j 03 h 04 min 05 s", "59 s"; a negative time reads "0 s".
    static QString countdownText(qint64 seconds);
    // "Début à 20:30 · dans 12 min 05 s", with " le samedi 14 mars" after "Début" on another day.
    static QString startLine(const QDateTime& start, const QDateTime& now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // One line as laid out in the view.
    struct Line
    {
        FittedText text;
        QColor colour;
        QRectF rect;
    };

    std::vector<Line> lines(const QSizeF& box, const QDateTime& now) const;
    void paintLines(QPainter& painter, const std::vector<Line>& lines, const QSizeF& box) const;
    void repaintChangedLines();
    void followTicks();

    Content m_content;
    const HallTheme* m_theme;
    std::function<QDateTime()> m_now;
    QTimer* m_tick;
    // Whether the running tick is the start line's second or the clock's minute.
    bool m_ticksSeconds = false;
    // The lines of the last paint, which a tick compares with its own.
    std::vector<Line> m_painted;
};
