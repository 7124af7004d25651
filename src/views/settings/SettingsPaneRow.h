#pragma once

#include "views/settings/SettingsPane.h"

#include <QAbstractButton>

#include <functional>

class AdminThemed;

// One entry of the settings sheet's pane list: the pane's symbol and title, on the accent when selected, and
// for the association the badge while its identity is incomplete.
class SettingsPaneRow final : public QAbstractButton
{
    Q_OBJECT

public:
    SettingsPaneRow(AdminThemed& look, SettingsPane pane, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SettingsPaneRow)

    SettingsPane pane() const { return m_pane; }
    void setBadged(bool badged);
    bool isBadged() const { return m_badged; }
    QRect badgeRect() const;
    QSize sizeHint() const override { return {198, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    bool event(QEvent* event) override;

private:
    AdminThemed& m_look;
    SettingsPane m_pane;
    bool m_badged = false;
};
