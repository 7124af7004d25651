/*
 * Takes a spoken or typed text to an analysis, shows the proposal that comes back and adds the
 * rows the user keeps to the evening's data. The sheet owns the dictation, which its first screen
 * reads and writes, and stacks a second screen for products or suppliers, depending on its kind,
 * once a result arrives. Going back drops that second screen and leaves the text as it was. A
 * failure at either step is shown and the sheet stays open; a successful addition posts a notice
 * and accepts the dialog. Changes of text, dictation state or running analysis all lead to the
 * same refresh.
 */
#include "views/assistant/ProductDictationSheet.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Text.h"
#include "services/ProductDictationService.h"
#include "services/SpeechDictation.h"
#include "services/SpeechRecogniser.h"
#include "views/assistant/DictatedProductsScreen.h"
#include "views/assistant/DictatedSuppliersScreen.h"
#include "views/assistant/ProductDictationScreen.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminThemed.h"

#include <QDialog>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Upper bound forAdding puts on a quantity; the lower one is 1.
constexpr qint64 maxQuantity = 999;

// Tests the trimmed text but changes nothing: the rows keep their text as typed.
bool isChosenText(const QString& text)
{
    return !trimBlanks(text).isEmpty();
}
} // namespace

ProductDictationSheet::ProductDictationSheet(AdminThemed& look,
                                             Interface& interface,
                                             Kind kind,
                                             const SpeechRecogniserFactory& makeRecogniser,
                                             QDialog& sheet,
                                             QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_interface(interface)
    , m_ctl(interface.ctl())
    , m_service(interface.productDictation())
    , m_sheet(sheet)
    , m_kind(kind)
    , m_dictation(std::make_unique<SpeechDictation>(makeRecogniser()))
{
    setObjectName(kind == Kind::products ? QStringLiteral("productDictationSheet")
                                         : QStringLiteral("supplierDictationSheet"));
    setFixedSize(820, 600);
    // Set up before the screen is built on the dictation. The kind picks the layout, and the
    // vocabulary is gathered here, from the names known when the sheet opens.
    DictationPanel::setUp(*m_dictation,
                          kind == Kind::products ? SpeechDictation::Layout::products : SpeechDictation::Layout::names,
                          vocabulary(),
                          std::nullopt);

    // Emptying the text is all "Effacer le texte" does here: nothing is kept aside.
    m_dictationScreen = new ProductDictationScreen(look, *m_dictation, kind, {[this] {
                                                       m_dictation->setText(QString());
                                                   }});
    auto* frame = new QWidget;
    m_screens = new QStackedLayout(frame);
    m_screens->addWidget(m_dictationScreen);
    auto* padding = new QVBoxLayout(this);
    padding->setContentsMargins(28, 32, 28, 32);
    padding->addWidget(frame);

    // These three signals cover what showState depends on: the text, the dictation's state and
    // whether an analysis runs.
    connect(m_dictation.get(), &SpeechDictation::textChanged, this, &ProductDictationSheet::refresh);
    connect(m_dictation.get(), &SpeechDictation::stateChanged, this, &ProductDictationSheet::refresh);
    connect(&m_service, &ProductDictationService::isRunningChanged, this, &ProductDictationSheet::refresh);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // A new dictation makes the last failure message stale, so it is cleared as the dictation
    // starts.
    connect(m_dictationScreen->panel(), &DictationPanel::dictationStarting, this, [this] { setFailure(std::nullopt); });
    connect(m_dictationScreen, &ProductDictationScreen::analyseRequested, this, &ProductDictationSheet::analyse);
    connect(m_dictationScreen, &ProductDictationScreen::closeRequested, &m_sheet, &QDialog::reject);
    // No signal has fired yet, so the buttons get their first state here.
    refresh();
}

// Child widgets are normally deleted by the QWidget base, which runs after the members are
// destroyed; the dictation would be gone by then, hence the explicit deletes. A proposal screen
// that was never opened is null, and deleting null does nothing.
ProductDictationSheet::~ProductDictationSheet()
{
    // The screens read the dictation: they go first.
    delete m_products;
    delete m_suppliers;
    delete m_dictationScreen;
    m_dictation->cancel();
}

// The returned function holds look and interface by reference, so both must outlive it. It keeps
// its own copy of the recogniser factory and can run more than once, each run making a sheet with
// a dictation of its own.
SheetPresenter::Content ProductDictationSheet::content(AdminThemed& look,
                                                       Interface& interface,
                                                       Kind kind,
                                                       SpeechRecogniserFactory makeRecogniser)
{
    return [&look, &interface, kind, makeRecogniser = std::move(makeRecogniser)](QDialog& sheet) {
        return new ProductDictationSheet(look, interface, kind, makeRecogniser, sheet);
    };
}

// Keeps the order of the rows. Of three rows, one unticked and one with a blank label, just the
// third is returned.
std::vector<ProductDictationSheet::Row> ProductDictationSheet::chosenRows(const std::vector<Row>& rows)
{
    std::vector<Row> chosen;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(chosen), [](const Row& row) {
        return row.kept && isChosenText(row.product.label);
    });
    return chosen;
}

std::vector<ProductDictationSheet::NameRow> ProductDictationSheet::chosenNames(const std::vector<NameRow>& names)
{
    std::vector<NameRow> chosen;
    std::copy_if(names.begin(), names.end(), std::back_inserter(chosen), [](const NameRow& row) {
        return row.kept && isChosenText(row.name);
    });
    return chosen;
}

// A quantity of 0 becomes 1 and 1500 becomes 999. The negated comparison sends whatever is not
// above 0 to 0, so a price of -2 ends as 0; with a floating-point price that covers NaN too.
ProductDictationProposal::Product ProductDictationSheet::forAdding(ProductDictationProposal::Product product)
{
    product.quantity = std::clamp<qint64>(product.quantity, 1, maxQuantity);
    if (!(product.unitPrice > 0)) {
        product.unitPrice = 0;
    }
    return product;
}

// Donor and supplier names serve both kinds. Product labels join them for the products kind when
// there is a current night; without one the list is simply shorter.
QStringList ProductDictationSheet::vocabulary() const
{
    QStringList words = m_ctl.donorNames() + m_ctl.supplierNames();
    const GameNight* night = m_ctl.night();
    if (m_kind == Kind::products && night) {
        for (const InventoryProduct* product : night->sortedProducts()) {
            if (!product->label().isEmpty()) {
                words.append(product->label());
            }
        }
    }
    return words;
}

// Reaches whichever screens exist, so the message is on the visible one without asking which that
// is. The proposal screens are null while the text is being edited.
void ProductDictationSheet::setFailure(const std::optional<QString>& failure)
{
    m_failure = failure;
    m_dictationScreen->setFailure(failure);
    if (m_products) {
        m_products->setFailure(failure);
    }
    if (m_suppliers) {
        m_suppliers->setFailure(failure);
    }
}

void ProductDictationSheet::refresh()
{
    m_dictationScreen->showState(m_service.isRunning());
}

// The running check comes before the failure is cleared, so a second request during an analysis
// leaves everything as it is.
void ProductDictationSheet::analyse()
{
    if (m_service.isRunning()) {
        return;
    }
    setFailure(std::nullopt);
    // Sent as it stands: the service trims it. Delivered only while this sheet lives; the analysis itself
    // ends and is journalled either way.
    const QString text = m_dictation->text();
    if (m_kind == Kind::products) {
        m_service.analyzeProducts(
            text, this, [this](const ProductDictationResult& result) { productsAnalysed(result); });
    } else {
        m_service.analyzeSuppliers(
            text, this, [this](const SupplierDictationResult& result) { suppliersAnalysed(result); });
    }
    // Asks the service again whether it runs instead of assuming that the call started an
    // analysis.
    refresh();
}

// On failure the dictation screen stays in front with its text, ready for another try. On success
// each product starts as kept, and a proposal without products still opens the screen, with no
// rows and its comment.
void ProductDictationSheet::productsAnalysed(const ProductDictationResult& result)
{
    if (!result.ok()) {
        setFailure(result.error().message());
        return;
    }
    const ProductDictationProposal& proposal = result.value().proposal;
    m_comment = proposal.comment;
    std::vector<Row> rows;
    for (const ProductDictationProposal::Product& product : proposal.products) {
        rows.push_back({product, true});
    }
    m_products = new DictatedProductsScreen(m_look, rows, m_comment);
    connect(m_products, &DictatedProductsScreen::backRequested, this, &ProductDictationSheet::backToText);
    connect(m_products, &DictatedProductsScreen::addRequested, this, &ProductDictationSheet::addProducts);
    showProposal(m_products);
}

void ProductDictationSheet::suppliersAnalysed(const SupplierDictationResult& result)
{
    if (!result.ok()) {
        setFailure(result.error().message());
        return;
    }
    const SupplierDictationProposal& proposal = result.value().proposal;
    m_comment = proposal.comment;
    std::vector<NameRow> names;
    for (const QString& name : proposal.names) {
        // A proposed name is bare text, so each row gets a fresh identifier; two equal names stay
        // two distinct rows.
        names.push_back({QUuid::createUuid(), name, true});
    }
    m_suppliers = new DictatedSuppliersScreen(m_look, names, m_comment);
    connect(m_suppliers, &DictatedSuppliersScreen::backRequested, this, &ProductDictationSheet::backToText);
    connect(m_suppliers, &DictatedSuppliersScreen::addRequested, this, &ProductDictationSheet::addSuppliers);
    showProposal(m_suppliers);
}

void ProductDictationSheet::showProposal(QWidget* screen)
{
    m_screens->addWidget(screen);
    m_screens->setCurrentWidget(screen);
}

// Leaves the dictation's text alone, so it can be edited and analysed again. The next result
// builds a new proposal screen, and edits made on the old one are lost.
void ProductDictationSheet::backToText()
{
    setFailure(std::nullopt);
    m_screens->setCurrentWidget(m_dictationScreen);
    for (QWidget* screen : {static_cast<QWidget*>(m_products), static_cast<QWidget*>(m_suppliers)}) {
        if (screen) {
            // Taking a widget out of the layout does not change its parent, so it would stay
            // visible over the text without the hide that follows.
            m_screens->removeWidget(screen);
            // Its button's click is still under way.
            screen->hide();
            screen->deleteLater();
        }
    }
    // Cleared at once although deletion is deferred: setFailure and keyPressEvent take a non-null
    // pointer for a screen in use.
    m_products = nullptr;
    m_suppliers = nullptr;
    refresh();
}

// Filters first, then bounds quantity and price, so the controller receives values already within
// range. With nothing chosen it returns without a notice and the sheet stays open.
void ProductDictationSheet::addProducts()
{
    setFailure(std::nullopt);
    std::vector<GameNightController::DictatedProduct> adding;
    for (const Row& row : chosenRows(m_products->rows())) {
        const ProductDictationProposal::Product product = forAdding(row.product);
        adding.push_back({product.id, product.label, product.quantity, product.unitPrice, product.origin});
    }
    if (adding.empty()) {
        return;
    }
    std::size_t added = 0;
    try {
        // An exception becomes a message on the sheet, which stays open with its rows; the notice
        // and the accept below are then skipped.
        added = m_ctl.addDictatedProducts(adding).size();
    } catch (const std::exception& error) {
        setFailure(userMessage(error));
        return;
    }
    m_interface.notify(dictatedAddedNotice(Kind::products, qsizetype(added)));
    m_sheet.accept();
}

void ProductDictationSheet::addSuppliers()
{
    setFailure(std::nullopt);
    QStringList names;
    for (const NameRow& row : chosenNames(m_suppliers->names())) {
        // As typed: the engine trims and compares.
        names.append(row.name);
    }
    if (names.isEmpty()) {
        return;
    }
    qint64 added = 0;
    try {
        added = m_ctl.addDictatedSuppliers(names);
    } catch (const std::exception& error) {
        setFailure(userMessage(error));
        return;
    }
    // The notice uses the count the controller returns, not the number of names sent: if 3 are
    // sent and 1 is added, it speaks of 1.
    m_interface.notify(dictatedAddedNotice(Kind::suppliers, qsizetype(added)));
    m_sheet.accept();
}

void ProductDictationSheet::hideEvent(QHideEvent* event)
{
    // "Fermer", Escape, an addition or another sheet taking its place: the microphone stops at once. A
    // window minimised by the desktop is not a closing.
    if (!event->spontaneous()) {
        m_dictation->cancel();
    }
    QWidget::hideEvent(event);
}

// On a proposal screen the key stops here even when the add button is disabled; passed on, it
// could reach the dialog, where Return presses a default button. Going through click keeps one
// path for key and mouse.
void ProductDictationSheet::keyPressEvent(QKeyEvent* event)
{
    // Return adds on a proposals screen (the field's edit is already in its row); on the dictation screen the
    // editor takes it as a new line and "Analyser" has no key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        AdminButton* add = m_products ? m_products->addButton() : (m_suppliers ? m_suppliers->addButton() : nullptr);
        if (add) {
            if (add->isEnabled()) {
                add->click();
            }
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// The colour is read on each paint, which is why the constructor ties themeChanged to update.
void ProductDictationSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_look.theme().background);
}
