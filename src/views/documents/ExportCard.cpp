/*
 * Builds a card of document rows and turns a click on a row's button into a preview request set on
 * the interface. The constructor lays out one row per kind through makeRow, which also keeps the
 * pointer to the attestations button when that kind is among them. From then on two things decide
 * whether that button is enabled, the two association settings and the written flag, and every
 * change of either passes through refreshAttestations. The loto itself is not kept: a click looks
 * it up again by its identifier.
 */
#include "views/documents/ExportCard.h"

#include "app/ExportPreview.h"
#include "app/Interface.h"
#include "documents/Association.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/UserDefaults.h"
#include "views/documents/ExportKindTexts.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// The same two keys filter the change signal and read the values, so both uses must stay in step.
const QString associationNameKey = QStringLiteral("associationName");
const QString presidentNameKey = QStringLiteral("presidentName");

// The document symbol on its rounded square of the page background.
class DocumentIcon final : public QWidget
{
public:
    explicit DocumentIcon(AdminThemed& look)
        : m_look(look)
    {
        setFixedSize(36, 36);
        // The colours are read from the theme at each paint, so a repaint is enough to follow a
        // theme change.
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.theme().background);
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
        drawSymbol(painter, QStringLiteral("doc"), rect(), 15, m_look.theme().inkSecondary);
    }

private:
    AdminThemed& m_look;
};

// A row of the card, with the separator along its bottom edge unless it is the last one.
class ExportRow final : public QWidget
{
public:
    ExportRow(AdminThemed& look, bool separated)
        : m_look(look)
        , m_separated(separated)
    {
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_separated) {
            QPainter painter(this);
            // The line is the bottom pixel row: in a row 52 pixels high it is drawn at y = 51.
            painter.fillRect(QRect(0, height() - 1, width(), 1), m_look.theme().separator);
        }
    }

private:
    AdminThemed& m_look;
    bool m_separated;
};
} // namespace

ExportCard::ExportCard(AdminThemed& look,
                       Interface& interface,
                       UserDefaults& defaults,
                       GameNight& night,
                       std::vector<ExportKind> kinds,
                       QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_interface(interface)
    , m_defaults(defaults)
    , m_nightId(night.id())
{
    setObjectName(QStringLiteral("exportCard"));
    auto* card = new AdminCard(look, 16);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(0);
    auto* title = new ThemedLabel(
        look, QStringLiteral("Imprimer et exporter"), adminFont(17, AdminWeight::bold), &AdminTheme::ink);
    column->addWidget(title);
    column->addSpacing(8);
    // With three kinds, rows 0 and 1 get a separator and row 2 does not. With no kinds the card
    // shows its title alone.
    for (size_t index = 0; index < kinds.size(); ++index) {
        column->addWidget(makeRow(kinds[index], index + 1 == kinds.size()));
    }
    // Other settings change without touching the card. The card is the connection's context
    // object, so the connection ends with it.
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == associationNameKey || key == presidentNameKey) {
            refreshAttestations();
        }
    });
    // Must come after the rows are made, since makeRow sets the button this call works on.
    refreshAttestations();
}

AdminButton* ExportCard::consultButton(ExportKind kind) const
{
    // The search goes by object name, so the prefix and raw text must match those set in makeRow.
    return findChild<AdminButton*>(QStringLiteral("consultButton-") + rawText(kind));
}

QWidget* ExportCard::makeRow(ExportKind kind, bool last)
{
    auto* row = new ExportRow(m_look, !last);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(12);
    line->addWidget(new DocumentIcon(m_look), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // In a narrow sidebar the texts wrap; the button keeps its whole title.
    for (auto* text :
         {new ThemedLabel(m_look, exportKindTitle(kind), adminFont(14, AdminWeight::semibold), &AdminTheme::ink),
          new ThemedLabel(m_look, exportKindSubtitle(kind), adminFont(12), &AdminTheme::inkMuted)}) {
        text->setWordWrap(true);
        texts->addWidget(text);
    }
    line->addLayout(texts, 1);
    line->addSpacing(8);
    auto* consult = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Consulter"));
    consult->setObjectName(QStringLiteral("consultButton-") + rawText(kind));
    consult->setFont(adminFont(13));
    consult->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Measured after the font is set, because the size hint depends on it.
    consult->setMinimumWidth(consult->sizeHint().width());
    consult->setAccessibleName(QStringLiteral("Consulter : ") + exportKindTitle(kind));
    connect(consult, &QAbstractButton::clicked, this, [this, kind] {
        // The lookup happens at the click, not when the row is made, so a loto that is no longer
        // in the store gives an empty result and the click does nothing. Each preview gets a fresh
        // identifier, even when the same row is clicked twice.
        const std::vector<GameNight*> found = m_interface.ctl().context().fetch<GameNight>(
            [this](const GameNight& night) { return night.id() == m_nightId; });
        if (!found.empty()) {
            m_interface.setPreview(ExportPreview{QUuid::createUuid(), found.front(), kind});
        }
    });
    line->addWidget(consult, 0, Qt::AlignVCenter);
    if (kind == ExportKind::sponsorAttestations) {
        m_attestations = consult;
    }
    return row;
}

void ExportCard::setAttestationsWritten(bool written)
{
    m_attestationsWritten = written;
    refreshAttestations();
}

// Runs at construction, on a change of either setting and on setAttestationsWritten. It does
// nothing on a card without the attestations row.
void ExportCard::refreshAttestations()
{
    if (!m_attestations) {
        return;
    }
    const bool signable = Association::hasNameAndPresident(m_defaults.textValue(associationNameKey),
                                                           m_defaults.textValue(presidentNameKey));
    // Either condition is enough. With the president missing and nothing written, the button is
    // disabled and its tooltip says what to fill in; once the PDF is written, the same settings
    // leave it enabled with an empty tooltip.
    m_attestations->setEnabled(signable || m_attestationsWritten);
    m_attestations->setToolTip(
        signable || m_attestationsWritten
            ? QString()
            : QStringLiteral("Renseignez le nom de l’association et le président(e) dans Réglages › Association."));
}
