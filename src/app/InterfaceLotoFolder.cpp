// The coordinator opens a loto's folder in the file manager and deletes a loto with its folder.
#include "app/FolderTrash.h"
#include "app/Interface.h"
#include "app/NightPhase.h"
#include "app/Prompts.h"
#include "engine/GameNightController.h"
#include "model/FrenchDates.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Quoted.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
} // namespace

void Interface::openLotoFolder(const GameNight& night)
{
    // The folder is looked up at each call rather than remembered, so one that has since been
    // moved or removed leads to the message below.
    if (const std::optional<LotoFolder> found = existingLotoFolder(night)) {
        m_prompts.showFolder(found->folder);
        return;
    }
    ConfirmationRequest box;
    box.title = QStringLiteral("Aucun document pour ") + quoted(night.title());
    box.message = QStringLiteral("Le dossier ") + quoted(DocumentsFolder::lotoFolderName(night)) +
                  QStringLiteral(" n’existe pas dans ") + documentsRootLabel() +
                  QStringLiteral(". Ses documents n’ont pas été enregistrés, ou le dossier a été déplacé.");
    box.button = QStringLiteral("OK");
    // The box only informs, so its single button has an action that does nothing.
    box.action = [] {
    };
    box.informative = true;
    setConfirmation(box);
}

void Interface::openDocumentsRoot()
{
    const std::optional<QString> root = m_documentsFolder.root();
    if (!root) {
        return;
    }
    // Creates the root and its missing parents, and changes nothing if it is already there, so the
    // file manager has a folder to show.
    QDir().mkpath(*root);
    m_prompts.showFolder(*root);
}

void Interface::openCurrentLotoFolder()
{
    const GameNight* night = m_ctl.night();
    // With no loto open, or an imported one, there is no folder of its own to create, so the root
    // is shown instead.
    if (!night || night->imported()) {
        openDocumentsRoot();
        return;
    }
    const std::optional<QString> root = m_documentsFolder.root();
    // Created only if the lookup finds none, so a folder found elsewhere than under the root is
    // not doubled by an empty one.
    if (!existingLotoFolder(*night) && root) {
        QDir().mkpath(DocumentsFolder::childPath(*root, DocumentsFolder::lotoFolderName(*night)));
    }
    // Looks the folder up again and so finds the one just made. If there is no root or the
    // creation failed, the user gets the explanation box.
    openLotoFolder(*night);
}

// Gives the folder to delete together with the sentence for the confirmation box. When the folder
// must stay or none was found, the first part is empty and the sentence says why.
Interface::FolderToTrash Interface::folderToTrash(const GameNight& night) const
{
    const std::optional<LotoFolder> found = existingLotoFolder(night);
    if (!found) {
        return {std::nullopt, QStringLiteral("Aucun dossier de documents n’a été trouvé pour ce loto.")};
    }
    const QString named = QStringLiteral("Son dossier de documents ") + quoted(QFileInfo(found->folder).fileName());
    // Found beside the documents root (directly in the Documents folder): shown and opened, never deleted.
    if (found->root != m_documentsFolder.root()) {
        return {std::nullopt, named + QStringLiteral(" reste en place : il n’est pas dans le dossier des documents.")};
    }
    // The loto itself is left out of the search, since its own lookup would match and the folder
    // could never go.
    const std::vector<GameNight*> others = m_ctl.context().fetch<GameNight>(
        [&](const GameNight& other) { return other.id() != night.id() && existingLotoFolder(other) == found; });
    if (!others.empty()) {
        return {std::nullopt, named + QStringLiteral(" reste en place : un autre loto y range aussi ses documents.")};
    }
    return {found->folder, named + QStringLiteral(" va à la corbeille.")};
}

// Asks before deleting; the deletion is done by deleteNight once the user agrees. An open loto
// that is being played is refused at once, without a question.
void Interface::confirmDeleteNight(GameNight& night)
{
    const bool current = isOpenNight(night);
    if (current && computeNightPhase(&night).phase == LotoPhase::playing) {
        notify(quoted(night.title()) +
               QStringLiteral(
                   " a commencé : il ne se supprime plus. Terminez-le avec «\u00A0Aller à la remise des lots\u00A0»."));
        return;
    }
    const FolderToTrash trash = folderToTrash(night);
    // Abandoning means deleting the open loto before it is closed. An open loto already closed, or
    // one that is not open whatever its status, is a plain deletion.
    const bool abandon = current && night.status() != GameNightStatus::closed;
    ConfirmationRequest box;
    box.title = (abandon ? QStringLiteral("Abandonner et supprimer ") : QStringLiteral("Supprimer ")) +
                quoted(night.title()) + QStringLiteral(" ?");
    box.message = QStringLiteral("Le loto du ") + frenchLongDate(night.date()) +
                  QStringLiteral(", son programme, ses lots et son journal sont supprimés de l’app. ") +
                  trash.sentence + QStringLiteral(" Cette action est définitive.");
    box.button = QStringLiteral("Supprimer");
    box.destructive = true;
    // The folder found now is the one the answer works on.
    box.action = guarded(
        [folder = trash.folder, id = night.id(), abandon](Interface& ui) { ui.deleteNight(folder, id, abandon); });
    setConfirmation(box);
}

// The order matters: the engine's check, then the Trash, then the deletion. A loto deleted since
// the question ends the method quietly.
void Interface::deleteNight(const std::optional<QString>& folder, const QUuid& nightId, bool abandon)
{
    const std::vector<GameNight*> found =
        m_ctl.context().fetch<GameNight>([&nightId](const GameNight& n) { return n.id() == nightId; });
    if (found.empty()) {
        return;
    }
    GameNight* night = found.front();
    try {
        // The engine's refusal comes before the Trash: a loto that stays keeps its folder.
        m_ctl.checkNightDeletable(night, abandon);
    } catch (const std::exception& error) {
        reportError(error);
        return;
    }
    // Only a folder is ever moved, never a file that took its name since the question (nor a link to one).
    if (folder && QFileInfo(*folder).isDir() && !moveFolderToTrash(*folder)) {
        // If the Trash refuses the folder, the loto is kept too, so its documents are not left
        // behind without it.
        setErrorMessage(QStringLiteral("Le dossier ") + quoted(QFileInfo(*folder).fileName()) +
                        QStringLiteral(" n’a pas pu être supprimé : la corbeille ne l’a pas accepté. Le loto n’a pas "
                                       "été supprimé."));
        return;
    }
    // An abandoned loto is the open one. The automatic draw and the active sheet are ended before
    // the engine deletes it, so no timer is left to draw for it.
    if (abandon) {
        stopAutoDraw();
        setActiveSheet(std::nullopt);
    }
    // Copied first because the loto must not be read once the engine has deleted it.
    const QString title = night->title();
    try {
        m_ctl.deleteNight(night, abandon);
    } catch (const std::exception& error) {
        reportError(error);
        return;
    }
    notify(QStringLiteral("Loto ") + quoted(title) + QStringLiteral(" supprimé."));
}
