#ifndef CONTEXTERRORREPORT_H
#define CONTEXTERRORREPORT_H

#include "Context.h"

// The error-report screen, pushed at start-up when an earlier run left crash files. For now it
// only stands in for the upload wizard: it shows nothing of its own, Escape closes it (there is
// no Cancel button yet), and the crash files stay on disk.
class ContextErrorReport : public Context
{
public:
    ContextErrorReport();
    ~ContextErrorReport() override;

    // True when the crash log copy of an earlier run exists in the per-user folder, otherwise
    // whether a crash memory dump exists there.
    static bool reportExists();
};

#endif
