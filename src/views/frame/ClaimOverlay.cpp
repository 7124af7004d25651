#include "views/frame/ClaimOverlay.h"

#include "views/frame/FittingCard.h"
#include "views/look/AdminThemed.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
constexpr int cardRadius = 18;
// The scrim shows around a card that needs the window's whole height.
constexpr int windowMargin = 16;

// The height a card wants at its own width, its wrapped texts included.
int wantedHeight(const QWidget& card, int width)
{
    return card.hasHeightForWidth() ? card.heightForWidth(width) : card.sizeHint().height();
}

// The card's rounded surface; the overlay paints its shadow.
class CardFrame final : public QWidget
{
public:
    CardFrame(AdminThemed& look, QWidget* parent)
        : QWidget(parent)
        , m_look(look)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.theme().surface);
        painter.drawRoundedRect(QRectF(rect()), cardRadius, cardRadius);
    }

private:
    AdminThemed& m_look;
};
} // namespace

ClaimOverlay::ClaimOverlay(AdminThemed& look, CardFactory makeCard, QWidget* host)
    : QWidget(host)
    , m_look(look)
    , m_makeCard(std::move(makeCard))
    , m_shadow(cardRadius, 28, QPoint(0, 10), 56)
{
    setObjectName(QStringLiteral("claimOverlay"));
    host->installEventFilter(this);
    setGeometry(host->rect());
    hide();
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void ClaimOverlay::setOverlay(const std::optional<PendingOverlay>& overlay)
{
    const QString identity = overlay ? overlay->identity() : QString();
    if (identity == m_identity) {
        return;
    }
    m_identity = identity;
    if (m_frame) {
        m_frame->hide();
        m_frame->deleteLater();
    }
    if (!overlay) {
        hide();
        return;
    }
    auto* frame = new CardFrame(m_look, this);
    m_frame = frame;
    m_card = m_makeCard(*overlay);
    // A card taller than the window scrolls inside its frame rather than squeezing its texts.
    m_scroll = new QScrollArea(frame);
    m_scroll->setObjectName(QStringLiteral("claimCardScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_card);
    // The frame paints the card's surface; the scroll area and the card stay see-through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_card->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // A card that grows or shrinks (an error line, another winner) is centred again at its new size.
    m_card->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    placeCard();
    frame->show();
    show();
    raise();
}

void ClaimOverlay::placeCard()
{
    if (!m_frame || !m_card) {
        return;
    }
    const int room = std::max(0, height() - 2 * windowMargin);
    if (auto* fitting = dynamic_cast<FittingCard*>(m_card.data())) {
        fitting->fitHeight(room);
    }
    const int cardWidth = m_card->sizeHint().expandedTo(m_card->minimumSize()).width();
    const int wanted = wantedHeight(*m_card, cardWidth);
    const bool scrolls = wanted > room;
    const int scrollBar = scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    const QSize size = QSize(cardWidth + scrollBar, std::min(wanted, room)).boundedTo(this->size());
    update(m_shadow.area(m_frame->geometry()));
    m_frame->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    update(m_shadow.area(m_frame->geometry()));
}

bool ClaimOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    } else if (watched == m_card && event->type() == QEvent::LayoutRequest) {
        placeCard();
    }
    return QWidget::eventFilter(watched, event);
}

void ClaimOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_look.theme().scrim);
    if (m_frame && m_frame->isVisible()) {
        m_shadow.paint(painter, m_frame->geometry());
    }
}

void ClaimOverlay::mousePressEvent(QMouseEvent* event)
{
    // Nothing under the scrim can be used while a claim is judged.
    event->accept();
}
