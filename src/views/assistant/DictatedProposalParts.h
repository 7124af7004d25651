#pragma once

#include "views/look/AdminButton.h"

#include <QAbstractButton>
#include <QWidget>

#include <vector>

class AdminThemed;
class QGraphicsOpacityEffect;
class QLineEdit;
class QScrollArea;
class ThemedSymbolLine;

// The pieces both proposal screens of the dictation sheet share: header, the assistant's comment, the list
// box with its rules, the checkbox and the fields of a line, the failure line and the buttons.

// Title (26 px heavy, a heading) over the instruction (14 px, wrapping).
QWidget* dictatedHeader(AdminThemed& look, const QString& title, const QString& instruction);
// "sparkles" and the comment on the pale accent box; null for an empty comment.
QWidget* dictatedCommentBox(AdminThemed& look, const QString& comment);
ThemedSymbolLine* dictatedFailureLine(AdminThemed& look);
// A 15 px bold button, never stretched beyond its title.
AdminButton* dictatedButton(AdminThemed& look, AdminButtonKind kind, const QString& title, const QString& name);
// A line edit in the admin look (field colour, rounded border, the accent while focused), restyled at every
// change of theme.
void styleDictatedField(AdminThemed& look, QLineEdit& field);

// The rounded surface box of a proposal list: one line per row in a vertical scroll view, a 1 px rule in the
// separator colour between two lines.
class DictatedListBox final : public QWidget
{
    Q_OBJECT

public:
    DictatedListBox(AdminThemed& look, const std::vector<QWidget*>& lines, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictatedListBox)

    int separatorCount() const { return m_separators; }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QScrollArea* m_scroll;
    int m_separators = 0;
};

// The tick of a proposed line: "checkmark.square.fill" in the accent or "square" muted, 18 px in a frame
// 22 px wide. Screen readers hear "Ajouter <label>" and "oui" or "non".
class DictatedCheckBox final : public QAbstractButton
{
    Q_OBJECT

public:
    DictatedCheckBox(AdminThemed& look, bool kept, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictatedCheckBox)

    void setSubject(const QString& label);
    QString accessibleValue() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;

private:
    void describe();

    AdminThemed& m_look;
    QString m_subject;
};

// Full opacity for a kept line, 0.45 for a line left out.
class DictatedLineOpacity final
{
public:
    explicit DictatedLineOpacity(QWidget& line);

    void show(bool kept);
    qreal opacity() const;

private:
    QGraphicsOpacityEffect* m_effect;
};
