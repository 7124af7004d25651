/*
 * Holds the state that the admin window's views share and announces its changes by signals, each
 * setter storing the value before it emits, so a slot already reads the new one. An engine action
 * goes through perform(); an exception it throws reaches reportError(), which turns it into text
 * with userMessage(), stores that for the error box and reports the type to the controller. The
 * stored state then feeds back into shortcutsBlocked(), so an open box or sheet also holds back
 * the settings key. The assistants, update check and feedback sender are built once with the
 * coordinator, over a single web service.
 */
#include "app/Interface.h"

#include "app/AdminPassword.h"
#include "app/Feedback.h"
#include "app/KeyMonitor.h"
#include "app/TextInput.h"
#include "app/UpdateCheck.h"
#include "app/UrlOpener.h"
#include "documents/ExportError.h"
#include "engine/GameNightController.h"
#include "engine/LotoError.h"
#include "engine/Scheduler.h"
#include "engine/Telemetry.h"
#include "model/Game.h"
#include "model/ObjectContext.h"
#include "model/ProductListError.h"
#include "model/SponsorError.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "services/LogoSearchService.h"
#include "services/LotAssistantService.h"
#include "services/ProductDictationService.h"
#include "services/RemoteLogoSearch.h"
#include "services/RemoteLotAssistant.h"
#include "services/RemoteProductDictation.h"
#include "services/WebService.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

// Tries the error types that carry a message of their own, and the first match wins; another
// exception falls back to what(), read as UTF-8. The casts need the original object, so callers
// must catch by reference: a copy sliced to std::exception would lose its message.
QString userMessage(const std::exception& error)
{
    if (const auto* loto = dynamic_cast<const LotoError*>(&error)) {
        return loto->message();
    }
    if (const auto* sponsor = dynamic_cast<const SponsorError*>(&error)) {
        return sponsor->message();
    }
    if (const auto* products = dynamic_cast<const ProductListError*>(&error)) {
        return products->message();
    }
    if (const auto* document = dynamic_cast<const ExportError*>(&error)) {
        return document->message();
    }
    return QString::fromUtf8(error.what());
}

namespace
{
constexpr qint64 noticeMs = 7000;

// The active window is a dialog, or shows one over itself.
bool dialogIsUp(const QWidget* window)
{
    if (qobject_cast<const QDialog*>(window)) {
        return true;
    }
    // findChildren searches all descendants but not the window itself, hence the separate test
    // above. A dialog may exist while hidden, so visibility decides.
    const auto dialogs = window->findChildren<QDialog*>();
    return std::any_of(dialogs.begin(), dialogs.end(), [](const QDialog* dialog) { return dialog->isVisible(); });
}
} // namespace

// Members are built in the order they are declared and destroyed in reverse, whatever the
// constructor's list says. The web service therefore comes before the clients that use it, and the
// clients before their assistants.
struct Interface::Services
{
    Services(GameNightController& ctl, UserDefaults& defaults)
        : web(defaults)
        , lotClient(web)
        , dictationClient(web)
        , logoClient(web)
        , lotAssistant(ctl, &lotClient, tracer, ctl.context().clock())
        , productDictation(ctl, dictationClient)
        , logoSearch(ctl, logoClient)
        , updates(web, defaults, ctl.context().clock(), browser)
        , feedback(web)
    {}

    WebService web;
    RemoteLotAssistant lotClient;
    RemoteProductDictation dictationClient;
    RemoteLogoSearch logoClient;
    NoLotAssistantTracer tracer;
    LotAssistantService lotAssistant;
    ProductDictationService productDictation;
    LogoSearchService logoSearch;
    // Must stay declared before the update check, whose constructor receives it.
    DesktopUrlOpener browser;
    UpdateCheck updates;
    Feedback feedback;
};

// The documents folder is handed to the document saving, so it has to stay declared first in the
// class. Automatic drawing is not read back from the defaults: it is off at every start.
Interface::Interface(GameNightController& ctl,
                     ScreenManager& screens,
                     UserDefaults& defaults,
                     Scheduler& scheduler,
                     Prompts& prompts,
                     QObject* parent)
    : QObject(parent)
    , m_ctl(ctl)
    , m_screens(screens)
    , m_defaults(defaults)
    , m_prompts(prompts)
    , m_documentsFolder(defaults)
    , m_documentSaving(ctl, defaults, m_documentsFolder)
    , m_services(std::make_unique<Services>(ctl, defaults))
    , m_noticeTask(scheduler.makeTimer())
    , m_presenterMode(defaults.boolValue(QStringLiteral("presenterMode")))
    , m_hasAdminPassword(AdminPassword(defaults).exists())
    , m_manualDraw(defaults.boolValue(QStringLiteral("manualDraw")))
    , m_autoDrawTask(scheduler.makeTimer())
    , m_printablesSaveTask(scheduler.makeTimer())
{
    // Presenter mode restored at launch keeps the preparation read-only before any view can change it.
    m_ctl.setPreparationLocked(m_presenterMode);
}

// Defined here because Services is complete only in this file, and unique_ptr needs the full type
// to delete it.
Interface::~Interface() = default;

LotAssistantService& Interface::lotAssistant() const
{
    return m_services->lotAssistant;
}

ProductDictationService& Interface::productDictation() const
{
    return m_services->productDictation;
}

LogoSearchService& Interface::logoSearch() const
{
    return m_services->logoSearch;
}

Feedback& Interface::feedback() const
{
    return m_services->feedback;
}

UpdateCheck& Interface::updateCheck() const
{
    return m_services->updates;
}

void Interface::setLogoSearchPartner(const std::optional<QUuid>& partner)
{
    assign(m_logoSearchPartner, partner, &Interface::logoSearchPartnerChanged);
}

void Interface::setActiveSheet(const std::optional<AdminSheet>& sheet)
{
    // Copied before assign() overwrites it. An empty sheet also differs from adminUnlock, so
    // simply closing the unlock sheet drops the waiting rehearsal; to keep it, presenter mode must
    // already be off when the sheet changes.
    const std::optional<AdminSheet> previous = m_activeSheet;
    assign(m_activeSheet, sheet, &Interface::activeSheetChanged);
    if (previous == AdminSheet::adminUnlock && sheet != AdminSheet::adminUnlock && m_presenterMode) {
        setRehearsalAfterUnlock(false);
    }
}

void Interface::setPreview(const std::optional<ExportPreview>& preview)
{
    m_preview = preview;
    emit previewChanged();
}

void Interface::setArchivesSelection(const std::optional<QUuid>& night)
{
    assign(m_archivesSelection, night, &Interface::archivesSelectionChanged);
}

void Interface::setPrizeEditing(const std::optional<PrizeEditing>& editing)
{
    m_prizeEditing = editing;
    emit prizeEditingChanged();
}

void Interface::setConfirmation(const std::optional<ConfirmationRequest>& request)
{
    m_confirmation = request;
    emit confirmationChanged();
}

void Interface::setErrorMessage(const std::optional<QString>& message)
{
    assign(m_errorMessage, message, &Interface::errorMessageChanged);
}

void Interface::setNightDraft(const std::optional<NightDraft>& draft)
{
    assign(m_nightDraft, draft, &Interface::nightDraftChanged);
}

// An equal number emits nothing: after 3, another 3 goes unheard while 4 is announced.
void Interface::setCreateNightRequest(qint64 request)
{
    assign(m_createNightRequest, request, &Interface::createNightRequestChanged);
}

void Interface::setCreatingNight(bool creating)
{
    assign(m_creatingNight, creating, &Interface::creatingNightChanged);
}

void Interface::setRehearsalAfterUnlock(bool waiting)
{
    assign(m_rehearsalAfterUnlock, waiting, &Interface::rehearsalAfterUnlockChanged);
}

void Interface::setUnexpectedRestart(bool restarted)
{
    assign(m_unexpectedRestart, restarted, &Interface::unexpectedRestartChanged);
}

void Interface::setInformation(const std::optional<QString>& text)
{
    assign(m_information, text, &Interface::informationChanged);
}

void Interface::notify(const QString& text)
{
    // The same text shown again emits no signal, yet its time starts afresh: a notice at 0 s
    // repeated at 5 s leaves at 12 s.
    setInformation(text);
    // Destroying the coordinator destroys its timer, so a late notice timer never runs.
    m_noticeTask->start(noticeMs, [this] { setInformation(std::nullopt); });
}

void Interface::dismissNotice()
{
    m_noticeTask->stop();
    setInformation(std::nullopt);
}

// Nothing is rolled back here: what the action did before throwing stays done. An exception not
// derived from std::exception passes on to the caller.
void Interface::perform(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void Interface::reportError(const std::exception& error)
{
    // An identical message still on show emits no new signal, but the failure is reported to the
    // controller each time.
    setErrorMessage(userMessage(error));
    m_ctl.report(QStringLiteral("erreur"), {{QStringLiteral("type"), errorTypeName(error)}});
}

void Interface::addPart()
{
    performReturning([this] { return m_ctl.addPart(); });
}

void Interface::addCompleteLoto()
{
    performReturning([this] { return m_ctl.addCompleteLoto(); });
}

std::function<void()> Interface::guarded(std::function<void(Interface&)> action)
{
    // The closure may outlive the coordinator: QPointer turns null when the object is destroyed,
    // and the call then does nothing.
    return [coordinator = QPointer<Interface>(this), action = std::move(action)] {
        if (coordinator) {
            action(*coordinator);
        }
    };
}

void Interface::openSettings(CommandOrigin origin)
{
    // Only the key is held back. The menu command replaces whatever sheet is up; over the unlock
    // sheet in presenter mode, that also drops the waiting rehearsal.
    if (origin == CommandOrigin::key && (isTextInput(QApplication::focusWidget()) || shortcutsBlocked())) {
        return;
    }
    setActiveSheet(AdminSheet::settings);
}

bool Interface::shortcutsBlocked() const
{
    const QWidget* keyWindow = QApplication::activeWindow();
    // Without an active window of the application the answer is false at once, even with a sheet
    // or box set; the test below also needs a non-null window.
    if (!keyWindow) {
        return false;
    }
    if (dialogIsUp(keyWindow) || QApplication::activeModalWidget()) {
        return true;
    }
    // The passing notice is deliberately absent from this list: it does not block shortcuts.
    if (m_activeSheet || m_prizeEditing || m_confirmation || m_errorMessage || m_preview) {
        return true;
    }
    const Game* game = m_ctl.currentGame();
    // Both the game and its active target may be missing; then only the play phase decides.
    const Target* goal = game ? game->activeTarget() : nullptr;
    if (goal && goal->claimInProgress()) {
        return true;
    }
    return m_ctl.playPhase() == PlayPhase::won;
}
