#pragma once

#include "documents/ExportKind.h"

#include <QString>

// How the document card, the preview's header and the print job name a kind of document.
QString exportKindTitle(ExportKind kind);
// What the document is, under its title: "PDF · 3 par feuille A4".
QString exportKindSubtitle(ExportKind kind);
// "Feuille de l’animateur — Loto de Noël".
QString printJobTitle(ExportKind kind, const QString& lotoTitle);
