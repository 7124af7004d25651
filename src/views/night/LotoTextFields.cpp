/*
 * Wraps the two line edits it is given in labelled form fields, title first, and appends them to
 * the layout of the form that uses them.
 */
#include "views/night/LotoTextFields.h"

#include "views/look/AdminFormField.h"

#include <QBoxLayout>
#include <QLineEdit>

void addLotoTextFields(AdminThemed& look, QLineEdit* title, QLineEdit* venue, QBoxLayout& column)
{
    for (auto* field :
         {new AdminFormField(look, QStringLiteral("Titre (nom de l’association ou de l’événement)"), 44, 16, title),
          new AdminFormField(look, QStringLiteral("Lieu"), 44, 16, venue)}) {
        field->setFocusShown(false);
        column.addWidget(field);
    }
}
