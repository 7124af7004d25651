#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class AdminThemed;
class ThemedLabel;

// The bottom line of a claim card, which runs the card's engine calls: the refusal of the last one, in
// French, until a later call goes through. A refusal here reaches neither the "Action impossible" box nor
// the telemetry.
class ClaimErrorLine final : public QWidget
{
    Q_OBJECT

public:
    explicit ClaimErrorLine(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ClaimErrorLine)

    // Runs the engine operation; true when it went through.
    bool run(const std::function<void()>& operation);
    const std::optional<QString>& message() const { return m_message; }

private:
    ThemedLabel* m_label;
    std::optional<QString> m_message;
};
