#pragma once

#include <QWidget>

class AdminThemed;
class GameNightController;

// The first card of the controls: the last number as a ball, in French words, when it was announced and
// its rank in the game; before a game's first number (or once the bowl was refilled) what the next one
// starts.
class LastNumberCard final : public QWidget
{
    Q_OBJECT

public:
    struct Texts
    {
        QString ball;  // the number, or "—"
        QString title; // the words, or "Aucun numéro"
        QString note;  // "Annoncé à …", or what the next number starts
        bool hasDraw = false;
    };

    LastNumberCard(AdminThemed& look, GameNightController& ctl, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LastNumberCard)

    Texts texts() const;
    void refresh();

    QSize sizeHint() const override { return {420, 116}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBall(QPainter& painter, const QRectF& box, const Texts& texts) const;

    AdminThemed& m_look;
    GameNightController& m_ctl;
};
