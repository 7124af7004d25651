/*
 * Shows the proposed supplier names as a list of editable lines, with a header, an optional
 * comment, a failure line and two buttons. Edits live in the lines: names() gathers them on
 * request, and chosen() passes that result through chosenNames. Every rowChanged makes
 * refreshAddButton recount, while the clicks go out as signals for the owner to act on.
 */
#include "views/assistant/DictatedSuppliersScreen.h"

#include "views/assistant/DictatedProposalParts.h"
#include "views/assistant/DictatedSupplierLine.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/assistant/ThemedSymbolLine.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DictatedSuppliersScreen::DictatedSuppliersScreen(AdminThemed& look,
                                                 const std::vector<ProductDictationSheet::NameRow>& names,
                                                 const QString& comment,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("suppliersScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(dictatedHeader(look,
                                     QStringLiteral("Fournisseurs proposés"),
                                     QStringLiteral("Corrigez un nom si besoin, décochez ce qui ne doit pas être "
                                                    "ajouté. Les noms déjà présents dans le loto ne sont pas "
                                                    "proposés.")));
    m_comment = dictatedCommentBox(look, comment);
    // An empty comment gives no box, and commentBox() then returns null.
    if (m_comment) {
        column->addWidget(m_comment);
    }
    std::vector<QWidget*> shown;
    for (const ProductDictationSheet::NameRow& row : names) {
        auto* line = new DictatedSupplierLine(look, row);
        m_lines.push_back(line);
        shown.push_back(line);
        // The lines emit nothing while they are built, so refreshAddButton does not run before
        // buildButtons has set m_add.
        connect(line, &DictatedSupplierLine::rowChanged, this, &DictatedSuppliersScreen::refreshAddButton);
    }
    m_list = new DictatedListBox(look, shown);
    // The list alone has a stretch factor, so it takes the spare height of the screen.
    column->addWidget(m_list, 1);
    m_failure = dictatedFailureLine(look);
    column->addWidget(m_failure);
    column->addWidget(buildButtons());
    refreshAddButton();
}

// Copies every row in display order, unticked ones included, with the edits made so far.
std::vector<ProductDictationSheet::NameRow> DictatedSuppliersScreen::names() const
{
    std::vector<ProductDictationSheet::NameRow> all;
    for (const DictatedSupplierLine* line : m_lines) {
        all.push_back(line->row());
    }
    return all;
}

std::vector<ProductDictationSheet::NameRow> DictatedSuppliersScreen::chosen() const
{
    return ProductDictationSheet::chosenNames(names());
}

// nullopt empties and hides the line; a present value shows it, whatever its text.
void DictatedSuppliersScreen::setFailure(const std::optional<QString>& failure)
{
    m_failure->setText(failure.value_or(QString()));
    m_failure->setVisible(failure.has_value());
}

// Sets m_back and m_add, so it has to run before refreshAddButton. The leading stretch pushes both
// buttons to the right.
QWidget* DictatedSuppliersScreen::buildButtons()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    row->addSpacing(8);
    m_back = dictatedButton(
        m_look, AdminButtonKind::secondary, QStringLiteral("Revenir au texte"), QStringLiteral("backButton"));
    m_add = dictatedButton(m_look, AdminButtonKind::primary, QString(), QStringLiteral("addButton"));
    row->addWidget(m_back);
    row->addWidget(m_add);
    connect(m_back, &QAbstractButton::clicked, this, &DictatedSuppliersScreen::backRequested);
    connect(m_add, &QAbstractButton::clicked, this, &DictatedSuppliersScreen::addRequested);
    return bar;
}

// Runs once at the end of the constructor and then after every edit, since ticking or renaming can
// change what chosenNames keeps. With no name chosen the add button is disabled.
void DictatedSuppliersScreen::refreshAddButton()
{
    const qsizetype count = qsizetype(chosen().size());
    m_add->setText(dictatedAddTitle(ProductDictationSheet::Kind::suppliers, count));
    m_add->setEnabled(count > 0);
}
