#pragma once

#include <QAbstractButton>

class AdminThemed;

// The 30 × 30 square buttons of the part and game headers (move up, move down, delete): a symbol on the
// surface colour with a strong border; the symbol turns `inactive` while the button is disabled.
class BoardIconButton final : public QAbstractButton
{
    Q_OBJECT

public:
    BoardIconButton(AdminThemed& look, const QString& symbol, bool alert, const QString& help, QWidget* parent);
    Q_DISABLE_COPY_MOVE(BoardIconButton)

    QSize sizeHint() const override { return {30, 30}; }
    // The colour the symbol is drawn in now.
    QColor symbolColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QString m_symbol;
    bool m_alert;
};
