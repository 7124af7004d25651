/*
 * Lets one supplier name be edited and ticked, with m_row as the line's own copy. Unlike a
 * quantity or a price, a name is not parsed: any text, even an empty one, goes straight into
 * m_row.
 */
#include "views/assistant/DictatedSupplierLine.h"

#include "views/look/AdminFonts.h"

#include <QHBoxLayout>
#include <QLineEdit>

DictatedSupplierLine::DictatedSupplierLine(AdminThemed& look,
                                           const ProductDictationSheet::NameRow& row,
                                           QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_opacity(*this)
    , m_check(new DictatedCheckBox(look, row.kept))
    , m_name(new QLineEdit(row.name))
{
    setObjectName(QStringLiteral("supplierLine"));
    setFont(adminFont(15));
    m_name->setObjectName(QStringLiteral("nameField"));
    m_name->setPlaceholderText(QStringLiteral("Nom"));
    m_name->setFont(adminFont(15));
    styleDictatedField(look, *m_name);
    m_check->setSubject(row.name);
    m_opacity.show(row.kept);

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(14, 8, 14, 8);
    line->setSpacing(10);
    line->addWidget(m_check, 0, Qt::AlignVCenter);
    line->addWidget(m_name, 1);

    // m_row is updated before rowChanged goes out, because the screen reads row() again while
    // handling the signal.
    connect(m_check, &QAbstractButton::toggled, this, [this](bool kept) {
        m_row.kept = kept;
        m_opacity.show(kept);
        emit rowChanged();
    });
    // textEdited reports typing only, so a setText from code would not reach m_row.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_row.name = text;
        m_check->setSubject(text);
        emit rowChanged();
    });
}
