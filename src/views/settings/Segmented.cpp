#include "views/settings/Segmented.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/RowOrColumn.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
constexpr int optionHeight = 32;
constexpr int optionPadding = 14;
} // namespace

SegmentOption::SegmentOption(AdminThemed& look, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setText(label);
    setCheckable(true);
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // As wide as its text in a row; stacked, as wide as the widest option.
    setMinimumSize(sizeHint());
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

QFont SegmentOption::labelFont() const
{
    return adminFont(14, isChecked() ? AdminWeight::bold : AdminWeight::regular);
}

QSize SegmentOption::sizeHint() const
{
    // Room for the bold face whichever is shown, so selecting an option never moves the others.
    const int text = QFontMetrics(adminFont(14, AdminWeight::bold)).horizontalAdvance(this->text());
    return {text + 2 * optionPadding, optionHeight};
}

void SegmentOption::checkStateSet()
{
    update();
}

void SegmentOption::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primary);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    painter.setFont(labelFont());
    painter.setPen(isChecked() ? theme.onAccent : theme.inkSecondary);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

SegmentedControl::SegmentedControl(AdminThemed& look, const QStringList& labels, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    // Side by side while they fit; held narrower, the options stand one under the other rather than be cut.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(3, 3, 3, 3);
    auto* row = new RowOrColumn({2, 2, false, true});
    frame->addLayout(row);
    for (int index = 0; index < labels.size(); ++index) {
        auto* option = new SegmentOption(look, labels.at(index));
        m_options.push_back(option);
        row->addWidget(option);
        connect(option, &QAbstractButton::clicked, this, [this, index] { choose(index); });
    }
    // Never wider than its row, but down to its widest option, where the options stack and need more height
    // than the row: the layouts holding it give it the height its width needs.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

std::optional<int> SegmentedControl::selectedIndex() const
{
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void SegmentedControl::showSelected(std::optional<int> index)
{
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        m_options[i]->setChecked(index && static_cast<std::size_t>(*index) == i);
    }
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.theme().background);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

void SegmentedControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Half transparent while disabled, the options included.
        if (isEnabled()) {
            setGraphicsEffect(nullptr);
        } else {
            auto* dim = new QGraphicsOpacityEffect(this);
            dim->setOpacity(0.5);
            setGraphicsEffect(dim);
        }
    }
    QWidget::changeEvent(event);
}
