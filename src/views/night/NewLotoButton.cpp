/*
 * Builds a wide button with an optional caption row beneath it and moves both between a free and a
 * locked state. The outer widget owns the lock flag, and the painted capsule holds a reference to
 * it, so setLocked is the one place where flag, enabled state, tooltip and caption change
 * together. A click on the capsule comes out as the pressed signal, which a disabled button does
 * not send.
 */
#include "views/night/NewLotoButton.h"

#include "app/StepLabels.h"
#include "hall/Symbols.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// The capsule: accent fill, or pale with a strong border while locked.
class Capsule final : public QAbstractButton
{
public:
    // Keeps a reference to the owner's flag, not a copy. The owner creates the capsule before that
    // flag gets its initial value, so the constructor must not read it; painting does so later.
    Capsule(AdminThemed& look, const bool& locked)
        : m_look(look)
        , m_locked(locked)
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(56);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setText(QStringLiteral("Nouveau loto"));
        setAccessibleName(text());
    }

    QSize sizeHint() const override { return {240, 56}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side keeps the 1 px border inside the widget: at a height of 56
        // the box is 55 high and its radius 27.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = box.height() / 2;
        painter.setPen(m_locked ? QPen(theme.borderStrong, 1) : Qt::NoPen);
        painter.setBrush(m_locked ? theme.primaryPale : theme.primary);
        if (isDown()) {
            painter.setOpacity(0.8);
        }
        painter.drawRoundedRect(box, radius, radius);
        const QColor ink = m_locked ? theme.inkSecondary : theme.onAccent;
        const QFont font = adminFont(17, AdminWeight::bold);
        const int textWidth = QFontMetrics(font).horizontalAdvance(text());
        // Centres symbol, gap and text as one group: at a width of 240 with a text 100 wide, the
        // symbol starts at (240 - 130) / 2 = 55 and the text at 85.
        const int left = (width() - (20 + 10 + textWidth)) / 2;
        drawSymbol(painter, QStringLiteral("plus"), QRectF(left, 0, 20, height()), 20, ink);
        painter.setPen(ink);
        painter.setFont(font);
        painter.drawText(QRect(left + 30, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    AdminThemed& m_look;
    const bool& m_locked;
};
} // namespace

NewLotoButton::NewLotoButton(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_button(new Capsule(look, m_locked))
    , m_captionRow(new QWidget)
    , m_caption(new QLabel)
{
    setObjectName(QStringLiteral("newLotoButton"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_button);
    column->addWidget(m_captionRow);

    auto* lock = new QLabel(symbolGlyph(QStringLiteral("lock.fill")).value_or(QString()));
    lock->setFont(symbolFont(12));
    m_caption->setFont(adminFont(12));
    m_caption->setWordWrap(true);
    auto* row = new QHBoxLayout(m_captionRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(lock, 0, Qt::AlignTop);
    row->addWidget(m_caption, 1);
    for (QLabel* label : {lock, m_caption}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, look.theme().inkMuted);
        label->setPalette(colours);
    }

    connect(m_button, &QAbstractButton::clicked, this, &NewLotoButton::pressed);
    connect(&m_look, &AdminThemed::themeChanged, m_button, qOverload<>(&QWidget::update));
    setLocked(false, std::nullopt);
}

// A lock without a start time still disables the button, but leaves the caption empty and its row
// hidden, so that no blank line takes up space.
void NewLotoButton::setLocked(bool locked, const std::optional<QDateTime>& since)
{
    m_locked = locked;
    m_button->setEnabled(!locked);
    m_button->setToolTip(
        locked ? QStringLiteral("Un loto est en cours de jeu : terminez-le (étape 3) avant d’en créer un nouveau.")
               : QStringLiteral("Titre, lieu et date du nouveau loto ; titre, lieu, réglages, sponsors et produits "
                                "non gagnés sont repris"));
    m_caption->setText(locked && since ? QStringLiteral("Jeu commencé à ") + frenchTwoDigitTime(*since) +
                                             QStringLiteral(" : nouveau loto possible une fois celui-ci terminé.")
                                       : QString());
    m_captionRow->setVisible(!m_caption->text().isEmpty());
    // Writing the flag does not repaint by itself: the capsule sees the new value at its next
    // paint.
    m_button->update();
}

QString NewLotoButton::caption() const
{
    return m_caption->text();
}
