#pragma once

#include <QWidget>

class QLabel;

// A symbol, then a line of plain text that wraps rather than being cut: the notes and summary lines of
// the play step's cards. Its colour is the widget's foreground, for the symbol and the text alike.
class SymbolLine final : public QWidget
{
    Q_OBJECT

public:
    SymbolLine(const QFont& textFont, double symbolSize, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SymbolLine)

    void setLine(const QString& symbol, const QString& text);
    // The width the symbol takes, so that lines of different symbols align their texts.
    void setSymbolWidth(int width);
    // A symbol coloured apart from its text.
    void setSymbolColour(const QColor& colour);
    QString symbol() const { return m_symbolName; }
    QString text() const;
    QLabel& textLabel() const { return *m_text; }

private:
    QString m_symbolName;
    QLabel* m_symbol;
    QLabel* m_text;
};
