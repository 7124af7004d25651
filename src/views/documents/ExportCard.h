#pragma once

#include "documents/ExportKind.h"

#include <QUuid>
#include <QWidget>

#include <vector>

class AdminButton;
class AdminThemed;
class GameNight;
class Interface;
class UserDefaults;

// The card "Imprimer et exporter": one row per kind of document, in the order given, each with its title,
// what it is, and "Consulter", which asks the coordinator for a new preview of that document. The
// attestations can be looked at once the association and its president are named in the settings (the card
// follows those two settings as they change), or once their PDF was written into the loto's folder: a document
// on disk is never out of the organiser's reach. A loto deleted meanwhile is previewed no more.
class ExportCard final : public QWidget
{
    Q_OBJECT

public:
    ExportCard(AdminThemed& look,
               Interface& interface,
               UserDefaults& defaults,
               GameNight& night,
               std::vector<ExportKind> kinds,
               QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ExportCard)

    // The "Consulter" button of a row, named "consultButton-" and the kind's raw text; none for a kind not
    // shown.
    AdminButton* consultButton(ExportKind kind) const;

    // The attestations' PDF is in the loto's folder.
    void setAttestationsWritten(bool written);

private:
    QWidget* makeRow(ExportKind kind, bool last);
    void refreshAttestations();

    AdminThemed& m_look;
    Interface& m_interface;
    UserDefaults& m_defaults;
    // The loto by its identity: the store frees a deleted loto while the card may still be on screen.
    QUuid m_nightId;
    AdminButton* m_attestations = nullptr;
    bool m_attestationsWritten = false;
};
