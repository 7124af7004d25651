#pragma once

#include "documents/ExportKind.h"

#include <QString>

#include <optional>

class GameNight;
class UserDefaults;

// Where a loto's documents folder was found: the root it lies in and the folder itself.
struct LotoFolder
{
    QString root;
    QString folder;

    bool operator==(const LotoFolder&) const = default;
};

// The documents root (the folder chosen in the settings, else "Lotos_Ludora" in the user's Documents folder),
// its label, and the one folder per loto inside it with the fixed names of its files. Names are never stored:
// renaming a loto or moving its date changes where its documents are looked for.
class DocumentsFolder final
{
public:
    explicit DocumentsFolder(UserDefaults& defaults);

    // The user's Documents folder as the desktop names it (XDG user directories), or none.
    static std::optional<QString> homeDocumentsFolder();
    // The folder chosen in the settings, while it still is a folder.
    std::optional<QString> chosenRoot() const;
    // The chosen root, else the default one (not created here), else none.
    std::optional<QString> root() const;
    // "~/Documents › Lotos_Ludora" for the default root; the chosen root's path with "›" between its folders.
    QString rootLabel() const;
    // Keeps the folder as the root when it is a writable folder; false (and the previous choice kept) otherwise.
    bool choose(const QString& folder);
    // Creates the default root while no folder is chosen; failures are ignored.
    void createDefaultRoot() const;

    // The loto's folder by its current name, then by its older one; in the root, then in the Documents folder
    // itself. Only a folder counts: a plain file of that name is passed over.
    std::optional<LotoFolder> existingLotoFolder(const GameNight& night) const;

    // "Loto de Noël - 2024-12-14": the local calendar day of the loto, "/" and ":" replaced.
    static QString legacyLotoFolderName(const GameNight& night);
    // The older name followed by " - 20h30", the local time of the loto.
    static QString lotoFolderName(const GameNight& night);
    static QString documentFileName(const GameNight& night, ExportKind kind);
    // "Attestation - <partner> - <loto folder>.pdf", the partner's name trimmed of spaces and tabs.
    static QString attestationFileName(const QString& partnerName, const GameNight& night);
    // The proposed name of a JSON list: the prefix, " - ", the title, ".json".
    static QString listFileName(const QString& prefix, const GameNight& night);
    // The path of a name inside a folder; throws DocumentFileError when the name could lead out of it.
    static QString childPath(const QString& folder, const QString& name);

private:
    UserDefaults& m_defaults;
};
