#pragma once

#include <QLayout>
#include <QList>
#include <QSize>

#include <optional>
#include <vector>

// Lays its widgets out left to right at their ideal size and wraps onto a new row when the width runs
// out; rows are left-aligned and their widgets aligned to the row's top. Its height depends on its width.
// The same spacing stands between widgets and between rows.
class NumberFlow final : public QLayout
{
    Q_OBJECT

public:
    struct Row
    {
        std::vector<int> indices; // positions in the layout, in order
        int width = 0;
        int height = 0;

        bool operator==(const Row& other) const = default;
    };

    explicit NumberFlow(int spacing, QWidget* parent = nullptr);
    ~NumberFlow() override;
    Q_DISABLE_COPY_MOVE(NumberFlow)

    // The rows of widgets of these ideal sizes within `maxWidth` (none: unbounded). A widget that ends
    // exactly at the width stays on its row; the first widget of a row stays there, however wide.
    static std::vector<Row> rows(const std::vector<QSize>& sizes, int spacing, std::optional<int> maxWidth);
    // The proposed width (else the widest row, 0 without any) by the rows' heights and the spacing between them.
    static QSize sizeThatFits(const std::vector<QSize>& sizes, int spacing, std::optional<int> width);

    int flowSpacing() const { return m_spacing; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<QSize> idealSizes() const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
};
