#pragma once

#include "views/look/AdminTheme.h"

#include <QLabel>

#include <array>

class AdminThemed;

// A plain-text label of the settings in one of the theme's colours, recoloured at every change of theme. A
// wrapped one keeps its height for the last few widths asked: nested layouts ask the same widths again and
// again, and QLabel lays its text out anew each time.
class ThemedLabel final : public QLabel
{
    Q_OBJECT

public:
    ThemedLabel(
        AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ThemedLabel)

    void setRole(QColor AdminTheme::*role);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What the height of the text depends on besides the width; the heights kept hold while it stays the same.
    struct Measure
    {
        QString text;
        QFont font;
        bool wordWrap = false;
        int margin = 0;
        int indent = 0;
        QMargins contents;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::PlainText;

        bool operator==(const Measure&) const = default;
    };
    struct Height
    {
        int width = -1;
        int height = 0;
    };

    void recolour();
    Measure measure() const;

    AdminThemed& m_look;
    QColor AdminTheme::*m_role;
    mutable Measure m_measured;
    mutable std::array<Height, 4> m_heights;
    mutable std::size_t m_nextHeight = 0;
};
