#pragma once

#include "documents/ExportKind.h"
#include "views/end/EndStepServices.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <vector>

class AdminButton;
class GameNight;
class QHBoxLayout;
class QVBoxLayout;
class ThemedLabel;
class ThemedSymbol;

// What becomes of the products left over: "Les lots gagnés sortent de l’inventaire. 3 produits restants
// (14 unités) : la prochaine soirée les reprend automatiquement.", or the fixed text when none is left.
QString carryOverNote(const GameNight& night);

// The documents the export card of the end offers: the recap and the journal, then the attestations when a
// partner of the loto is a sponsor (a supplier also sponsor included), logo or not.
std::vector<ExportKind> endExportKinds(const GameNight& night, const GameNightController& ctl);

// Closes the loto for good once the organiser confirmed: the end documents first (a failure shows its own
// message), then the engine's closing (a refusal goes to the error box and is reported), then step 1
// whatever happened. Reads the loto by its identifier, so that a loto gone meanwhile is simply not saved.
void closeLoto(Interface& interface, StepNavigator& navigator, const QUuid& nightId);

// The side panel of step 4: the export card, the saving of the end documents each time the sidebar comes on
// screen (never in consultation, before the real start or for an imported loto), the button to the loto's
// folder, the fate of the products left, and at the bottom the closing of the loto or the end of the
// consultation.
class EndSidebar final : public QWidget
{
    Q_OBJECT

public:
    EndSidebar(const EndStepServices& services, const QUuid& nightId, bool consultation, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(EndSidebar)

    // The end documents were saved when this sidebar was shown.
    bool saved() const { return m_saved; }
    const std::vector<ExportKind>& exportKinds() const { return m_kinds; }
    QWidget* exportCard() const { return m_exportCard; }
    AdminButton* openFolderButton() const { return m_openFolder; }
    AdminButton* closeLotoButton() const { return m_closeLoto; }
    AdminButton* endConsultationButton() const { return m_endConsultation; }
    ThemedLabel* savedNote() const { return m_savedNote; }
    ThemedLabel* carryOverLabel() const { return m_carryOver; }
    QWidget* lockLine() const { return m_lockLine; }
    ThemedSymbol* checkMark() const { return m_check; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSavedRow();
    QWidget* buildBottom();
    void saveWhenShown();
    // Lets the export card open the attestations the save wrote.
    void showAttestationsWritten();
    void askToClose();
    void refresh();
    void refreshExportCard();
    GameNight* night() const;

    EndStepServices m_services;
    QUuid m_nightId;
    bool m_consultation;
    bool m_saved = false;
    bool m_shownOnce = false;
    // The card was made for m_kinds (or there is no card to make); a change of the partners makes a new one.
    bool m_cardMade = false;
    bool m_refreshQueued = false;
    std::vector<ExportKind> m_kinds;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_exportCard;
    ThemedSymbol* m_check = nullptr;
    ThemedLabel* m_savedNote = nullptr;
    AdminButton* m_openFolder = nullptr;
    ThemedLabel* m_carryOver = nullptr;
    QWidget* m_lockLine = nullptr;
    AdminButton* m_closeLoto = nullptr;
    AdminButton* m_endConsultation = nullptr;
};
