#pragma once

#include "views/look/AdminTheme.h"

#include <QAbstractButton>
#include <QFont>

#include <functional>

class AdminThemed;

// The buttons of the claim cards, each with its own size and colours: a capsule (or a bare label) around
// an optional symbol and a one-line title, the symbol before the title or after it. The whole shape is
// clickable; a disabled button is drawn at 40 %, a pressed one at 80 %.
class ClaimButton final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        QColor fill = Qt::transparent;
        QColor text;
        QColor border = Qt::transparent;
        double borderWidth = 0;
    };
    using Style = std::function<Look(const AdminTheme&)>;
    struct Shape
    {
        int height = 52;
        int padding = 24; // left and right
        QFont font;
        bool symbolAfter = false;
        int symbolGap = 8;
    };

    static constexpr double disabledOpacity = 0.4;

    ClaimButton(AdminThemed& look,
                const QString& symbol,
                const QString& title,
                Shape shape,
                Style style,
                QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ClaimButton)

    Look currentLook() const;
    double opacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    double symbolSize() const;

    AdminThemed& m_look;
    QString m_symbol;
    Shape m_shape;
    Style m_style;
};
