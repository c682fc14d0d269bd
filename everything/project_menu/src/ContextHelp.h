#ifndef CONTEXTHELP_H
#define CONTEXTHELP_H

#include <string>

#include "ContextOptionFrame.h"

// The help page: the manual (a local file) and the on-line help, each opened in the browser
// after the program has ended (GUIlinkButton).
class ContextHelp : public ContextOptionFrame
{
public:
    ContextHelp();
    ~ContextHelp() override;

    // The address of the on-line help page on the web services' host.
    static std::wstring onlineHelpAddress();
};

#endif
