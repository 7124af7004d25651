#pragma once

#include "views/assistant/ProductDictationSheet.h"

#include <QWidget>

#include <optional>
#include <vector>

class AdminButton;
class AdminThemed;
class DictatedListBox;
class DictatedProductLine;
class QLabel;
class ThemedSymbolLine;

// "Produits proposés": the proposal of a product dictation, one editable line per product under headings
// that line up with the fields, then "Revenir au texte" and the add button, which counts the chosen rows.
// It edits the rows; the sheet adds them.
class DictatedProductsScreen final : public QWidget
{
    Q_OBJECT

public:
    DictatedProductsScreen(AdminThemed& look,
                           const std::vector<ProductDictationSheet::Row>& rows,
                           const QString& comment,
                           QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictatedProductsScreen)

    std::vector<ProductDictationSheet::Row> rows() const;
    std::vector<ProductDictationSheet::Row> chosen() const;
    void setFailure(const std::optional<QString>& failure);

    const std::vector<DictatedProductLine*>& lines() const { return m_lines; }
    DictatedListBox* list() const { return m_list; }
    // "LIBELLÉ", "QTÉ", "PRIX", "PROVENANCE".
    const std::vector<QLabel*>& headings() const { return m_headings; }
    QWidget* commentBox() const { return m_comment; }
    ThemedSymbolLine* failureLine() const { return m_failure; }
    AdminButton* backButton() const { return m_back; }
    AdminButton* addButton() const { return m_add; }

signals:
    void backRequested();
    void addRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeadings();
    QWidget* buildButtons();
    void alignHeadings();
    void refreshAddButton();

    AdminThemed& m_look;
    std::vector<DictatedProductLine*> m_lines;
    std::vector<QLabel*> m_headings;
    QWidget* m_headingRow = nullptr;
    QWidget* m_comment = nullptr;
    DictatedListBox* m_list = nullptr;
    ThemedSymbolLine* m_failure = nullptr;
    AdminButton* m_back = nullptr;
    AdminButton* m_add = nullptr;
};
