#ifndef CONTEXTERRORREPORT_H
#define CONTEXTERRORREPORT_H

#include <string>

#include "ContextOnlineWizard.h"

class MenuButton;

// The error report: pushed last at start-up when an earlier run left crash files, it offers to
// send them to the error-report service. Next stays disabled until the network is configured;
// until then the network wizard's button is offered. Escape does not close it: only Cancel, or
// Finish after a successful upload.
//
// Each crash file that exists goes as a file field of its own, named by its bare file name (the
// user's folder is never sent). Once the network is configured, closing the screen deletes the
// files whether or not they were sent: a report that cannot reach the service (a failed upload,
// one still running, or Cancel) must not come back at every start. Only while the network is
// not configured do they stay, so that the report is offered again at the next start.
class ContextErrorReport : public ContextOnlineWizard
{
public:
    ContextErrorReport();
    ~ContextErrorReport() override;

    // True when the crash log copy of an earlier run exists in the per-user folder, otherwise
    // whether a crash memory dump exists there.
    static bool reportExists();
    // "crash." + build id + extension (".log", ".mdmp", ".jpg", ".net").
    static std::wstring crashFileName(const wchar_t* extension);

    // Next enabled only with the network configured (and no request made yet); the wizard
    // button only without it.
    void onEnter(bool firstTime) override;
    // The request's end, the wizard button, then Next: start the upload, or close after it.
    void tickContents(double time, double dt) override;

    MenuButton* wizardButton; // child; null when the network was configured at construction

private:
    // Builds and starts the upload of the crash files that exist.
    void startUpload();
};

#endif
