#pragma once

#include <QWidget>

#include <functional>

class AdminThemed;
class GameNightController;
class HallScreenPill;
class Interface;
class PublicView;
class ScreenManager;
class UserDefaults;

// "LA SALLE VOIT": the hall screen in small, drawn by the hall's own view at 16:9, then the hall screen pill.
// The miniature is a preview: it never registers as the hall window, speaks as one element and takes no
// clicks.
class HallMiniature final : public QWidget
{
    Q_OBJECT

public:
    HallMiniature(AdminThemed& look,
                  GameNightController& ctl,
                  UserDefaults& defaults,
                  ScreenManager& screens,
                  Interface& ui,
                  std::function<void()> openHallWindow,
                  QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(HallMiniature)

    PublicView* preview() const { return m_preview; }
    QWidget* frame() const { return m_frame; }
    HallScreenPill* pill() const { return m_pill; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AdminThemed& m_look;
    QWidget* m_frame;
    PublicView* m_preview;
    HallScreenPill* m_pill;
};
