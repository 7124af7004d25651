/*
 * Lays out the settings sheet as a header, a column of pane rows beside the chosen pane's content,
 * and a footer. The chosen pane lives in the user defaults, so pane() reads it back from there.
 * Edits to the open loto and revision changes of the controller both end in watchSignature(),
 * which saves when the settings text differs from the last one seen. A second text, taken at
 * construction and left alone, is what sheetGone() compares with to write a single journal entry,
 * whether the sheet is hidden or destroyed first.
 */
#include "views/settings/SettingsSheet.h"

#include "app/Interface.h"
#include "app/MenuShortcuts.h"
#include "documents/Association.h"
#include "engine/GameNightController.h"
#include "model/UserDefaults.h"
#include "services/ClientIdentification.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/SettingsPaneContent.h"
#include "views/settings/SettingsPaneRow.h"
#include "views/settings/SettingsPaneServices.h"
#include "views/settings/SettingsSignature.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/ThemedSymbol.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// The sheet writes this key itself, in setPane(). The three below are only read here, to decide
// the badge.
const QString paneKey = QStringLiteral("settingsPane");
const QString nameKey = QStringLiteral("associationName");
const QString presidentKey = QStringLiteral("presidentName");
const QString emailKey = QStringLiteral("associationEmail");

// A strip of the sheet in one of the theme's fills, with a 1 px border line on the edges asked for.
class SheetStrip final : public QWidget
{
public:
    // The fill comes as a pointer to a colour member, not as a colour: each paint looks it up in
    // the theme then in force, so a change of theme needs no more than an update().
    SheetStrip(AdminThemed& look, QColor AdminTheme::*fill, Qt::Edges lines)
        : m_look(look)
        , m_fill(fill)
        , m_lines(lines)
    {
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.fillRect(rect(), theme.*m_fill);
        const QColor line = theme.border;
        // The lines are painted over the fill, inside the strip. In the footer, 76 high, a bottom
        // line would sit at y = 75.
        if (m_lines & Qt::TopEdge) {
            painter.fillRect(QRect(0, 0, width(), 1), line);
        }
        if (m_lines & Qt::BottomEdge) {
            painter.fillRect(QRect(0, height() - 1, width(), 1), line);
        }
        if (m_lines & Qt::RightEdge) {
            painter.fillRect(QRect(width() - 1, 0, 1, height()), line);
        }
    }

private:
    AdminThemed& m_look;
    QColor AdminTheme::*m_fill;
    Qt::Edges m_lines;
};

} // namespace

// The initialisers follow the declaration order of the members: m_ctl has to come before the first
// signature, and m_watchedSignature copies that one, so nothing is saved until a value really
// changes.
SettingsSheet::SettingsSheet(AdminThemed& look,
                             UserDefaults& defaults,
                             Interface& interface,
                             QDialog& sheet,
                             HallSampleSlot* samples,
                             QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_defaults(defaults)
    , m_interface(interface)
    , m_ctl(interface.ctl())
    , m_sheet(sheet)
    , m_samples(samples)
    , m_initialSignature(settingsSignature(m_ctl.night()))
    , m_watchedSignature(m_initialSignature)
    , m_shownNight(m_ctl.night())
{
    setObjectName(QStringLiteral("settingsSheet"));
    setFixedSize(1040, 700);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildPaneList());
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_body, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addLayout(body, 1);
    column->addWidget(buildFooter());
    // Needs m_paneRows and m_body, both set above: it checks the rows and puts the content into
    // m_body.
    showPane();
    refreshBadge();
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == nameKey || key == presidentKey || key == emailKey) {
            refreshBadge();
        }
    });
    connect(&m_ctl, &GameNightController::revisionChanged, this, [this] {
        // The pane is rebuilt only when the loto is another object; for a revision of the same
        // loto its widgets stay, and with them the focus and a half-typed text. m_shownNight is
        // compared and not dereferenced, so it may outlive its loto.
        if (m_ctl.night() != m_shownNight) {
            m_shownNight = m_ctl.night();
            showPane();
        }
        // Runs after a change of loto too, so m_watchedSignature follows the loto now open.
        watchSignature();
    });
}

SettingsSheet::~SettingsSheet()
{
    // Quitting with the sheet up destroys it without hiding it first.
    sheetGone();
}

SheetPresenter::Content
SettingsSheet::content(AdminThemed& look, UserDefaults& defaults, Interface& interface, HallSampleSlot* samples)
{
    // The function keeps references to the look, the defaults and the interface, which must
    // outlive it. Each call builds a new sheet, with its own opening signature and its own m_gone.
    return [&look, &defaults, &interface, samples](QDialog& sheet) {
        return new SettingsSheet(look, defaults, interface, sheet, samples);
    };
}

QWidget* SettingsSheet::buildHeader()
{
    auto* header = new SheetStrip(m_look, &AdminTheme::surface, Qt::BottomEdge);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(32, 28, 32, 16);
    row->setSpacing(10);
    row->addWidget(new ThemedSymbol(m_look, QStringLiteral("gearshape"), 22, 28, &AdminTheme::ink));
    auto* title =
        new ThemedLabel(m_look, QStringLiteral("Réglages"), adminFont(24, AdminWeight::heavy), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setAccessibleDescription(QStringLiteral("heading"));
    row->addWidget(title);
    row->addStretch();
    auto* note = new ThemedLabel(m_look,
                                 QStringLiteral("Enregistrés aussitôt · ") +
                                     settingsShortcut().toString(QKeySequence::NativeText),
                                 adminFont(13),
                                 &AdminTheme::inkMuted);
    note->setObjectName(QStringLiteral("headerNote"));
    row->addWidget(note);
    return header;
}

// Fills m_paneRows as it goes; showPane() and refreshBadge() walk that list, so the constructor
// calls this before them.
QWidget* SettingsSheet::buildPaneList()
{
    auto* list = new SheetStrip(m_look, &AdminTheme::background, Qt::RightEdge);
    list->setObjectName(QStringLiteral("paneList"));
    list->setFixedWidth(230);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    for (SettingsPane pane : allSettingsPanes) {
        auto* row = new SettingsPaneRow(m_look, pane);
        m_paneRows.push_back(row);
        column->addWidget(row);
        // Bound to clicked and not to toggled: setChecked() in showPane() emits no clicked, so
        // marking the row doesn't come back into setPane(). The pane is captured by value because
        // the loop variable is gone by the time of a click.
        connect(row, &QAbstractButton::clicked, this, [this, pane] { setPane(pane); });
    }
    column->addStretch();
    return list;
}

QWidget* SettingsSheet::buildFooter()
{
    auto* footer = new SheetStrip(m_look, &AdminTheme::surface, Qt::TopEdge);
    footer->setFixedHeight(76);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(32, 0, 32, 0);
    auto* version = new ThemedLabel(
        m_look, QStringLiteral("Version de l’app : ") + clientVersion(), adminFont(13), &AdminTheme::inkMuted);
    version->setObjectName(QStringLiteral("versionLabel"));
    row->addWidget(version);
    row->addStretch();
    m_done = new AdminButton(m_look, AdminButtonKind::primary, QStringLiteral("Terminé"));
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setFont(adminFont(16, AdminWeight::bold));
    m_done->setFixedHeight(44);
    // The button pads its title by 18 on each side; the sheet's own button takes 28.
    m_done->setMinimumWidth(m_done->sizeHint().width() + 2 * (28 - 18));
    // Accepting hides the dialog, and the sheet in it then gets a hide event that isn't
    // spontaneous, which leads to sheetGone().
    connect(m_done, &QAbstractButton::clicked, &m_sheet, &QDialog::accept);
    row->addWidget(m_done);
    return footer;
}

SettingsPane SettingsSheet::pane() const
{
    return settingsPaneFromText(m_defaults.textValue(paneKey));
}

void SettingsSheet::setPane(SettingsPane pane)
{
    // With no stored text, pane() only gives what the conversion makes of a missing key, so
    // choosing that same pane still writes it down.
    if (pane == this->pane() && m_defaults.contains(paneKey)) {
        return;
    }
    m_defaults.setValue(paneKey, settingsPaneText(pane));
    showPane();
}

// Builds the content anew at each call, even for the pane already shown, because the content is
// made for the loto open at that moment, which may be null.
void SettingsSheet::showPane()
{
    const SettingsPane shown = pane();
    for (SettingsPaneRow* row : m_paneRows) {
        row->setChecked(row->pane() == shown);
    }
    // Null at the first call, from the constructor.
    if (m_paneContent) {
        // Taken out of the layout at once, since the deferred deletion would otherwise leave the
        // old and the new content sharing the space for a while.
        m_body->removeWidget(m_paneContent);
        // Gone from the screen now, freed once the click that changed the pane is over.
        m_paneContent->hide();
        m_paneContent->deleteLater();
    }
    m_paneContent = settingsPaneContent(
        shown, m_ctl.night(), {m_look, m_defaults, m_interface, [this] { watchSignature(); }, m_samples});
    m_paneContent->setObjectName(QStringLiteral("paneContent-") + settingsPaneText(shown));
    m_body->addWidget(m_paneContent);
}

void SettingsSheet::refreshBadge()
{
    const bool incomplete =
        !Association::hasNameAndPresident(m_defaults.textValue(nameKey), m_defaults.textValue(presidentKey)) ||
        !isValidEmail(m_defaults.textValue(emailKey));
    // Goes over the whole list with true or false, so the badge also disappears once the name, the
    // president and the e-mail are all in order.
    for (SettingsPaneRow* row : m_paneRows) {
        row->setBadged(row->pane() == SettingsPane::association && incomplete);
    }
}

// Defined here because the header only forward-declares the controller, while its bindNight()
// template needs the loto. Null without an open loto, which bindNight() doesn't check.
GameNight* SettingsSheet::openNight() const
{
    return m_ctl.night();
}

void SettingsSheet::watchSignature()
{
    const QString current = settingsSignature(m_ctl.night());
    if (current == m_watchedSignature) {
        return;
    }
    // Noted before the save: if saving leads back here through revisionChanged, the texts already
    // match and the inner call ends at once.
    m_watchedSignature = current;
    m_ctl.save();
}

void SettingsSheet::hideEvent(QHideEvent* event)
{
    // A minimised window hides its sheets spontaneously; the sheet is still open then.
    if (!event->spontaneous()) {
        sheetGone();
    }
    QWidget::hideEvent(event);
}

void SettingsSheet::keyPressEvent(QKeyEvent* event)
{
    // "Terminé" is the sheet's default action.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Takes the same path as a click with the mouse, down to the dialog's accept().
        m_done->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsSheet::sheetGone()
{
    // Both hideEvent() and the destructor come here; the flag lets the first one through, so the
    // entry isn't written twice.
    if (m_gone) {
        return;
    }
    m_gone = true;
    // Compared with the opening, not with the last save: a switch turned on and off again has
    // saved twice but leaves no entry.
    if (m_ctl.night() && settingsSignature(m_ctl.night()) != m_initialSignature) {
        m_ctl.appendLog(LogEventKind::settings, QStringLiteral("Réglages de la soirée modifiés"));
        // The settings were saved as they changed; this save is for the entry just appended.
        m_ctl.save();
    }
}
