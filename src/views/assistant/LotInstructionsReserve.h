#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class AdminThemed;
class LotReserveRow;
class QVBoxLayout;

// The content of the reserve column: "Réserve", its hint, and one row per instruction line already used,
// newest first, each telling whether the current text holds it.
class LotInstructionsReserve final : public QWidget
{
    Q_OBJECT

public:
    explicit LotInstructionsReserve(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotInstructionsReserve)

    // Rows are rebuilt only when the list changes.
    void setEntries(const QStringList& entries);
    // Each row's state from the text (same instruction key); every button disabled while busy.
    void refreshStates(const QString& text, bool busy);
    const std::vector<LotReserveRow*>& rows() const { return m_rows; }
    // The row of a line, or null.
    LotReserveRow* row(const QString& line) const;

    // Its width is fixed: the editor row it stands in may shrink to its own minimum, whatever the rows hold.
    bool hasHeightForWidth() const override { return false; }

signals:
    void addRequested(const QString& line);
    void removeRequested(const QString& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QStringList m_entries;
    std::vector<LotReserveRow*> m_rows;
    QVBoxLayout* m_list;
};
