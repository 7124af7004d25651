#pragma once

#include "views/prepare/PrepareSection.h"

#include <QWidget>

class AdminThemed;
class HelpButton;
class QLabel;

// The line at the top of a tab of the preparation step: its introduction, wrapping as needed, and the tab's
// help button kept at its size at the right end.
class SectionIntro final : public QWidget
{
    Q_OBJECT

public:
    SectionIntro(AdminThemed& look, PrepareSection section, const QString& text, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SectionIntro)

    QLabel& text() const { return *m_text; }
    HelpButton& help() const { return *m_help; }

private:
    QLabel* m_text;
    HelpButton* m_help;
};
