#ifndef MESSAGELOG_H
#define MESSAGELOG_H

#include <cstdint>
#include <string>
#include <vector>

#include "IxoBase.h"
#include "Vector3.h"

class FontQuad;

// The online wizards' text: the last maxLines lines of what the wizard has told the user,
// word-wrapped to width and drawn downward from position, oldest first. Every message added is
// also written to the engine log as "> %s". Draws itself; has no children. Main thread only.
//
// Some messages are a server's words: however long they are, a message is cut to 1024
// characters (ending in "...") before it is logged and wrapped, and a row still wider than width
// (a word longer than a row) to the characters that fit followed by "...". Outside text is made
// plain by the caller (OutsideText); markup in a message is parsed, and dropped from the rows.
class MessageLog : public IxoBase
{
public:
    // Width 790 (the design width minus 10), nine lines, the application's medium font.
    MessageLog();
    ~MessageLog() override;

    // The font, and lineStep to minus its height.
    void setFont(FontQuad* newFont);
    // Cuts, logs, wraps and appends the message (an empty one adds an empty line), then drops
    // the oldest lines beyond maxLines.
    void addMessage(const std::wstring& message);
    // The y at which the first of maxLines lines stands so that the block is centred on y = 0.
    float centredTop() const;
    // Each line at (x, trunc(y) + i * lineStep, z).
    void render() override;

    int32_t width;                   // design units to which messages are wrapped
    int32_t maxLines;                // lines kept
    Vector3 position;                // where the first line is drawn
    float lineStep;                  // from one line to the next; negative: downward
    uint8_t colour[4];               // R, G, B, A of every line
    int32_t textFlags;               // alignment flags of the lines (4: centred on x)
    FontQuad* font;                  // not owned
    std::vector<std::wstring> lines; // shown, oldest first
};

#endif
