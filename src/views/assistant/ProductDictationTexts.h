#pragma once

#include "views/assistant/ProductDictationSheet.h"

#include <QString>

// The French texts of the dictation sheet that depend on its kind or on a count.

QString dictationTitle(ProductDictationSheet::Kind kind);
QString dictationInstruction(ProductDictationSheet::Kind kind);
QString dictationPlaceholder(ProductDictationSheet::Kind kind);
// "Ajouter" for none, else "Ajouter 1 produit", "Ajouter 2 produits" ("fournisseur" alike): the "s" for every
// count but 1.
QString dictatedAddTitle(ProductDictationSheet::Kind kind, qsizetype count);
// "2 produits ajoutés par la saisie vocale.": the "s" from 2 on. No supplier added says they were all there.
QString dictatedAddedNotice(ProductDictationSheet::Kind kind, qsizetype count);
// A proposed product's origin as its column shows it: "—" when there is none.
QString dictatedOriginText(const QString& origin);
