#pragma once

#include "services/LotAssistantService.h"

#include <QWidget>

#include <optional>
#include <vector>

class AdminButton;
class AdminThemed;
class LotChangeBlock;
class QLabel;
class ThemedSymbolLine;

// The result screen of a pass of the lot assistant: how many prizes changed and, prize by prize, what was
// removed, added and kept, the assistant's comment, and the ways on ("Rétablir", "Modifier les consignes",
// "Terminé"). It changes nothing itself: the sheet acts on its three signals.
class LotAssistantResultScreen final : public QWidget
{
    Q_OBJECT

public:
    LotAssistantResultScreen(AdminThemed& look, const LotAssistantService::Outcome& outcome, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotAssistantResultScreen)

    // The comment without its surrounding blanks; none when nothing else is left.
    static std::optional<QString> shownComment(const std::optional<QString>& comment);

    void setFailure(const std::optional<QString>& failure);

    QLabel* summary() const { return m_summary; }
    ThemedSymbolLine* comment() const { return m_comment; }
    QWidget* changesList() const { return m_list; }
    // A pass that changed nothing keeps the list's place, drawn fully transparent.
    bool isListTransparent() const { return m_blocks.empty(); }
    const std::vector<LotChangeBlock*>& blocks() const { return m_blocks; }
    int separatorCount() const { return m_separators; }
    ThemedSymbolLine* failureLine() const { return m_failure; }
    AdminButton* restoreButton() const { return m_restore; }
    AdminButton* editButton() const { return m_edit; }
    AdminButton* doneButton() const { return m_done; }

signals:
    void restoreRequested();
    void editRequested();
    void doneRequested();

private:
    QWidget* buildHeader(const LotAssistantService::Outcome& outcome);
    QWidget* buildList(const LotAssistantService::Outcome& outcome);
    QWidget* buildButtons(bool hasChanges);

    AdminThemed& m_look;
    QLabel* m_summary = nullptr;
    ThemedSymbolLine* m_comment = nullptr;
    QWidget* m_list = nullptr;
    std::vector<LotChangeBlock*> m_blocks;
    int m_separators = 0;
    ThemedSymbolLine* m_failure = nullptr;
    AdminButton* m_restore = nullptr;
    AdminButton* m_edit = nullptr;
    AdminButton* m_done = nullptr;
};
