#ifndef GUIEDITBOX_H
#define GUIEDITBOX_H

#include <cstdint>
#include <string>

#include "MenuItem.h"

// A text field typed into with the keyboard: it keeps its own copy of the text, takes printable
// ASCII up to maxLength characters, deletes the last character with Backspace and shows a
// blinking caret. Keys count only while the item is hovered (the pointer is over it, or the
// keyboard navigation has put the pointer on its focus point); the text grows and shrinks at its
// end only, one character per frame, with no cursor, selection or key repeat of its own.
//
// In every hovered frame the text is handed to commit, which copies it into the owner's target
// string; a subclass may rewrite the text after each typed key (reformat) or store it elsewhere
// (commit). The frame is MenuItem's ("gui-game-editbox"). Not a registered class.
class GUIeditBox : public MenuItem
{
public:
    // target: the owner's string that follows the text, or null; the field starts with a copy of
    // it. Not owned; it must outlive the field.
    GUIeditBox(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
               std::wstring* target, int maxLength);
    ~GUIeditBox() override;

    // MenuItem's tick, then (active and hovered only) the typed key, commit and the caret blink
    // on the context clock (time, seconds): 1/8 s on, 1/8 s off.
    void tick(double time, double dt) override;
    // The text, with "_" while the caret shows, centred on the item as if the caret were always
    // there (so the blink never shifts it), shrunk to fit the frame.
    void drawValue(float x, float y, float z) override;

    // After every typed key other than Backspace, taken or refused; nothing here.
    virtual void reformat();
    // Every hovered frame after the keys: the text into the target, when there is one.
    virtual void commit();

    static const wchar_t CARET = L'_';
    static const int32_t BACKSPACE = 8; // typed character of the Backspace key

    std::wstring allowedChars; // what may be typed: U+0020 .. U+007D without the backquote
    std::wstring text;         // the text being edited
    int32_t maxLength;         // the most characters text may hold
    std::wstring* pTarget;     // the owner's string, not owned; null for none
    bool bCaretVisible;        // the caret is drawn in this frame

private:
    GUIeditBox(const GUIeditBox&) = delete;
    GUIeditBox& operator=(const GUIeditBox&) = delete;
};

#endif
