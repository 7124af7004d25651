#pragma once

#include "views/night/NightStepServices.h"

#include <QUuid>
#include <QWidget>

#include <optional>
#include <vector>

class GameNight;
class LiveNightList;
class QLabel;
class QVBoxLayout;

// Up to four earlier lotos whose documents folder still exists, latest first: a click opens the folder, the
// trash (admin mode only) deletes the loto with its folder after a confirmation. Listed again when the store
// or the saved documents change and whenever the window comes back to the front, from its first painting on.
class PreviousLotosCard final : public QWidget
{
    Q_OBJECT

public:
    PreviousLotosCard(const NightStepServices& services, std::optional<QUuid> currentID, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PreviousLotosCard)

    static constexpr size_t shownAtMost = 4;
    const std::optional<QUuid>& currentID() const { return m_currentID; }
    // Computed anew at each call: nothing is cached between listings.
    std::vector<GameNight*> lotos() const;
    // The lotos listed at the last refresh.
    const std::vector<GameNight*>& listed() const { return m_listed; }
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeRow(GameNight& night);
    void refreshIfListed();

    NightStepServices m_services;
    std::optional<QUuid> m_currentID;
    LiveNightList* m_nights;
    QLabel* m_hint;
    QVBoxLayout* m_rows;
    std::vector<GameNight*> m_listed;
    QObject* m_watchedWindow = nullptr;
    bool m_listedOnce = false;
};
