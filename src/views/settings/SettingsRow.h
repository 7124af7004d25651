#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class AdminThemed;
class ThemedLabel;

// One line of a settings card: the title (semibold only when a detail explains it), the detail wrapped under
// it, and the control beside the texts or, `stacked`, under them. At least 50 high, padded 16 × 12; every row
// but the `last` draws a 1 px separator over its bottom edge. The control takes the title as its accessible
// name unless it has one of its own.
class SettingsRow final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        std::optional<QString> detail;
        bool last = false;
        bool stacked = false;
    };

    SettingsRow(
        AdminThemed& look, const QString& title, const Options& options, QWidget* control, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SettingsRow)

    ThemedLabel* titleLabel() const { return m_title; }
    ThemedLabel* detailLabel() const { return m_detail; }
    QWidget* control() const { return m_control; }
    bool isLast() const { return m_last; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    ThemedLabel* m_title;
    ThemedLabel* m_detail = nullptr;
    QWidget* m_control;
    bool m_last;
};
