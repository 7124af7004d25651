#pragma once

#include "views/look/AdminTheme.h"

#include <QWidget>

class AdminThemed;
class QLabel;

// A label with an icon in the admin look: the symbol at the text's size beside a plain text that wraps onto
// as many lines as it needs, each in a colour of the theme (the symbol in the text's colour unless told).
// The text is shown as it stands, never as markup. Unlike the play step's SymbolLine, whose caller sets one
// foreground colour, it takes its colours by theme role and recolours itself at every change of theme.
class ThemedSymbolLine final : public QWidget
{
    Q_OBJECT

public:
    ThemedSymbolLine(AdminThemed& look,
                     const QString& symbol,
                     const QFont& font,
                     QColor AdminTheme::*textRole,
                     QColor AdminTheme::*symbolRole = nullptr,
                     QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ThemedSymbolLine)

    QString text() const;
    void setText(const QString& text);
    const QString& symbol() const { return m_symbol; }
    QColor AdminTheme::*symbolRole() const { return m_symbolRole; }
    QColor AdminTheme::*textRole() const { return m_textRole; }
    // The symbol's colour follows the text's when `symbolRole` is null.
    void setLook(const QString& symbol, QColor AdminTheme::*textRole, QColor AdminTheme::*symbolRole = nullptr);
    // The symbol's own opacity, for a symbol that pulses.
    void setSymbolOpacity(qreal opacity);
    QLabel* label() const { return m_label; }

private:
    class Icon;

    void recolour();

    AdminThemed& m_look;
    QString m_symbol;
    QColor AdminTheme::*m_textRole;
    QColor AdminTheme::*m_symbolRole;
    Icon* m_icon;
    QLabel* m_label;
};
