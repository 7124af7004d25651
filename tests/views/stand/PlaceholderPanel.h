#pragma once

#include <QWidget>

class AdminThemed;

// Stands in the frame for a part of the window that a later version fills (the top bar, the steps column):
// the part's name in muted text on the theme's surface.
class PlaceholderPanel final : public QWidget
{
    Q_OBJECT

public:
    PlaceholderPanel(AdminThemed& look, const QString& name, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlaceholderPanel)

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QString m_name;
};
