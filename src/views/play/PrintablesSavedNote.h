#pragma once

#include <QWidget>

class AdminButton;
class AdminThemed;
class GameNightController;
class Interface;

// The foot of the play controls: the prize vouchers, prize labels and host's sheet are saved in the
// loto's folder, and "Ouvrir le dossier" opens it. Each time its place comes on screen it has them saved
// when they are out of date, and shows only once that is so.
class PrintablesSavedNote final : public QWidget
{
    Q_OBJECT

public:
    PrintablesSavedNote(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrintablesSavedNote)

    // After a change of the engine: shows the note only while saved and a loto is open. Asks nothing.
    void refresh();
    bool showsNote() const;
    AdminButton& openFolderButton() const { return *m_openFolder; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void checkSaved();
    void openFolder();

    GameNightController& m_ctl;
    Interface& m_interface;
    QWidget* m_note;
    AdminButton* m_openFolder;
    bool m_saved = false;
};
