/*
 * Assembles the admin window's frame from factory functions and keeps what lies over it in order:
 * claim card, sheets, message boxes and notice. The state lives outside, in Interface, the
 * controller and the callbacks of StepSource. Interface signals call their own refresh method
 * directly, while controller and hall window signals schedule refresh(), which compares the step
 * and the wish for a hall window with the last seen ones and acts only on a change. Closing a
 * sheet or a box writes back to Interface.
 */
#include "views/frame/AdminView.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/GameNight.h"
#include "model/Text.h"
#include "model/UserDefaults.h"
#include "views/frame/BoxStack.h"
#include "views/frame/KeyPrecedence.h"
#include "views/frame/MessageBox.h"
#include "views/frame/NoticeToast.h"
#include "views/frame/PendingOverlay.h"
#include "views/frame/SheetPresenter.h"
#include "views/frame/SheetRegistry.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace
{
const QString stepsVisibleKey = QStringLiteral("stepsColumnVisible");
constexpr int stepsColumnWidth = 300;
constexpr int noticeSideInset = 20;
constexpr int noticeBottomInset = 64;

// A 1 px line in the theme's separator colour between the frame's parts.
class Divider final : public QWidget
{
public:
    Divider(AdminThemed& look, Qt::Orientation orientation)
        : m_look(look)
    {
        if (orientation == Qt::Horizontal) {
            setFixedHeight(1);
        } else {
            setFixedWidth(1);
        }
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_look.theme().border); }

private:
    AdminThemed& m_look;
};

// Calling an empty std::function throws, so a missing part gives null and the caller leaves it out
// of the frame.
QWidget* made(const std::function<QWidget*()>& part)
{
    return part ? part() : nullptr;
}
} // namespace

// While consulting, the answer is the window's present state, so syncHallWindow() has nothing to
// do either way. Otherwise play and end want the window, and other steps want it only with a loto
// playing: prepare gives true with one, false without.
bool hallWindowWanted(bool consulting, StepSource::Step step, bool activeLotoPlaying, bool hallWindowOpen)
{
    if (consulting) {
        return hallWindowOpen;
    }
    if (step == StepSource::Step::play || step == StepSource::Step::end) {
        return true;
    }
    return activeLotoPlaying;
}

// The order matters. The overlay is made after the frame, so it lies above it, and the presenters
// exist before the boxes, whose host comes from topmostSurface(). The refresh calls at the end
// read the present state, as the signals report only later changes.
AdminView::AdminView(const AdminViewServices& services, AdminViewParts parts, bool degradedStorage, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_parts(std::move(parts))
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("adminView"));
    buildFrame(degradedStorage);
    m_overlay = new ClaimOverlay(
        m_services.look,
        [this](const PendingOverlay& overlay) -> QWidget* {
            return m_parts.claimCards ? m_parts.claimCards(overlay) : new QWidget;
        },
        this);
    m_sheet = std::make_unique<SheetPresenter>(m_services.look, *this);
    m_prizeEditor = std::make_unique<SheetPresenter>(m_services.look, *this);
    m_preview = std::make_unique<SheetPresenter>(m_services.look, *this);
    m_boxes = std::make_unique<BoxStack>(m_services.look, [this] { return topmostSurface(); });
    // When the open sheets change, the topmost surface may change too, and a box already up has to
    // move to it.
    for (SheetPresenter* presenter : {m_sheet.get(), m_prizeEditor.get(), m_preview.get()}) {
        connect(presenter, &SheetPresenter::sheetsChanged, m_boxes.get(), &BoxStack::rehost);
    }
    m_notice = new NoticeToast(
        m_services.look, [this] { m_services.interface.dismissNotice(); }, this);
    m_notice->hide();
    m_keys = std::make_unique<KeyPrecedence>(*this,
                                             KeyPrecedence::Layers{[this] { return m_boxes->topmostBox(); },
                                                                   [this]() -> QDialog* {
                                                                       QWidget* surface = topmostSurface();
                                                                       return surface == this
                                                                                  ? nullptr
                                                                                  : qobject_cast<QDialog*>(surface);
                                                                   },
                                                                   m_parts.windowShortcuts});
    connectSources();
    // Both are set before the first refresh() so that the starting state is not taken for a
    // change; showEvent() deals with the hall window and presenter mode when the view starts in
    // play.
    m_shownStep = step();
    m_lastHallWanted = hallWindowWanted();
    refresh();
    refreshSheet();
    refreshPrizeEditor();
    refreshPreview();
    refreshNotice();
    refreshConfirmation();
    refreshError();
}

AdminView::~AdminView() = default;

void AdminView::buildFrame(bool degradedStorage)
{
    AdminThemed& look = m_services.look;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (QWidget* topBar = made(m_parts.topBar)) {
        column->addWidget(topBar);
        column->addWidget(new Divider(look, Qt::Horizontal));
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_stepsColumn = made(m_parts.stepsColumn);
    if (m_stepsColumn) {
        m_stepsColumn->setFixedWidth(stepsColumnWidth);
        m_stepsDivider = new Divider(look, Qt::Vertical);
        row->addWidget(m_stepsColumn);
        row->addWidget(m_stepsDivider);
        setStepsVisible(m_services.defaults.boolValue(stepsVisibleKey));
    }
    auto* main = new QVBoxLayout;
    main->setSpacing(0);
    if (m_parts.banners) {
        main->addWidget(m_parts.banners(degradedStorage));
    }
    m_stepContent = new StepContent(m_parts.steps);
    // The step takes all the room left, from the top; what does not fit is cut at its edges.
    m_stepContent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    main->addWidget(m_stepContent, 1);
    row->addLayout(main, 1);
    column->addLayout(row, 1);
    connect(&look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

// StepSource offers callbacks and no signal is connected for it here, so a step change is noticed
// at the next refresh(), whatever scheduled it.
void AdminView::connectSources()
{
    Interface& interface = m_services.interface;
    connect(&interface, &Interface::activeSheetChanged, this, &AdminView::refreshSheet);
    connect(&interface, &Interface::prizeEditingChanged, this, &AdminView::refreshPrizeEditor);
    connect(&interface, &Interface::previewChanged, this, &AdminView::refreshPreview);
    connect(&interface, &Interface::informationChanged, this, &AdminView::refreshNotice);
    connect(&interface, &Interface::confirmationChanged, this, &AdminView::refreshConfirmation);
    connect(&interface, &Interface::errorMessageChanged, this, &AdminView::refreshError);
    connect(&m_services.ctl, &GameNightController::revisionChanged, this, &AdminView::scheduleRefresh);
    connect(&m_services.ctl, &GameNightController::nightChanged, this, &AdminView::scheduleRefresh);
    connect(&m_services.screens, &ScreenManager::publicWindowOpenChanged, this, &AdminView::scheduleRefresh);
    connect(&m_services.defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == stepsVisibleKey) {
            setStepsVisible(m_services.defaults.boolValue(stepsVisibleKey));
        }
    });
}

void AdminView::scheduleRefresh()
{
    m_refresh->schedule();
}

StepSource::Step AdminView::step() const
{
    return m_services.steps.step ? m_services.steps.step() : StepSource::Step::night;
}

// A consulted night wins over the current step and is shown in the end view with the flag set. The
// end step shows the controller's night, or falls back to a default case when there is none.
StepContentCase AdminView::stepContentCase() const
{
    using View = StepContentCase::View;
    if (GameNight* consulted = m_services.steps.consulted ? m_services.steps.consulted() : nullptr) {
        return {View::end, consulted, true};
    }
    const View shown = step();
    if (shown == View::end) {
        return m_services.ctl.night() ? StepContentCase{View::end, m_services.ctl.night(), false} : StepContentCase{};
    }
    return {shown};
}

void AdminView::refresh()
{
    m_stepContent->show(stepContentCase());
    m_overlay->setOverlay(pendingOverlay(m_services.ctl));
    restack();
    const StepSource::Step now = step();
    if (m_shownStep != now) {
        // Stored before stepChanged(), which writes settings that send signals; a refresh started
        // from there then finds no change and does not repeat the work.
        m_shownStep = now;
        stepChanged(now);
    }
    const bool wanted = hallWindowWanted();
    // Only a change of the wish acts, so a hall window closed by hand during play stays closed
    // through later refreshes: the wish was true before and is still true.
    if (m_lastHallWanted != wanted) {
        m_lastHallWanted = wanted;
        syncHallWindow();
    }
}

void AdminView::refreshConfirmation()
{
    m_boxes->showConfirmation(m_services.interface.confirmation(),
                              [this] { m_services.interface.setConfirmation(std::nullopt); });
    restack();
}

void AdminView::refreshError()
{
    m_boxes->showError(m_services.interface.errorMessage(),
                       [this] { m_services.interface.setErrorMessage(std::nullopt); });
    restack();
}

// The notice goes last because rehost() may put a box above it.
void AdminView::restack()
{
    // From back to front: the frame, the claim card, the confirmation, the error, the notice.
    m_boxes->rehost();
    if (m_notice->isVisible()) {
        m_notice->raise();
    }
}

// Entering play shows the steps column by writing the setting, which reaches setStepsVisible() and
// the top bar's toggle through the changed signal. Going to night or prepare asks to leave
// presenter mode; going to end does neither, so nothing here alters the mode between play and end.
void AdminView::stepChanged(StepSource::Step step)
{
    if (step == StepSource::Step::play) {
        if (!m_services.defaults.boolValue(stepsVisibleKey)) {
            m_services.defaults.setValue(stepsVisibleKey, true);
        }
        m_services.interface.autoEnterPresenterMode();
    } else if (step == StepSource::Step::night || step == StepSource::Step::prepare) {
        m_services.interface.autoLeavePresenterMode();
    }
}

void AdminView::setStepsVisible(bool visible)
{
    if (m_stepsColumn) {
        m_stepsColumn->setVisible(visible);
        m_stepsDivider->setVisible(visible);
    }
}

bool AdminView::hallWindowWanted() const
{
    const StepSource& steps = m_services.steps;
    const bool consulting = steps.consulted && steps.consulted() != nullptr;
    const bool playing = steps.activeLotoPlaying && steps.activeLotoPlaying();
    return ::hallWindowWanted(consulting, step(), playing, m_services.screens.publicWindowOpen());
}

// Compares the wish with the real state of the window, so a repeated call does nothing once they
// agree. A missing open or close callback leaves the window as it is.
void AdminView::syncHallWindow()
{
    const bool wanted = hallWindowWanted();
    const bool open = m_services.screens.publicWindowOpen();
    if (wanted && !open && m_parts.openHallWindow) {
        m_parts.openHallWindow();
    } else if (!wanted && open && m_parts.closeHallWindow) {
        m_parts.closeHallWindow();
    }
}

QWidget* AdminView::topmostSurface() const
{
    // The prize editor and the preview open over the coordinator's sheet when both are up.
    for (const SheetPresenter* presenter : {m_preview.get(), m_prizeEditor.get(), m_sheet.get()}) {
        if (presenter && presenter->sheet()) {
            return presenter->sheet();
        }
    }
    return const_cast<AdminView*>(this);
}

void AdminView::refreshSheet()
{
    Interface& interface = m_services.interface;
    const std::optional<AdminSheet> sheet = interface.activeSheet();
    if (!sheet) {
        m_sheet->close();
        return;
    }
    m_sheet->show(adminSheetText(*sheet),
                  m_services.sheets.content(*sheet, interface.logoSearchPartner()),
                  [this, shown = *sheet] {
                      // A sheet replaced meanwhile (the real start by the admin unlock) keeps the new one.
                      if (m_services.interface.activeSheet() == shown) {
                          m_services.interface.setActiveSheet(std::nullopt);
                      }
                  });
}

void AdminView::refreshPrizeEditor()
{
    const std::optional<PrizeEditing>& editing = m_services.interface.prizeEditing();
    if (!editing) {
        m_prizeEditor->close();
        return;
    }
    // A copy, because the reference points into Interface, where the request can be cleared or
    // replaced while the two lambdas below still need the old one.
    const PrizeEditing request = *editing;
    m_prizeEditor->show(
        uuidText(request.id),
        [this, request](QDialog& sheet) -> QWidget* {
            return m_parts.prizeEditor ? m_parts.prizeEditor(sheet, request) : new QWidget;
        },
        [this, id = request.id] {
            // The id tells a replaced request from the current one: if editor A closes after B was
            // asked for, now->id is B's and B is kept.
            const std::optional<PrizeEditing>& now = m_services.interface.prizeEditing();
            if (now && now->id == id) {
                m_services.interface.setPrizeEditing(std::nullopt);
            }
        });
}

void AdminView::refreshPreview()
{
    const std::optional<ExportPreview>& preview = m_services.interface.preview();
    if (!preview) {
        m_preview->close();
        return;
    }
    // Copied and checked by id as in refreshPrizeEditor(), so closing an old preview does not
    // cancel a newer one.
    const ExportPreview request = *preview;
    m_preview->show(
        uuidText(request.id),
        [this, request](QDialog& sheet) -> QWidget* {
            return m_parts.preview ? m_parts.preview(sheet, request) : new QWidget;
        },
        [this, id = request.id] {
            const std::optional<ExportPreview>& now = m_services.interface.preview();
            if (now && now->id == id) {
                m_services.interface.setPreview(std::nullopt);
            }
        });
}

void AdminView::refreshNotice()
{
    const std::optional<QString>& text = m_services.interface.information();
    // Read before show(), as it decides on the animation: a new text in a notice already up
    // changes in place.
    const bool wasShown = m_notice->isVisible();
    if (!text) {
        m_notice->hide();
        return;
    }
    m_notice->setText(*text);
    // After setText(), since the height depends on the wrapped text, and before the animation,
    // which takes its end point from pos().
    placeNotice();
    m_notice->show();
    m_notice->raise();
    if (!wasShown && m_services.look.animated()) {
        // It comes up from the bottom edge.
        auto* rise = new QPropertyAnimation(m_notice, "pos", m_notice);
        rise->setDuration(200);
        rise->setEasingCurve(QEasingCurve::OutCubic);
        rise->setStartValue(QPoint(m_notice->x(), height()));
        rise->setEndValue(m_notice->pos());
        rise->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Keeps at least 20 px at each side and 64 px below. A view 300 px wide leaves the notice at most
// 300 - 40 = 260 px; a notice 40 px high in a view of 800 px starts at 800 - 64 - 40 = 696.
QRect AdminView::noticeGeometry() const
{
    const int width = std::min(NoticeToast::maximumToastWidth, this->width() - 2 * noticeSideInset);
    const int height = m_notice->heightForWidth(width);
    return {(this->width() - width) / 2, this->height() - noticeBottomInset - height, width, height};
}

void AdminView::placeNotice()
{
    m_notice->setGeometry(noticeGeometry());
}

// Catches up, at each show, on what the constructor left out: the hall window is brought to the
// wanted state and play asks for presenter mode. The update check starts once, and its flag is set
// before the call so that a show during it cannot start a second.
void AdminView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncHallWindow();
    if (step() == StepSource::Step::play) {
        m_services.interface.autoEnterPresenterMode();
    }
    if (!m_updateCheckStarted && m_parts.checkForUpdates) {
        m_updateCheckStarted = true;
        m_parts.checkForUpdates(*this);
    }
}

// The notice is placed by hand, not by a layout, so it has to follow each new size.
void AdminView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeNotice();
}

void AdminView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_services.look.theme().background);
}
