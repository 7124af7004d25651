#pragma once

#include "services/DictationRecords.h"
#include "services/RemoteProductDictation.h"
#include "views/assistant/DictationPanel.h"
#include "views/frame/SheetPresenter.h"

#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class AdminThemed;
class DictatedProductsScreen;
class DictatedSuppliersScreen;
class GameNightController;
class Interface;
class ProductDictationScreen;
class ProductDictationService;
class QDialog;
class QStackedLayout;
class SpeechDictation;

// "Dicter les produits" or "Dicter les fournisseurs": French dictated or typed, analysed by the AI service
// into a proposal that the organiser corrects and ticks before anything is added to the loto. The text lives
// only in the sheet's dictation. The analysis belongs to the service: a sheet closed meanwhile is never
// called back, and every way of closing cancels the dictation.
class ProductDictationSheet final : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        products,
        suppliers
    };
    struct Row
    {
        ProductDictationProposal::Product product;
        bool kept = true;

        bool operator==(const Row&) const = default;
    };
    struct NameRow
    {
        QUuid id;
        QString name;
        bool kept = true;

        bool operator==(const NameRow&) const = default;
    };

    ProductDictationSheet(AdminThemed& look,
                          Interface& interface,
                          Kind kind,
                          const SpeechRecogniserFactory& makeRecogniser,
                          QDialog& sheet,
                          QWidget* parent = nullptr);
    ~ProductDictationSheet() override;
    Q_DISABLE_COPY_MOVE(ProductDictationSheet)

    // What the sheet registry shows for the coordinator's product or supplier dictation sheet.
    static SheetPresenter::Content
    content(AdminThemed& look, Interface& interface, Kind kind, SpeechRecogniserFactory makeRecogniser);

    // The ticked rows whose label (or name) is not blank once spaces, no-break spaces and tabs are trimmed;
    // a line break counts as text.
    static std::vector<Row> chosenRows(const std::vector<Row>& rows);
    static std::vector<NameRow> chosenNames(const std::vector<NameRow>& names);
    // The product as it is added: a quantity held within 1 to 999, a price of 0 or less made 0.
    static ProductDictationProposal::Product forAdding(ProductDictationProposal::Product product);

    Kind kind() const { return m_kind; }
    SpeechDictation& dictation() const { return *m_dictation; }
    ProductDictationScreen* dictationScreen() const { return m_dictationScreen; }
    // The proposals screen of the last analysis, while it shows.
    DictatedProductsScreen* productsScreen() const { return m_products; }
    DictatedSuppliersScreen* suppliersScreen() const { return m_suppliers; }
    const std::optional<QString>& failure() const { return m_failure; }
    const QString& comment() const { return m_comment; }

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList vocabulary() const;
    void setFailure(const std::optional<QString>& failure);
    void refresh();
    void analyse();
    void productsAnalysed(const ProductDictationResult& result);
    void suppliersAnalysed(const SupplierDictationResult& result);
    void showProposal(QWidget* screen);
    void backToText();
    void addProducts();
    void addSuppliers();

    AdminThemed& m_look;
    Interface& m_interface;
    GameNightController& m_ctl;
    ProductDictationService& m_service;
    QDialog& m_sheet;
    const Kind m_kind;
    std::unique_ptr<SpeechDictation> m_dictation;
    std::optional<QString> m_failure;
    QString m_comment;
    QStackedLayout* m_screens = nullptr;
    ProductDictationScreen* m_dictationScreen = nullptr;
    DictatedProductsScreen* m_products = nullptr;
    DictatedSuppliersScreen* m_suppliers = nullptr;
};
