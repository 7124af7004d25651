/*
 * Shows one product row in editable widgets and keeps a private copy of it, m_row, in step with
 * them. The take methods carry typed text into m_row and then emit rowChanged; the show methods
 * write m_row back into the widgets. Typing is caught through textEdited, which setText does not
 * emit, so a show method can rewrite a field without setting off a take method.
 */
#include "views/assistant/DictatedProductLine.h"

#include "app/ProductTexts.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>

namespace
{
// Returned without a parent; the line's layout adopts the field when it is added.
QLineEdit* field(AdminThemed& look, const QString& placeholder, const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setFont(adminFont(14));
    styleDictatedField(look, *edit);
    return edit;
}
} // namespace

DictatedProductLine::DictatedProductLine(AdminThemed& look, const ProductDictationSheet::Row& row, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_opacity(*this)
    , m_check(new DictatedCheckBox(look, row.kept))
    , m_label(field(look, QStringLiteral("Libellé"), QStringLiteral("labelField")))
    , m_quantity(field(look, QStringLiteral("Qté"), QStringLiteral("quantityField")))
    , m_price(field(look, QStringLiteral("Prix"), QStringLiteral("priceField")))
    , m_origin(new ThemedLabel(look, dictatedOriginText(row.product.origin), adminFont(13), &AdminTheme::inkSecondary))
{
    setObjectName(QStringLiteral("productLine"));
    setFont(adminFont(14));
    m_label->setText(m_row.product.label);
    m_quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quantity->setFixedWidth(quantityWidth);
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_price->setFixedWidth(priceWidth);
    m_origin->setObjectName(QStringLiteral("originLabel"));
    m_origin->setFixedWidth(originWidth);
    m_origin->setWordWrap(false);
    m_origin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One line: a long name is cut with an ellipsis and shown whole in the tooltip.
    m_origin->setText(m_origin->fontMetrics().elidedText(m_origin->text(), Qt::ElideRight, originWidth));
    // The tooltip takes the origin as the row holds it, while the label shows the wording of
    // dictatedOriginText.
    m_origin->setToolTip(row.product.origin);
    m_check->setSubject(m_row.product.label);
    // The widgets get their first values before any signal is connected, so building a line emits
    // no rowChanged.
    showQuantity();
    showPrice();
    showKept();

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(14, 8, 14, 8);
    line->setSpacing(10);
    line->addWidget(m_check, 0, Qt::AlignVCenter);
    line->addWidget(m_label, 1);
    line->addWidget(m_quantity);
    line->addWidget(m_price);
    line->addWidget(m_origin);

    connect(m_check, &QAbstractButton::toggled, this, [this](bool kept) {
        m_row.kept = kept;
        showKept();
        emit rowChanged();
    });
    connect(m_label, &QLineEdit::textEdited, this, &DictatedProductLine::takeLabel);
    connect(m_quantity, &QLineEdit::textEdited, this, &DictatedProductLine::takeQuantity);
    connect(m_quantity, &QLineEdit::editingFinished, this, &DictatedProductLine::showQuantity);
    connect(m_price, &QLineEdit::textEdited, this, &DictatedProductLine::takePrice);
    connect(m_price, &QLineEdit::editingFinished, this, &DictatedProductLine::showPrice);
}

void DictatedProductLine::takeLabel(const QString& text)
{
    m_row.product.label = text;
    m_check->setSubject(text);
    emit rowChanged();
}

// When parseQuantity refuses the text, m_row keeps the last number read and nothing is emitted. If
// "12" was read and the next text is refused, the quantity stays 12, and showQuantity puts 12 back
// on Return or on loss of focus.
void DictatedProductLine::takeQuantity(const QString& text)
{
    if (const std::optional<qint64> quantity = parseQuantity(text)) {
        m_row.product.quantity = *quantity;
        emit rowChanged();
    }
}

void DictatedProductLine::takePrice(const QString& text)
{
    if (const std::optional<double> price = parsePrice(text)) {
        m_row.product.unitPrice = *price;
        emit rowChanged();
    }
}

// Uses the default locale, digit grouping included: 1200 becomes "1,200" in US English.
void DictatedProductLine::showQuantity()
{
    m_quantity->setText(QLocale().toString(m_row.product.quantity));
}

void DictatedProductLine::showPrice()
{
    m_price->setText(priceFieldText(m_row.product.unitPrice));
}

// Only the look changes: the fields of a line left out stay editable, and their edits still reach
// m_row.
void DictatedProductLine::showKept()
{
    m_opacity.show(m_row.kept);
}
