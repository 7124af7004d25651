#pragma once

#include "views/assistant/DictatedProposalParts.h"
#include "views/assistant/ProductDictationSheet.h"

#include <QWidget>

class AdminThemed;
class DictatedCheckBox;
class QLineEdit;

// One proposed supplier: the tick and the name, edited in place; every edit reaches the row at once.
class DictatedSupplierLine final : public QWidget
{
    Q_OBJECT

public:
    DictatedSupplierLine(AdminThemed& look, const ProductDictationSheet::NameRow& row, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictatedSupplierLine)

    const ProductDictationSheet::NameRow& row() const { return m_row; }
    qreal opacity() const { return m_opacity.opacity(); }

    DictatedCheckBox* checkBox() const { return m_check; }
    QLineEdit* nameField() const { return m_name; }

signals:
    void rowChanged();

private:
    ProductDictationSheet::NameRow m_row;
    DictatedLineOpacity m_opacity;
    DictatedCheckBox* m_check;
    QLineEdit* m_name;
};
