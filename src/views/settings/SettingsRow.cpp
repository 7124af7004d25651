/*
 * Lays out one settings line from a title, an optional detail and a control supplied by the
 * caller. The texts are gathered in their own column first, then placed above the control or
 * beside it depending on the options. Everything is settled in the constructor; afterwards only
 * the separator is painted here. The control must not be null, and the row's layout becomes
 * responsible for placing it.
 */
#include "views/settings/SettingsRow.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SettingsRow::SettingsRow(
    AdminThemed& look, const QString& title, const Options& options, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_control(control)
    , m_last(options.last)
{
    setMinimumHeight(50);
    const AdminWeight titleWeight = options.detail ? AdminWeight::semibold : AdminWeight::regular;
    m_title = new ThemedLabel(look, title, adminFont(15, titleWeight), &AdminTheme::ink);
    m_title->setObjectName(QStringLiteral("rowTitle"));
    m_title->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(m_title);
    if (options.detail) {
        m_detail = new ThemedLabel(look, *options.detail, adminFont(12), &AdminTheme::inkMuted);
        m_detail->setObjectName(QStringLiteral("rowDetail"));
        m_detail->setWordWrap(true);
        texts->addWidget(m_detail);
    }
    // The name is tested once, here, so a control with a name of its own must be given it before
    // the row is built.
    if (m_control->accessibleName().isEmpty()) {
        m_control->setAccessibleName(title);
    }
    if (options.stacked) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(10);
        column->addLayout(texts);
        // Left alignment keeps the control at its own width instead of stretching it across the
        // row.
        column->addWidget(m_control, 0, Qt::AlignLeft);
        // A widget takes a single top-level layout, so the side-by-side one below must not be
        // created as well.
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    // The texts take their width before the control: they stretch, the control keeps its own size.
    row->addLayout(texts, 1);
    row->addWidget(m_control, 0, Qt::AlignVCenter | Qt::AlignRight);
}

void SettingsRow::paintEvent(QPaintEvent*)
{
    if (m_last) {
        return;
    }
    QPainter painter(this);
    // The line lies inside the row, on its last pixel row: y = 49 when the row is 50 high.
    painter.fillRect(QRect(0, height() - 1, width(), 1), m_look.theme().separator);
}
