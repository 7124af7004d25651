#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class PrizeBoard;
class PrizeItem;
class QMenu;

// One product of a prize card. While prizes may be composed, each unit is a line of its own that drags the
// item's unit payload to another prize or back to "À placer" and offers to send units back; a quantity past
// `shownUnitLines` folds the rest into one last line that drags the same payload, so a typed 100000 cannot
// build 100000 lines. Locked, the item is one read-only line ("3 Pâtes").
class ItemLine final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 shownUnitLines = 12;

    ItemLine(PrizeBoard& board, PrizeItem& item, bool editable, bool expensive, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ItemLine)

    // "achat · Dupont" when the donor, trimmed of horizontal blanks, is exactly a supplier's name, else
    // "don · Dupont"; empty without a donor or a product.
    static QString originText(const PrizeItem& item, const QStringList& suppliers);
    // The text of the last line when the units past the first ones fold into it.
    static QString foldedLineText(qint64 foldedUnits);

    QStringList lineTexts() const;
    QString origin() const { return m_origin; }
    bool expensive() const { return m_expensive; }
    bool highlighted() const { return m_highlighted; }
    // Follows the board's search as it is typed, without making the lines again.
    void refreshSearch();
    bool editable() const { return m_editable; }
    QString payload() const { return m_payload; }
    // The entries that send units back, for a line of this item; none when read-only.
    QMenu* makeContextMenu(QWidget* parent);

private:
    void addLine(const QString& text, const QString& dragText);
    bool matchesSearch() const;

    PrizeBoard& m_board;
    PrizeItem& m_item;
    bool m_editable;
    bool m_expensive;
    bool m_highlighted;
    QString m_origin;
    QString m_payload;
    QStringList m_texts;
};
