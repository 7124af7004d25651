/*
 * Stacks the header, an optional comment, the headings, the list, the failure line and the
 * buttons, and follows the edits made in the lines. Each line holds the current state of its row,
 * so rows() and chosen() read the lines when called and the screen keeps no copy. A line's
 * rowChanged leads to refreshAddButton; clicks on the two buttons leave as signals. The headings
 * sit in no layout: eventFilter has them placed again when the first line or the heading row
 * moves, resizes or is shown.
 */
#include "views/assistant/DictatedProductsScreen.h"

#include "views/assistant/DictatedProductLine.h"
#include "views/assistant/DictatedProposalParts.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminFonts.h"
#include "views/settings/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

DictatedProductsScreen::DictatedProductsScreen(AdminThemed& look,
                                               const std::vector<ProductDictationSheet::Row>& rows,
                                               const QString& comment,
                                               QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("productsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(dictatedHeader(
        look,
        QStringLiteral("Produits proposés"),
        QStringLiteral("Corrigez le libellé ou la quantité si besoin, décochez ce qui ne doit pas être ajouté.")));
    // Null when the comment is empty; the column then gets neither a box nor the spacing around
    // one.
    m_comment = dictatedCommentBox(look, comment);
    if (m_comment) {
        column->addWidget(m_comment);
    }
    // The same widgets go into two lists: m_lines keeps their type for reading rows, and shown is
    // what DictatedListBox accepts. The box's layout adopts them, so m_lines holds plain pointers
    // that own nothing.
    std::vector<QWidget*> shown;
    for (const ProductDictationSheet::Row& row : rows) {
        auto* line = new DictatedProductLine(look, row);
        m_lines.push_back(line);
        shown.push_back(line);
        connect(line, &DictatedProductLine::rowChanged, this, &DictatedProductsScreen::refreshAddButton);
    }
    column->addWidget(buildHeadings());
    m_list = new DictatedListBox(look, shown);
    column->addWidget(m_list, 1);
    m_failure = dictatedFailureLine(look);
    column->addWidget(m_failure);
    column->addWidget(buildButtons());
    // The first line stands for all of them when headings are aligned. With no rows there is none
    // to watch, and front() on an empty vector would be undefined.
    if (!m_lines.empty()) {
        m_lines.front()->installEventFilter(this);
    }
    m_headingRow->installEventFilter(this);
    // Has to come after buildButtons, because refreshAddButton uses m_add without testing it.
    refreshAddButton();
}

std::vector<ProductDictationSheet::Row> DictatedProductsScreen::rows() const
{
    std::vector<ProductDictationSheet::Row> all;
    for (const DictatedProductLine* line : m_lines) {
        all.push_back(line->row());
    }
    return all;
}

std::vector<ProductDictationSheet::Row> DictatedProductsScreen::chosen() const
{
    return ProductDictationSheet::chosenRows(rows());
}

// The presence of a value decides, not its text: nullopt clears and hides the line, while a
// present but empty string still shows it.
void DictatedProductsScreen::setFailure(const std::optional<QString>& failure)
{
    m_failure->setText(failure.value_or(QString()));
    m_failure->setVisible(failure.has_value());
}

// Qt lets a widget's layout handle a resize before the event filters run, so the fields already
// have their new geometry here. The event is passed on, never swallowed.
bool DictatedProductsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
        alignHeadings();
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* DictatedProductsScreen::buildHeadings()
{
    m_headingRow = new QWidget;
    m_headingRow->setObjectName(QStringLiteral("headings"));
    QFont font = adminFont(11, AdminWeight::bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    for (const QString& text :
         {QStringLiteral("LIBELLÉ"), QStringLiteral("QTÉ"), QStringLiteral("PRIX"), QStringLiteral("PROVENANCE")}) {
        auto* heading = new ThemedLabel(m_look, text, font, &AdminTheme::inkMuted, m_headingRow);
        m_headings.push_back(heading);
    }
    m_headings[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_headings[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The headings are placed by hand, so no layout could give the row a height.
    m_headingRow->setFixedHeight(m_headings.front()->sizeHint().height());
    return m_headingRow;
}

void DictatedProductsScreen::alignHeadings()
{
    // Each heading takes the place of its field in the first line, wherever the list's border and scroll
    // bar put it.
    if (m_lines.empty()) {
        return;
    }
    const DictatedProductLine* line = m_lines.front();
    // Same order and number as the texts in buildHeadings: the loop runs over m_headings and
    // indexes this array with it.
    const QWidget* fields[] = {line->labelField(), line->quantityField(), line->priceField(), line->originLabel()};
    for (std::size_t i = 0; i < m_headings.size(); ++i) {
        // The row and the fields lie in different branches of the widget tree, hence the detour
        // through global coordinates. With a left-to-right layout the label field starts after the
        // box inset 1, the line margin 14, the tick 22 and the spacing 10, so "LIBELLÉ" goes to x
        // = 47.
        const QPoint left = m_headingRow->mapFromGlobal(fields[i]->mapToGlobal(QPoint(0, 0)));
        m_headings[i]->setGeometry(left.x(), 0, fields[i]->width(), m_headingRow->height());
    }
}

QWidget* DictatedProductsScreen::buildButtons()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    row->addSpacing(8);
    m_back = dictatedButton(
        m_look, AdminButtonKind::secondary, QStringLiteral("Revenir au texte"), QStringLiteral("backButton"));
    m_back->setToolTip(QStringLiteral("Corriger ou compléter le texte dicté, puis analyser de nouveau"));
    // The title stays empty until refreshAddButton writes it with the count.
    m_add = dictatedButton(m_look, AdminButtonKind::primary, QString(), QStringLiteral("addButton"));
    row->addWidget(m_back);
    row->addWidget(m_add);
    connect(m_back, &QAbstractButton::clicked, this, &DictatedProductsScreen::backRequested);
    connect(m_add, &QAbstractButton::clicked, this, &DictatedProductsScreen::addRequested);
    return bar;
}

// chosenRows decides which rows count, so the title and the enabled state agree with what chosen()
// returns. At zero the button is disabled and addRequested cannot come from a click.
void DictatedProductsScreen::refreshAddButton()
{
    const qsizetype count = qsizetype(chosen().size());
    m_add->setText(dictatedAddTitle(ProductDictationSheet::Kind::products, count));
    m_add->setEnabled(count > 0);
}
