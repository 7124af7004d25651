#pragma once

#include "views/frame/SheetPresenter.h"

#include <QWidget>

class AdminButton;
class AdminThemed;
class Interface;
class QLineEdit;

// Stands between the welcome screen and the first real number in presenter mode: the real start once the
// organiser has typed "loto", or a test run in admin mode instead. Return starts once the word is typed and
// cancels before; Escape and the coordinator's Space cancel. The choices are the coordinator's, which closes or
// replaces this sheet itself.
class RealStartSheet final : public QWidget
{
    Q_OBJECT

public:
    RealStartSheet(AdminThemed& look, Interface& coordinator, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(RealStartSheet)

    static SheetPresenter::Content content(AdminThemed& look, Interface& coordinator);
    // "loto" in any case once the blanks at both ends (every kind of space, tabs) are gone; a line break
    // is no blank here.
    static bool startsAllowed(const QString& typed);

    void start();
    void rehearse();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeButtons();
    void refresh();

    AdminThemed& m_look;
    Interface& m_coordinator;
    QLineEdit* m_word = nullptr;
    AdminButton* m_cancel = nullptr;
    AdminButton* m_start = nullptr;
};
