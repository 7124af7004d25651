#pragma once

#include <QObject>

#include <vector>

class GameNight;
class ObjectContext;

// Every loto of the store, latest date first, for the views that list lotos. The list is sorted on each
// read; `changed` tells when a loto was inserted, deleted or edited.
class LiveNightList final : public QObject
{
    Q_OBJECT

public:
    explicit LiveNightList(ObjectContext& context, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LiveNightList)

    std::vector<GameNight*> nights() const;

signals:
    void changed();

private:
    ObjectContext& m_context;
};
