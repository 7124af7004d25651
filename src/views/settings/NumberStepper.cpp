/*
 * Draws and runs a minus/value/plus control over a bound integer. The value is never cached:
 * painting, sizing and bounds checks read the binding each time. Mouse and accessibility actions
 * both check canDecrease or canIncrease, then call decrease or increase, which write the binding
 * and end in refresh to update size, picture and assistive tools.
 */
#include "views/settings/NumberStepper.h"

#include "hall/Symbols.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr int buttonWidth = 36;
constexpr int stepperHeight = 38;
// Keeps short values from shrinking the control: a text 30 pixels wide needs 34 but gets 48, for a
// total of 2 × 36 + 48 = 120.
constexpr int minimumValueWidth = 48;

// One adjustable element: its value is the visible text, its increase and decrease actions step by one
// within the bounds.
class AccessibleStepper final : public QAccessibleWidget
{
public:
    explicit AccessibleStepper(NumberStepper* stepper)
        : QAccessibleWidget(stepper, QAccessible::SpinBox)
    {}

    // The two buttons are painted areas, not widgets, so there are no children to expose.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return stepper()->valueText();
        }
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    // The bounds are checked here because increase and decrease do not check them. An action at
    // its bound, or an unknown name, does nothing.
    void doAction(const QString& name) override
    {
        if (name == increaseAction() && stepper()->canIncrease()) {
            stepper()->increase();
        } else if (name == decreaseAction() && stepper()->canDecrease()) {
            stepper()->decrease();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast relies on accessibleStepper creating this interface for NumberStepper objects only.
    NumberStepper* stepper() const { return static_cast<NumberStepper*>(widget()); }
};

// Qt asks installed factories by class name; returning null leaves other objects to the remaining
// ones. The compared text must stay equal to the class name, or steppers lose this interface.
QAccessibleInterface* accessibleStepper(const QString& className, QObject* object)
{
    if (className == QLatin1String("NumberStepper") && object && object->isWidgetType()) {
        return new AccessibleStepper(static_cast<NumberStepper*>(object));
    }
    return nullptr;
}
} // namespace

NumberStepper::NumberStepper(AdminThemed& look,
                             SettingsBinding<qint64> value,
                             qint64 lowest,
                             qint64 highest,
                             const QString& unit,
                             QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_value(std::move(value))
    , m_lowest(lowest)
    , m_highest(highest)
    , m_unit(unit)
{
    // A static local runs its initialiser once, so many steppers still install a single factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleStepper);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    // Set before the size, because sizeHint measures the value in this font.
    setFont(adminFont(17, AdminWeight::bold));
    setFixedSize(sizeHint());
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

QString NumberStepper::valueText() const
{
    return QString::number(m_value.get()) + m_unit;
}

bool NumberStepper::canDecrease() const
{
    return m_value.get() > m_lowest;
}

bool NumberStepper::canIncrease() const
{
    return m_value.get() < m_highest;
}

// Callers must check canDecrease first: with a lowest of 1, a value of 1 would be written as 0.
void NumberStepper::decrease()
{
    m_value.set(m_value.get() - 1);
    refresh();
}

void NumberStepper::increase()
{
    m_value.set(m_value.get() + 1);
    refresh();
}

void NumberStepper::refresh()
{
    // The widest value of the range may differ from the shown one: keep the size of what is shown.
    setFixedSize(sizeHint());
    update();
    // Tells assistive tools the new text, as no child widget would announce it.
    QAccessibleValueChangeEvent event(this, valueText());
    QAccessible::updateAccessibility(&event);
}

int NumberStepper::valueWidth() const
{
    return std::max(minimumValueWidth, QFontMetrics(font()).horizontalAdvance(valueText()) + 4);
}

QSize NumberStepper::sizeHint() const
{
    return {2 * buttonWidth + valueWidth(), stepperHeight};
}

QRect NumberStepper::minusRect() const
{
    return {0, 0, buttonWidth, stepperHeight};
}

// Measured from the right edge, so it moves when refresh changes the width.
QRect NumberStepper::plusRect() const
{
    return {width() - buttonWidth, 0, buttonWidth, stepperHeight};
}

void NumberStepper::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.borderStrong, 1.0));
    painter.setBrush(theme.field);
    // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    drawSymbol(painter, QStringLiteral("minus"), minusRect(), 17, canDecrease() ? theme.ink : theme.inactive);
    drawSymbol(painter, QStringLiteral("plus"), plusRect(), 17, canIncrease() ? theme.ink : theme.inactive);
    painter.setPen(theme.ink);
    painter.setFont(font());
    painter.drawText(QRect(buttonWidth, 0, width() - 2 * buttonWidth, height()), Qt::AlignCenter, valueText());
}

// Accepting the press keeps it from the parent and makes the release come here.
void NumberStepper::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void NumberStepper::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The release point decides: at a width of 120, x from 0 to 35 is minus, 84 to 119 is plus,
    // and the value between does nothing.
    const QPoint at = event->position().toPoint();
    if (minusRect().contains(at) && canDecrease()) {
        decrease();
    } else if (plusRect().contains(at) && canIncrease()) {
        increase();
    }
}
