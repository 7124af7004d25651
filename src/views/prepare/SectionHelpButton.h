#pragma once

#include "views/prepare/PrepareSection.h"

class AdminThemed;
class HelpButton;
class QWidget;

// "Aide : produits" and its guide for one tab of the preparation step; the partners panel shows the one of
// its tab in its own header.
HelpButton* sectionHelpButton(AdminThemed& look, PrepareSection section, QWidget* parent = nullptr);
