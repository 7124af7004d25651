#pragma once

#include <QStringList>
#include <QWidget>

class AdminThemed;

// The numbered steps of a guide, each its own wrapping text, one under the other.
class GuideSteps final : public QWidget
{
    Q_OBJECT

public:
    GuideSteps(AdminThemed& look, const QStringList& steps, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GuideSteps)

    const QStringList& steps() const { return m_steps; }

private:
    QStringList m_steps;
};
