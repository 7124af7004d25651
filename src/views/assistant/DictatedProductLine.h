#pragma once

#include "views/assistant/DictatedProposalParts.h"
#include "views/assistant/ProductDictationSheet.h"

#include <QWidget>

class AdminThemed;
class DictatedCheckBox;
class QLabel;
class QLineEdit;

// One proposed product: the tick, the label, the quantity (the locale's integers), the unit price (French
// euros whatever the locale, "," or "." read) and the read-only origin. Every edit reaches the row at once;
// a text that reads as no number leaves the row's value as it was, and leaving the field shows that value.
class DictatedProductLine final : public QWidget
{
    Q_OBJECT

public:
    // The columns' widths, shared with the headings above the list.
    static constexpr int checkWidth = 22;
    static constexpr int quantityWidth = 64;
    static constexpr int priceWidth = 80;
    static constexpr int originWidth = 170;

    DictatedProductLine(AdminThemed& look, const ProductDictationSheet::Row& row, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictatedProductLine)

    const ProductDictationSheet::Row& row() const { return m_row; }
    qreal opacity() const { return m_opacity.opacity(); }

    DictatedCheckBox* checkBox() const { return m_check; }
    QLineEdit* labelField() const { return m_label; }
    QLineEdit* quantityField() const { return m_quantity; }
    QLineEdit* priceField() const { return m_price; }
    QLabel* originLabel() const { return m_origin; }

signals:
    void rowChanged();

private:
    void takeLabel(const QString& text);
    void takeQuantity(const QString& text);
    void takePrice(const QString& text);
    void showQuantity();
    void showPrice();
    void showKept();

    ProductDictationSheet::Row m_row;
    DictatedLineOpacity m_opacity;
    DictatedCheckBox* m_check;
    QLineEdit* m_label;
    QLineEdit* m_quantity;
    QLineEdit* m_price;
    QLabel* m_origin;
};
