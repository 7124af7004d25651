#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class AdminThemed;
class GameNightController;
class QLabel;
class QVBoxLayout;
class SymbolLine;

// What the draw goal in play wins, read-only, and how many numbers must still come out before a win may
// be announced. Shows nothing without a game or without a draw goal in play.
class PrizeInPlayCard final : public QWidget
{
    Q_OBJECT

public:
    PrizeInPlayCard(AdminThemed& look, GameNightController& ctl, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrizeInPlayCard)

    void refresh();

    bool showsCard() const;
    QString headerText() const;
    // One text per prize line: "Lot 5", three blanks, then the contents; or "Lot à préciser".
    QStringList prizeLines() const;
    const SymbolLine& minimumNote() const { return *m_minimum; }
    bool showsAllOut() const;

private:
    void rebuildPrizes();
    void recolour();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    QWidget* m_card;
    QLabel* m_header;
    QList<QLabel*> m_headerParts;
    QWidget* m_prizes;
    QVBoxLayout* m_prizeRows;
    SymbolLine* m_minimum;
    SymbolLine* m_allOut;
    // The number and contents of each prize the rows show; none before the first rows are made.
    std::optional<QStringList> m_shownPrizes;
    bool m_reached = false;
};
