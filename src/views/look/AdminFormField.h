#pragma once

#include <QWidget>

class AdminThemed;
class QLabel;

// The labelled input box of the admin forms: a semibold caption above a rounded box that holds the input
// (as a rule a frameless line edit, set up here in the field's font and ink). While the input has the
// focus the box turns white with a 2 px accent border and a pale accent halo 4 px wide; the room for the
// halo is always kept, so the focus look never moves the layout.
class AdminFormField final : public QWidget
{
    Q_OBJECT

public:
    AdminFormField(AdminThemed& look,
                   const QString& label,
                   int minimumHeight,
                   int fontPixelSize,
                   QWidget* content,
                   QWidget* parent = nullptr);
    ~AdminFormField() override;
    Q_DISABLE_COPY_MOVE(AdminFormField)

    QWidget* content() const { return m_content; }
    bool isFocused() const { return m_focused; }
    // Forms whose fields are never marked focused (the loto's title, hall and date) keep the plain box.
    void setFocusShown(bool shown);
    // The box's rectangle inside the field, where the input sits.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setFocused(bool focused);
    void styleContent();

    AdminThemed& m_look;
    QLabel* m_label;
    QWidget* m_box;
    QWidget* m_content;
    int m_fontPixelSize;
    bool m_focused = false;
    bool m_focusShown = true;
    QMetaObject::Connection m_focusWatch;
};
