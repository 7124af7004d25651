#pragma once

#include "engine/LotChange.h"
#include "views/look/AdminTheme.h"

#include <QWidget>

#include <vector>

class AdminThemed;
class ThemedSymbolLine;

// One prize changed by a pass of the lot assistant: its title, then the products removed, added and kept,
// in the order the pass gives them. Read as one element.
class LotChangeBlock final : public QWidget
{
    Q_OBJECT

public:
    LotChangeBlock(AdminThemed& look, const LotChange& change, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotChangeBlock)

    const std::vector<ThemedSymbolLine*>& lines() const { return m_lines; }

private:
    void addLines(AdminThemed& look,
                  const std::vector<LotChange::Line>& lines,
                  const QString& symbol,
                  QColor AdminTheme::*symbolRole,
                  const QString& spokenPrefix);

    std::vector<ThemedSymbolLine*> m_lines;
    QStringList m_spoken;
};
