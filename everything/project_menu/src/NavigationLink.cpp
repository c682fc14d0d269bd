/*
 * Ties the entry's link to its widget and unties it on destruction.
 */
#include "NavigationLink.h"

NavigationLink::NavigationLink(MenuNavigable* widget) : link(this)
{
    if (widget)
        link.setTarget(widget);
}

NavigationLink::~NavigationLink()
{
    link.setTarget(nullptr);
}
