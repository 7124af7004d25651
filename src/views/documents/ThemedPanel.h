#pragma once

#include "views/look/AdminTheme.h"

#include <QWidget>

class AdminThemed;

// A surface of the documents' sheets filled with one theme colour, optionally rounded, with 1 px lines of the
// theme's border along the edges asked for; repainted at every change of theme.
class ThemedPanel final : public QWidget
{
    Q_OBJECT

public:
    ThemedPanel(AdminThemed& look, QColor AdminTheme::*fill, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ThemedPanel)

    void setRadius(qreal radius);
    void setBorderEdges(Qt::Edges edges);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QColor AdminTheme::*m_fill;
    qreal m_radius = 0;
    Qt::Edges m_edges;
};
