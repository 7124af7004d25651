#pragma once

#include "views/look/AdminTheme.h"

#include <QAbstractButton>
#include <QPointer>

#include <optional>

class AdminThemed;
class BusyFlag;
class QTimer;

// The role of a button, which gives its colours.
enum class AdminButtonKind
{
    primary,
    announce,
    secondary,
    dark,
    help,
    presenter,
    ai,
    danger,
};

struct ButtonColors
{
    QColor fill;
    QColor text;                  // the label's text and symbol
    std::optional<QColor> border; // 1 px inside the capsule
};

ButtonColors buttonColors(AdminButtonKind kind, const AdminTheme& theme);

// The button of every admin form and card: a capsule in the colours of its kind around a semibold label
// (an optional symbol, then the title on one line, elided when space runs short), padded 18 px left and
// right and 9 px above and below (10 and 3 at the small size). Dimmed to 45 % when disabled, with no pressed look then;
// 80 % while pressed. The capsule is the hit area.
class AdminButton final : public QAbstractButton
{
    Q_OBJECT

public:
    AdminButton(AdminThemed& look, AdminButtonKind kind, const QString& title, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AdminButton)

    AdminButtonKind kind() const { return m_kind; }
    void setKind(AdminButtonKind kind);
    void setSymbol(const QString& symbolName);
    // In a column of answers the title may wrap instead of being elided.
    void setWrapping(bool wraps);
    // A label of the caller's own (for instance an AI label) instead of the symbol and title; it is drawn
    // in the kind's text colour through its palette's ButtonText and dimmed with the button.
    void setLabelWidget(QWidget* label);
    // The small control size: padded 10 px left and right and 3 px above and below.
    void setSmall(bool small);
    // While the flag is up, the symbol gives way to the busy spinner.
    void setBusyFlag(BusyFlag* flag);
    // The label and symbol in this colour of the theme instead of the kind's (a red "Supprimer" on a
    // secondary capsule); null gives the kind's colour back.
    void setTextRole(QColor AdminTheme::*role);
    // How much a disabled button shows: 45 % unless a caller needs another dimming (a button busy opening).
    void setDisabledOpacity(qreal opacity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void paintButton(QPainter& painter) const;
    ButtonColors labelColours() const;
    QSize padding() const;
    QFont labelFont() const;
    qreal opacity() const;
    bool showsSpinner() const;
    int symbolSlotWidth() const;
    void syncLabelWidget();

    AdminThemed& m_look;
    AdminButtonKind m_kind;
    QString m_symbol;
    QColor AdminTheme::*m_textRole = nullptr;
    qreal m_disabledOpacity = 0.45;
    bool m_wraps = false;
    bool m_small = false;
    QPointer<QWidget> m_labelWidget;
    QPointer<BusyFlag> m_busy;
    QTimer* m_spinTimer = nullptr;
    int m_spinPhase = 0;
};
