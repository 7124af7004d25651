/*
 * Lays out the association's identity from a table: rows() describes each line, and the
 * constructor turns each description into an AssociationField inside a SettingsRow. The fields
 * read and write the user defaults on their own, so this section holds no values and has nothing
 * to save. What it adds is the rules that mark a value, the order of the rows and the presenter
 * mode, which followMode() applies at construction and at each change.
 */
#include "views/settings/AssociationSettingsSection.h"

#include "app/Interface.h"
#include "documents/Association.h"
#include "model/Text.h"
#include "views/look/AdminFonts.h"
#include "views/settings/AssociationField.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/ThemedLabel.h"

#include <QVBoxLayout>

namespace
{
const QString required = QStringLiteral("Obligatoire");

// Spaces and tabs alone count as blank: a value of three spaces is marked like an empty one.
std::optional<QString> markWhenBlank(const QString& value)
{
    if (trimSpacesAndTabs(value).isEmpty()) {
        return required;
    }
    return std::nullopt;
}

// Blank is tested first, so that an empty address is called required rather than incomplete. The
// validity check gets the value as typed, not the trimmed one.
std::optional<QString> markEmail(const QString& value)
{
    if (trimSpacesAndTabs(value).isEmpty()) {
        return required;
    }
    if (!isValidEmail(value)) {
        return QStringLiteral("Adresse e-mail incomplète");
    }
    return std::nullopt;
}

// What one line of the section needs: the title and the optional detail for the SettingsRow, and
// the setup handed to the AssociationField.
struct Row
{
    QString title;
    std::optional<QString> detail;
    AssociationField::Setup field;
};

// The order here is the order on screen and in fields(). Each key names the user default the field
// is stored under, so changing one cuts the field off from the value already saved. An empty mark
// rule leaves a row unmarked whatever it holds, which is how the optional rows work; a new
// required row needs both the asterisk in its title and a rule. Capitalisation is asked for on
// single-line rows, as AssociationField::edited() requires.
std::vector<Row> rows()
{
    using Lines = AssociationField::Lines;
    return {
        {QStringLiteral("Nom de l’association *"),
         QStringLiteral("En tête des attestations des sponsors."),
         {QStringLiteral("associationName"),
          QStringLiteral("Nom de l’association"),
          QStringLiteral("Comité des fêtes"),
          Lines::one,
          markWhenBlank,
          true}},
        {QStringLiteral("Président(e) *"),
         QStringLiteral("Prénom et nom, écrits sur les attestations des sponsors."),
         {QStringLiteral("presidentName"),
          QStringLiteral("Prénom et nom du président ou de la présidente de l’association"),
          QStringLiteral("Prénom Nom"),
          Lines::one,
          markWhenBlank,
          true}},
        {QStringLiteral("Adresse"),
         QStringLiteral("Siège de l’association : rue, code postal et ville, sur plusieurs lignes."),
         {QStringLiteral("associationAddress"),
          QStringLiteral("Adresse de l’association"),
          QStringLiteral("1 place de la Mairie\n12345 Saint-Martin"),
          Lines::several,
          {},
          false}},
        {QStringLiteral("E-mail *"),
         std::nullopt,
         {QStringLiteral("associationEmail"),
          QStringLiteral("E-mail de l’association"),
          QStringLiteral("contact@comite-des-fetes.fr"),
          Lines::one,
          markEmail,
          false}},
        {QStringLiteral("Téléphone"),
         std::nullopt,
         {QStringLiteral("associationPhone"),
          QStringLiteral("Téléphone de l’association"),
          QStringLiteral("06 12 34 56 78"),
          Lines::one,
          {},
          false}},
        {QStringLiteral("N° RNA"),
         QStringLiteral("Numéro du répertoire national des associations (W suivi de 9 chiffres)."),
         {QStringLiteral("associationRNA"),
          QStringLiteral("Numéro RNA de l’association"),
          QStringLiteral("W123456789"),
          Lines::one,
          {},
          false}},
        {QStringLiteral("N° SIRET"),
         QStringLiteral("Si l’association en a un."),
         {QStringLiteral("associationSIRET"),
          QStringLiteral("Numéro SIRET de l’association"),
          QStringLiteral("123 456 789 00012"),
          Lines::one,
          {},
          false}},
    };
}
} // namespace

AssociationSettingsSection::AssociationSettingsSection(AdminThemed& look,
                                                       UserDefaults& defaults,
                                                       Interface& interface,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_interface(interface)
{
    setObjectName(QStringLiteral("associationSettings"));
    m_section = new SettingsSection(look, QStringLiteral("ASSOCIATION"));
    const std::vector<Row> all = rows();
    for (std::size_t index = 0; index < all.size(); ++index) {
        auto* field = new AssociationField(look, defaults, all[index].field);
        m_fields.push_back(field);
        // True for the closing row alone: with seven rows, at index 6.
        const bool last = index + 1 == all.size();
        m_section->addRow(new SettingsRow(look, all[index].title, {all[index].detail, last, false}, field));
    }
    m_footnote = new ThemedLabel(look, {}, adminFont(13), &AdminTheme::inkMuted);
    m_footnote->setObjectName(QStringLiteral("associationFootnote"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(m_section);
    column->addWidget(m_footnote);
    // Run once by hand, after the section and the footnote exist, because the signal reports later
    // changes and not the mode in force now.
    followMode();
    connect(&m_interface, &Interface::presenterModeChanged, this, &AssociationSettingsSection::followMode);
}

void AssociationSettingsSection::followMode()
{
    const bool presenter = m_interface.presenterMode();
    // Disabling a widget also disables its children, so one call makes all the inputs read-only.
    // The footnote sits outside the section and stays enabled, to say why nothing can be edited.
    m_section->setEnabled(!presenter);
    m_footnote->setText(presenter ? QStringLiteral("* Champs obligatoires. Mode présentateur : lecture seule.")
                                  : QStringLiteral("* Champs obligatoires."));
}
