#pragma once

#include "views/look/AdminTheme.h"

#include <QAbstractButton>

class AdminThemed;

// A plain button that is only a symbol in a theme colour, in a fixed frame; with an outline it is a circle
// of the theme's border colour, and only the circle takes clicks. Dimmed when disabled.
class SymbolButton final : public QAbstractButton
{
    Q_OBJECT

public:
    SymbolButton(AdminThemed& look,
                 const QString& symbol,
                 int symbolSize,
                 QColor AdminTheme::*ink,
                 const QSize& frame,
                 bool circled,
                 QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SymbolButton)

    QSize sizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    AdminThemed& m_look;
    QString m_symbol;
    int m_symbolSize;
    QColor AdminTheme::*m_ink;
    QSize m_frame;
    bool m_circled;
};
