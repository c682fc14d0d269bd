#ifndef GAMEGLOBAL_H
#define GAMEGLOBAL_H

#include "Global.h"

// The game's application object. For now it holds no game resources and pushes only its main
// menu; the intro and the game's named resources come with the game.
class GameGlobal : public Global
{
public:
    GameGlobal();
    ~GameGlobal() override;

    // Pushes the main menu.
    void loadResources() override;
};

// The game's accessor of the application object.
GameGlobal* getGameGlobal();

#endif
