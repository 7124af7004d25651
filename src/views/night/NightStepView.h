#pragma once

#include "views/night/CurrentNightCard.h"
#include "views/night/NewNightCard.h"
#include "views/night/NightStepServices.h"
#include "views/night/PreviousLotosCard.h"

#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QUuid>

#include <optional>

class GameNight;
class NewLotoButton;
class QVBoxLayout;

// Step 1: start a new loto, see the open one, reach the earlier ones. Creation mode (the new-loto form in
// place of the button and of the open loto's card) is turned on by the button only and off by the form's
// "Annuler" or when the engine's current loto changes; a new loto cannot be started while one is played.
class NightStepView final : public QScrollArea
{
    Q_OBJECT

public:
    explicit NightStepView(const NightStepServices& services, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(NightStepView)

    // The engine's current loto while it runs and may be changed; closed and imported lotos are never open.
    GameNight* openNight() const;
    bool creatingNew() const { return m_creatingNew; }
    void setCreatingNew(bool on);

    // The padding of the step's column for a measured width.
    static QMargins paddingFor(int width);
    QMargins padding() const;

    NewLotoButton* newLotoButton() const { return m_button; }
    NewNightCard* newNightCard() const { return m_form; }
    CurrentNightCard* currentNightCard() const { return m_card; }
    PreviousLotosCard* previousLotosCard() const { return m_previous; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeHeader();
    void refresh();
    void followCurrentNight();

    NightStepServices m_services;
    QWidget* m_column;
    QVBoxLayout* m_main;
    NewLotoButton* m_button;
    QPointer<NewNightCard> m_form;
    QPointer<CurrentNightCard> m_card;
    QPointer<PreviousLotosCard> m_previous;
    std::optional<QUuid> m_currentID;
    int m_width = 1200;
    bool m_creatingNew = false;
};
