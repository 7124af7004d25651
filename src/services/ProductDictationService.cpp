/*
 * Wraps each web analysis between a check of the text and a clean-up of the answer.
 * analyzeProducts() and analyzeSuppliers() follow the same path: trim, refuse or raise the running
 * flag, then send; finishProducts() and finishSuppliers() journal, lower the flag and call back.
 * The partner names gathered before the call travel with it in the callback, so the answer is
 * cleaned against the very list that was used for the request. An answer left with nothing after
 * cleaning is turned into an error.
 */
#include "services/ProductDictationService.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Text.h"
#include "services/AssistantJournal.h"
#include "services/ServiceCallback.h"
#include "services/UserText.h"

namespace
{
// Each code serves twice: for a blank text refused before sending, and for an answer with nothing
// to offer. The finish methods also compare against it to decide whether an error is journalled.
const QString emptyCode = QStringLiteral("empty");
const QString emptySuppliersCode = QStringLiteral("empty-suppliers");

// Why a dictated text cannot be sent, or nothing.
std::optional<ProductDictationError> refusal(const QString& trimmed, const QString& emptyTextCode)
{
    if (trimmed.isEmpty()) {
        return ProductDictationError{emptyTextCode, 0};
    }
    // The limit itself is accepted: 8000 characters pass, 8001 fail.
    if (characterCount(trimmed) > ProductDictationService::maxTextLength) {
        return ProductDictationError{QStringLiteral("size"), 0};
    }
    return std::nullopt;
}

// "(m, 1500 jetons)": the model and, when the service counted them, the tokens used.
QString modelPart(const QString& model, const std::optional<ProductDictationUsage>& usage)
{
    QString part = serverLine(model);
    if (usage) {
        part += QStringLiteral(", %1 jetons").arg(usage->total());
    }
    return part;
}

// %3 appears twice so that noun and participle agree: 1 gives "1 produit proposé", 2 gives "2
// produits proposés". Zero stays singular.
QString counted(qsizetype count, const QString& noun)
{
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("%1 %2%3 proposé%3").arg(count).arg(noun, plural);
}
} // namespace

ProductDictationService::ProductDictationService(GameNightController& engine,
                                                 RemoteProductDictation& model,
                                                 QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_model(model)
{}

// Signals real changes only, so setting the same value twice emits nothing.
void ProductDictationService::setRunning(bool running)
{
    if (m_running == running) {
        return;
    }
    m_running = running;
    emit isRunningChanged(running);
}

// Empty when no loto is open, which does not stop an analysis. Products without a label are
// skipped and the others are given as stored.
QStringList ProductDictationService::existingProductLabels() const
{
    QStringList labels;
    if (const GameNight* night = m_engine.night()) {
        for (const InventoryProduct* product : night->sortedProducts()) {
            if (!product->label().isEmpty()) {
                labels.append(product->label());
            }
        }
    }
    return labels;
}

// Takes the engine's whole sponsors() list, unlike the product analysis, which passes donor and
// supplier names. Names made of spaces and tabs are dropped.
QStringList ProductDictationService::existingPartnerNames() const
{
    QStringList names;
    for (const Sponsor& partner : m_engine.sponsors()) {
        const QString name = trimSpacesAndTabs(partner.name);
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

WebCall ProductDictationService::analyzeProducts(const QString& text,
                                                 QObject* context,
                                                 std::function<void(const ProductDictationResult&)> done)
{
    // The trimmed text is both what gets measured and what gets sent, so surrounding blanks do not
    // count towards the limit.
    const QString trimmed = trimWhitespace(text);
    if (const std::optional<ProductDictationError> error = refusal(trimmed, emptyCode)) {
        deliverSoon<ProductDictationResult>(context, std::move(done), *error);
        // Nothing was sent, so the caller gets a default WebCall; the error arrives through
        // `done`.
        return {};
    }
    // Sponsors give no products: only donors and suppliers can be a product's origin.
    const QStringList partners = m_engine.donorNames() + m_engine.supplierNames();
    // Raised before the call so that the finish method, whenever it runs, is the one to lower it.
    setRunning(true);
    // Two lifetimes are at work: `this` is the context of the web call, while whileAlive ties
    // `done` to the caller's context. The answer is thus still journalled when the caller has
    // gone.
    return m_model.analyzeProducts(
        trimmed,
        partners,
        existingProductLabels(),
        this,
        [this, partners, done = whileAlive(context, std::move(done))](const ProductDictationResult& result) {
            finishProducts(result, partners, done);
        });
}

WebCall ProductDictationService::analyzeSuppliers(const QString& text,
                                                  QObject* context,
                                                  std::function<void(const SupplierDictationResult&)> done)
{
    const QString trimmed = trimWhitespace(text);
    if (const std::optional<ProductDictationError> error = refusal(trimmed, emptySuppliersCode)) {
        deliverSoon<SupplierDictationResult>(context, std::move(done), *error);
        return {};
    }
    // Kept for finishSuppliers(): partners added during the wait are not in the list the answer is
    // cleaned against.
    const QStringList existing = existingPartnerNames();
    setRunning(true);
    SupplierDictationRequest request;
    request.text = trimmed;
    request.existing = existing;
    return m_model.analyzeSuppliers(
        request,
        this,
        [this, existing, done = whileAlive(context, std::move(done))](const SupplierDictationResult& result) {
            finishSuppliers(result, existing, done);
        });
}

void ProductDictationService::finishProducts(const ProductDictationResult& result,
                                             const QStringList& partners,
                                             const std::function<void(const ProductDictationResult&)>& done)
{
    if (!result.ok()) {
        const ProductDictationError& error = result.error();
        // An "empty" error from the service means that no product was found, not that the AI
        // failed to answer, so the "pas de réponse" line is not written.
        if (error.code != emptyCode) {
            journalAssistantLine(
                m_engine, QStringLiteral("Saisie vocale : pas de réponse de l’IA (%1)").arg(serverLine(error.code)));
        }
        setRunning(false);
        done(error);
        return;
    }
    // Copied because the result is const and cleaning replaces the proposal.
    ProductDictationReply reply = result.value();
    reply.proposal = reply.proposal.cleaned(partners);
    // Counted after cleaning, so the journal shows what is left rather than what the AI sent.
    const qsizetype count = qsizetype(reply.proposal.products.size());
    journalAssistantLine(m_engine,
                         QStringLiteral("Saisie vocale analysée par l’IA (%1) : %2")
                             .arg(modelPart(reply.model, reply.usage), counted(count, QStringLiteral("produit"))));
    // Lowered before `done`, so the callback sees isRunning() false and can start another analysis
    // without having its flag cleared on return.
    setRunning(false);
    // Cleaning can remove everything. The journal then already reads "0 produit proposé", and the
    // caller gets the error it would get for a blank text.
    if (count == 0) {
        done(ProductDictationError{emptyCode, 0});
        return;
    }
    done(reply);
}

void ProductDictationService::finishSuppliers(const SupplierDictationResult& result,
                                              const QStringList& existing,
                                              const std::function<void(const SupplierDictationResult&)>& done)
{
    if (!result.ok()) {
        const ProductDictationError& error = result.error();
        // As for products, an answer without names is passed on as an error but not journalled as
        // a missing reply.
        if (error.code != emptySuppliersCode) {
            journalAssistantLine(m_engine,
                                 QStringLiteral("Saisie vocale des fournisseurs : pas de réponse de l’IA (%1)")
                                     .arg(serverLine(error.code)));
        }
        setRunning(false);
        done(error);
        return;
    }
    SupplierDictationReply reply = result.value();
    reply.proposal = reply.proposal.cleaned(existing);
    const qsizetype count = reply.proposal.names.size();
    journalAssistantLine(m_engine,
                         QStringLiteral("Saisie vocale des fournisseurs analysée par l’IA (%1) : %2")
                             .arg(modelPart(reply.model, reply.usage), counted(count, QStringLiteral("nom"))));
    // Same order as in finishProducts(): journal, flag, then callback.
    setRunning(false);
    // Keeps the promise that a success holds a name, even when cleaning against the known partners
    // leaves none.
    if (count == 0) {
        done(ProductDictationError{emptySuppliersCode, 0});
        return;
    }
    done(reply);
}
