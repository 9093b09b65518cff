#include "window_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(shownControls().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList controls = shownControls();
        return index >= 0 && index < controls.size()
                   ? QAccessible::queryAccessibleInterface(controls[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* control = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
        return static_cast<int>(shownControls().indexOf(control));
    }

  private:
    QWidgetList shownControls() const
    {
        QWidgetList controls;
        for (QObject* child : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow() && !control->isHidden())
                controls.append(control);
        }
        return controls;
    }
};

// Only for windows of no class of their own in Qt, and so widgets: the derived classes' names are
// asked for first, so this never stands in for a dialog's or a menu's own interface.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow())
        return new WindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
}

} // namespace platform
