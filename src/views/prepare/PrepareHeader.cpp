/*
 * Builds the row of section tabs and the read-only badge. A click on a tab moves the checked mark
 * here first and then emits sectionChosen, so the owner can swap the content below. The header
 * follows theme changes on its own but not the loto: the owner calls refresh, which rewrites the
 * tab notes and the badge from the controller's current night.
 */
#include "views/prepare/PrepareHeader.h"

#include "app/Interface.h"
#include "app/PrepareTexts.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/prepare/PrepareTabButton.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cstddef>

PrepareHeader::PrepareHeader(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_badge(new QWidget(this))
    , m_lock(new BusyIcon(look, QStringLiteral("lock.fill"), m_badge))
    , m_lockText(new QLabel(m_badge))
{
    setObjectName(QStringLiteral("prepareHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(24);
    // The buttons are pushed in the order of prepareSections, which is also the order of the
    // enum's values; tab() relies on this to index m_tabs. A new section must keep both orders
    // equal.
    for (const PrepareSection section : prepareSections) {
        auto* tab = new PrepareTabButton(look, section, this);
        tab->setObjectName(QStringLiteral("prepareTab%1").arg(static_cast<int>(section)));
        connect(tab, &QAbstractButton::clicked, this, [this, section] {
            setSection(section);
            emit sectionChosen(section);
        });
        tabs->addWidget(tab, 0, Qt::AlignBottom);
        m_tabs.push_back(tab);
    }
    row->addLayout(tabs);
    row->addStretch(1);

    m_badge->setObjectName(QStringLiteral("lockBadge"));
    auto* badge = new QHBoxLayout(m_badge);
    badge->setContentsMargins(0, 0, 0, 0);
    badge->setSpacing(6);
    m_lock->setFont(adminFont(13, AdminWeight::semibold));
    m_lockText->setTextFormat(Qt::PlainText);
    m_lockText->setFont(adminFont(13, AdminWeight::semibold));
    badge->addWidget(m_lock);
    badge->addWidget(m_lockText);
    row->addWidget(m_badge, 0, Qt::AlignBottom);
    // Runs once now for the first colours, then again at each theme change, because the
    // foregrounds are set on the widgets and not read at paint time.
    auto colour = [this] {
        setForeground(*m_lock, m_look.theme().inkMuted);
        setForeground(*m_lockText, m_look.theme().inkMuted);
    };
    colour();
    connect(&m_look, &AdminThemed::themeChanged, this, colour);
    // Checks the first tab without emitting sectionChosen.
    setSection(PrepareSection::partners);
}

PrepareTabButton& PrepareHeader::tab(PrepareSection section) const
{
    // PrepareSection::lots has the value 2 and so gives the third button; at() throws for a value
    // outside the enum.
    return *m_tabs.at(static_cast<std::size_t>(section));
}

// The tabs are checkable one by one, with no exclusive group, so clicking the checked tab would
// uncheck it. Setting all of them here restores exactly one checked tab. setChecked does not emit
// clicked, so this never comes back through the click handler.
void PrepareHeader::setSection(PrepareSection section)
{
    for (PrepareTabButton* tab : m_tabs) {
        tab->setChecked(tab->section() == section);
    }
}

QString PrepareHeader::lockText() const
{
    // isHidden reads the badge's own hidden flag, so the text is right even while the header
    // itself is not on screen; isVisible would be false then.
    return m_badge->isHidden() ? QString() : m_lockText->text();
}

void PrepareHeader::refresh(bool editable)
{
    const GameNight* night = m_ctl.night();
    // Having no loto open counts as having no products.
    const bool noProducts = night == nullptr || night->products().empty();
    tab(PrepareSection::products).setNote(noProducts ? QStringLiteral("aucun produit") : QString());
    tab(PrepareSection::lots).setNote(m_ctl.programComplete() ? QString() : QStringLiteral("aucune partie prête"));
    // Without a loto the badge stays hidden even when editing is off; this also guarantees that
    // night can be dereferenced below.
    const bool locked = !editable && night != nullptr;
    m_badge->setVisible(locked);
    if (locked) {
        m_lockText->setText(readOnlyLabel(*night, m_interface.presenterMode()));
    }
}
