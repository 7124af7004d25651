#pragma once

#include "services/LotAssistantService.h"
#include "views/assistant/DictationPanel.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/CoalescedRefresh.h"

#include <QWidget>

#include <memory>
#include <optional>

class AdminThemed;
class GameNightController;
class Interface;
class LotAssistantResultScreen;
class LotInstructionsScreen;
class QDialog;
class QStackedLayout;
class SpeechDictation;

// "Finaliser les lots": the organiser's instructions for the prizes, typed or dictated, sent as one pass of
// the lot assistant, then what the pass changed, with the way back. The text is stored in the open loto at
// every change (never on opening); the pass belongs to the service, so closing the sheet mid-pass lets it
// finish and only drops what the sheet would have shown. Every way of closing cancels the dictation.
class LotAssistantSheet final : public QWidget
{
    Q_OBJECT

public:
    LotAssistantSheet(AdminThemed& look,
                      Interface& interface,
                      const SpeechRecogniserFactory& makeRecogniser,
                      QDialog& sheet,
                      QWidget* parent = nullptr);
    ~LotAssistantSheet() override;
    Q_DISABLE_COPY_MOVE(LotAssistantSheet)

    // What the sheet registry shows for the coordinator's lot assistant sheet.
    static SheetPresenter::Content
    content(AdminThemed& look, Interface& interface, SpeechRecogniserFactory makeRecogniser);

    SpeechDictation& dictation() const { return *m_dictation; }
    LotInstructionsScreen* instructions() const { return m_instructions; }
    // The result screen of the last pass, while it shows.
    LotAssistantResultScreen* result() const { return m_result; }
    const std::optional<QString>& failure() const { return m_failure; }

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList vocabulary() const;
    qint64 passesLeft() const;
    void storeText();
    void clearText();
    void addReserveLine(const QString& line);
    void setFailure(const std::optional<QString>& failure);
    void refresh();
    void sendPass();
    void passEnded(const LotAssistantService::Result& result);
    void showOutcome(const LotAssistantService::Outcome& outcome);
    void backToInstructions();
    void restoreLots();

    AdminThemed& m_look;
    Interface& m_interface;
    GameNightController& m_ctl;
    LotAssistantService& m_service;
    QDialog& m_sheet;
    std::unique_ptr<SpeechDictation> m_dictation;
    std::optional<QString> m_failure;
    std::optional<LotAssistantService::Outcome> m_outcome;
    QStackedLayout* m_screens = nullptr;
    LotInstructionsScreen* m_instructions = nullptr;
    LotAssistantResultScreen* m_result = nullptr;
    CoalescedRefresh* m_refresh = new CoalescedRefresh([this] { refresh(); }, this);
};
