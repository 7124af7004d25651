#pragma once

#include "views/look/AdminTheme.h"

#include <QWidget>

class AdminThemed;

// A symbol of the symbol table painted in one of the theme's colours, in a square box.
class TintedSymbol final : public QWidget
{
    Q_OBJECT

public:
    TintedSymbol(
        AdminThemed& look, const QString& name, int pixelSize, QColor AdminTheme::*ink, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TintedSymbol)

    const QString& name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QString m_name;
    int m_pixelSize;
    QColor AdminTheme::*m_ink;
};
