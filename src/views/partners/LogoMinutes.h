#pragma once

#include "model/Sponsor.h"

#include <QWidget>

class AdminThemed;
class GameNightController;
class Interface;
class QLabel;
class SymbolButton;

// The stepper of a sponsor's minimum logo time on the hall screen, 1 to 20 minutes over the loto's
// intermissions; read-only it shows the value alone. Each step goes through the engine, which journals it.
class LogoMinutes final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 fewest = 1;
    static constexpr qint64 most = 20;

    LogoMinutes(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LogoMinutes)

    void setPartner(const Sponsor& partner, bool editable);
    // The partner's own minutes, else the loto's default; 5 without an open loto.
    qint64 minutes() const { return m_minutes; }
    SymbolButton& minus() const { return *m_minus; }
    SymbolButton& plus() const { return *m_plus; }
    QLabel& value() const { return *m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step(qint64 delta);

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    SymbolButton* m_minus;
    QLabel* m_value;
    SymbolButton* m_plus;
    QUuid m_partner;
    qint64 m_minutes = 5;
};
