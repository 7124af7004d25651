#pragma once

#include "model/Sponsor.h"

#include <QAbstractButton>
#include <QImage>

#include <optional>

class AdminThemed;
class GameNightController;

// A partner's logo in its rounded frame: the image read once through the shared logo cache, else the
// partner's initials, else a symbol that invites adding one. White behind whenever the partner names a logo
// file, even one that cannot be read. It is a button so that the card can open its logo menu on it; it takes
// no clicks unless made interactive.
class PartnerLogo final : public QAbstractButton
{
    Q_OBJECT

public:
    PartnerLogo(AdminThemed& look, GameNightController& ctl, QSize size, int radius, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PartnerLogo)

    void setPartner(const Sponsor& partner);
    void setInteractive(bool interactive);
    bool hasImage() const { return m_image.has_value(); }
    // What stands in for a missing image: the initials, or empty when the symbol is drawn.
    QString initials() const { return m_initials; }
    bool onWhite() const { return m_onWhite; }

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    GameNightController& m_ctl;
    QSize m_size;
    int m_radius;
    std::optional<QString> m_path;
    std::optional<QImage> m_image;
    QString m_initials;
    bool m_onWhite = false;
};
