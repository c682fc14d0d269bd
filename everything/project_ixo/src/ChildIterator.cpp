/*
 * Running walks form a stack linked through outer and rooted at innermost: construction pushes,
 * destruction pops. nodeLeaving visits every walk on the stack, so an outer walk also steps past a
 * node that an inner visit removed.
 */
#include "ChildIterator.h"

#include "BasicLink.h"

ChildIterator* ChildIterator::innermost = nullptr;

ChildIterator::ChildIterator(BasicLink* list, int flags)
    : bDone(false), current(nullptr), flags(flags), list(list),
      nextCandidate((flags & BACKWARD) ? list->lastChild : list->firstChild), outer(innermost)
{
    innermost = this;
}

ChildIterator::~ChildIterator()
{
    innermost = outer;
}

void ChildIterator::nodeLeaving(BasicLink* node)
{
    for (ChildIterator* walk = innermost; walk; walk = walk->outer)
    {
        if (walk->nextCandidate == node)
            walk->nextCandidate = (walk->flags & BACKWARD) ? node->prev : node->next;
        if (walk->current == node)
            walk->current = nullptr;
    }
}

void ChildIterator::next()
{
    if (bDone)
        return;
    for (;;)
    {
        if (current && (flags & RELEASE_DEAD) && current->bDead)
        {
            BasicLink* dead = current;
            current = nullptr;
            // current is cleared before release, so a release that unlinks the node leaves no walk
            // holding it. Dead children passed over in this loop are also released on the
            // following pass.
            dead->release();
        }
        current = nextCandidate;
        if (!current)
        {
            bDone = true;
            return;
        }
        nextCandidate = (flags & BACKWARD) ? current->prev : current->next;
        if (current->bDead || (current->bSkip && !(flags & INCLUDE_SKIPPED)))
            continue;
        return;
    }
}
