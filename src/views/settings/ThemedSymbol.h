#pragma once

#include "views/look/AdminTheme.h"

#include <QString>
#include <QWidget>

class AdminThemed;

// A symbol painted in one of the theme's colours, centred in a square of `side` pixels and repainted at every
// change of theme.
class ThemedSymbol final : public QWidget
{
    Q_OBJECT

public:
    ThemedSymbol(AdminThemed& look,
                 const QString& name,
                 int pixelSize,
                 int side,
                 QColor AdminTheme::*ink,
                 QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ThemedSymbol)

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QString m_name;
    int m_pixelSize;
    QColor AdminTheme::*m_ink;
};
