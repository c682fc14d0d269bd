#ifndef CONTEXTSTART_H
#define CONTEXTSTART_H

#include "ContextCutscene.h"

// The start scene of a run, pushed before the first star system: the burger joint, a fighter
// for each player waiting under the names of its fire bindings, "Start your Engines!" blinking
// above. Fire keys join players here instead of skipping the scene; it closes when the first
// ship that launched has flown off the top. Closed without any launch (Escape), it leaves the
// run finished, so the run ends before it began.
class ContextStart : public ContextCutscene
{
public:
    ContextStart();
    ~ContextStart() override;
};

#endif
