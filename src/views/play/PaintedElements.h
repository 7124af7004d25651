#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <functional>

// One element a widget paints itself (a cell of the grid, a pill of the trail), as assistive technology
// should meet it: on its own, with its name, its hint and, for a button, what pressing it does.
struct PaintedElement
{
    QRect rect; // in the painting widget's coordinates
    QString name;
    QString description;
    QAccessible::Role role = QAccessible::StaticText;
    std::function<void()> press; // empty for an inert element
};

// A widget that paints its own elements lists them here; its accessibility interface then gives each one as a
// child of its own, read afresh at every question.
class PaintedElements
{
public:
    virtual ~PaintedElements() = default;
    virtual int paintedElementCount() const = 0;
    virtual PaintedElement paintedElement(int index) const = 0;

    // Makes the widgets that implement this interface answer with their elements; call it from their
    // constructor (it installs itself once).
    static void installAccessibility();
};
