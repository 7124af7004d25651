#pragma once

#include <QAbstractButton>
#include <QColor>

class AdminThemed;

// The large capsules of the play controls (the draw button, the manual hint, the claim button): an
// optional symbol, a title and a subtitle, in colours the controls choose for the state of play.
class PlayCapsule final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        QColor fill;
        QColor text;
        QColor subtitle;
        QColor border; // transparent: none
        double opacity = 1;
        bool operator==(const Look&) const = default;
    };
    struct Fonts
    {
        int title = 24;
        int subtitle = 13;
        bool leading = false; // symbol at the left and texts left-aligned, else centred texts
    };

    PlayCapsule(AdminThemed& look, Fonts fonts, int minimumHeight, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlayCapsule)

    void setTexts(const QString& symbol, const QString& title, const QString& subtitle, int subtitleLines);
    void setLook(const Look& look);
    QString title() const { return text(); }
    const QString& subtitle() const { return m_subtitle; }
    const Look& look() const { return m_look; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QFont fittedFont(int size, bool heavy, const QString& text, double width, int lines) const;

    Fonts m_fonts;
    int m_minimumHeight;
    QString m_symbol;
    QString m_subtitle;
    int m_subtitleLines = 1;
    Look m_look;
};
