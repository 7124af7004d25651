#pragma once

#include "views/night/LotoDateFields.h"
#include "views/night/NightStepServices.h"

#include <QLineEdit>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>

class AdminButton;
class GameNight;
class QLabel;

// The open loto in step 1: whether it is under way, its title, hall, day and time, and in admin mode the
// form that edits them in place. Each edit is saved at once and journals nothing; a title, date or time that
// would give the loto another loto's documents folder is refused under the fields, the stored value kept. A
// title left blank becomes "Loto" once the card goes, unless the loto went from the store meanwhile.
class CurrentNightCard final : public QWidget
{
    Q_OBJECT

public:
    CurrentNightCard(const NightStepServices& services, GameNight& night, QWidget* parent = nullptr);
    ~CurrentNightCard() override;
    Q_DISABLE_COPY_MOVE(CurrentNightCard)

    GameNight& night() const { return m_night; }
    bool editing() const { return m_form != nullptr; }
    void setEditing(bool on);

    QString caption() const;
    QString detail() const;
    AdminButton& editButton() const { return *m_editButton; }
    AdminButton& deleteButton() const { return *m_deleteButton; }
    // The edit form's fields; null while it is closed.
    QLineEdit* titleField() const { return m_titleField; }
    QLineEdit* venueField() const { return m_venueField; }
    LotoDateFields* dateFields() const { return m_dateFields; }

private:
    QWidget* makeForm();
    QLineEdit* makeTextField(const QString& title,
                             const QString& placeholder,
                             const QString& text,
                             std::function<void(const QString&)> write);
    // Runs an engine edit; its refusal shows under the fields until the next edit goes through.
    void edit(const std::function<void()>& change);
    void refresh();
    bool played() const;

    NightStepServices m_services;
    GameNight& m_night;
    QUuid m_nightID;
    QLabel* m_caption;
    QLabel* m_title;
    QLabel* m_detail;
    AdminButton* m_editButton;
    AdminButton* m_deleteButton;
    QPointer<QWidget> m_form;
    QPointer<QLineEdit> m_titleField;
    QPointer<QLineEdit> m_venueField;
    QPointer<LotoDateFields> m_dateFields;
    QPointer<QLabel> m_refusal;
};
