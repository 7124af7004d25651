#pragma once

#include "views/frame/FittingCard.h"

#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class AdminThemed;
class Claim;
class ClaimButton;
class ClaimErrorLine;
class CoalescedRefresh;
class GameNightController;
class Interface;
class MessageBox;
class QScrollArea;
class QVBoxLayout;
class Target;
class ThemedLabel;

// The card over the admin window while the draw goal in play is won and not yet closed: its winners with
// their prizes, the cancelling of a win, a further claim, what comes next, and the closing of the goal,
// which needs exactly one winner. It holds the goal by its identifier and finds it again at every redraw.
// Refusals of its engine calls go to its error line, never to a box.
class WinSheet final : public QWidget, public FittingCard
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 800;

    WinSheet(AdminThemed& look,
             GameNightController& ctl,
             Interface& interface,
             const Target& target,
             QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WinSheet)

    // The won goal while it is the current game's goal in play; none once it is gone.
    Target* target() const;
    bool isClosable() const;
    const std::optional<QString>& errorMessage() const;
    MessageBox& cancelBox() const { return *m_cancelBox; }
    // Opens "Annuler ce gain ?" for this winner; the box keeps the claim it was opened for.
    void askToCancel(const Claim& winner);
    void closeTarget();
    // The winners scroll when the window gives the sheet less than its whole height.
    void fitHeight(int room) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeWinnersScroll();
    void fitWinners();
    QWidget* makeNextPanel();
    QWidget* makeActionRow();
    QWidget* makeWinnerCard(const Claim& winner, const Target& target);
    QWidget* makeCancelRow(const Claim& winner, bool enabled);
    void refresh();
    void refreshWinners(const Target& target);
    void refreshNext(const Target& target);

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    const QUuid m_targetId;
    std::optional<QUuid> m_cancelling;
    QStringList m_shownWinners;
    CoalescedRefresh* m_refresh;
    int m_room;

    ThemedLabel* m_title = nullptr;
    QScrollArea* m_winnersScroll = nullptr;
    QWidget* m_winnersBox = nullptr;
    QVBoxLayout* m_winnerList = nullptr;
    ThemedLabel* m_nextHeading = nullptr;
    ThemedLabel* m_nextDetail = nullptr;
    ThemedLabel* m_nextBowl = nullptr;
    ThemedLabel* m_warning = nullptr;
    ClaimButton* m_closeButton = nullptr;
    ClaimErrorLine* m_errorLine = nullptr;
    MessageBox* m_cancelBox = nullptr;
};
