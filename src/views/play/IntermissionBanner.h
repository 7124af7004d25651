#pragma once

#include "views/play/IntermissionLiveText.h"

#include <QWidget>

#include <functional>

class AdminThemed;
class BusyFlag;
class GameNightController;
class Interface;
class IntermissionClock;
class IntermissionMinimumNote;
class IntermissionTotalClock;
class QAbstractButton;
class QLineEdit;

// Across the play step while the loto is in intermission: the hall sees the intermission screen and the
// draw is suspended. It tells how long this intermission and all of them lasted and how long the sponsors'
// logos must still show, takes the head count of the hall for the sponsors' attestations, and ends the
// intermission with "Reprendre le loto".
class IntermissionBanner final : public QWidget
{
    Q_OBJECT

public:
    // `resume` ends the intermission; it must not depend on the banner, which goes as soon as it has run.
    IntermissionBanner(AdminThemed& look,
                       GameNightController& ctl,
                       Interface& interface,
                       std::function<void()> resume,
                       IntermissionLiveText::Now now,
                       QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(IntermissionBanner)

    // After a change of the engine; the participants field keeps what is typed.
    void refresh();

    bool resuming() const;
    bool showsParticipants() const;
    QLineEdit& participantsField() const { return *m_participants; }
    QAbstractButton& resumeButton() const { return *m_resumeButton; }
    IntermissionClock& clock() const { return *m_clock; }
    IntermissionTotalClock& totalClock() const { return *m_totalClock; }
    IntermissionMinimumNote& minimumNote() const { return *m_minimumNote; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeTexts(IntermissionLiveText::Now now);
    QWidget* makeParticipantsRow();
    bool hasSponsorOnShow() const;
    void fillParticipants();
    void participantsEdited(const QString& text);
    void resume();
    void recolour();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    std::function<void()> m_resume;
    BusyFlag* m_resuming;
    IntermissionClock* m_clock = nullptr;
    IntermissionTotalClock* m_totalClock = nullptr;
    IntermissionMinimumNote* m_minimumNote = nullptr;
    QWidget* m_participantsRow = nullptr;
    QLineEdit* m_participants = nullptr;
    QAbstractButton* m_resumeButton = nullptr;
};
