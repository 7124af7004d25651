/*
 * Shows a small live preview of the hall screen and keeps it in step with the settings of the real
 * loto. The constructor only lays out the caption, the empty frame and the footnote; the sample
 * and its preview are obtained when the view is shown. From then on followReal hands the real
 * night to the sample, at each showing and at each revisionChanged, but skips a revision whose
 * follow key equals the last one handed over.
 */
#include "views/settings/HallSampleView.h"

#include "app/HallSample.h"
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/PublicView.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/RoundedFrame.h"
#include "views/settings/ThemedLabel.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace
{
// Shared by the fill, the clip and the border, so that their curves coincide.
constexpr int radius = 10;

// The 16:9 frame: the hall view clipped to its rounded shape, a faint black fill while there is none, and
// the border drawn over it by a child above.
class SampleFrame final : public QWidget
{
public:
    SampleFrame()
    {
        setObjectName(QStringLiteral("sampleFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("Exemple de l’écran de la salle avec ces réglages"));
    }

    // Integer division rounds down: a width of 320 gives 180, and 321 still gives 180.
    int heightForWidth(int width) const override { return width * 9 / 16; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 26));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    // The clip depends on the size, so it is made again at each resize.
    void resizeEvent(QResizeEvent* event) override { clipRoundedFrame(*this, event->size(), radius); }
};

} // namespace

HallSampleView::HallSampleView(
    AdminThemed& look, UserDefaults& defaults, GameNightController& real, HallSampleSlot* samples, QWidget* parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_real(real)
    , m_samples(samples)
    , m_frame(new SampleFrame)
{
    setObjectName(QStringLiteral("hallSample"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QFont captionFont = adminFont(12, AdminWeight::bold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    auto* caption =
        new ThemedLabel(look, QStringLiteral("EXEMPLE D’ÉCRAN PENDANT UNE PARTIE"), captionFont, &AdminTheme::inkMuted);
    caption->setObjectName(QStringLiteral("sampleCaption"));
    column->addWidget(caption);
    column->addWidget(m_frame);
    auto* border = new RoundedHairline(look, radius, m_frame);
    border->setObjectName(QStringLiteral("sampleBorder"));
    auto* footnote = new ThemedLabel(look,
                                     QStringLiteral("Exemple avec des numéros et des lots fictifs ; il suit les "
                                                    "réglages «\u00A0Écran de la salle\u00A0», à droite."),
                                     adminFont(12),
                                     &AdminTheme::inkMuted);
    footnote->setObjectName(QStringLiteral("sampleFootnote"));
    footnote->setWordWrap(true);
    column->addWidget(footnote);
    // Connected before there is a sample: until then followReal returns at once.
    connect(&m_real, &GameNightController::revisionChanged, this, &HallSampleView::followReal);
}

void HallSampleView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    takeSample();
    if (m_sample) {
        // Forgetting the key lets followReal get past its comparison, so a showing brings the
        // sample up to date even if this view's last key still matches.
        m_followedKey.clear();
        followReal();
    }
}

// To be called before the first showing: takeSample copies the frame's rectangle to the preview
// once, and this method does not resize the preview.
void HallSampleView::setSampleWidth(int width)
{
    setFixedWidth(width);
    m_frame->setFixedSize(width, m_frame->heightForWidth(width));
}

void HallSampleView::takeSample()
{
    // A sample already held is kept for good, with its single preview. A failed attempt leaves
    // m_sample null, which is what lets the next showing try again.
    if (m_sample || !m_samples) {
        return;
    }
    m_sample = m_samples->obtain();
    if (!m_sample) {
        return;
    }
    // A preview of the sample's own engine: it never becomes the hall window and has no automatic draw.
    m_preview = new PublicView(m_sample->ctl(), m_defaults, nullptr, nullptr, true, m_frame);
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its numbers never change: no entrance to play, the last number shows as soon as the sample does.
    m_preview->setAnimated(false);
    m_preview->setGeometry(m_frame->rect());
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_preview->show();
    // The border stays above the hall view.
    for (QWidget* child : m_frame->findChildren<QWidget*>(QStringLiteral("sampleBorder"))) {
        child->raise();
    }
}

void HallSampleView::followReal()
{
    const GameNight* night = m_real.night();
    if (!m_sample || !night) {
        return;
    }
    const QString key = HallSample::followKey(*night);
    // Revisions also come from changes the sample does not follow; an equal key stops those here.
    if (key == m_followedKey) {
        return;
    }
    m_followedKey = key;
    m_sample->follow(*night);
}
