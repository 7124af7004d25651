/*
 * Maps each kind of document to its French wordings and tells PDFs from data. The three text
 * functions are separate switches without a default branch, which fall through to an empty string
 * for a value outside the enumeration. A new kind therefore needs its own case in each of them.
 */
#include "documents/ExportKind.h"

QString fileNameEnding(ExportKind kind)
{
    // Every ending carries its extension and differs from the others, so the documents of one loto
    // can share a folder without overwriting each other.
    switch (kind) {
    case ExportKind::summary:
        return QStringLiteral(" - récapitulatif.pdf");
    case ExportKind::json:
        return QStringLiteral(".json");
    case ExportKind::log:
        return QStringLiteral(" - journal.pdf");
    case ExportKind::prizeVouchers:
        return QStringLiteral(" - bons de lot.pdf");
    case ExportKind::labels:
        // Without the accent, as the files saved so far are named.
        return QStringLiteral(" - etiquettes des lots.pdf");
    case ExportKind::programSheet:
        return QStringLiteral(" - feuille animateur.pdf");
    case ExportKind::sponsorAttestations:
        return QStringLiteral(" - attestations des sponsors.pdf");
    }
    return {};
}

QString exportLabel(ExportKind kind)
{
    // The labels start in lower case because they stand inside a journal line: a summary reads
    // "Export récapitulatif PDF : " and then the file name.
    switch (kind) {
    case ExportKind::summary:
        return QStringLiteral("récapitulatif PDF");
    case ExportKind::json:
        return QStringLiteral("données JSON");
    case ExportKind::log:
        return QStringLiteral("journal PDF");
    case ExportKind::prizeVouchers:
        return QStringLiteral("bons de lot PDF");
    case ExportKind::labels:
        return QStringLiteral("étiquettes des lots PDF");
    case ExportKind::programSheet:
        return QStringLiteral("feuille de l’animateur PDF");
    case ExportKind::sponsorAttestations:
        return QStringLiteral("attestations des sponsors PDF");
    }
    return {};
}

QString savePanelMessage(ExportKind kind)
{
    switch (kind) {
    case ExportKind::summary:
        return QStringLiteral("Enregistrer le récapitulatif PDF de la soirée");
    case ExportKind::json:
        return QStringLiteral("Enregistrer les données JSON de la soirée (réimportables)");
    case ExportKind::log:
        return QStringLiteral("Enregistrer le journal complet de la soirée en PDF");
    case ExportKind::prizeVouchers:
        return QStringLiteral("Enregistrer les bons de lot à imprimer (3 par feuille A4)");
    case ExportKind::labels:
        // The four labels per sheet named here are labelsPerPage in LabelDocument.cpp; the two
        // must change together.
        return QStringLiteral("Enregistrer les étiquettes à coller sur les lots (4 par feuille A4)");
    case ExportKind::programSheet:
        return QStringLiteral(
            "Enregistrer la feuille de l’animateur : une page par partie, avec les lots de chaque tirage");
    case ExportKind::sponsorAttestations:
        return QStringLiteral("Enregistrer les attestations d’affichage des sponsors (une page par sponsor)");
    }
    return {};
}

bool isPdfKind(ExportKind kind)
{
    // Tested by exclusion: a kind added to the enumeration counts as a PDF until it is named here.
    return kind != ExportKind::json;
}
