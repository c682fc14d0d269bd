#ifndef CONTEXTNETWORKCONFIG_H
#define CONTEXTNETWORKCONFIG_H

#include "MenuContext.h"

class GUIcountry;
class MenuButton;

// The network configuration after the network wizard's test: the country choice, then Next
// marks the network configured (saved with the other settings). Cancel or Escape leave it
// unconfigured. Deleted when it closes.
class ContextNetworkConfig : public MenuContext
{
public:
    ContextNetworkConfig();
    ~ContextNetworkConfig() override;

    // The widgets, then Next.
    void tickContents(double time, double dt) override;

    GUIcountry* countrySelector; // child
    MenuButton* nextButton;      // child
};

#endif
