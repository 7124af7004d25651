/*
 * Shows where the documents are stored, next to two buttons that act on that folder. The clicks go
 * straight to the Interface, which does the opening and the choosing; nothing comes back from them
 * directly. The texts change when the Interface or its controller signals a change, and refresh()
 * then rebuilds them from the current state.
 */
#include "views/settings/DocumentsFolderSection.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
// Gives both buttons the same look. They are created without a parent and get one when the row's
// layout is installed on its widget.
AdminButton* folderButton(AdminThemed& look, const QString& title)
{
    auto* button = new AdminButton(look, AdminButtonKind::secondary, title);
    button->setFont(adminFont(13));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}
} // namespace

DocumentsFolderSection::DocumentsFolderSection(AdminThemed& look, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_interface(interface)
    , m_open(folderButton(look, QStringLiteral("Ouvrir")))
    , m_choose(folderButton(look, QStringLiteral("…")))
{
    setObjectName(QStringLiteral("documentsFolderSettings"));
    m_open->setObjectName(QStringLiteral("openFolderButton"));
    m_open->setAccessibleName(QStringLiteral("Ouvrir"));
    m_choose->setObjectName(QStringLiteral("chooseFolderButton"));
    m_choose->setToolTip(QStringLiteral("Choisir le dossier des documents"));
    m_choose->setAccessibleName(QStringLiteral("Choisir le dossier des documents"));
    connect(m_open, &QAbstractButton::clicked, &m_interface, &Interface::openCurrentLotoFolder);
    connect(m_choose, &QAbstractButton::clicked, &m_interface, &Interface::chooseDocumentsFolder);

    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_open);
    row->addWidget(m_choose);
    buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* section = new SettingsSection(look, QStringLiteral("DOSSIER DES DOCUMENTS"));
    // The detail starts empty because refresh() writes it, so m_row has to be set before refresh()
    // is first called below.
    m_row = new SettingsRow(look, QStringLiteral("Dossier des documents"), {QString(), true, false}, buttons);
    section->addRow(m_row);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(section);
    refresh();
    // The folder's label comes from the Interface and the open loto from its controller, so both
    // are listened to.
    connect(&m_interface, &Interface::printablesRevisionChanged, this, &DocumentsFolderSection::refresh);
    connect(&m_interface.ctl(), &GameNightController::revisionChanged, this, &DocumentsFolderSection::refresh);
}

// Reads everything afresh and keeps no state, so it may run at any time and any number of times
// once m_row exists.
void DocumentsFolderSection::refresh()
{
    m_row->detailLabel()->setText(m_interface.documentsRootLabel() +
                                  QStringLiteral(" · un dossier par loto (titre et date) y est créé."));
    // A null night means that no loto is open: the button is then described as opening the root
    // folder.
    m_open->setToolTip(m_interface.ctl().night() ? QStringLiteral("Ouvrir le dossier de ce loto (titre et date)")
                                                 : QStringLiteral("Ouvrir le dossier des documents"));
}
