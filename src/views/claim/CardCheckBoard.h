#pragma once

#include "engine/CardCheck.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class AdminThemed;
struct AdminTheme;

// What one number of the board shows for a card check.
struct CardCheckCellState
{
    qint64 number = 0;
    bool read = false;     // declared on the card
    bool out = false;      // out of the bowl
    bool disabled = false; // the card is full and this number is not on it
    bool latest = false;
    int band = 0; // the draw goal it came out in, 1 to 3; 0 for none

    // "Retirer le 12" or "Le 12 est lu sur le carton".
    QString help() const;
    // "12, lu, sorti", "12, lu, pas sorti", "12, sorti" or "12".
    QString accessibleLabel() const;

    bool operator==(const CardCheckCellState& other) const = default;
};
CardCheckCellState cardCheckCellState(const CardCheck& check, qint64 number, std::optional<qint64> latest);

struct CardCheckCellColours
{
    QColor fill;
    QColor ink;
};
CardCheckCellColours cardCheckCellColours(const CardCheckCellState& cell, const AdminTheme& theme);

// One 36 × 36 square of the board.
class CardCheckCell final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int side = 36;
    static constexpr double disabledOpacity = 0.45;

    CardCheckCell(AdminThemed& look, qint64 number, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CardCheckCell)

    void setState(const CardCheckCellState& state);
    const CardCheckCellState& state() const { return m_state; }
    double opacity() const { return m_state.disabled ? disabledOpacity : 1.0; }

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    AdminThemed& m_look;
    CardCheckCellState m_state;
};

// The board 1 to 90 on which the organiser clicks the numbers a claiming player reads from the card, ten
// to a row. It shows the check it is given and changes nothing itself: a click hands the number to
// `onToggle`.
class CardCheckBoard final : public QWidget
{
    Q_OBJECT

public:
    CardCheckBoard(AdminThemed& look, std::function<void(qint64 number)> onToggle, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CardCheckBoard)

    void setCheck(const CardCheck& check, std::optional<qint64> latest);
    CardCheckCell& cell(qint64 number) const { return *m_cells.at(static_cast<size_t>(number - 1)); }

private:
    std::array<CardCheckCell*, 90> m_cells{};
};
