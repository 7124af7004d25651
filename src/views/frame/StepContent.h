#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class GameNight;

// What the step area shows: a step's view, the end view of a loto (the engine's, or one opened for
// consultation), or nothing.
struct StepContentCase
{
    enum class View
    {
        night,
        prepare,
        play,
        end,
        empty,
    };

    View view = View::empty;
    GameNight* night = nullptr; // for the end view
    bool consultation = false;

    bool operator==(const StepContentCase& other) const = default;
};

// The views of the four steps, made by their own areas; each call makes a new view.
struct StepViewFactories
{
    std::function<QWidget*()> night;
    std::function<QWidget*()> prepare;
    std::function<QWidget*()> play;
    std::function<QWidget*(GameNight& night, bool consultation)> end;
};

// The area beside the steps column. It keeps no state of its own: a view is made when its case is chosen
// and dropped when another case is, so a step's own state (scroll position, open sections) starts afresh
// each time the organiser comes back to it; the same case shown again keeps its view.
class StepContent final : public QWidget
{
    Q_OBJECT

public:
    explicit StepContent(StepViewFactories factories, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(StepContent)

    void show(const StepContentCase& shown);
    const StepContentCase& shownCase() const { return m_case; }
    QWidget* view() const { return m_view; }

private:
    QWidget* make(const StepContentCase& shown) const;

    StepViewFactories m_factories;
    StepContentCase m_case;
    bool m_made = false;
    QPointer<QWidget> m_view;
};
