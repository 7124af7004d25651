#pragma once

class AdminThemed;
class SheetRegistry;

// Gives every coordinator sheet a neutral stand-in naming it, with "Fermer"; a test then registers the
// sheets it exercises over them.
void registerSheetStandIns(SheetRegistry& registry, AdminThemed& look);
