#pragma once

#include <QWidget>

class AdminThemed;
class BusyIcon;
class QLabel;
class QLineEdit;
class QToolButton;

// The search box above the products and above the program: a magnifying glass, the text, and while there is
// text the caller's count (such as "3 sur 12") with a button that clears it.
class SearchField final : public QWidget
{
    Q_OBJECT

public:
    SearchField(AdminThemed& look, const QString& prompt, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SearchField)

    QString text() const;
    // Leaves the field alone (cursor included) when it already holds the text.
    void setText(const QString& text);
    void setCount(const QString& count);
    QLineEdit& edit() const { return *m_edit; }
    QLabel& count() const { return *m_count; }
    QToolButton& clearButton() const { return *m_clear; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTextParts();
    void colour();

    AdminThemed& m_look;
    BusyIcon* m_glass;
    QLineEdit* m_edit;
    QLabel* m_count;
    QToolButton* m_clear;
};
