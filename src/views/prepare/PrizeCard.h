#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class ItemLine;
class PrizeBoard;
class Prize;
class QMenu;
class QVBoxLayout;
struct BoardChecks;

// One prize of a draw goal: its number and value, its item lines or its lines typed by hand, the number of
// units, and its warnings. Editable, it takes the board's drops (a refusal of the engine shows in the error
// box); locked, it shows a lock, never lights up under a drag and offers to edit the prize anyway while the
// loto runs. Under a search a matching card is outlined and the others fade.
class PrizeCard final : public QWidget
{
    Q_OBJECT

public:
    explicit PrizeCard(PrizeBoard& board, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrizeCard)

    // Shows the prize afresh; the board's search is read now.
    void showPrize(Prize& prize, bool editable, const BoardChecks& checks);
    // Follows a new search over the prize shown, which has not changed since.
    void refreshSearch();

    Prize* prize() const { return m_prize; }
    bool editable() const { return m_editable; }
    bool targeted() const { return m_targeted; }
    bool matches() const { return m_matches; }
    // 1, or 0.35 for a card the search does not find.
    qreal opacity() const;
    QString numberText() const { return m_numberText; }
    QString valueText() const { return m_valueText; }
    QString contentText() const { return m_contentText; }
    QString footerText() const { return m_footerText; }
    QStringList issues() const { return m_issues; }
    bool showsHandle() const;
    bool showsLock() const;
    // "Modifier quand même…" while the card is locked and the loto runs; none otherwise.
    QMenu* makeContextMenu(QWidget* parent);
    void editAnyway();

    static QString numberText(const Prize& prize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* makeBody(Prize& prize, const BoardChecks& checks);
    // The search's outline, lit lines and fading.
    void showSearch(const Prize& prize);
    // What the body shows, so that an unchanged prize keeps its widgets.
    QString shownKey(const Prize& prize, const BoardChecks& checks) const;
    void setTargeted(bool targeted);

    PrizeBoard& m_board;
    QVBoxLayout* m_column;
    class SearchVeil;
    SearchVeil* m_veil;
    QWidget* m_body = nullptr;
    QWidget* m_handle = nullptr;
    QWidget* m_lock = nullptr;
    std::vector<ItemLine*> m_itemLines;
    Prize* m_prize = nullptr;
    bool m_editable = false;
    bool m_targeted = false;
    bool m_matches = false;
    QString m_numberText;
    QString m_valueText;
    QString m_contentText;
    QString m_footerText;
    QStringList m_issues;
    QString m_shownKey;
};
