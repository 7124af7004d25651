#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

class GameNightController;
class QTimer;
class SymbolLine;

// What the three live texts of the intermission banner share: shown only while the engine knows when
// the running intermission began, and, while on screen, worked out again every second from the clock.
class IntermissionLiveText : public QWidget
{
    Q_OBJECT

public:
    using Now = std::function<QDateTime()>;

    ~IntermissionLiveText() override;
    Q_DISABLE_COPY_MOVE(IntermissionLiveText)

    // After a change of the engine: shows or hides the text, then works it out for the current time.
    void refresh();
    // One refresh of the timeline: the text at the current time.
    void tick();
    QString text() const;
    QString symbol() const;

protected:
    IntermissionLiveText(GameNightController& ctl, Now now, const QFont& font, QWidget* parent);

    GameNightController& ctl() const { return m_ctl; }
    // Whether the text shows at all, asked when the engine changed; the start is known by then.
    virtual bool showsAt(const QDateTime& now) const;
    virtual void redraw(SymbolLine& line, const QDateTime& now) = 0;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    GameNightController& m_ctl;
    Now m_now;
    SymbolLine* m_line;
    QTimer* m_timeline;
};
