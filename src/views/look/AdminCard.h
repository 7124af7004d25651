#pragma once

#include <QWidget>

class AdminThemed;

// The white rounded panel that holds a block of content: the theme's surface with a 1 px border inside
// its outline. It adds no padding: each card pads its own content through its layout.
class AdminCard final : public QWidget
{
    Q_OBJECT

public:
    AdminCard(AdminThemed& look, int radius, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AdminCard)

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    int m_radius;
};
