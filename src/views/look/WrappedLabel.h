#pragma once

#include "views/look/HeightsByWidth.h"

#include <QLabel>

// A label that keeps its height for the last few widths asked: nested layouts ask the same widths again and
// again, and QLabel lays a wrapped text out anew each time.
class WrappedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappedLabel(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WrappedLabel)

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What the height of the text depends on besides the width; the heights kept hold while it stays the same.
    struct Measure
    {
        QString text;
        QFont font;
        bool wordWrap = false;
        int margin = 0;
        int indent = 0;
        QMargins contents;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::PlainText;

        bool operator==(const Measure&) const = default;
    };
    Measure measure() const;

    mutable Measure m_measured;
    mutable HeightsByWidth m_heights;
};
