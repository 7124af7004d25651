#pragma once

#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QFont;

// A text wrapped at word boundaries (anywhere inside a word too long for a line) over at most `maxLines`
// lines of `width` pixels; the last line ends with "…" when the text goes on.
struct ClampedLines
{
    QStringList lines;
    bool elided = false;
};
ClampedLines clampLines(const QString& text, const QFont& font, int width, int maxLines);

// Plain text wrapped at word boundaries over at most a given number of lines; what does not fit ends the
// last line with "…", and the full text then becomes the tooltip, above the hint when there is one. Its
// height for a width is worked out once per width and text, so long lists of such labels lay out quickly;
// whether the text is cut is worked out only when the tooltip is asked for, not at every width a layout tries.
class ClampedLabel final : public QWidget
{
    Q_OBJECT

public:
    explicit ClampedLabel(int maxLines, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ClampedLabel)

    QString text() const { return m_text; }
    void setText(const QString& text);
    // Shown as the tooltip while the text fits; under the full text when it does not.
    void setHint(const QString& hint);
    int maxLines() const { return m_maxLines; }
    // The lines shown at the current width, the last one elided when the text is cut.
    QStringList shownLines() const;
    bool elided() const;
    // The tooltip at the current width: the hint, or the full text above it when the text is cut.
    QString tooltipText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Laid
    {
        int width = -1;
        ClampedLines shown;
    };
    const Laid& laidOut(int width) const;
    int advance() const;
    int lineSpacing() const;
    const std::vector<QStaticText>& paintedLines() const;
    int innerWidth(int width) const;
    int lineCount(int width) const;
    void forget();

    int m_maxLines;
    QString m_text;
    QString m_hint;
    // The last few widths laid out: layouts ask at several widths in turn, and a line the search lights
    // narrows by its inset and widens back at the next letter.
    mutable std::array<Laid, 4> m_laid;
    mutable std::size_t m_nextLaid = 0;
    mutable Laid m_fits;
    mutable QStringList m_paintedFor;
    mutable std::vector<QStaticText> m_painted;
    // The width of the text on one line; -1 until measured.
    mutable int m_advance = -1;
    mutable int m_lineSpacing = -1;
    // The width of "M…", the least it shows.
    mutable int m_shortest = -1;
};
