#pragma once

#include "views/assistant/ProductDictationSheet.h"

#include <QWidget>

#include <optional>
#include <vector>

class AdminButton;
class AdminThemed;
class DictatedListBox;
class DictatedSupplierLine;
class ThemedSymbolLine;

// "Fournisseurs proposés": the names of a supplier dictation, one editable line each, then "Revenir au
// texte" and the add button, which counts the chosen names. It edits the names; the sheet adds them.
class DictatedSuppliersScreen final : public QWidget
{
    Q_OBJECT

public:
    DictatedSuppliersScreen(AdminThemed& look,
                            const std::vector<ProductDictationSheet::NameRow>& names,
                            const QString& comment,
                            QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictatedSuppliersScreen)

    std::vector<ProductDictationSheet::NameRow> names() const;
    std::vector<ProductDictationSheet::NameRow> chosen() const;
    void setFailure(const std::optional<QString>& failure);

    const std::vector<DictatedSupplierLine*>& lines() const { return m_lines; }
    DictatedListBox* list() const { return m_list; }
    QWidget* commentBox() const { return m_comment; }
    ThemedSymbolLine* failureLine() const { return m_failure; }
    AdminButton* backButton() const { return m_back; }
    AdminButton* addButton() const { return m_add; }

signals:
    void backRequested();
    void addRequested();

private:
    QWidget* buildButtons();
    void refreshAddButton();

    AdminThemed& m_look;
    std::vector<DictatedSupplierLine*> m_lines;
    QWidget* m_comment = nullptr;
    DictatedListBox* m_list = nullptr;
    ThemedSymbolLine* m_failure = nullptr;
    AdminButton* m_back = nullptr;
    AdminButton* m_add = nullptr;
};
