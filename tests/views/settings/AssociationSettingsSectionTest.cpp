/*
 * Checks the pane where the association's identity is typed: which fields are marked, what is
 * stored, how the text is corrected and when the pane is read-only. The tests open the pane on
 * prepared defaults, type into the inputs with simulated keys and read back both the widgets and
 * the defaults. Values are stored while they are typed, with no button to confirm them. One test
 * closes the sheet and reads the identity through Association, to tie the keys written here to
 * those the documents use.
 */
#include "views/settings/AssociationSettingsSection.h"

#include "documents/Association.h"
#include "views/settings/AssociationField.h"
#include "views/settings/SettingsPaneRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/ThemedLabel.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "SettingsSheetFixture.h"

namespace
{
// The values serve as indexes into section.fields(), from name = 0 to siret = 6, so their order
// must stay that of the fields in the pane. The enum is unscoped so that it converts to an index
// without a cast.
enum Field
{
    name,
    president,
    address,
    email,
    phone,
    rna,
    siret
};

class AssociationSettingsSectionTest : public ::testing::Test, protected SettingsSheetFixture
{
protected:
    // The pane is chosen by the stored value, which is therefore written before show(). The
    // section is looked up on each call, so a test can close the sheet and open it again.
    AssociationSettingsSection& openPane()
    {
        f.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("association"));
        show(AdminSheet::settings);
        auto* section = sheet()->findChild<AssociationSettingsSection*>();
        EXPECT_TRUE(section);
        return *section;
    }

    // Reads the defaults and not the widget, so a test sees what was saved even where the display
    // could differ.
    QString stored(const QString& key) const { return f.defaults.textValue(key); }

    // Paints the field into an image and takes one pixel of the frame around the input. The height
    // is the top edge of the input's parent, where the border is drawn, and the middle of the
    // input keeps the sample away from the corners. Widget coordinates are used as image
    // coordinates, which agree at a device pixel ratio of 1.
    QColor borderAt(AssociationField& field)
    {
        const QImage image = field.grab().toImage();
        return image.pixelColor(field.input()->geometry().center().x(), field.input()->parentWidget()->y());
    }
};
} // namespace

TEST_F(AssociationSettingsSectionTest, ANewInstallationMarksTheThreeRequiredFields)
{
    AssociationSettingsSection& section = openPane();
    ASSERT_EQ(section.fields().size(), 7U);
    for (std::size_t index = 0; index < 7; ++index) {
        AssociationField& field = *section.fields()[index];
        // True for the indexes 0, 1 and 3. The other four fields may stay empty without a mark,
        // and their border keeps the ordinary colour.
        const bool required = index == name || index == president || index == email;
        EXPECT_EQ(field.mark(), required ? std::optional(QStringLiteral("Obligatoire")) : std::nullopt) << index;
        EXPECT_EQ(field.markLabel()->isVisibleTo(&field), required) << index;
        EXPECT_TRUE(near(borderAt(field), required ? f.look.theme().alert : f.look.theme().borderStrong, 40)) << index;
        // Holds for an input 240 wide, as 240 + 20 = 260, and must be the same for all seven
        // fields.
        EXPECT_EQ(field.input()->width() + 20, 260) << index;
    }
    EXPECT_EQ(section.footnote()->text(), QStringLiteral("* Champs obligatoires."));
    EXPECT_TRUE(section.section()->isEnabled());
}

TEST_F(AssociationSettingsSectionTest, MarksFollowTheTypedValueWhichIsStoredAsTyped)
{
    AssociationSettingsSection& section = openPane();
    auto* emailInput = qobject_cast<QLineEdit*>(section.fields()[email]->input());
    const struct
    {
        QString typed;
        std::optional<QString> mark;
    } cases[] = {
        {QString(), QStringLiteral("Obligatoire")},
        {QStringLiteral(" "), QStringLiteral("Obligatoire")},
        {QStringLiteral("a@b"), QStringLiteral("Adresse e-mail incomplète")},
        {QStringLiteral("a@b.c"), QStringLiteral("Adresse e-mail incomplète")},
        {QStringLiteral("a@b.co"), std::nullopt},
        {QStringLiteral(" a@b.co "), std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty input; otherwise the text would be added to that of the
        // case before.
        emailInput->clear();
        typeText(emailInput, c.typed);
        EXPECT_EQ(stored(QStringLiteral("associationEmail")), c.typed);
        EXPECT_EQ(section.fields()[email]->mark(), c.mark) << c.typed.toStdString();
        // The mark is also given to assistive tools as the description, which must become empty
        // again when the mark goes.
        EXPECT_EQ(section.fields()[email]->accessibleDescription(), c.mark.value_or(QString()));
    }

    auto* nameInput = qobject_cast<QLineEdit*>(section.fields()[name]->input());
    typeText(nameInput, QStringLiteral("  "));
    EXPECT_EQ(stored(QStringLiteral("associationName")), QStringLiteral("  "));
    EXPECT_EQ(section.fields()[name]->mark(), QStringLiteral("Obligatoire"));
    // A line break is not a blank the rule removes: the address is never marked anyway, the name is one line.
    auto* rnaInput = qobject_cast<QLineEdit*>(section.fields()[rna]->input());
    // Two characters are enough to show that this field is neither required nor checked for
    // length.
    typeText(rnaInput, QStringLiteral("12"));
    EXPECT_EQ(section.fields()[rna]->mark(), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("associationRNA")), QStringLiteral("12"));
}

TEST_F(AssociationSettingsSectionTest, NameAndPresidentTakeACapitalAsTypedButNotOnOpening)
{
    // Stored before the pane opens, to show that loading a lower-case name neither displays nor
    // saves a corrected one.
    f.defaults.setValue(QStringLiteral("presidentName"), QStringLiteral("éric martin"));
    AssociationSettingsSection& section = openPane();
    auto* presidentInput = qobject_cast<QLineEdit*>(section.fields()[president]->input());
    EXPECT_EQ(presidentInput->text(), QStringLiteral("éric martin"));
    EXPECT_EQ(stored(QStringLiteral("presidentName")), QStringLiteral("éric martin"));

    auto* nameInput = qobject_cast<QLineEdit*>(section.fields()[name]->input());
    typeText(nameInput, QStringLiteral("comité des fêtes"));
    EXPECT_EQ(stored(QStringLiteral("associationName")), QStringLiteral("Comité des fêtes"));
    EXPECT_EQ(nameInput->text(), QStringLiteral("Comité des fêtes"));
    // The correction replaces the text of the input, which could move the cursor; it must still
    // stand after the last typed character.
    EXPECT_EQ(nameInput->cursorPosition(), nameInput->text().size());

    // Typing in the middle of a stored lower-case text corrects it and leaves the cursor where it was.
    presidentInput->setFocus();
    // Position 4 lies just after "éric". Typing "k" there gives "Érick martin": the capital
    // replaces one character by one, so the cursor only moves past the new letter, from 4 to 5.
    presidentInput->setCursorPosition(4);
    typeText(presidentInput, QStringLiteral("k"));
    EXPECT_EQ(stored(QStringLiteral("presidentName")), QStringLiteral("Érick martin"));
    EXPECT_EQ(presidentInput->cursorPosition(), 5);
}

TEST_F(AssociationSettingsSectionTest, TheAddressShowsThreeLinesGrowsToFiveThenScrolls)
{
    AssociationSettingsSection& section = openPane();
    auto* addressInput = qobject_cast<QPlainTextEdit*>(section.fields()[address]->input());
    ASSERT_TRUE(addressInput);
    // The height of the empty input serves as the base for the later comparisons, so it is taken
    // before any typing.
    const int threeLines = addressInput->height();
    EXPECT_GE(threeLines, 3 * addressInput->fontMetrics().lineSpacing());
    typeText(addressInput, QStringLiteral("1 place de la Mairie"));
    for (const QString& line :
         {QStringLiteral("Bâtiment B"), QStringLiteral("12345 Saint-Martin"), QStringLiteral("France")}) {
        // The Return key has to reach the editor as a line break. Three of them join the four
        // lines, and they are stored as "\n".
        QTest::keyClick(addressInput, Qt::Key_Return);
        typeText(addressInput, line);
    }
    EXPECT_EQ(stored(QStringLiteral("associationAddress")),
              QStringLiteral("1 place de la Mairie\nBâtiment B\n12345 Saint-Martin\nFrance"));
    const int fourLines = addressInput->height();
    EXPECT_GT(fourLines, threeLines);
    for (const QString& line : {QStringLiteral("Sixième"), QStringLiteral("Septième")}) {
        QTest::keyClick(addressInput, Qt::Key_Return);
        typeText(addressInput, line);
    }
    // Two more lines make six, but the height stops at three lines plus two, that is five. From
    // there on the scroll bar has to serve, hence the policy checked next.
    EXPECT_EQ(addressInput->height(), threeLines + 2 * addressInput->fontMetrics().lineSpacing());
    EXPECT_EQ(addressInput->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The sheet's default action does not take the line break of the address.
    EXPECT_TRUE(presenter.sheet());
}

TEST_F(AssociationSettingsSectionTest, PresenterModeShowsTheIdentityReadOnly)
{
    f.defaults.setValue(QStringLiteral("presenterMode"), true);
    f.defaults.setValue(QStringLiteral("associationName"), QStringLiteral("Comité des fêtes"));
    AssociationSettingsSection& section = openPane();
    EXPECT_FALSE(section.section()->isEnabled());
    // Qt disables the children of a disabled widget, so the input follows the section without
    // being set itself.
    EXPECT_FALSE(section.fields()[name]->input()->isEnabled());
    EXPECT_EQ(section.footnote()->text(), QStringLiteral("* Champs obligatoires. Mode présentateur : lecture seule."));
}

TEST_F(AssociationSettingsSectionTest, TheIdentityOutlivesTheLotosUnderTheKeysTheDocumentsRead)
{
    h.makeNight();
    AssociationSettingsSection& section = openPane();
    // The names and numbers already have the form in which they are kept, so the values read at
    // the end can be compared with the typed ones unchanged.
    const struct
    {
        Field field;
        QString typed;
    } typed[] = {
        {name, QStringLiteral("Comité des fêtes")},
        {email, QStringLiteral("comite@example.fr")},
        {phone, QStringLiteral("06 12 34 56 78")},
        {rna, QStringLiteral("W123456789")},
        {siret, QStringLiteral("123 456 789 00012")},
    };
    for (const auto& t : typed) {
        typeText(section.fields()[t.field]->input(), t.typed);
    }
    // The sheet is closed before anything is read, so the values must come from the defaults and
    // not from live widgets.
    presenter.close();
    // Reading through the documents' own loader makes the test fail if the pane and the documents
    // ever use different keys.
    const Association read = Association::fromDefaults(f.settings.settings());
    EXPECT_EQ(read.name, QStringLiteral("Comité des fêtes"));
    EXPECT_EQ(read.email, QStringLiteral("comite@example.fr"));
    EXPECT_EQ(read.phone, QStringLiteral("06 12 34 56 78"));
    EXPECT_EQ(read.rna, QStringLiteral("W123456789"));
    EXPECT_EQ(read.siret, QStringLiteral("123 456 789 00012"));
    AssociationSettingsSection& again = openPane();
    EXPECT_EQ(again.fields()[name]->text(), QStringLiteral("Comité des fêtes"));
}

TEST_F(AssociationSettingsSectionTest, TheSectionFollowsAChangeOfModeAtOnce)
{
    AssociationSettingsSection& section = openPane();
    // The mode changes while the pane is open, and the same section is checked without reopening
    // it. Going back must restore both the input and the shorter footnote.
    ui->setPresenterMode(true);
    EXPECT_FALSE(section.section()->isEnabled());
    EXPECT_EQ(section.footnote()->text(), QStringLiteral("* Champs obligatoires. Mode présentateur : lecture seule."));
    ui->setPresenterMode(false);
    EXPECT_TRUE(section.section()->isEnabled());
    EXPECT_EQ(section.footnote()->text(), QStringLiteral("* Champs obligatoires."));
}
