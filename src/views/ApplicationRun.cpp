/*
 * Assembles one run: the constructor gives the quit delegate its targets, fills the sheet
 * registry, applies the look, then builds the admin view and puts it in the window. Sheets, steps
 * and bars are mostly handed over as factories, so a widget is made when its factory is called,
 * not during the wiring. These closures hold references to members of the run, or its own pointer,
 * so the run must outlive whatever can still call them. show() comes after construction and leaves
 * the end of start-up until the first frame is painted.
 */
#include "views/ApplicationRun.h"

#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "services/SpeechRecogniserMicrophone.h"
#include "services/SpeechRecogniserSphinx.h"
#include "views/assistant/LotAssistantSheet.h"
#include "views/assistant/ProductDictationSheet.h"
#include "views/claim/ClaimCards.h"
#include "views/documents/ExportCard.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/documents/PrintablesSheet.h"
#include "views/end/EndStepView.h"
#include "views/frame/AdminTopBar.h"
#include "views/frame/AdminView.h"
#include "views/frame/Banners.h"
#include "views/frame/HallMiniature.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/StepsColumn.h"
#include "views/journal/LogView.h"
#include "views/night/NightStepView.h"
#include "views/partners/LogoSearchSheet.h"
#include "views/partners/PartnersPanel.h"
#include "views/play/PlayActions.h"
#include "views/play/PlayStepView.h"
#include "views/prepare/PrepareStepView.h"
#include "views/prepare/PrepareTabs.h"
#include "views/prepare/ProductsPanel.h"
#include "views/prepare/ProgramKeeper.h"
#include "views/prepare/UnassignedPool.h"
#include "views/settings/SettingsSheet.h"
#include "views/sheets/AdminPasswordSheet.h"
#include "views/sheets/ArchivesSheet.h"
#include "views/sheets/LighterProgramSheet.h"
#include "views/sheets/NextGameSheet.h"
#include "views/sheets/PrizeEditor.h"
#include "views/sheets/RealStartSheet.h"

#include <QDateTime>
#include <QTimeZone>

// Members are built in the order the header declares them, whatever the order written here: the
// environment comes first because the others take references from it, and the window comes last
// because it needs the delegate and the hall. Moving a declaration in the header can therefore
// hand out a reference to an object not yet built.
ApplicationRun::ApplicationRun(const Setup& setup, QSettings& settings, Scheduler& scheduler, Prompts& prompts)
    : m_environment({setup.dataFolder, false, setup.bundleIdentifier}, settings, scheduler, prompts)
    , m_delegate(prompts, m_environment.defaults(), setup.quit)
    , m_autoDraw(m_environment.interface())
    , m_hall(m_environment.ctl(), m_environment.defaults(), &m_autoDraw, m_environment.screens())
    , m_look(m_environment.defaults())
    , m_window(m_environment, m_delegate, m_hall)
{
    m_delegate.setTargets(
        {&m_environment.ctl(), &m_environment.interface(), &m_environment.navigator(), [this](GameNight& night) {
             return m_environment.interface().saveEndDocuments(night);
         }});
    // Before buildAdminView(), which passes the registry to the new view.
    registerSheets();
    m_look.applyTo(m_window);
    buildAdminView();
}

// Members go in reverse order of declaration, so the window goes first and takes m_view, its
// central widget, with it. The sheets, speech models, look, hall and environment that the view's
// factories refer to are still alive at that moment. m_view must not be deleted here as well.
ApplicationRun::~ApplicationRun() = default;

void ApplicationRun::show()
{
    // The slow part (the speech engine) waits until the organiser sees the window with its content: built
    // earlier, it would hold the first frame back for seconds on a real display.
    QObject::connect(
        &m_window,
        &AdminWindow::firstFramePainted,
        &m_environment.ctl(),
        [this] { m_environment.finishStartUp(); },
        Qt::SingleShotConnection);
    // Shown after the connection is made, so the first frame cannot be painted unheard. The
    // connection ends itself after one signal, so a later one does not finish the start-up again.
    m_window.show();
}

void ApplicationRun::openHallWindow()
{
    // A minimised hall is only restored: the saved full-screen setting is not read and the window
    // is not placed on a display again.
    if (m_hall.isMinimized()) {
        m_hall.showNormal();
        return;
    }
    // Still set when the last run ended with the hall full screen: it comes back at once as the players saw it.
    m_environment.screens().openPublicWindow(m_hall,
                                             m_environment.defaults().boolValue(QStringLiteral("hallFullScreen")));
}

ExportPreviewServices ApplicationRun::previewServices()
{
    return ExportPreviewServices::of(m_look, m_environment.interface(), m_printer);
}

void ApplicationRun::registerSheets()
{
    // The lambdas below capture these two names by reference, which binds them to the run's
    // members rather than to the local names. They stay valid after this function returns, for as
    // long as the run exists.
    AppEnvironment& environment = m_environment;
    AdminThemed& look = m_look;
    m_sheets.set(
        AdminSheet::settings,
        SettingsSheet::content(look, environment.defaults(), environment.interface(), &environment.hallSamples()));
    m_sheets.set(AdminSheet::nextGame, NextGameSheet::content(look, environment.interface()));
    m_sheets.set(AdminSheet::realStart, RealStartSheet::content(look, environment.interface()));
    m_sheets.set(AdminSheet::lighterProgram, LighterProgramSheet::content(look, environment.interface()));
    m_sheets.set(AdminSheet::archives, ArchivesSheet::content(look, environment.interface()));
    m_sheets.set(AdminSheet::printables,
                 PrintablesSheet::content({look,
                                           environment.interface(),
                                           environment.navigator(),
                                           environment.defaults(),
                                           m_folders,
                                           ExportPreviewSheet::content(previewServices())}));
    // The sheet gets a function, not a recogniser, so neither the recogniser nor its microphone is
    // made while the sheets are being registered.
    m_sheets.set(AdminSheet::lotAssistant,
                 LotAssistantSheet::content(look, environment.interface(), [this] { return makeRecogniser(); }));
    m_sheets.set(
        AdminSheet::productDictation,
        ProductDictationSheet::content(
            look, environment.interface(), ProductDictationSheet::Kind::products, [this] { return makeRecogniser(); }));
    // Same widget as the product dictation; only the kind differs.
    m_sheets.set(
        AdminSheet::supplierDictation,
        ProductDictationSheet::content(look, environment.interface(), ProductDictationSheet::Kind::suppliers, [this] {
            return makeRecogniser();
        }));
    m_sheets.set(AdminSheet::log, LogView::content(look, environment.interface()));
    // This factory needs the partner's id besides the dialog, so it has a setter of its own
    // instead of an AdminSheet key.
    m_sheets.setLogoSearch([&look, &environment](QDialog& dialog, const QUuid& partner) {
        return new LogoSearchSheet(look, environment.ctl(), environment.interface(), dialog, partner, &dialog);
    });
    for (const AdminSheet sheet : {AdminSheet::createPassword,
                                   AdminSheet::changePassword,
                                   AdminSheet::adminUnlock,
                                   AdminSheet::lighterProgramUnlock}) {
        // The purpose is worked out now and kept by value, so each of the four factories has its
        // own. It is dereferenced without a test: a sheet added to the list must be one that
        // purposeFor() knows.
        m_sheets.set(sheet, [&look, &environment, purpose = *AdminPasswordSheet::purposeFor(sheet)](QDialog& dialog) {
            return new AdminPasswordSheet(look, environment.interface(), purpose, &dialog);
        });
    }
}

std::unique_ptr<SpeechRecogniser> ApplicationRun::makeRecogniser()
{
    // Each call gives a separate recogniser that owns its own microphone; only the models are
    // common to them.
    return std::make_unique<SpeechRecogniserSphinx>(
        m_speechModels, m_environment.defaults(), std::make_unique<SpeechRecogniserMicrophone>());
}

void ApplicationRun::buildAdminView()
{
    AppEnvironment& environment = m_environment;
    AdminThemed& look = m_look;
    AdminViewParts parts;
    // The time zone is asked for inside the factory, at each build of the step, rather than once
    // at launch.
    parts.steps.night = [&look, &environment, &today = m_today] {
        return new NightStepView({look,
                                  environment.ctl(),
                                  environment.interface(),
                                  environment.navigator(),
                                  today,
                                  QTimeZone::systemTimeZone()});
    };
    // The tabs of step 2.
    const PrepareServices prepare{look, environment.ctl(), environment.interface(), environment.defaults()};
    PrepareTabParts prepareTabs;
    // `prepare` is a local of this function, so the tab factories copy it: captured by reference,
    // it would dangle once the function returns.
    prepareTabs.products = [prepare] {
        return new ProductsPanel(prepare);
    };
    // One keeper is made here, during the wiring, not by a factory at each build of the step.
    // Shared ownership keeps it alive as long as something holds it.
    ProgramKeeper::keepIn(prepareTabs, std::make_shared<ProgramKeeper>(prepare));
    prepareTabs.toPlace = [prepare] {
        return new UnassignedPool(prepare.look, prepare.interface);
    };
    prepareTabs.partners = [prepare] {
        return new PartnersPanel(prepare);
    };
    // Copies prepareTabs as it stands, so every tab must be set above this line; one set later
    // would be missing from the step.
    parts.steps.prepare = [prepare, prepareTabs] {
        return new PrepareStepView(prepare, prepareTabs);
    };
    parts.prizeEditor = [&look, &environment](QDialog& sheet, const PrizeEditing& editing) {
        return new PrizeEditor(look, environment.ctl(), editing, sheet);
    };
    parts.steps.play = [&look, &environment] {
        // The countdown reads the same wall clock as the coordinator that schedules the automatic draw.
        PlayActions actions = coordinatorPlayActions(environment.interface());
        // Set after the coordinator's actions are fetched, since that call returns the whole
        // structure and would overwrite it.
        actions.showEndStep = [&environment] {
            environment.navigator().show(GameNightStep::end);
        };
        // The clock is passed as a function so that each call reads the present time. In UTC, a
        // change of zone or of daylight saving does not shift a countdown.
        return new PlayStepView(look, environment.ctl(), environment.interface(), std::move(actions), [] {
            return QDateTime::currentDateTimeUtc();
        });
    };
    // The night comes from the caller, not from the controller, and each export card likewise
    // works on the night given to its own factory.
    parts.steps.end = [&look, &environment](GameNight& night, bool consultation) {
        const ExportCardFactory exportCard = [&look, &environment](GameNight& shown,
                                                                   const std::vector<ExportKind>& kinds) {
            return new ExportCard(look, environment.interface(), environment.defaults(), shown, kinds);
        };
        return new EndStepView({look, environment.ctl(), environment.interface(), environment.navigator(), exportCard},
                               night,
                               consultation);
    };
    parts.claimCards = claimCards(look, environment.ctl(), environment.interface(), environment.defaults());
    parts.preview = ExportPreviewSheet::content(previewServices());
    // The banners take over from the window's launch strip, which stays hidden because the window still
    // refreshes it.
    QWidget* launchStrip = m_window.takeCentralWidget();
    launchStrip->hide();
    parts.openHallWindow = [this] {
        openHallWindow();
    };
    parts.topBar = [&look, &environment] {
        return new AdminTopBar(
            look, environment.ctl(), environment.navigator(), environment.interface(), environment.defaults());
    };
    // `open` is a copy taken now, so parts.openHallWindow must already be set. The copy also stays
    // usable after `parts` is moved into the view below.
    parts.stepsColumn = [&look, &environment, open = parts.openHallWindow] {
        return new StepsColumn(
            look, environment.ctl(), environment.navigator(), environment.interface(), [&look, &environment, open] {
                return new HallMiniature(look,
                                         environment.ctl(),
                                         environment.defaults(),
                                         environment.screens(),
                                         environment.interface(),
                                         open);
            });
    };
    parts.banners = [&look, &environment](bool degradedStorage) {
        return new Banners(look,
                           environment.ctl(),
                           environment.navigator(),
                           environment.interface(),
                           environment.screens(),
                           degradedStorage);
    };
    parts.closeHallWindow = [&hall = m_hall] {
        hall.close();
    };
    // `parts` is moved from here and must not be used afterwards; any new part has to be set
    // before this call.
    m_view = new AdminView({look,
                            environment.interface(),
                            environment.ctl(),
                            environment.screens(),
                            environment.defaults(),
                            m_sheets,
                            navigatorSteps(environment.navigator())},
                           std::move(parts),
                           environment.degradedStorage());
    // takeCentralWidget() left the strip without an owner. As a child of the view it is deleted
    // with it, and until then the window can go on refreshing it.
    launchStrip->setParent(m_view);
    followNavigator(*m_view, environment.navigator());
    // The window takes ownership of the view here; m_view remains a plain pointer for adminView().
    m_window.setCentralWidget(m_view);
}
