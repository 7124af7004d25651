/*
 * Lays out a tab's introduction beside its help button; the text takes the spare width and wraps,
 * and its colour follows the theme.
 */
#include "views/prepare/SectionIntro.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/HelpButton.h"
#include "views/look/WrappedLabel.h"
#include "views/prepare/SectionHelpButton.h"

#include <QHBoxLayout>
#include <QLabel>

SectionIntro::SectionIntro(AdminThemed& look, PrepareSection section, const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(new WrappedLabel(this))
    , m_help(sectionHelpButton(look, section, this))
{
    setObjectName(QStringLiteral("sectionIntro"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_text->setObjectName(QStringLiteral("introText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setText(text);
    m_text->setWordWrap(true);
    m_text->setFont(adminFont(13));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_text, 1);
    row->addSpacing(8);
    row->addWidget(m_help, 0, Qt::AlignVCenter);
    // Run once by hand for the first display, then at each theme change. The connection ends with
    // either object, so the captured references are not used after one is gone.
    auto colour = [this, &look] {
        setForeground(*m_text, look.theme().inkMuted);
    };
    colour();
    connect(&look, &AdminThemed::themeChanged, this, colour);
}
