#ifndef CONTEXTRESULTS_H
#define CONTEXTRESULTS_H

#include "ContextCutscene.h"

// The results scene at the end of a run, over the running game's controller: the burger joint
// and a ResultShip for each player who joined, which enters that player's score into the Hall
// of Fame and shows the placement and the score. The Hall of Fame's highlight is cleared first,
// so that it names a row of this run or none. Fire or a click closes it, as any cutscene.
class ContextResults : public ContextCutscene
{
public:
    ContextResults();
    ~ContextResults() override;
};

#endif
