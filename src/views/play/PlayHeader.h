#pragma once

#include <QWidget>

class AdminThemed;
class GameNightController;
class HelpButton;
class QBoxLayout;
class QLabel;
class TargetTrail;

// The top of the play step: the game's title and the draw-goal trail side by side from 1000 px of width
// when the trail's pills fit whole beside the title (one above the other otherwise, so that no pill is
// cut off), and "Aide" at the right.
class PlayHeader final : public QWidget
{
    Q_OBJECT

public:
    PlayHeader(AdminThemed& look, GameNightController& ctl, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlayHeader)

    static QStringList guideLines();
    // Before the first measurement the header counts on 1200 px, hence side by side when the pills fit.
    double measuredWidth() const { return m_width; }
    bool isHorizontal() const;
    void setMeasuredWidth(double width);
    QLabel& title() const { return *m_title; }
    TargetTrail& trail() const { return *m_trail; }
    HelpButton& help() const { return *m_help; }
    void refresh();

private:
    bool trailFitsBesideTitle() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GameNightController& m_ctl;
    QBoxLayout* m_left;
    QLabel* m_title;
    TargetTrail* m_trail;
    HelpButton* m_help;
    double m_width = 1200;
};
