#pragma once

#include <QAbstractButton>
#include <QWidget>

class AdminThemed;
class ThemedSymbolLine;

// One instruction of the lot assistant's reserve: a button that adds the line to the text (disabled with
// "Déjà dans le texte" when the text already holds it) and a cross that removes it from the reserve. While
// busy both are disabled and keep their look.
class LotReserveRow final : public QWidget
{
    Q_OBJECT

public:
    LotReserveRow(AdminThemed& look, const QString& line, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotReserveRow)

    const QString& line() const { return m_line; }
    void setState(bool inText, bool busy);
    bool isInText() const { return m_inText; }

    QAbstractButton* addButton() const { return m_add; }
    QAbstractButton* removeButton() const { return m_remove; }
    ThemedSymbolLine* addLabel() const { return m_label; }

signals:
    void addRequested(const QString& line);
    void removeRequested(const QString& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QString m_line;
    bool m_inText = false;
    ThemedSymbolLine* m_label;
    QAbstractButton* m_add;
    QAbstractButton* m_remove;
};
