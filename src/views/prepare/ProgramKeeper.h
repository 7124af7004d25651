#pragma once

#include "views/prepare/PrepareTabs.h"

#include <QPointer>

#include <memory>

class ProgramAccordion;
class QWidget;

// Keeps the program column of "Lots et parties" between showings of step 2: it is the costliest view of the
// step to build, and the step itself is made anew at every visit. While kept it is hidden and only notes
// that the loto changed; shown again, it redraws once what changed.
class ProgramKeeper final
{
public:
    explicit ProgramKeeper(const PrepareServices& services);
    ~ProgramKeeper();
    Q_DISABLE_COPY_MOVE(ProgramKeeper)

    // The kept column, or a new one the first time; it stays kept until a step takes it as its parent.
    QWidget* take();
    // Takes the column back from the step that stops showing it.
    void keep(QWidget* program);

    // The parts of the step that make their program column through `keeper`.
    static void keepIn(PrepareTabParts& tabs, const std::shared_ptr<ProgramKeeper>& keeper);

private:
    PrepareServices m_services;
    QPointer<ProgramAccordion> m_board;
};
