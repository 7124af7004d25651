#pragma once

#include <QWidget>

class AdminThemed;
struct AdminTheme;

// A small capsule tag in a 10 px heavy font, padded 6 px left and right and 2 px above and below: the
// "IA" tag and the "BÊTA" badge.
QSize tagSize(const QString& text);
void paintTag(QPainter& painter, const QPoint& topLeft, const QString& text, const QColor& ink, const QColor& fill);

// The "BÊTA" badge of features still being tried out, read as "Version bêta".
class BetaBadge final : public QWidget
{
    Q_OBJECT

public:
    explicit BetaBadge(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(BetaBadge)

    static QString text();
    static void paint(QPainter& painter, const QPoint& topLeft, const AdminTheme& theme);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
};
