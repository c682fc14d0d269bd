/*
 * Runs the wizard screen that uploads the Hall of Fame record. The constructor writes the intro
 * texts. Each tick polls the running request and then reacts to Next: the first Next starts the
 * upload, and any Next once a request exists finishes the screen.
 */
#include "ContextUploadScores.h"

#include "Global.h"
#include "HttpFormUpload.h"
#include "Ixo.h"
#include "Language.h"
#include "MenuButton.h"
#include "MessageLog.h"
#include "Platform.h"
#include "ScoreUploadData.h"
#include "WideString.h"

ContextUploadScores::ContextUploadScores() : ContextOnlineWizard(TXT_UPLOADSCORES)
{
    log->addMessage(languageText(TXT_UPLOADTEXT1));
    log->addMessage(languageText(TXT_UPLOADTEXT2));
    log->addMessage(languageText(TXT_UPLOADTEXT3));
    Ixo* ixo = getIXO();
    // The record's size and its remainder modulo 8 are shown only outside release mode.
    if (ixo && !ixo->bReleaseMode)
        log->addMessage(formatString(L"Debug: sizeof(ScoreUploadData)=%d, mod8=%d",
                                     int(sizeof(ScoreUploadData)), int(sizeof(ScoreUploadData) % 8)));
}

ContextUploadScores::~ContextUploadScores() {}

void ContextUploadScores::tickContents(double time, double dt)
{
    ContextOnlineWizard::tickContents(time, dt);
    pollUpload();
    if (nextButton->wasClicked())
    {
        // A request exists only after startUpload has run, so a later Next closes the screen
        // instead of uploading again.
        if (request)
            bFinished = true;
        else
            startUpload();
    }
}

void ContextUploadScores::startUpload()
{
    // Next goes inactive before the request is built, so a further click cannot reach startUpload
    // while this one runs.
    nextButton->bInactive = true;
    ScoreUploadData record;
    record.fill(getGlobal()->configuration);
    log->addMessage(languageText(TXT_STARTINGDOTS));
    request = newServiceRequest(L"/vok/highscoreupload.php");
    // The record's raw bytes are sent as one file field, named BUILD_ID plus ".hst".
    request->addField(L"HSTfile", std::wstring(BUILD_ID) + L".hst", &record,
                      static_cast<int32_t>(sizeof record));
    request->start();
}
