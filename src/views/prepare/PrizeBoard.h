#pragma once

#include "engine/BoardQueries.h"

#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

class AdminThemed;
class GameNightController;
class Interface;
class QWidget;

// What every card of the prize board shares: the services, the search term carried down to each card, the
// supplier names the item lines read their origins against, and the drag in flight. A card drags through
// the board so that the board does not rebuild the widget a drag started from while that drag lasts.
class PrizeBoard final : public QObject
{
    Q_OBJECT

public:
    PrizeBoard(AdminThemed& look, Interface& interface, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrizeBoard)

    AdminThemed& look() const { return m_look; }
    Interface& interface() const { return m_interface; }
    GameNightController& ctl() const;

    // Trimmed; empty: no search.
    const QString& search() const { return m_search.term(); }
    void setSearch(const QString& term);
    bool searching() const { return m_search.active(); }
    // The search that every card of the board matches against, kept from one letter to the next.
    const PrizeSearch& matching() const { return m_search; }

    // Read from the partner folder once per redraw rather than once per line.
    const QStringList& suppliers() const { return m_suppliers; }
    void readSuppliers();

    bool dragging() const { return m_dragging; }
    // Drags one payload from `source`, showing `previewText` on the accent's pale colour; returns when the
    // drag ends. The source must touch nothing of its records afterwards: the drop may have changed them.
    void drag(QWidget& source, const QString& payload, const QString& previewText);

signals:
    void dragEnded();

private:
    AdminThemed& m_look;
    Interface& m_interface;
    PrizeSearch m_search;
    QStringList m_suppliers;
    bool m_dragging = false;
};

// The "1 Savon" line of a dragged unit, as its preview shows it: 14 px, 6 px around, on a rounded pale fill.
QPixmap dragPreview(AdminThemed& look, const QString& text);
