#pragma once

#include "views/settings/SettingsBinding.h"

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class AdminThemed;

// One option of a segmented control: its label on one line, never cut, bold on the accent when selected.
class SegmentOption final : public QAbstractButton
{
    Q_OBJECT

public:
    SegmentOption(AdminThemed& look, const QString& label, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SegmentOption)

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;

private:
    QFont labelFont() const;

    AdminThemed& m_look;
};

// The row of options, a column of them when held narrower than the row, without the values: which option is selected
// (none, when the bound value matches no option), the 50 % look while disabled (a disabled widget takes no clicks).
// `Segmented<T>` puts the values on it.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    SegmentedControl(AdminThemed& look, const QStringList& labels, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SegmentedControl)

    const std::vector<SegmentOption*>& options() const { return m_options; }
    std::optional<int> selectedIndex() const;

protected:
    void showSelected(std::optional<int> index);
    virtual void choose(int index) = 0;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    AdminThemed& m_look;
    std::vector<SegmentOption*> m_options;
};

// The choice of one value among a few labelled values, told apart by the value itself (the draw mode of the
// play step, the hall's theme). Disabled through setEnabled, like any widget.
template <typename T> class Segmented final : public SegmentedControl
{
public:
    using Options = std::vector<std::pair<T, QString>>;

    Segmented(AdminThemed& look, SettingsBinding<T> selection, Options options, QWidget* parent = nullptr)
        : SegmentedControl(look, labelsOf(options), parent)
        , m_selection(std::move(selection))
        , m_values(valuesOf(options))
    {
        refresh();
    }

    // Re-reads the bound value.
    void refresh()
    {
        const T current = m_selection.get();
        std::optional<int> index;
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            if (m_values[i] == current) {
                index = static_cast<int>(i);
                break;
            }
        }
        showSelected(index);
    }

protected:
    void choose(int index) override
    {
        const T& value = m_values.at(static_cast<std::size_t>(index));
        if (!(m_selection.get() == value)) {
            m_selection.set(value);
        }
        refresh();
    }

private:
    static QStringList labelsOf(const Options& options)
    {
        QStringList labels;
        for (const auto& option : options) {
            labels.append(option.second);
        }
        return labels;
    }
    static std::vector<T> valuesOf(const Options& options)
    {
        std::vector<T> values;
        for (const auto& option : options) {
            values.push_back(option.first);
        }
        return values;
    }

    SettingsBinding<T> m_selection;
    std::vector<T> m_values;
};
