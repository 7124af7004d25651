#pragma once

#include "model/Sponsor.h"

#include <QAbstractButton>

class AdminThemed;

// The coloured capsule that names a partner's role; with a chevron it is the label of the card's role menu,
// small it sits in the rows of the intermission card.
class RoleChip final : public QAbstractButton
{
    Q_OBJECT

public:
    RoleChip(AdminThemed& look, Sponsor::Kind kind, bool chevron, bool small, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(RoleChip)

    Sponsor::Kind kind() const { return m_kind; }
    void setKind(Sponsor::Kind kind);
    void setChevron(bool chevron);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    int iconSize() const { return 11; }

    AdminThemed& m_look;
    Sponsor::Kind m_kind;
    bool m_chevron;
    bool m_small;
};
