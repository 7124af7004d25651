#pragma once

#include <QWidget>

class AdminThemed;
class QDialog;

// What a sheet or card of a later version shows meanwhile: its name, a line saying it is not there yet,
// and "Fermer", which closes the sheet it stands in (none for a card).
class PlaceholderSheet final : public QWidget
{
    Q_OBJECT

public:
    PlaceholderSheet(AdminThemed& look, const QString& title, QDialog* sheet, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlaceholderSheet)
};
