/*
 * Gives assistive technology a list interface for each ListBox, with one child interface per item.
 * The factory is installed once, by InstallListBoxAccessibility, and answers only for widgets
 * whose class name is ListBox. The list interface creates item interfaces when they are asked for,
 * registers them, and caches their ids by row. When rows are removed or the model is reset, it
 * drops the cached ids from the first affected row on. Each item interface holds a guarded pointer
 * to the list and a row number, and reads its text, geometry and state from the list at every
 * query.
 */
#include "list_box_accessible.h"

#include "list_box.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <array>

namespace platform {

namespace {

// One item of a list: a list item named by its vertex's number and its text, as "Връх 3: 750",
// selected when it is the list's ListIndex.
class ListItemAccessible : public QAccessibleInterface {
  public:
    ListItemAccessible(ListBox* list, int row) : list_(list), row_(row) {}

    // An item whose row is now past the end of the list reports invalid, and then has an empty
    // rect and state.
    bool isValid() const override { return list_ && row_ < list_->ListCount(); }
    QObject* object() const override { return nullptr; }
    // list_ is a QPointer, so it becomes null once the list is destroyed, and then there is no
    // window.
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(list_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // Only the Name has text. It numbers rows from 1, so row 0 is shown as 1.
        return t == QAccessible::Name && list_
                   ? QStringLiteral("Връх %1: %2").arg(row_ + 1).arg(list_->List(row_))
                   : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    const ListBox* list() const { return list_.data(); }
    int row() const { return row_; }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect is in viewport coordinates, and accessible rectangles are global, hence the
        // mapping to the screen.
        const QRect shown = list_->visualRect(list_->model()->index(row_, 0));
        return QRect(list_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = list_->selectionModel()->isRowSelected(row_);
        s.focused = list_->hasFocus() && list_->currentIndex().row() == row_;
        const QRect shown = list_->visualRect(list_->model()->index(row_, 0));
        // An item scrolled out of the viewport counts as offscreen, and so also as invisible.
        s.offscreen = !list_->viewport()->rect().intersects(shown);
        s.invisible = s.offscreen || !list_->isVisible();
        return s;
    }

  private:
    QPointer<ListBox> list_;
    int row_;
};

// The list itself. Its item interfaces are made as they are asked for; those of removed items
// are dropped, so that a later item in the same row gets an interface of its own.
class ListAccessible : public QAccessibleWidget {
  public:
    explicit ListAccessible(ListBox* list) : QAccessibleWidget(list, QAccessible::List)
    {
        const QAbstractItemModel* model = list->model();
        // Both connections use the list as their context, so they end with it. After a removal
        // every later row holds a different item, so each row from `first` on is dropped, not only
        // the removed one.
        watches_ = {
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, list,
                             [this](const QModelIndex&, int first, int) { forget(first); }),
            QObject::connect(model, &QAbstractItemModel::modelReset, list, [this] { forget(0); })};
    }
    ~ListAccessible() override
    {
        // Disconnecting first stops a late signal from calling forget on this object while it is
        // being destroyed.
        for (const QMetaObject::Connection& watch : watches_)
            QObject::disconnect(watch);
        forget(0);
    }

    int childCount() const override { return list()->ListCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A cached id whose interface has since been deleted yields null here, and a fresh
        // interface is made for that row.
        if (const auto found = items_.constFind(index); found != items_.cend())
            if (QAccessibleInterface* item = QAccessible::accessibleInterface(*found))
                return item;
        auto* item = new ListItemAccessible(list(), index);
        // items_ is mutable because child is const. The registered id lets a later call find the
        // same interface again.
        items_.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = dynamic_cast<const ListItemAccessible*>(child);
        // Only an item of this very list that is still in range has an index; any other gets -1.
        return item && item->list() == list() && item->isValid() ? item->row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
        // Off the items, indexAt is invalid with row -1, so child returns null.
        return child(list()->indexAt(local).row());
    }
    QAccessibleInterface* focusChild() const override
    {
        // With no current item the row is -1, which gives null.
        return list()->hasFocus() ? child(list()->currentIndex().row()) : nullptr;
    }

  private:
    ListBox* list() const { return static_cast<ListBox*>(widget()); }

    // Drops the interfaces of the items from row `first` on.
    void forget(int first)
    {
        for (auto it = items_.begin(); it != items_.end();) {
            if (it.key() >= first) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
    }

    mutable QHash<int, QAccessible::Id> items_;
    std::array<QMetaObject::Connection, 2> watches_;
};

QAccessibleInterface* ListBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(ListBox::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ListAccessible(static_cast<ListBox*>(object));
    return nullptr;
}

} // namespace

void InstallListBoxAccessibility()
{
    // A function-local static is initialised once, so the factory is installed by the first
    // ListBox built, however many follow.
    static const bool installed = [] {
        QAccessible::installFactory(ListBoxFactory);
        return true;
    }();
    (void)installed;
}

} // namespace platform
