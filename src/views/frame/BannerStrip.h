#pragma once

#include "views/look/AdminTheme.h"

#include <QColor>
#include <QWidget>

class AdminButton;
class AdminThemed;
class QLabel;

// One warning strip of the banners: a symbol, the message (plain text, wrapped, never cut) and an optional
// button on the right, on the accent at 12 % with a hairline under it. The rehearsal strip is the loud
// variant: a full presenter fill with the text on it.
class BannerStrip final : public QWidget
{
    Q_OBJECT

public:
    enum class Build
    {
        standard,
        loud
    };

    // `accent` picks the colour from the current theme at every paint, so a new theme recolours the strip.
    using AccentOf = QColor (*)(const AdminTheme&);

    BannerStrip(AdminThemed& look,
                const QString& symbol,
                AccentOf accent,
                const QString& message,
                Build build = Build::standard,
                QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(BannerStrip)

    // A button after the message; returns it so the caller can connect its click.
    AdminButton* addAction(const QString& title);
    void setMessage(const QString& message);
    QString message() const;
    AdminButton* action() const { return m_action; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColours();

    AdminThemed& m_look;
    AccentOf m_accent;
    Build m_build;
    QWidget* m_icon;
    QLabel* m_message;
    AdminButton* m_action = nullptr;
};
