#pragma once

#include <QLayout>
#include <QList>

#include <optional>
#include <vector>

// The first of the natural widths that fits the width (up to half a pixel over); the first one when no
// width is proposed; none when nothing fits.
std::optional<size_t> firstThatFits(const std::vector<qreal>& naturalWidths, std::optional<qreal> width);

// Shows the first of its alternatives (the preferred one first) whose natural width fits, at its natural
// size, left-aligned and centred vertically; the others take no room and show nothing. When none fits it
// shows nothing and takes no room.
class FirstThatFits final : public QLayout
{
    Q_OBJECT

public:
    explicit FirstThatFits(QWidget* parent = nullptr);
    ~FirstThatFits() override;
    Q_DISABLE_COPY_MOVE(FirstThatFits)

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

    // The alternative shown at a width; none when nothing fits.
    std::optional<size_t> chosen(std::optional<qreal> width) const;

private:
    QList<QLayoutItem*> m_items;
};
