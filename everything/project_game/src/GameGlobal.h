#ifndef GAMEGLOBAL_H
#define GAMEGLOBAL_H

#include "Global.h"

// Stand-in for the game's application object: it pushes no screens yet.
class GameGlobal : public Global
{
public:
    GameGlobal();
    ~GameGlobal() override;

    void loadResources() override;
};

// The game's accessor of the application object.
GameGlobal* getGameGlobal();

#endif
