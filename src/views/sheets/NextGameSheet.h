#pragma once

#include "views/frame/SheetPresenter.h"

#include <QWidget>

class AdminButton;
class AdminThemed;
class CoalescedRefresh;
class GameNightController;
class Interface;
class QLabel;
class QLineEdit;

// Stops the game in progress before its end and moves the loto to the next game, once the organiser has typed
// "NOUVELLE". Follows the engine while open; a refusal of the engine stays in the sheet, under the field,
// until the sheet closes. Closing means clearing the coordinator's sheet, which the window follows.
class NextGameSheet final : public QWidget
{
    Q_OBJECT

public:
    NextGameSheet(AdminThemed& look, Interface& coordinator, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(NextGameSheet)

    static SheetPresenter::Content content(AdminThemed& look, Interface& coordinator);
    // The word typed exactly: upper case, nothing trimmed.
    static bool confirms(const QString& typed);

    QString title() const;
    void confirm();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeButtons();
    void refresh();
    void fitHeight();
    void close();

    AdminThemed& m_look;
    Interface& m_coordinator;
    GameNightController& m_ctl;
    CoalescedRefresh* m_refresh;
    QLabel* m_title = nullptr;
    QWidget* m_warning = nullptr;
    QLabel* m_warningText = nullptr;
    QLabel* m_explanation = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QLabel* m_error = nullptr;
    AdminButton* m_confirm = nullptr;
};
