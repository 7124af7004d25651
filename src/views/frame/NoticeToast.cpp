/*
 * Shows one line or paragraph of text in a dark rounded box with a painted symbol and a close
 * button. layoutFor is the single source of positions: the size hints take its height, resizeEvent
 * places the label and the button from it, and paintEvent draws the symbol from it, so the three
 * stay aligned. Colours come from the shared theme; the label keeps a copy in its palette, which
 * recolour renews when the theme changes.
 */
#include "views/frame/NoticeToast.h"

#include "hall/Symbols.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr int padLeft = 18;
constexpr int padRight = 10;
constexpr int padY = 12;
constexpr int gap = 12;
constexpr int symbolSide = 22;
constexpr int closeSide = 28;
constexpr int cornerRadius = 14;

// The round close button: a cross in the surface colour over a faint surface circle, which is its hit
// area.
class CloseButton final : public QAbstractButton
{
public:
    CloseButton(AdminThemed& look, QWidget* parent)
        : QAbstractButton(parent)
        , m_look(look)
    {
        setFixedSize(closeSide, closeSide);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Masquer ce message"));
        setAccessibleName(QStringLiteral("Masquer le message"));
        setObjectName(QStringLiteral("noticeCloseButton"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor surface = m_look.theme().surface;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor circle = surface;
        circle.setAlphaF(0.18f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle);
        painter.drawEllipse(QRectF(rect()));
        drawSymbol(painter, QStringLiteral("xmark"), QRectF(rect()), 14, surface);
    }

    // Limits hover and clicks to the drawn ellipse; the corners of the 28 px square do not press
    // the button.
    bool hitButton(const QPoint& pos) const override
    {
        QPainterPath round;
        round.addEllipse(QRectF(rect()));
        return round.contains(pos);
    }

private:
    AdminThemed& m_look;
};
} // namespace

NoticeToast::NoticeToast(AdminThemed& look, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_dismiss(std::move(dismiss))
    , m_text(new QLabel(this))
    , m_close(new CloseButton(look, this))
{
    setObjectName(QStringLiteral("noticeToast"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(adminFont(15, AdminWeight::semibold));
    m_text->setObjectName(QStringLiteral("noticeText"));
    setMaximumWidth(maximumToastWidth);
    // The height depends on the width because the text wraps, so a parent layout has to ask
    // heightForWidth instead of relying on the size hint alone.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 6);
    setGraphicsEffect(shadow);
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a toast built without a callback ignores the
        // press.
        if (m_dismiss) {
            m_dismiss();
        }
    });
    connect(&m_look, &AdminThemed::themeChanged, this, &NoticeToast::recolour);
    recolour();
}

void NoticeToast::recolour()
{
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::WindowText, m_look.theme().surface);
    m_text->setPalette(colours);
    update();
}

void NoticeToast::setText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
    updateGeometry();
    // A new text can leave the toast at its old size, and then Qt sends no resize event; the
    // children are placed here by hand. The handler does not read its argument, so null is
    // allowed.
    resizeEvent(nullptr);
    update();
}

QString NoticeToast::text() const
{
    return m_text->text();
}

// Computes all positions for a given width without touching the widgets, so it can answer for
// widths the toast does not have yet. The height is never below 28 + 2 * 12 = 52 px, since the
// close button is the tallest fixed part.
NoticeToast::Geometry NoticeToast::layoutFor(int width) const
{
    const QFontMetrics metrics(m_text->font());
    const int fixed = padLeft + symbolSide + gap + gap + closeSide + padRight;
    // The fixed parts take 102 px, so a 640 px toast leaves 538 for the text. The floor of 40
    // keeps the wrapping width positive in a very narrow toast.
    const int room = std::max(40, width - fixed);
    const int oneLine = metrics.horizontalAdvance(m_text->text()) + 1;
    const int textWidth = std::min(room, oneLine);
    // The rectangle is made very tall so that only the width limits the wrapping; the measured
    // height is then that of the whole text.
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, m_text->text()).height();
    const int rowHeight = std::max({textHeight, closeSide, symbolSide});
    // The row is centred as a group when the text leaves room to spare.
    const int rowWidth = symbolSide + gap + textWidth + gap + closeSide;
    // With a 200 px text in 640 px, the row is 22 + 12 + 200 + 12 + 28 = 274 wide and starts at 18
    // + (612 - 274) / 2 = 187. A row that fills the width starts at padLeft.
    const int left = padLeft + std::max(0, (width - padLeft - padRight - rowWidth) / 2);
    Geometry g;
    g.height = rowHeight + 2 * padY;
    g.symbol = QRect(left, padY + (rowHeight - symbolSide) / 2, symbolSide, symbolSide);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the gap.
    g.text = QRect(g.symbol.right() + 1 + gap, padY + (rowHeight - textHeight) / 2, textWidth, textHeight);
    g.close = QRect(g.text.right() + 1 + gap, padY + (rowHeight - closeSide) / 2, closeSide, closeSide);
    return g;
}

QSize NoticeToast::sizeHint() const
{
    return {maximumToastWidth, layoutFor(maximumToastWidth).height};
}

int NoticeToast::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

void NoticeToast::resizeEvent(QResizeEvent*)
{
    const Geometry g = layoutFor(width());
    m_text->setGeometry(g.text);
    m_close->setGeometry(g.close);
}

void NoticeToast::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.ink);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    drawSymbol(painter, QStringLiteral("info.circle.fill"), QRectF(layoutFor(width()).symbol), 20, theme.surface);
}
