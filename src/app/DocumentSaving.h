#pragma once

#include "documents/ExportKind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class DocumentsFolder;
class GameNight;
class GameNightController;
class UserDefaults;

// One save of documents into a loto's folder.
struct SavedDocuments
{
    QString root;
    QString folder;
    // For the journal: the root's label, " › ", the loto's folder name.
    QString place;
    // In writing order: the kinds asked for, then the extra files.
    QStringList files;
    // At least one file was already there and was overwritten.
    bool replaced = false;
};

// A file written beside the documents of the kinds asked for (an attestation per sponsor).
struct ExtraFile
{
    QString name;
    QByteArray bytes;
};

// Makes the documents of a loto and writes them, whole or not at all, into its own folder under the documents
// root; the open loto's journal says what was saved and where.
class DocumentSaving final
{
public:
    DocumentSaving(GameNightController& ctl, UserDefaults& defaults, const DocumentsFolder& folder);

    // The bytes of one document; throws (ExportError for the JSON data, DocumentFileError for a document that
    // came out empty). The vouchers first give the loto its player code when its QR codes need one.
    QByteArray documentData(GameNight& night, ExportKind kind) const;
    // One PDF per attested sponsor, each holding that sponsor's attestation alone; two sponsors whose names
    // give the same file name get " (2)", " (3)"… so that no attestation overwrites another.
    std::vector<ExtraFile> attestationFiles(GameNight& night) const;

    // Stops at the first document that cannot be made or written and throws: the files written before stay,
    // nothing is journalised. Journals and saves only for the engine's open loto.
    SavedDocuments saveDocuments(const std::vector<ExportKind>& kinds,
                                 GameNight& night,
                                 const QString& what,
                                 const std::vector<ExtraFile>& extras) const;

    // Writes the bytes whole or not at all; throws DocumentFileError naming the file.
    static void writeDocument(const QString& path, const QByteArray& bytes);

private:
    GameNightController& m_ctl;
    UserDefaults& m_defaults;
    const DocumentsFolder& m_folder;
};
