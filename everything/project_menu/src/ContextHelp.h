#ifndef CONTEXTHELP_H
#define CONTEXTHELP_H

#include <string>

#include "ContextOptionFrame.h"

// The help page: the manual (readme.htm beside the program) and the on-line help, each opened in
// the browser after the program has ended (GUIlinkButton).
class ContextHelp : public ContextOptionFrame
{
public:
    ContextHelp();
    ~ContextHelp() override;

    // The manual's "file://" address, built from the program's own folder (/proc/self/exe).
    static std::wstring manualAddress();
    // The address of the on-line help page on the web services' host.
    static std::wstring onlineHelpAddress();
};

#endif
