/*
 * Maps each kind of document to its French title and subtitle, and joins the title to a loto's
 * title to name a print job. The functions keep no state, and printJobTitle takes its first half
 * from exportKindTitle, so a changed title changes the job name too.
 */
#include "views/documents/ExportKindTexts.h"

QString exportKindTitle(ExportKind kind)
{
    switch (kind) {
    case ExportKind::summary:
        return QStringLiteral("Récapitulatif");
    case ExportKind::json:
        return QStringLiteral("Données");
    case ExportKind::log:
        return QStringLiteral("Journal");
    case ExportKind::prizeVouchers:
        return QStringLiteral("Bons de lot");
    case ExportKind::labels:
        return QStringLiteral("Étiquettes des lots");
    case ExportKind::programSheet:
        return QStringLiteral("Feuille de l’animateur");
    case ExportKind::sponsorAttestations:
        return QStringLiteral("Attestations des sponsors");
    }
    // Reached only by a value outside the listed kinds, which gets an empty text. Without a
    // default case, compilers can warn when a new kind is not handled here.
    return {};
}

QString exportKindSubtitle(ExportKind kind)
{
    switch (kind) {
    case ExportKind::summary:
        return QStringLiteral("PDF · gagnants, lots, numéros");
    case ExportKind::json:
        return QStringLiteral("JSON réimportable");
    case ExportKind::log:
        return QStringLiteral("PDF · tous les événements");
    case ExportKind::prizeVouchers:
        return QStringLiteral("PDF · 3 par feuille A4");
    case ExportKind::labels:
        return QStringLiteral("PDF · 4 par A4 paysage");
    case ExportKind::programSheet:
        return QStringLiteral("PDF · une page par partie, A4 paysage");
    case ExportKind::sponsorAttestations:
        return QStringLiteral("PDF · une page par sponsor, à signer");
    }
    return {};
}

QString printJobTitle(ExportKind kind, const QString& lotoTitle)
{
    return exportKindTitle(kind) + QStringLiteral(" — ") + lotoTitle;
}
