#ifndef CONTEXTUPLOADSCORES_H
#define CONTEXTUPLOADSCORES_H

#include "ContextOnlineWizard.h"

// The score upload: Next sends a snapshot of the Hall of Fame (ScoreUploadData) to the
// score-upload service; after a success Next reads Finish and closes the screen. A failure is
// shown and not retried. The local table is never changed. Escape closes it.
class ContextUploadScores : public ContextOnlineWizard
{
public:
    ContextUploadScores();
    ~ContextUploadScores() override;

    // The request's end, then Next: start the upload, or close after it.
    void tickContents(double time, double dt) override;

private:
    void startUpload();
};

#endif
