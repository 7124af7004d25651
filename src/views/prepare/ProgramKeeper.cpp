#include "views/prepare/ProgramKeeper.h"

#include "views/look/AdminThemed.h"
#include "views/prepare/ProgramAccordion.h"

ProgramKeeper::ProgramKeeper(const PrepareServices& services)
    : m_services(services)
{}

ProgramKeeper::~ProgramKeeper()
{
    // A column still shown belongs to its step, which deletes it.
    if (m_board && m_board->parent() == nullptr) {
        delete m_board;
    }
}

QWidget* ProgramKeeper::take()
{
    if (!m_board) {
        m_board = new ProgramAccordion(m_services);
        // The window's own font and palette, so that moving in and out of a step changes neither: their
        // change would lay out every card of the board again.
        m_services.look.applyTo(*m_board);
    }
    return m_board;
}

void ProgramKeeper::keep(QWidget* program)
{
    if (program == m_board) {
        program->hide();
        program->setParent(nullptr);
    }
}

void ProgramKeeper::keepIn(PrepareTabParts& tabs, const std::shared_ptr<ProgramKeeper>& keeper)
{
    tabs.program = [keeper] {
        return keeper->take();
    };
    tabs.keepProgram = [keeper](QWidget* program) {
        keeper->keep(program);
    };
    tabs.prepareProgram = [keeper] {
        keeper->take();
    };
}
