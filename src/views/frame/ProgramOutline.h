#pragma once

#include <QStringList>
#include <QWidget>

class AdminThemed;
class Game;
class GameNight;
class GameNightController;
class GamePart;
class Interface;
class QVBoxLayout;
class Target;

// The outline of the evening's program under the play row of the steps column: every part with its status,
// the games of the part being played, and for the game in play its draw goals or prizes with their winners.
// Read-only; it takes no clicks.
class ProgramOutline final : public QWidget
{
    Q_OBJECT

public:
    enum class Mark
    {
        minus,
        checkmark,
        disc,
        circle,
    };

    struct PartHeader
    {
        Mark mark = Mark::circle;
        QString title;  // "Partie 2"
        QString count;  // "· 3 jeux"; empty when no game was played
        QString status; // "en cours", "à venir", "non jouée", "terminée"
        bool expanded = false;
    };

    struct TargetLine
    {
        QString text;
        bool active = false;
        friend bool operator==(const TargetLine&, const TargetLine&) = default;
    };

    ProgramOutline(AdminThemed& look, GameNightController& ctl, Interface& ui, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProgramOutline)

    PartHeader partHeader(const GamePart& part) const;
    // "Jeu 2 · Classique"
    static QString gameTitle(const Game& game);
    static std::vector<TargetLine> targetLines(const Game& game);
    static QString targetStatus(const Target& target, bool active);
    // Rebuilds the outline from the engine; the steps column calls it at each of its refreshes.
    void refresh();

private:
    // What the rows show, to leave them be when nothing of it changed.
    QStringList shownTexts(const GameNight& night) const;
    bool isCurrentGame(const Game& game) const;
    QWidget* headerRow(const PartHeader& header);
    QWidget* gameRow(const Game& game);
    QWidget* currentGameBlock(const Game& game);

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_ui;
    QVBoxLayout* m_parts;
    QWidget* m_readOnly = nullptr;
    QStringList m_shown;
    bool m_built = false;
};
