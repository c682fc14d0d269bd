#ifndef NAVIGATIONLINK_H
#define NAVIGATIONLINK_H

#include "IxoBase.h"
#include "MenuNavigable.h"
#include "ObjectLink.h"

// The non-owning reference of a navigation entry to its widget.
class NavigableLink : public TypedObjectLink<MenuNavigable>
{
public:
    explicit NavigableLink(IxoBase* owner = nullptr) : TypedObjectLink<MenuNavigable>(owner) {}
};

// One entry of a MenuContext's navigation list. It never owns its widget: when the widget dies
// the link's target is cleared, and the next walk over the list marks the entry dead and
// releases it. Not a registered class.
class NavigationLink : public IxoBase
{
public:
    explicit NavigationLink(MenuNavigable* widget = nullptr);
    // Clears the link first (which takes it out of the widget's back-link list).
    ~NavigationLink() override;

    NavigableLink link; // target: the widget, owner: this entry
};

#endif
