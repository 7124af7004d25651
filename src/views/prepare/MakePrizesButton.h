#pragma once

#include <QWidget>

class AdminButton;
class GameNight;
class Interface;
class AdminThemed;

// The three buttons that fill the program's prizes from the products received: "Placer automatiquement"
// (asking first when prizes already hold products), "Finaliser les lots" (the lot assistant) and "Effacer
// les lots…" (asking first). Whether work would be lost is read at the click, not at the last redraw.
class MakePrizesButton final : public QWidget
{
    Q_OBJECT

public:
    MakePrizesButton(AdminThemed& look, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(MakePrizesButton)

    void refresh();
    AdminButton& placeButton() const { return *m_place; }
    // None when the coordinator has no lot assistant.
    AdminButton* finishButton() const { return m_finish; }
    AdminButton& clearButton() const { return *m_clear; }

    // Some prize of the program holds a product; false without a loto.
    static bool hasPlacedItems(const GameNight* night);
    static QString placeToolTip(qint64 games, qint64 draws, qint64 units, bool placed);
    // The notices of the two actions, from what the engine did.
    static QString placedNotice(qint64 lots, qint64 emptyLots, qint64 leftoverUnits);
    static QString clearedNotice(qint64 prizes);

private:
    void place();
    void askToClear();

    Interface& m_interface;
    AdminButton* m_place;
    AdminButton* m_finish = nullptr;
    AdminButton* m_clear;
};
