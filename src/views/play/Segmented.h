#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class AdminThemed;
class QAbstractButton;

// A row of options of which one is chosen; pressing another one hands its value to the owner, which
// decides and shows the new choice through setSelected.
class Segmented final : public QWidget
{
    Q_OBJECT

public:
    Segmented(AdminThemed& look, const QStringList& labels, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Segmented)

    int selected() const { return m_selected; }
    void setSelected(int index);
    QAbstractButton* option(int index) const { return m_options.at(static_cast<std::size_t>(index)); }

signals:
    void chosen(int index);

private:
    void restyle();

    AdminThemed& m_look;
    std::vector<QAbstractButton*> m_options;
    int m_selected = 0;
};
