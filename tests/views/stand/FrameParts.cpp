/*
 * Fills the admin window's parts with factories that return named placeholders. No widget is made
 * here: each factory builds a new one, without a parent, whenever it is called, so the caller has
 * to place it. The factories keep a reference to the look, which must therefore outlive the parts.
 */
#include "views/stand/FrameParts.h"

#include "model/GameNight.h"
#include "views/frame/PendingOverlay.h"
#include "views/stand/PlaceholderPanel.h"
#include "views/stand/PlaceholderSheet.h"

AdminViewParts placeholderParts(AdminThemed& look)
{
    AdminViewParts parts;
    parts.topBar = [&look] {
        auto* bar = new PlaceholderPanel(look, QStringLiteral("Ludora"));
        // Below the 120 px above which PlaceholderPanel writes its name at the top, so the bar
        // shows it at mid-height.
        bar->setFixedHeight(64);
        return bar;
    };
    parts.stepsColumn = [&look] {
        return new PlaceholderPanel(look, QStringLiteral("Étapes du loto"));
    };
    // Makes one factory per title. It keeps the pointer, not the text, so it suits string
    // literals, which live as long as the program.
    auto step = [&look](const char* title) {
        return [&look, title] {
            return new PlaceholderSheet(look, QStringLiteral("Étape « %1 »").arg(QString::fromUtf8(title)), nullptr);
        };
    };
    parts.steps.night = step("Loto");
    parts.steps.prepare = step("Préparer");
    parts.steps.play = step("Jouer");
    parts.steps.end = [&look](GameNight& night, bool consultation) {
        const QString title = consultation ? QStringLiteral("Consultation de « %1 »").arg(night.title())
                                           : QStringLiteral("Étape « Fin »");
        return new PlaceholderSheet(look, title, nullptr);
    };
    parts.claimCards = [&look](const PendingOverlay& overlay) {
        const QString title = overlay.kind == PendingOverlay::Kind::verification
                                  ? QStringLiteral("Vérification du carton")
                                  : QStringLiteral("Gagnant");
        return new PlaceholderSheet(look, title, nullptr);
    };
    // Passing the dialog gives the placeholder its "Fermer" button; the steps and claim cards pass
    // null and have none.
    parts.prizeEditor = [&look](QDialog& sheet, const PrizeEditing&) {
        return new PlaceholderSheet(look, QStringLiteral("Modifier le lot"), &sheet);
    };
    parts.preview = [&look](QDialog& sheet, const ExportPreview&) {
        return new PlaceholderSheet(look, QStringLiteral("Aperçu du document"), &sheet);
    };
    return parts;
}
