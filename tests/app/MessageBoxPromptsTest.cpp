/*
 * Opens real Qt file panels through MessageBoxPrompts and plays the user by accepting or rejecting
 * them in code. choosePath returns while the panel is still open, and the answer arrives later
 * through the callback. Each test therefore finds the dialog among the application's windows,
 * checks how it was set up, closes it and looks at the answers collected.
 */
#include "app/MessageBoxPrompts.h"

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
// The prompts do not hand out their dialog, so it is searched for among the top-level widgets.
// Hidden ones are passed over, and null means that no panel is open.
QFileDialog* openPanel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}
} // namespace

TEST(MessageBoxPrompts, ASavePanelProposesItsNameAndAnswersOnce)
{
    TempFolder folder;
    MessageBoxPrompts prompts;
    // A list rather than a single value, so that a second call of the callback would show.
    std::vector<std::optional<QString>> answers;
    FilePanel panel;
    panel.mode = FilePanel::Mode::saveFile;
    panel.message = QStringLiteral("Enregistrer la liste des produits reçus (libellé, quantité, prix, donateur)");
    panel.proposedName = QStringLiteral("Produits - Loto de Noël.json");
    panel.startFolder = folder.path();
    panel.nameFilter = QStringLiteral("JSON (*.json)");
    prompts.choosePath(panel, [&answers](const std::optional<QString>& path) { answers.push_back(path); });

    QFileDialog* dialog = openPanel();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->windowTitle(), panel.message);
    // Both sides go through QDir, so the same folder written in two ways still compares equal.
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(dialog->selectedNameFilter(), panel.nameFilter);
    EXPECT_TRUE(answers.empty());
    dialog->resize(900, 560);

    // Through the dialog base, where accepting is public: the panel then takes the name it proposes.
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], QDir(folder.path()).filePath(panel.proposedName));
}

TEST(MessageBoxPrompts, ACancelledFolderPanelAnswersNone)
{
    MessageBoxPrompts prompts;
    std::vector<std::optional<QString>> answers;
    FilePanel panel;
    panel.mode = FilePanel::Mode::chooseFolder;
    panel.button = QStringLiteral("Choisir");
    prompts.choosePath(panel, [&answers](const std::optional<QString>& path) { answers.push_back(path); });

    QFileDialog* dialog = openPanel();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Choisir"));
    dialog->reject();
    // Cancelling must still answer, exactly once and with no path; silence would leave the caller
    // waiting.
    EXPECT_EQ(answers, (std::vector<std::optional<QString>>{std::nullopt}));
}
