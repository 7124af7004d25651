#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class AdminThemed;
class GameNightController;
class HallSample;
class HallSampleSlot;
class PublicView;
class UserDefaults;

// "EXEMPLE D’ÉCRAN PENDANT UNE PARTIE": the hall view, in preview, drawing the run's fictitious night at 16:9
// in a rounded frame deaf to the pointer, and following the real loto's share of the hall-screen settings.
// Until a sample exists (none built yet, or its build failed) the frame shows a faint black fill; each
// showing of the view tries again.
class HallSampleView final : public QWidget
{
    Q_OBJECT

public:
    // `samples` may be null: the view then only shows its empty frame.
    HallSampleView(AdminThemed& look,
                   UserDefaults& defaults,
                   GameNightController& real,
                   HallSampleSlot* samples,
                   QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(HallSampleView)

    // The column's width; the miniature takes the 16:9 height of it.
    void setSampleWidth(int width);
    HallSample* sample() const { return m_sample; }
    PublicView* preview() const { return m_preview; }
    QWidget* frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeSample();
    void followReal();

    UserDefaults& m_defaults;
    GameNightController& m_real;
    HallSampleSlot* m_samples;
    HallSample* m_sample = nullptr;
    QWidget* m_frame;
    PublicView* m_preview = nullptr;
    QString m_followedKey;
};
