/*
 * Lists earlier lotos whose documents folder exists, each as a clickable row with a delete button
 * outside presenter mode. The first listing is put off until the card is painted; from then on
 * changes of the loto list, the printables or presenter mode, and each activation of the window,
 * rebuild all the rows through refresh. Rows remember a loto by its id and look it up again on a
 * click, so a loto that has gone in the meantime is simply not found.
 */
#include "views/night/PreviousLotosCard.h"

#include "app/Interface.h"
#include "app/StepLabels.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/GameNight.h"
#include "model/LiveNightList.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
QLabel* label(const QString& text, int pixelSize, AdminWeight weight, const QColor& colour)
{
    auto* shown = new QLabel(text);
    shown->setFont(adminFont(pixelSize, weight));
    QPalette colours = shown->palette();
    colours.setColor(QPalette::WindowText, colour);
    shown->setPalette(colours);
    return shown;
}

// One loto: its calendar badge, title and detail line, and a folder symbol, in an outlined rounded box.
class LotoRow final : public QAbstractButton
{
public:
    // Copies the title and the detail line, so that painting never goes back to the loto, which
    // may be deleted while the row still waits for its own deletion.
    LotoRow(AdminThemed& look, const GameNight& night)
        : m_look(look)
        , m_title(night.title())
        , m_detail(lotoListDetail(night))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(68);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setToolTip(QStringLiteral("Ouvrir le dossier des documents de ce loto"));
        setAccessibleName(m_title + QStringLiteral(", ") + m_detail +
                          QStringLiteral(". Ouvrir le dossier des documents"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? 0.8 : 1.0);
        painter.setPen(QPen(theme.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const QRectF badge(14, 14, 40, 40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.background);
        painter.drawRoundedRect(badge, 10, 10);
        drawSymbol(painter, QStringLiteral("calendar"), badge, 20, theme.primary);
        const QRectF folder(width() - 14 - 20, 14, 20, 40);
        drawSymbol(painter, QStringLiteral("folder"), folder, 18, theme.inkSecondary);
        const int textLeft = 14 + 40 + 14;
        // The text gets what the badge and the folder leave: in a row 400 wide the folder starts
        // at 366 and the text at 68, which leaves 366 - 8 - 68 = 290. Longer text ends in an
        // ellipsis.
        const int textWidth = static_cast<int>(folder.left()) - 8 - textLeft;
        const QFont titleFont = adminFont(15, AdminWeight::semibold);
        const QFont detailFont = adminFont(13);
        painter.setPen(theme.ink);
        painter.setFont(titleFont);
        painter.drawText(QRect(textLeft, 14, textWidth, 20),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, textWidth));
        painter.setPen(theme.inkMuted);
        painter.setFont(detailFont);
        painter.drawText(QRect(textLeft, 35, textWidth, 18),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(detailFont).elidedText(m_detail, Qt::ElideRight, textWidth));
    }

private:
    AdminThemed& m_look;
    QString m_title;
    QString m_detail;
};

// The 40 × 40 outlined square with the red trash symbol.
class TrashButton final : public QAbstractButton
{
public:
    TrashButton(AdminThemed& look, const QString& title)
        : m_look(look)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
        setToolTip(QStringLiteral("Supprimer ce loto et son dossier de documents"));
        setAccessibleName(QStringLiteral("Supprimer ") + title);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? 0.8 : 1.0);
        painter.setPen(QPen(m_look.theme().border, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        drawSymbol(painter, QStringLiteral("trash"), rect(), 18, m_look.theme().danger);
    }

private:
    AdminThemed& m_look;
};
} // namespace

PreviousLotosCard::PreviousLotosCard(const NightStepServices& services, std::optional<QUuid> currentID, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_currentID(currentID)
    , m_nights(new LiveNightList(services.ctl.context(), this))
    , m_hint(label(QString(), 13, AdminWeight::regular, services.look.theme().inkMuted))
    , m_rows(new QVBoxLayout)
{
    setObjectName(QStringLiteral("previousLotosCard"));
    auto* card = new AdminCard(services.look, 18);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(12);
    column->addWidget(label(QStringLiteral("Lotos précédents"), 17, AdminWeight::bold, services.look.theme().ink));
    column->addWidget(m_hint);
    m_rows->setSpacing(12);
    column->addLayout(m_rows);

    // Queued, so the rows are rebuilt once the list has finished its change and control is back in
    // the event loop, not in the middle of that change.
    connect(m_nights, &LiveNightList::changed, this, &PreviousLotosCard::refreshIfListed, Qt::QueuedConnection);
    connect(&services.interface, &Interface::printablesRevisionChanged, this, &PreviousLotosCard::refreshIfListed);
    connect(&services.interface, &Interface::presenterModeChanged, this, &PreviousLotosCard::refreshIfListed);
}

// Keeps the order of the live list and stops as soon as enough lotos are found, which spares the
// folder look-ups for the rest.
std::vector<GameNight*> PreviousLotosCard::lotos() const
{
    std::vector<GameNight*> kept;
    for (GameNight* night : m_nights->nights()) {
        if (kept.size() == shownAtMost) {
            break;
        }
        // An empty m_currentID equals no id, so nothing is left out then. The id is compared
        // first, which saves the folder look-up for the loto that is left out anyway.
        if (night->id() != m_currentID && m_services.interface.existingLotoFolder(*night)) {
            kept.push_back(night);
        }
    }
    return kept;
}

// Rebuilds all rows from nothing instead of comparing old and new ones. The pointers in m_listed
// are replaced on each run.
void PreviousLotosCard::refresh()
{
    m_listed = lotos();
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately:
    // the item at once, the row through the event loop, since a click on that row may still be in
    // progress.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    m_hint->setText(m_listed.empty() ? QStringLiteral("Aucun loto pour l’instant.")
                                     : QStringLiteral("Cliquez sur un loto pour ouvrir le dossier de ses documents."));
    for (GameNight* night : m_listed) {
        m_rows->addWidget(makeRow(*night));
    }
}

QWidget* PreviousLotosCard::makeRow(GameNight& night)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* open = new LotoRow(m_services.look, night);
    Interface& ui = m_services.interface;
    // The row may go before the click is over: it holds only what it needs to find the loto again.
    const QUuid id = night.id();
    // Searches the whole live list, not just the rows shown, and gives null for a loto that no
    // longer exists; the click then does nothing.
    auto find = [this, id]() -> GameNight* {
        for (GameNight* candidate : m_nights->nights()) {
            if (candidate->id() == id) {
                return candidate;
            }
        }
        return nullptr;
    };
    // This card is the context of the connection, so the handler, which uses the card's list
    // through find, is cut off when the card goes.
    connect(open, &QAbstractButton::clicked, this, [&ui, find] {
        if (GameNight* shown = find()) {
            ui.openLotoFolder(*shown);
        }
    });
    layout->addWidget(open, 1);
    // Decided when the row is made; a change of presenter mode therefore has to rebuild the rows,
    // which the connection in the constructor sees to.
    if (!ui.presenterMode()) {
        auto* trash = new TrashButton(m_services.look, night.title());
        connect(trash, &QAbstractButton::clicked, this, [&ui, find] {
            if (GameNight* shown = find()) {
                ui.confirmDeleteNight(*shown);
            }
        });
        layout->addWidget(trash);
    }
    return row;
}

// Before the first listing is asked for, changes can be ignored without loss: that listing reads
// the state as it is when it runs.
void PreviousLotosCard::refreshIfListed()
{
    if (m_listedOnce) {
        refresh();
    }
}

void PreviousLotosCard::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Over a long history most lotos are looked up in vain: the first listing waits until the card is on the
    // screen, so that it does not hold the step's first frame back.
    if (!m_listedOnce) {
        // Set before the call is queued, so that further paints do not queue it again. The call is
        // queued because refresh adds and removes child widgets, which must not happen during a
        // paint.
        m_listedOnce = true;
        QMetaObject::invokeMethod(this, &PreviousLotosCard::refresh, Qt::QueuedConnection);
    }
}

// The window is looked up on showing and not in the constructor, where a card without a parent
// would still be its own window. If the card is later shown in another window, the filter moves
// along and the former window no longer triggers refreshes.
void PreviousLotosCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWidget* shownIn = window(); shownIn != m_watchedWindow) {
        if (m_watchedWindow) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = shownIn;
        shownIn->installEventFilter(this);
    }
}

bool PreviousLotosCard::eventFilter(QObject* watched, QEvent* event)
{
    // Folders may have been moved, renamed or removed in the file manager meanwhile.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowActivate) {
        refreshIfListed();
    }
    // The activation is only observed: the base class lets the event go on to the window.
    return QWidget::eventFilter(watched, event);
}
