#pragma once

class AdminThemed;
class QBoxLayout;
class QLineEdit;

// The "Titre" and "Lieu" boxes of a loto, one under the other, as the new loto form and the open loto's card
// edit them: the form keeps its plain look while typed in.
void addLotoTextFields(AdminThemed& look, QLineEdit* title, QLineEdit* venue, QBoxLayout& column);
