#pragma once

#include <QUuid>

#include <algorithm>
#include <functional>
#include <vector>

class ObjectContext;

// The record types of the store, in the store's order.
enum class RecordType
{
    GameNight,
    GamePart,
    Game,
    Target,
    Prize,
    Draw,
    Claim,
    LogEntry,
    InventoryProduct,
    PrizeItem
};
inline constexpr int recordTypeCount = 10;

// Base of every stored record. A record is owned by its context and identified by its address; its `id`
// is an ordinary stored value that nothing keeps unique. Setters mark the record changed in its context,
// and the links between records keep their inverse through relink(), never by hand.
class Record
{
public:
    virtual ~Record() = default;
    Q_DISABLE_COPY_MOVE(Record)

    virtual RecordType type() const = 0;

    const QUuid& id() const { return m_id; }
    void setId(const QUuid& id) { assign(m_id, id); }

    ObjectContext& context() const { return m_context; }
    // Joined the store: inserted, or attached to a record that was.
    bool isInserted() const { return m_inserted; }
    bool isDeleted() const { return m_deleted; }
    // The store's own key of the record (links are stored by it, since ids need not be unique); 0 until inserted.
    qint64 storeKey() const { return m_storeKey; }

protected:
    explicit Record(ObjectContext& context);

    template <class T> void assign(T& field, const T& value)
    {
        if (field == value) {
            return;
        }
        field = value;
        touch();
    }
    void touch();

    // Every record this one links to, through its to-many lists and its to-one links: they join the store
    // with it, so a record reached only through a link (a new product placed in a stored prize before it is
    // added to its loto) is stored with its link.
    virtual void forEachLinked(const std::function<void(Record*)>& visit) const = 0;
    static void visitLink(Record* linked, const std::function<void(Record*)>& visit)
    {
        if (linked) {
            visit(linked);
        }
    }
    // Applies the delete rules of this record's lists (cascade or nullify) and leaves its parents' lists.
    virtual void applyDeleteRules() = 0;

    // Moves `child` from the list of its current parent to the list of `newParent` (none: detached),
    // setting its back link and bringing either side into the store when the other is in it.
    template <class Child, class Parent>
    static void relink(Child* child, Parent* Child::*backLink, std::vector<Child*> Parent::*list, Parent* newParent)
    {
        Parent* oldParent = child->*backLink;
        if (oldParent == newParent) {
            return;
        }
        if (oldParent) {
            auto& siblings = oldParent->*list;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
        }
        child->*backLink = newParent;
        child->touch();
        if (newParent) {
            (newParent->*list).push_back(child);
            joinStoreTogether(child, newParent);
        }
    }

    // Deletes every record of a cascade list through the context.
    template <class Child> static void deleteAll(const std::vector<Child*>& list)
    {
        const std::vector<Child*> copy = list;
        for (Child* child : copy) {
            deleteRecord(child);
        }
    }

    // Empties a nullify list: its records stay, with their back link cleared.
    template <class Child, class Parent> static void nullifyAll(std::vector<Child*>& list, Parent* Child::*backLink)
    {
        for (Child* child : list) {
            child->*backLink = nullptr;
            child->touch();
        }
        list.clear();
    }

private:
    friend class ObjectContext;

    static void joinStoreTogether(Record* a, Record* b);
    static void deleteRecord(Record* record);

    ObjectContext& m_context;
    QUuid m_id;
    qint64 m_storeKey = 0;
    bool m_inserted = false;
    bool m_deleted = false;
};
