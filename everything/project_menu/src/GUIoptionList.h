#ifndef GUIOPTIONLIST_H
#define GUIOPTIONLIST_H

#include <cstdint>
#include <string>
#include <vector>

#include "GUIspin.h"

// A spin with step 1 that shows its value as a label: in text-id mode the current language's
// text firstTextId + value (the enumerations of the language tables), in list mode entry value
// of a caller's list (lists built at run time). A label wider than the room between the arrows
// is scaled down to fit. Not registered.
class GUIoptionList : public GUIspin
{
public:
    // Text-id mode; firstTextId must not be 0 (0 selects list mode).
    GUIoptionList(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                  int32_t* value, int32_t minValue, int32_t maxValue, int32_t firstTextId);
    // List mode; labels must outlive the widget.
    GUIoptionList(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                  int32_t* value, int32_t minValue, int32_t maxValue,
                  const std::vector<std::wstring>* labels);
    ~GUIoptionList() override;

    // The label of the value, centred on the point, shrunk to fit, with the shadow rule.
    void drawValue(float x, float y, float z) override;
    // The label that shows for the current value. A value outside the list or the language
    // table (written by other code; the next press clamps it) has an empty label.
    std::wstring label() const;

    int32_t firstTextId;                      // text id of value 0's label; 0 in list mode
    const std::vector<std::wstring>* pLabels; // labels by value in list mode, else null; not owned

private:
    GUIoptionList(const GUIoptionList&) = delete;
    GUIoptionList& operator=(const GUIoptionList&) = delete;
};

#endif
