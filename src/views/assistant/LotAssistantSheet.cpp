/*
 * Leads a session of the lot assistant: instructions are typed or dictated, a pass is sent, and
 * its result takes the place of the instructions until the user goes back, restores or closes. The
 * dictation's text is the working copy, and storeText() hands its changes to the controller.
 * Signals from the dictation, the controller and the service schedule m_refresh, while steps taken
 * here call refresh() directly to show their effect at once. m_result is null unless a result
 * screen is up.
 */
#include "views/assistant/LotAssistantSheet.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "services/LotAssistantPasses.h"
#include "services/SpeechDictation.h"
#include "services/SpeechRecogniser.h"
#include "views/assistant/LotAssistantResultScreen.h"
#include "views/assistant/LotAssistantTexts.h"
#include "views/assistant/LotInstructionsScreen.h"
#include "views/look/AdminThemed.h"

#include <QDialog>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

LotAssistantSheet::LotAssistantSheet(AdminThemed& look,
                                     Interface& interface,
                                     const SpeechRecogniserFactory& makeRecogniser,
                                     QDialog& sheet,
                                     QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_interface(interface)
    , m_ctl(interface.ctl())
    , m_service(interface.lotAssistant())
    , m_sheet(sheet)
    , m_dictation(std::make_unique<SpeechDictation>(makeRecogniser()))
{
    setObjectName(QStringLiteral("lotAssistantSheet"));
    setFixedSize(900, 640);
    const GameNight* night = m_ctl.night();
    // Without a night the text is an empty string, not a missing value, so setUp() sets the text
    // in both cases.
    DictationPanel::setUp(
        *m_dictation, SpeechDictation::Layout::sentences, vocabulary(), night ? night->lotInstructions() : QString());

    m_instructions = new LotInstructionsScreen(
        look,
        *m_dictation,
        {[this] { clearText(); }, QStringLiteral("Vider le texte : ses consignes restent dans la réserve")});
    // The stack sits in a frame of its own, so the padding around it is the same for both screens.
    auto* frame = new QWidget;
    m_screens = new QStackedLayout(frame);
    m_screens->addWidget(m_instructions);
    auto* padding = new QVBoxLayout(this);
    padding->setContentsMargins(28, 32, 28, 32);
    padding->addWidget(frame);

    // Only after the stored text is in: loading it stores nothing, and can never write an empty text over it.
    connect(m_dictation.get(), &SpeechDictation::textChanged, this, &LotAssistantSheet::storeText);
    connect(m_dictation.get(), &SpeechDictation::textChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(m_dictation.get(), &SpeechDictation::stateChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_service, &LotAssistantService::isRunningChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // A new dictation starts with a clean line: the failure of an earlier pass or restore is
    // dropped.
    connect(m_instructions->panel(), &DictationPanel::dictationStarting, this, [this] { setFailure(std::nullopt); });
    connect(m_instructions, &LotInstructionsScreen::sendRequested, this, &LotAssistantSheet::sendPass);
    // Closing from the instructions rejects the dialog, while "Terminé" on the result accepts it.
    connect(m_instructions, &LotInstructionsScreen::closeRequested, &m_sheet, &QDialog::reject);
    connect(m_instructions, &LotInstructionsScreen::reserveAddRequested, this, &LotAssistantSheet::addReserveLine);
    connect(m_instructions, &LotInstructionsScreen::reserveRemoveRequested, this, [this](const QString& line) {
        m_ctl.removeReserveInstruction(line);
    });
    refresh();
}

// The order matters: members are destroyed before QWidget's destructor deletes the children, so
// screens left to it would outlive the dictation they refer to. m_result may be null, which delete
// accepts.
LotAssistantSheet::~LotAssistantSheet()
{
    // The screens read the dictation: they go first.
    delete m_result;
    delete m_instructions;
    m_dictation->cancel();
}

SheetPresenter::Content
LotAssistantSheet::content(AdminThemed& look, Interface& interface, SpeechRecogniserFactory makeRecogniser)
{
    // Each call makes a new sheet with a dictation of its own. look and interface are held by
    // reference and must outlive the returned function; the factory is moved into it.
    return [&look, &interface, makeRecogniser = std::move(makeRecogniser)](QDialog& sheet) {
        return new LotAssistantSheet(look, interface, makeRecogniser, sheet);
    };
}

// Gives the product labels to the dictation as words to expect. Empty labels are left out,
// repeated ones are kept, and without a night the list is empty.
QStringList LotAssistantSheet::vocabulary() const
{
    QStringList labels;
    if (const GameNight* night = m_ctl.night()) {
        for (const InventoryProduct* product : night->sortedProducts()) {
            if (!product->label().isEmpty()) {
                labels.append(product->label());
            }
        }
    }
    return labels;
}

qint64 LotAssistantSheet::passesLeft() const
{
    // Without a loto nothing can be sent: the sheet says no pass is left.
    return m_ctl.night() ? lotAssistantPassesLeft(m_ctl) : 0;
}

void LotAssistantSheet::storeText()
{
    // Runs on each change of the text, so what was typed is already stored when the sheet closes.
    m_ctl.setLotInstructions(m_dictation->text());
}

void LotAssistantSheet::clearText()
{
    // Must come before the text is emptied, or there would be nothing left to put in the reserve.
    // Emptying it then also stores the empty text, through storeText().
    m_ctl.addReserveInstructions(m_dictation->text());
    m_dictation->setText(QString());
}

void LotAssistantSheet::addReserveLine(const QString& line)
{
    // Goes through the dictation's text, so the editor and the stored instructions follow as they
    // do for typing.
    m_dictation->setText(GameNightController::addingInstructionLine(m_dictation->text(), line));
}

void LotAssistantSheet::setFailure(const std::optional<QString>& failure)
{
    // Kept here as well as on the screens, so that a result screen made later can be given it.
    m_failure = failure;
    m_instructions->setFailure(failure);
    if (m_result) {
        m_result->setFailure(failure);
    }
}

void LotAssistantSheet::refresh()
{
    const GameNight* night = m_ctl.night();
    const bool running = m_service.isRunning();
    // running, left and passed are read once and serve both the advice and the decision to allow
    // sending, so the two cannot contradict each other.
    const qint64 left = passesLeft();
    const bool passed = isLotAssistantRequestPassed(m_ctl);
    m_instructions->showReserve(night ? night->lotInstructionsReserve() : QStringList());
    m_instructions->showState(
        lotAssistantAdvice(left, running, passed),
        canSendLotAssistantPass({running, m_dictation->text(), m_dictation->state().isActive(), left, passed}),
        running);
}

void LotAssistantSheet::sendPass()
{
    // The screen is only as fresh as the last refresh, so the service itself is asked: a second
    // request during a pass does nothing.
    if (m_service.isRunning()) {
        return;
    }
    setFailure(std::nullopt);
    // One copy is stored, then added to the reserve, so both get the same text whatever the first
    // call sets off.
    const QString text = m_dictation->text();
    m_ctl.setLotInstructions(text);
    // Every instruction sent stays at hand for later passes and later lotos.
    m_ctl.addReserveInstructions(text);
    // Delivered only while this sheet lives; the pass itself finishes either way.
    m_service.run(this, [this](const LotAssistantService::Result& result) { passEnded(result); });
    // Shows the running state now, without waiting for a scheduled refresh.
    refresh();
}

void LotAssistantSheet::passEnded(const LotAssistantService::Result& result)
{
    if (result.ok()) {
        showOutcome(result.value());
    } else {
        // A failed pass leaves the instructions screen up with its text, so the user can send
        // again.
        setFailure(lotAssistantFailureText(result.error()));
    }
    refresh();
}

void LotAssistantSheet::showOutcome(const LotAssistantService::Outcome& outcome)
{
    // The copy is for restoreLots(), which needs the changes long after this call has ended.
    m_outcome = outcome;
    m_result = new LotAssistantResultScreen(m_look, outcome);
    m_result->setFailure(m_failure);
    // The new screen has no parent until this call; from here the frame owns it.
    m_screens->addWidget(m_result);
    m_screens->setCurrentWidget(m_result);
    connect(m_result, &LotAssistantResultScreen::restoreRequested, this, &LotAssistantSheet::restoreLots);
    connect(m_result, &LotAssistantResultScreen::editRequested, this, &LotAssistantSheet::backToInstructions);
    connect(m_result, &LotAssistantResultScreen::doneRequested, &m_sheet, &QDialog::accept);
}

void LotAssistantSheet::backToInstructions()
{
    m_outcome.reset();
    // Done while m_result is still set, so the message goes from both screens.
    setFailure(std::nullopt);
    m_screens->setCurrentWidget(m_instructions);
    if (m_result) {
        // removeWidget() takes the screen out of the stack but leaves it a child of the frame, so
        // it must also be hidden to disappear at once.
        m_screens->removeWidget(m_result);
        // Its button's click is still under way.
        m_result->hide();
        m_result->deleteLater();
        // Cleared now, not when the deletion happens, so that setFailure() and keyPressEvent() no
        // longer reach the old screen.
        m_result = nullptr;
    }
    refresh();
}

void LotAssistantSheet::restoreLots()
{
    setFailure(std::nullopt);
    try {
        // m_outcome holds a value here: the signal comes from a screen that showOutcome() made
        // after setting it, and backToInstructions() drops both together.
        m_ctl.restoreLotsBeforeAssistant(m_outcome->changes);
    } catch (const std::exception& error) {
        setFailure(lotRestoreFailureText(userMessage(error)));
        // The result screen and m_outcome stay, so the user reads the reason and can press
        // "Rétablir" again.
        return;
    }
    // Comes after the restore, because it resets the outcome whose changes were just used.
    backToInstructions();
    m_interface.notify(QStringLiteral("Lots rétablis comme avant l’IA."));
}

void LotAssistantSheet::hideEvent(QHideEvent* event)
{
    // Escape, "Fermer", "Terminé" or another sheet taking its place: the microphone stops at once. A window
    // minimised by the desktop is not a closing.
    if (!event->spontaneous()) {
        m_dictation->cancel();
    }
    QWidget::hideEvent(event);
}

void LotAssistantSheet::keyPressEvent(QKeyEvent* event)
{
    // On the result screen Return and the keypad's Enter act like "Terminé". On the instructions
    // screen they get no special treatment here and go on to QWidget.
    if (m_result && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        m_sheet.accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LotAssistantSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_look.theme().background);
}
