/*
 * Shows one preparation tab at a time under the header and rebuilds the content on each change of
 * tab. A chosen section goes from the header to setSection, then showSection replaces the content
 * and refresh adjusts what depends on the loto: the header's notes, the preparation record and the
 * "À placer" column. Signals from the controller and the interface reach refresh through
 * m_refresh. The program column can outlive its tab, so it has to be released before the content
 * holding it is deleted.
 */
#include "views/prepare/PrepareStepView.h"

#include "app/Interface.h"
#include "documents/PrintRecords.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/SectionIntro.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int programMinimumWidth = 280;
constexpr int toPlaceWidth = 300;

QWidget* madeOrEmpty(const std::function<QWidget*()>& make)
{
    // A part left unset gives an empty widget, so callers can lay out the result without testing
    // the part first.
    return make ? make() : new QWidget;
}

// A tab under its introduction line.
QWidget* introduced(AdminThemed& look, PrepareSection section, const QString& intro, QWidget* content)
{
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new SectionIntro(look, section, intro, tab));
    // Gives the content an owner, so deleting the tab deletes it as well.
    content->setParent(tab);
    column->addWidget(content, 1);
    return tab;
}
} // namespace

PrepareStepView::PrepareStepView(const PrepareServices& services, PrepareTabParts tabs, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_tabs(std::move(tabs))
    , m_header(new PrepareHeader(services.look, services.ctl, services.interface, this))
    , m_page(new QVBoxLayout(this))
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("prepareStepView"));
    m_page->setContentsMargins(40, 28, 40, 20);
    m_page->setSpacing(20);
    m_page->addWidget(m_header);
    // The header has already moved its checked mark when this arrives.
    connect(m_header, &PrepareHeader::sectionChosen, this, &PrepareStepView::setSection);

    GameNightController& ctl = m_services.ctl;
    connect(&ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&ctl, &GameNightController::nightChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&ctl, &GameNightController::preparationLockedChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_services.interface, &Interface::presenterModeChanged, m_refresh, &CoalescedRefresh::schedule);
    // A theme change needs only a repaint here, since the background is the one colour this widget
    // paints itself.
    connect(&m_services.look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // showSection comes first because refresh adds "À placer" to the row that showSection may have
    // made.
    showSection();
    refresh();
}

PrepareStepView::~PrepareStepView()
{
    // The child widgets are deleted later, by the base class destructor. Releasing the program
    // column here is the last chance to hand it back before it would go with them.
    releaseProgram();
}

void PrepareStepView::setSection(PrepareSection section)
{
    if (section == m_section) {
        return;
    }
    // Stored before the calls below, since showSection and refresh both read m_section.
    m_section = section;
    m_header->setSection(section);
    showSection();
    refresh();
}

void PrepareStepView::showSection()
{
    // Must come before the delete: the program column is a descendant of m_content and would be
    // destroyed with it.
    releaseProgram();
    // The new tab takes the place of the old one: laid out there from the start, rather than first at a new
    // widget's default size and then again.
    const QRect place = m_content != nullptr ? m_content->geometry() : QRect();
    // The QPointers to widgets and layouts inside the old tab become null by themselves, which is
    // how refresh knows that the lots row and "À placer" are gone.
    delete m_content;
    AdminThemed& look = m_services.look;
    switch (m_section) {
    case PrepareSection::partners:
        m_content = madeOrEmpty(m_tabs.partners);
        break;
    case PrepareSection::products:
        m_content = introduced(look,
                               PrepareSection::products,
                               QStringLiteral("Les produits reçus pour les lots : libellé, quantité, prix unitaire "
                                              "et provenance (don ou achat). Ils sont ensuite placés dans les lots, "
                                              "dans «\u00A0Lots et parties\u00A0»."),
                               madeOrEmpty(m_tabs.products));
        break;
    case PrepareSection::lots:
        m_content = introduced(look,
                               PrepareSection::lots,
                               // No-break spaces inside the guillemets keep them on the line of the words they quote.
                               QStringLiteral("Créez les parties et leurs jeux, puis placez les produits dans les "
                                              "lots : « Placer automatiquement », ou glissez un produit "
                                              "de « À placer » sur un lot."),
                               makeLotsTab());
        break;
    }
    m_content->setParent(this);
    // The first showing has no old content, so the rectangle is invalid and the layout alone
    // places the tab.
    if (place.isValid()) {
        m_content->setGeometry(place);
    }
    // Keeps a name that the part gave its widget; only an unnamed one gets the default.
    m_content->setObjectName(m_content->objectName().isEmpty() ? QStringLiteral("prepareTabContent")
                                                               : m_content->objectName());
    m_page->addWidget(m_content, 1);
}

QWidget* PrepareStepView::makeLotsTab()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("lotsRow"));
    m_lotsRow = new QHBoxLayout(row);
    m_lotsRow->setContentsMargins(0, 0, 0, 0);
    m_lotsRow->setSpacing(16);
    QWidget* program = madeOrEmpty(m_tabs.program);
    program->setParent(row);
    program->setMinimumWidth(programMinimumWidth);
    m_lotsRow->addWidget(program, 1);
    // Changing a widget's parent hides it, and a kept column may come back hidden, so it is shown
    // explicitly.
    program->show();
    m_program = program;
    return row;
}

void PrepareStepView::releaseProgram()
{
    // Another showing of the step may have taken the kept column meanwhile.
    if (m_tabs.keepProgram && m_program && isAncestorOf(m_program)) {
        // The part receives the column while it is still inside the old tab, and has to take it
        // out of there for it to survive the delete that follows.
        m_tabs.keepProgram(m_program);
    }
    m_program = nullptr;
}

void PrepareStepView::refresh()
{
    const bool editable = m_services.ctl.productsEditable();
    m_header->refresh(editable);
    markPrepared();
    // Only the lots tab has a place for "À placer". For the other tabs the work ends with the
    // header and the record.
    if (m_section != PrepareSection::lots || m_lotsRow.isNull()) {
        return;
    }
    // Acts only when the column's presence disagrees with the editable flag, so repeated refreshes
    // keep the same column and its state.
    if (editable && m_toPlace.isNull()) {
        QWidget* column = madeOrEmpty(m_tabs.toPlace);
        column->setParent(m_lotsRow->parentWidget());
        column->setFixedWidth(toPlaceWidth);
        m_lotsRow->addWidget(column);
        m_toPlace = column;
    } else if (!editable && !m_toPlace.isNull()) {
        // Deleting it takes it out of the layout and nulls m_toPlace, so a later return to
        // editable makes a new one.
        delete m_toPlace;
    }
}

// Only for a loto not seen since the step was made: the record itself is written only the first time.
void PrepareStepView::markPrepared()
{
    const GameNight* night = m_services.ctl.night();
    const std::optional<QUuid> id = night != nullptr ? std::optional<QUuid>(night->id()) : std::nullopt;
    if (id == m_preparedNight) {
        return;
    }
    // Only the latest id is remembered. Several refreshes with loto A lead to one call, while A,
    // then B, then A lead to three; closing the loto stores no id, so opening A again counts as a
    // change.
    m_preparedNight = id;
    if (night != nullptr) {
        PrintRecords::markPrepared(*night, m_services.ctl.sponsors(), m_services.defaults.settings());
    }
}

void PrepareStepView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_services.look.theme().background);
    // Once the step is on screen, the program column is made while the organiser reads the tab shown: the
    // first showing of "Lots et parties" then only lays it out and paints it.
    if (!m_programAsked && m_tabs.prepareProgram) {
        // Set before the timer fires, so further paints do not queue a second request.
        m_programAsked = true;
        // The zero delay lets this paint finish first, and having the step as context cancels the
        // call if the step is destroyed before then.
        QTimer::singleShot(0, this, [this] { m_tabs.prepareProgram(); });
    }
}
