#pragma once

#include "views/end/EndSidebar.h"
#include "views/end/EndStepServices.h"
#include "views/end/PalmaresTable.h"

#include <QPointer>
#include <QWidget>

class GameNight;
class ThemedLabel;

// "Clôturée à 23:05 · 12 jeux joués · 31 gagnants · 1 lot de consolation à remettre", over every game of
// the loto whatever its status.
QString endSummary(const GameNight& night);

// Step 4: whether the loto is over, the summary of the evening, the prize list to hand out and the end
// sidebar, side by side from 760 px of offered width, else one above the other in a scroll view. The loto is
// fixed for the life of the page; in consultation it is shown read-only under its own title. A change of
// arrangement makes a new prize list and a new sidebar.
class EndStepView final : public QWidget
{
    Q_OBJECT

public:
    enum class Arrangement
    {
        sideBySide,
        scrolling
    };

    EndStepView(const EndStepServices& services, GameNight& night, bool consultation, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(EndStepView)

    static Arrangement arrangementFor(int offeredWidth);
    // The sidebar's width beside the list.
    static int sidebarWidthFor(int offeredWidth);

    // None once the loto was deleted: the page then keeps what it last showed.
    GameNight* night() const;
    bool consultation() const { return m_consultation; }
    Arrangement arrangement() const { return m_arrangement; }
    PalmaresTable* table() const { return m_table; }
    EndSidebar* sidebar() const { return m_sidebar; }
    QString title() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    void arrange(int offeredWidth);
    QWidget* buildSideBySide(int offeredWidth);
    QWidget* buildScrolling();
    void refresh();

    EndStepServices m_services;
    QUuid m_nightId;
    bool m_consultation;
    Arrangement m_arrangement = Arrangement::sideBySide;
    bool m_arranged = false;
    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_summary = nullptr;
    QPointer<QWidget> m_area;
    QPointer<PalmaresTable> m_table;
    QPointer<EndSidebar> m_sidebar;
    bool m_refreshQueued = false;
};
