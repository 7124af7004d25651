#pragma once

#include "engine/CardCheck.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class AdminButton;
class AdminThemed;
class CardCheckBoard;
class Claim;
class ClaimButton;
class ClaimErrorLine;
class ClaimPanel;
class CoalescedRefresh;
class GameNightController;
class MessageBox;
class NumberFlow;
class QLineEdit;
class QVBoxLayout;
class Target;
class ThemedLabel;
class UserDefaults;

// The card over the admin window while a claim is verified: who claims (saved as it is typed), the
// numbers out or the card check board, and the decision. It holds the claim by its identifier and finds it
// again at every redraw: once the engine has deleted or decided it the card reads nothing more and waits
// for the overlay to take it down. Refusals of its engine calls go to its error line, never to a box.
class VerificationSheet final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int checkWidth = 1000;
    static constexpr int plainWidth = 800;

    VerificationSheet(AdminThemed& look,
                      GameNightController& ctl,
                      UserDefaults& defaults,
                      const Claim& claim,
                      QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(VerificationSheet)

    // The claim while it is still the one under verification; none once it is gone or decided.
    Claim* claim() const;
    bool usesCardCheck() const { return m_checkLayout; }
    QString reason() const;
    const std::optional<QString>& errorMessage() const;
    MessageBox& closeBox() const { return *m_closeBox; }
    CardCheckBoard& board() const { return *m_board; }
    // Escape: an empty claim is dropped at once, any other is confirmed first.
    void closeVerification();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeCheckColumn();
    QWidget* makeNumbersPanel();
    QWidget* makeDecisionRow();
    void makeFields();
    void arrangeBody(bool cardCheck);
    void refresh();
    void refreshHeader(const Claim& claim);
    void refreshRule(const Claim& claim);
    void refreshFields(const Claim& claim);
    void refreshCheck(const Claim& claim, const std::optional<CardCheck>& check);
    void refreshNumbers(const Claim& claim);
    void refreshWinners(const Claim& claim);
    void refreshValidation(const Claim& claim, const std::optional<CardCheck>& check);
    void followDeclaredNumbers(const Claim& claim, const std::optional<CardCheck>& check);
    void storeClaimant();
    void setReason(const QString& text);
    std::optional<CardCheck> checkOf(const Claim& claim) const;
    bool enoughDraws(const Claim& claim) const;

    AdminThemed& m_look;
    GameNightController& m_ctl;
    UserDefaults& m_defaults;
    const QUuid m_claimId;
    QString m_autoReason;
    QList<qint64> m_declared;
    bool m_checkLayout = false;
    CoalescedRefresh* m_refresh;
    bool m_focusAsked = false;

    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_callLine = nullptr;
    ThemedLabel* m_prizeNumbers = nullptr;
    ThemedLabel* m_prizeContents = nullptr;
    QWidget* m_body = nullptr;
    ClaimPanel* m_rule = nullptr;
    ThemedLabel* m_ruleSymbol = nullptr;
    ThemedLabel* m_ruleText = nullptr;
    QWidget* m_checkColumn = nullptr;
    ThemedLabel* m_count = nullptr;
    CardCheckBoard* m_board = nullptr;
    ThemedLabel* m_toRead = nullptr;
    ClaimPanel* m_verdict = nullptr;
    ThemedLabel* m_verdictSymbol = nullptr;
    ThemedLabel* m_verdictText = nullptr;
    AdminButton* m_clearButton = nullptr;
    QWidget* m_numbersPanel = nullptr;
    QWidget* m_chips = nullptr;
    NumberFlow* m_chipFlow = nullptr;
    QList<qint64> m_chipNumbers;
    QWidget* m_nameField = nullptr;
    QWidget* m_tableField = nullptr;
    QWidget* m_cardField = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_tableEdit = nullptr;
    QLineEdit* m_cardEdit = nullptr;
    ClaimPanel* m_winners = nullptr;
    QVBoxLayout* m_winnerLines = nullptr;
    QStringList m_winnerLabels;
    QVBoxLayout* m_decisionColumn = nullptr;
    QLineEdit* m_reasonEdit = nullptr;
    ClaimButton* m_validateButton = nullptr;
    ClaimErrorLine* m_errorLine = nullptr;
    MessageBox* m_closeBox = nullptr;
};
