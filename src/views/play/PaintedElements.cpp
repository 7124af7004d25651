/*
 * Gives assistive technology one accessible child for each element a widget paints by itself.
 * installAccessibility registers a factory with Qt; for a widget that is also a PaintedElements,
 * the factory builds a container interface, which creates the child interface for an index when
 * first asked for it. A child keeps only the widget and its index, and asks the widget for the
 * element's data at each call.
 */
#include "views/play/PaintedElements.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace
{
// One painted element; it holds no data of its own but its place in the list, so that it always tells what
// the widget paints now.
class ElementInterface final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ElementInterface(QWidget* owner, int index)
        : m_owner(owner)
        , m_index(index)
    {}

    // The widget may be gone, or its list shorter than before, while an interface is still held.
    // element() needs both checks, so its callers test this first.
    bool isValid() const override { return m_owner && m_index < source()->paintedElementCount(); }
    // A painted element has no QObject, so Qt cannot find its interface by object; the container
    // registers it by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid()) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name:
            return element().name;
        case QAccessible::Description:
            return element().description;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect local = element().rect;
        return {m_owner->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return isValid() ? element().role : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Follows the widget alone; an index past the end of the list shows in isValid instead.
        state.invisible = !m_owner || !m_owner->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && element().press ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid()) {
            // press is a local copy, so the function outlives a change of the list, or the end of
            // the widget, caused by the call itself.
            if (const auto press = element().press) {
                press();
            }
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // QWidget and PaintedElements are unrelated bases of the same object, so it takes a
    // dynamic_cast to get from one to the other.
    PaintedElements* source() const { return dynamic_cast<PaintedElements*>(m_owner.data()); }
    PaintedElement element() const { return source()->paintedElement(m_index); }

    QPointer<QWidget> m_owner;
    int m_index;
};

// The painting widget as a container of its elements.
class PaintingWidgetInterface final : public QAccessibleWidget
{
public:
    explicit PaintingWidgetInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Grouping)
    {}
    ~PaintingWidgetInterface() override
    {
        // The registered children belong to Qt's cache and are freed through their ids, not with
        // the vector.
        for (const QAccessible::Id id : m_children) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    Q_DISABLE_COPY_MOVE(PaintingWidgetInterface)

    int childCount() const override { return source()->paintedElementCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Fills the gap up to the index so that position and index stay equal: asking for 3 first
        // creates 0, 1, 2 and 3. Children are not removed when the list shrinks; they turn
        // invalid, and valid again if it grows.
        while (static_cast<int>(m_children.size()) <= index) {
            m_children.push_back(QAccessible::registerAccessibleInterface(
                new ElementInterface(widget(), static_cast<int>(m_children.size()))));
        }
        return QAccessible::accessibleInterface(m_children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            if (QAccessible::accessibleInterface(m_children[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            // Where elements overlap, the lowest index wins.
            if (source()->paintedElement(i).rect.contains(local)) {
                return child(i);
            }
        }
        return nullptr;
    }

private:
    PaintedElements* source() const { return dynamic_cast<PaintedElements*>(widget()); }

    mutable std::vector<QAccessible::Id> m_children;
};

QAccessibleInterface* paintingWidgetInterface(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && dynamic_cast<PaintedElements*>(object)) {
        return new PaintingWidgetInterface(static_cast<QWidget*>(object));
    }
    // Null leaves other objects to Qt's other factories.
    return nullptr;
}
} // namespace

void PaintedElements::installAccessibility()
{
    // The initialiser of a function's static runs once, however many widgets call this.
    static const bool installed = [] {
        QAccessible::installFactory(paintingWidgetInterface);
        return true;
    }();
    static_cast<void>(installed);
}
