#pragma once

#include "views/prepare/PrepareSection.h"
#include "views/prepare/PrepareTabs.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <optional>

class CoalescedRefresh;
class PrepareHeader;
class QHBoxLayout;
class QVBoxLayout;

// Step 2, "Préparer": the header with its three tabs, then the tab shown with its introduction. It keeps only
// the tab shown, and is made anew each time the step is shown, so it always opens on "Partenaires". The
// "À placer" column stands beside the program only while the preparation may be edited. Showing the step
// records the open loto's preparation once, as the baseline the printed documents are later compared with,
// and again for each other loto that opens meanwhile.
class PrepareStepView final : public QWidget
{
    Q_OBJECT

public:
    PrepareStepView(const PrepareServices& services, PrepareTabParts tabs, QWidget* parent = nullptr);
    ~PrepareStepView() override;
    Q_DISABLE_COPY_MOVE(PrepareStepView)

    PrepareSection section() const { return m_section; }
    void setSection(PrepareSection section);
    PrepareHeader& header() const { return *m_header; }
    // The content of the tab shown (for the lots, the program and, while editable, "À placer").
    QWidget* tabContent() const { return m_content; }
    QWidget* toPlace() const { return m_toPlace; }
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSection();
    QWidget* makeLotsTab();
    // Hands the program column back to its part, when the part keeps it, before the tab goes.
    void releaseProgram();
    void markPrepared();

    PrepareServices m_services;
    PrepareTabParts m_tabs;
    PrepareSection m_section = PrepareSection::partners;
    PrepareHeader* m_header;
    QVBoxLayout* m_page;
    QPointer<QWidget> m_content;
    QPointer<QHBoxLayout> m_lotsRow;
    QPointer<QWidget> m_program;
    QPointer<QWidget> m_toPlace;
    std::optional<QUuid> m_preparedNight;
    bool m_programAsked = false;
    CoalescedRefresh* m_refresh;
};
