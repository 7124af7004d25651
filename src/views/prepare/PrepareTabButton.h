#pragma once

#include "views/prepare/PrepareSection.h"

#include <QAbstractButton>

class AdminThemed;

// One tab of the preparation header: its name in large heavy type, an alert dot at its top right while its
// content is not ready, and the accent bar under the tab shown.
class PrepareTabButton final : public QAbstractButton
{
    Q_OBJECT

public:
    PrepareTabButton(AdminThemed& look, PrepareSection section, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrepareTabButton)

    PrepareSection section() const { return m_section; }
    // The reason shown by the dot ("aucun produit"), or empty for none.
    const QString& note() const { return m_note; }
    void setNote(const QString& note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    double dotDiameter() const;

    AdminThemed& m_look;
    PrepareSection m_section;
    QString m_note;
};
