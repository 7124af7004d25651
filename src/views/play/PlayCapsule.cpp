/*
 * Paints a pill-shaped button with an optional symbol, a title and a subtitle, and fits the texts
 * to the space it gets. The setters store texts and colours and ask for a repaint only when
 * something differs, so they can be called at every refresh. All layout inside the pill is worked
 * out anew in paintEvent from the current size. The same outline serves for painting and for
 * deciding whether a click hits.
 */
#include "views/play/PlayCapsule.h"

#include "hall/Symbols.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr double padX = 18;
constexpr double padY = 8;
constexpr double symbolGap = 12;

// The radius is half the shorter side, so the short ends become half circles: a box of 420 by 68
// gets a radius of 34.
QPainterPath capsule(const QRectF& box)
{
    QPainterPath path;
    const double radius = std::min(box.height(), box.width()) / 2;
    path.addRoundedRect(box, radius, radius);
    return path;
}
} // namespace

PlayCapsule::PlayCapsule(AdminThemed& look, Fonts fonts, int minimumHeight, QWidget* parent)
    : QAbstractButton(parent)
    , m_fonts(fonts)
    , m_minimumHeight(minimumHeight)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(minimumHeight);
    // A theme change only repaints: the colours come from setLook, so whoever owns the capsule has
    // to hand in new ones. qOverload<> picks the update() without arguments.
    connect(&look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void PlayCapsule::setTexts(const QString& symbol, const QString& title, const QString& subtitle, int subtitleLines)
{
    // Given again at every change of the loto: only another text lays the controls out and repaints.
    if (symbol == m_symbol && title == text() && subtitle == m_subtitle && subtitleLines == m_subtitleLines) {
        return;
    }
    m_symbol = symbol;
    setText(title);
    m_subtitle = subtitle;
    m_subtitleLines = subtitleLines;
    updateGeometry();
    update();
}

void PlayCapsule::setLook(const Look& look)
{
    if (look == m_look) {
        return;
    }
    m_look = look;
    update();
}

// The height follows the full font sizes and the allowed number of subtitle lines, not the texts
// themselves, so it changes only with that number. The 2 pixels are the gap between title and
// subtitle that paintEvent also leaves, and padY counts once above and once below.
QSize PlayCapsule::sizeHint() const
{
    const int subtitleHeight = qCeil(QFontMetricsF(adminFont(m_fonts.subtitle)).lineSpacing() * m_subtitleLines);
    const int titleHeight = qCeil(QFontMetricsF(adminFont(m_fonts.title, AdminWeight::heavy)).height());
    return {420, std::max(m_minimumHeight, titleHeight + subtitleHeight + 2 + qCeil(2 * padY))};
}

// The corners of the widget outside the round ends do not count as the button, so a click there
// does nothing.
bool PlayCapsule::hitButton(const QPoint& pos) const
{
    return capsule(QRectF(rect())).contains(pos);
}

QFont PlayCapsule::fittedFont(int size, bool heavy, const QString& text, double width, int lines) const
{
    // Shrinks down to 70 % of its size before the text is cut.
    const int smallest = qCeil(size * 0.7);
    // Tries each whole pixel size from the wanted one downwards and takes the first that fits. A
    // size of 24 gives a smallest of 17, as 16.8 is rounded up, so at most eight sizes are
    // measured.
    for (int pixels = size; pixels >= smallest; --pixels) {
        const QFont font = adminFont(pixels, heavy ? AdminWeight::heavy : AdminWeight::regular);
        const QFontMetricsF metrics(font);
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text);
        // A single line is measured by its advance, since wrapping would hide that it is too wide.
        // Several lines are wrapped at the width and compared by height, with half a pixel of
        // tolerance for rounding.
        const bool fits = lines == 1 ? metrics.horizontalAdvance(text) <= width
                                     : needed.height() <= lines * metrics.lineSpacing() + 0.5;
        if (fits) {
            return font;
        }
    }
    // Nothing fitted: the text is still too long at this size, and the caller has to cut it.
    // paintEvent elides the title and caps the height of the subtitle.
    return adminFont(smallest, heavy ? AdminWeight::heavy : AdminWeight::regular);
}

void PlayCapsule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pressed state multiplies the opacity of the look instead of replacing it: a look at 0.7
    // is painted at 0.56 while held down.
    painter.setOpacity(m_look.opacity * (isDown() ? 0.8 : 1.0));
    const QRectF box = QRectF(rect());
    painter.fillPath(capsule(box), m_look.fill);
    if (m_look.border.alpha() > 0) {
        painter.setPen(QPen(m_look.border, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The outline is pulled in by half of its 1.5 pixel pen, otherwise the outer half of the
        // stroke would be cut off at the widget's edge.
        painter.drawPath(capsule(box.adjusted(0.75, 0.75, -0.75, -0.75)));
    }
    // The side margin grows with the height to keep texts clear of the round ends. A capsule of
    // 420 by 68 gets 18 + 17 = 35 on each side, which leaves 350 for the text.
    double left = padX + box.height() / 4;
    double textWidth = box.width() - 2 * left;
    const QFont titleFont = fittedFont(m_fonts.title, true, text(), textWidth, 1);
    const double symbolSize = m_fonts.title;
    if (m_fonts.leading && !m_symbol.isEmpty()) {
        drawSymbol(painter,
                   m_symbol,
                   QRectF(left, (box.height() - symbolSize) / 2, symbolSize, symbolSize),
                   symbolSize,
                   m_look.text);
        // The symbol takes its room from the text. At 420 by 56 with a 19 pixel title, left moves
        // from 32 to 63 and the width becomes 420 - 63 - 18 = 339.
        left += symbolSize + symbolGap;
        textWidth = box.width() - left - padX;
    }
    const QFont subtitleFont = fittedFont(m_fonts.subtitle, false, m_subtitle, textWidth, m_subtitleLines);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subtitleMetrics(subtitleFont);
    // An empty subtitle takes no height, and a long one never more than its allowed lines, so it
    // cannot push the title out of the centre.
    const double subtitleHeight =
        m_subtitle.isEmpty()
            ? 0
            : std::min(
                  subtitleMetrics.boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, m_subtitle).height(),
                  subtitleMetrics.lineSpacing() * m_subtitleLines);
    const double titleHeight = titleMetrics.height();
    // Title, gap and subtitle are centred as one block; y is the top of the title and later moves
    // down to the subtitle.
    double y = (box.height() - titleHeight - 2 - subtitleHeight) / 2;
    const Qt::Alignment align = m_fonts.leading ? Qt::AlignLeft : Qt::AlignHCenter;
    painter.setPen(m_look.text);
    painter.setFont(titleFont);
    QString title = titleMetrics.elidedText(text(), Qt::ElideRight, textWidth);
    if (!m_fonts.leading && !m_symbol.isEmpty()) {
        // A symbol before a centred title: both centred together.
        const double whole = symbolSize + 8 + titleMetrics.horizontalAdvance(title);
        const double start = (box.width() - whole) / 2;
        drawSymbol(painter,
                   m_symbol,
                   QRectF(start, y + (titleHeight - symbolSize) / 2, symbolSize, symbolSize),
                   symbolSize,
                   m_look.text);
        painter.drawText(
            QRectF(start + symbolSize + 8, y, whole, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
        painter.drawText(QRectF(left, y, textWidth, titleHeight), align | Qt::AlignVCenter, title);
    }
    y += titleHeight + 2;
    if (!m_subtitle.isEmpty()) {
        painter.setPen(m_look.subtitle);
        painter.setFont(subtitleFont);
        painter.drawText(QRectF(left, y, textWidth, subtitleHeight), align | Qt::TextWordWrap, m_subtitle);
    }
}
