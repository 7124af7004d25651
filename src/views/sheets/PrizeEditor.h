#pragma once

#include "app/PrizeEditing.h"

#include <QWidget>

class AdminButton;
class AdminThemed;
class GameNightController;
class QDialog;
class QLabel;
class QPlainTextEdit;

// The sheet that writes the content of one prize by hand: its number, game and draw goal, then either the
// lines of a hand-written prize in a text editor saved through the engine, or, for a prize composed of
// products, its content read-only with where to change it. A refusal shows in the sheet, keeps what was typed
// and reports nothing. Forced, it edits a prize of a draw goal already closed, which the journal says.
class PrizeEditor final : public QWidget
{
    Q_OBJECT

public:
    PrizeEditor(AdminThemed& look, GameNightController& ctl, const PrizeEditing& editing, QDialog& sheet);
    Q_DISABLE_COPY_MOVE(PrizeEditor)

    // The number shown: the prize's, else the place after the last prize of its draw goal.
    static qint64 lotNumber(const GameNightController& ctl, const PrizeEditing& editing);
    static constexpr int focusDelayMs = 150;

    bool composed() const { return m_composed; }
    QString numberText() const;
    QString placeText() const;
    // None for a composed prize.
    QPlainTextEdit* contentEdit() const { return m_content; }
    AdminButton& cancelButton() const { return *m_cancel; }
    AdminButton* saveButton() const { return m_save; }
    QLabel& errorLabel() const { return *m_error; }
    QStringList shownLines() const;
    bool showsLockLine() const;
    void save();

private:
    QWidget* makeComposedContent(AdminThemed& look);
    QWidget* makeHandWrittenContent(AdminThemed& look);
    void contentEdited();

    GameNightController& m_ctl;
    PrizeEditing m_editing;
    QDialog& m_sheet;
    bool m_composed;
    QLabel* m_number;
    QLabel* m_place;
    QWidget* m_lockLine = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QStringList m_lines;
    QLabel* m_error;
    AdminButton* m_cancel;
    AdminButton* m_save = nullptr;
};
