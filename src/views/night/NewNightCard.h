#pragma once

#include "views/night/NightStepServices.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class BusyFlag;
class LotoDateFields;
class QLabel;
class QLineEdit;

// The form of a new loto: title, hall, day and start time. While it shows, its values are the draft that
// the top bar's main action offers to create; it creates the loto when that action asks or on Return, after
// confirming the replacement of a loto still open. Values that would give it another loto's documents folder are
// refused under the fields until they change. A new loto starts with an empty program.
class NewNightCard final : public QWidget
{
    Q_OBJECT

public:
    NewNightCard(const NightStepServices& services, std::function<void()> onCancel, QWidget* parent = nullptr);
    ~NewNightCard() override;
    Q_DISABLE_COPY_MOVE(NewNightCard)

    QLineEdit& titleField() const { return *m_title; }
    QLineEdit& venueField() const { return *m_venue; }
    LotoDateFields& dateFields() const { return *m_dateFields; }
    const QDateTime& date() const { return m_date; }
    // The products taken over, when there are any; empty otherwise.
    QString takeoverNote() const;
    bool isCreating() const;

    // Complete, not already creating: asks when an open loto would be replaced, then creates.
    void submit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeHeader(bool hasSource);
    QWidget* makeNote();
    void publishDraft();
    void createLoto();

    NightStepServices m_services;
    QLineEdit* m_title;
    QLineEdit* m_venue;
    QDateTime m_date;
    LotoDateFields* m_dateFields;
    QLabel* m_note = nullptr;
    QLabel* m_refusal;
    BusyFlag* m_creating;
    bool m_focusAsked = false;
};
