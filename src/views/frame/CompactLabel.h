#pragma once

#include <QWidget>

class AdminThemed;
class BusyIcon;

// A short label with its symbol close before it (4 px apart, the symbol at 10 px): the lock lines of the top
// bar, the steps column and the program outline. Text and symbol take the widget's foreground colour.
class CompactLabel final : public QWidget
{
    Q_OBJECT

public:
    CompactLabel(AdminThemed& look,
                 const QString& symbol,
                 const QString& text,
                 int pixelSize,
                 const QColor& colour,
                 QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CompactLabel)

    QString text() const;
    void setText(const QString& text);
    void setColour(const QColor& colour);
    // The text's own font (the warnings of a prize are semibold); the symbol keeps its size.
    void setTextFont(const QFont& font);
    // In a narrow column a long line wraps rather than widening the column.
    void setWrapping(bool wraps);
    // Where the text stands when the label is taller or shorter than it (a box cut to a few lines keeps the
    // first ones with Qt::AlignTop).
    void setTextAlignment(Qt::Alignment alignment);

private:
    class WrappingText;

    BusyIcon* m_icon;
    WrappingText* m_text;
};
