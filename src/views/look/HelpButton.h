#pragma once

#include <QWidget>

class AdminButton;
class AdminThemed;
class QFrame;

// "Aide" and its guide: a help-coloured button whose press opens a popover holding a title above the
// guide, 420 px wide. The button keeps the guide and shows it again at each press.
class HelpButton final : public QWidget
{
    Q_OBJECT

public:
    HelpButton(AdminThemed& look,
               const QString& label,
               const QString& title,
               const QString& hint,
               QWidget* guide,
               QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(HelpButton)

    AdminButton& button() const { return *m_button; }
    bool showsGuide() const;
    QFrame& popover() const { return *m_popover; }
    void showGuide();

private:
    AdminThemed& m_look;
    AdminButton* m_button;
    QFrame* m_popover;
};
