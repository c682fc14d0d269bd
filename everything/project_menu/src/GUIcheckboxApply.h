#ifndef GUICHECKBOXAPPLY_H
#define GUICHECKBOXAPPLY_H

#include <string>

#include "GUIcheckbox.h"

// A checkbox whose toggle applies the settings at once (Global::applySettings keeping the video
// mode), silently: no click sound and no clicked flag, so its screen need not poll it. Not
// registered.
class GUIcheckboxApply : public GUIcheckbox
{
public:
    GUIcheckboxApply(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                     bool* value);
    ~GUIcheckboxApply() override;

    // Applies the settings and nothing else.
    void onClick() override;

private:
    GUIcheckboxApply(const GUIcheckboxApply&) = delete;
    GUIcheckboxApply& operator=(const GUIcheckboxApply&) = delete;
};

#endif
