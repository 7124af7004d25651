#pragma once

#include <QWidget>

class AdminThemed;

// The label of every button that calls one of the AI assistants: its symbol and title in the button's own
// font and text colour (the palette's ButtonText), the "IA" tag and, for a feature still being tried out,
// the "BÊTA" badge, 8 px apart. Read as one element: the title, ", fonction IA" and, in beta,
// ", version bêta". Set it on an AdminButton with setLabelWidget.
class AIButtonLabel final : public QWidget
{
    Q_OBJECT

public:
    AIButtonLabel(
        AdminThemed& look, const QString& title, const QString& symbolName, bool beta, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AIButtonLabel)

    static QString accessibleText(const QString& title, bool beta);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbolSide() const;

    AdminThemed& m_look;
    QString m_title;
    QString m_symbol;
    bool m_beta;
};
