#pragma once

#include "views/frame/SheetPresenter.h"
#include "views/settings/SettingsBinding.h"
#include "views/settings/SettingsPane.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class AdminButton;
class AdminThemed;
class GameNight;
class GameNightController;
class HallSampleSlot;
class Interface;
class QDialog;
class QVBoxLayout;
class SettingsPaneRow;
class UserDefaults;

// "Réglages": the five panes of the open loto's and the application's settings, each change stored at once.
// Every change of a value of the loto's settings signature saves the store; when the sheet goes, by whatever
// path, one journal entry says the loto's settings changed if they differ from the opening's.
class SettingsSheet final : public QWidget
{
    Q_OBJECT

public:
    // `samples` gives the hall pane its sample; without one the sample shows an empty frame.
    SettingsSheet(AdminThemed& look,
                  UserDefaults& defaults,
                  Interface& interface,
                  QDialog& sheet,
                  HallSampleSlot* samples = nullptr,
                  QWidget* parent = nullptr);
    ~SettingsSheet() override;
    Q_DISABLE_COPY_MOVE(SettingsSheet)

    // What the sheet registry shows for the coordinator's settings sheet.
    static SheetPresenter::Content
    content(AdminThemed& look, UserDefaults& defaults, Interface& interface, HallSampleSlot* samples = nullptr);

    SettingsPane pane() const;
    void setPane(SettingsPane pane);
    const std::vector<SettingsPaneRow*>& paneRows() const { return m_paneRows; }
    AdminButton* doneButton() const { return m_done; }
    QWidget* paneContent() const { return m_paneContent; }

    // A binding to a field of the open loto, for the panes: each write is followed by the signature check.
    // Needs an open loto.
    template <typename T>
    SettingsBinding<T> bindNight(std::function<T(const GameNight&)> get, std::function<void(GameNight&, const T&)> set)
    {
        return {[this, get] { return get(*openNight()); },
                [this, set](const T& value) {
                    set(*openNight(), value);
                    watchSignature();
                }};
    }
    // Saves when the loto's signed settings differ from what was last seen.
    void watchSignature();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildPaneList();
    QWidget* buildFooter();
    void showPane();
    void refreshBadge();
    void sheetGone();
    GameNight* openNight() const;

    AdminThemed& m_look;
    UserDefaults& m_defaults;
    Interface& m_interface;
    GameNightController& m_ctl;
    QDialog& m_sheet;
    HallSampleSlot* m_samples;
    QString m_initialSignature;
    QString m_watchedSignature;
    const GameNight* m_shownNight = nullptr;
    bool m_gone = false;
    std::vector<SettingsPaneRow*> m_paneRows;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_paneContent = nullptr;
    AdminButton* m_done = nullptr;
};
