/*
 * Lays out one button per label and reports a press on an unselected one through chosen(), without
 * changing the selection itself. The highlight moves only when the owner calls setSelected(), so
 * an owner that refuses a choice simply does nothing.
 */
#include "views/play/Segmented.h"

#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QHBoxLayout>

Segmented::Segmented(AdminThemed& look, const QStringList& labels, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (int index = 0; index < labels.size(); ++index) {
        auto* button = new AdminButton(look, AdminButtonKind::secondary, labels.at(index), this);
        button->setFont(adminFont(13, AdminWeight::semibold));
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            if (index != m_selected) {
                emit chosen(index);
            }
        });
        layout->addWidget(button);
        m_options.push_back(button);
    }
    restyle();
}

void Segmented::setSelected(int index)
{
    m_selected = index;
    // The index is not checked: one that matches no button, such as -1, leaves all of them in the
    // secondary style.
    restyle();
}

void Segmented::restyle()
{
    for (std::size_t index = 0; index < m_options.size(); ++index) {
        // The cast holds because the constructor puts nothing but AdminButton objects in
        // m_options.
        static_cast<AdminButton*>(m_options[index])
            ->setKind(static_cast<int>(index) == m_selected ? AdminButtonKind::primary : AdminButtonKind::secondary);
    }
}
