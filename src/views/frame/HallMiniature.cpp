/*
 * Stacks a caption, a 16:9 live preview of the hall view and the hall screen pill in one column.
 * The preview sits inside a frame that clips it to rounded corners and carries a hairline on top.
 * Height follows width throughout: the frame derives its own from its width, and the widget asks
 * its layout for the total.
 */
#include "views/frame/HallMiniature.h"

#include "hall/PublicView.h"
#include "views/frame/HallScreenPill.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/RoundedFrame.h"
#include "views/settings/ThemedLabel.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace
{
constexpr int radius = 10;

// Clips the hall view to its rounded frame and draws the hairline inside it.
class PreviewFrame final : public QWidget
{
public:
    explicit PreviewFrame(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("Aperçu de l’écran de la salle"));
    }

    bool hasHeightForWidth() const override { return true; }
    // Integer division rounds down: 268 wide gives 2412 / 16 = 150.
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {268, heightForWidth(268)}; }

protected:
    void resizeEvent(QResizeEvent* event) override { clipRoundedFrame(*this, event->size(), radius); }
};

} // namespace

// Members are initialised in the order the class declares them, so m_frame has to stay declared
// before m_preview, which takes it as parent.
HallMiniature::HallMiniature(AdminThemed& look,
                             GameNightController& ctl,
                             UserDefaults& defaults,
                             ScreenManager& screens,
                             Interface& ui,
                             std::function<void()> openHallWindow,
                             QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_frame(new PreviewFrame(this))
    // A preview: no screen manager, so it never takes the hall window's place; no automatic draw of its own.
    , m_preview(new PublicView(ctl, defaults, nullptr, nullptr, true, m_frame))
    , m_pill(new HallScreenPill(look, screens, ui, std::move(openHallWindow), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QFont font = adminFont(12, AdminWeight::bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    auto* caption = new ThemedLabel(look, QStringLiteral("LA SALLE VOIT"), font, &AdminTheme::inkMuted, this);
    caption->setObjectName(QStringLiteral("hallCaption"));
    column->addWidget(caption);
    column->addWidget(m_frame);
    column->addWidget(m_pill, 0, Qt::AlignLeft);
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_preview->setAccessibleName(QString());
    auto* hairline = new RoundedHairline(look, radius, m_frame);
    // The hairline and the hall view are siblings, so the hairline must be on top or the view
    // would cover it.
    hairline->raise();
    m_frame->setMinimumHeight(m_frame->heightForWidth(268));
}

int HallMiniature::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void HallMiniature::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Replaces the starting minimum of 150 with an exact height at each resize, so the frame keeps
    // its shape: 320 wide becomes 180 high.
    m_frame->setFixedHeight(m_frame->width() * 9 / 16);
}
