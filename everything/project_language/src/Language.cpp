/*
 * Loads every language's text table at construction, checks that no text is missing, and answers
 * texts by numeric id or by string identifier through idMap. setLanguage falls back to language 0
 * for an index out of range or one disabled by the host's mask. It then sets the reading-order
 * flag from that language's TXT_LANGUAGEREADINGORDER text and rebuilds the key names. The key
 * names fill one array indexed by input code: a numbered fallback for every code, then keyboard
 * names, joystick directions and buttons prefixed by their joystick number, and the mouse. The
 * host supplies the mask, the key name array and fatal error reporting.
 */
#include "Language.h"

#include "WideString.h"

namespace
{

// The one empty text that getTextByString answers for an unknown identifier.
const wchar_t EMPTY_TEXT[] = L"";

// Input code layout (see IxoInput): joystick n (1 to 4) starts at 256 + 48 * (n - 1) with its
// four directions at +0..+3 and its 32 buttons at +16..+47; then the mouse.
const int JOYSTICK_FIRST_CODE = 256;
// 16 direction slots plus 32 button slots fill each 48-code block, so joystick 4's last button is
// 256 + 144 + 47 = 447, just below MOUSE_FIRST_CODE.
const int JOYSTICK_CODE_STRIDE = 48;
const int JOYSTICK_BUTTON_OFFSET = 16;
const int JOYSTICK_COUNT = 4;
const int JOYSTICK_BUTTON_COUNT = 32;
const int MOUSE_FIRST_CODE = 448; // up, down, left, right, then buttons 0 to 3 at 452

// Indexed by joystick 0 to 3; the %s takes the direction or button text.
const wchar_t* const JOYSTICK_FORMATS[JOYSTICK_COUNT] = {L"(1) %s", L"(2) %s", L"(3) %s", L"(4) %s"};

// Pairs a text id with the input code whose key-name slot receives that text.
struct KeyboardKey
{
    int32_t textId;
    int32_t code; // DirectInput key code of the same name
};

// Every keyboard text from DIK_ESCAPE to DIK_MEDIASELECT with its key code, in text id order.
// clang-format off
const KeyboardKey KEYBOARD_KEYS[] = {
    {TXT_DIK_ESCAPE, 0x01},      {TXT_DIK_1, 0x02},           {TXT_DIK_2, 0x03},
    {TXT_DIK_3, 0x04},           {TXT_DIK_4, 0x05},           {TXT_DIK_5, 0x06},
    {TXT_DIK_6, 0x07},           {TXT_DIK_7, 0x08},           {TXT_DIK_8, 0x09},
    {TXT_DIK_9, 0x0A},           {TXT_DIK_0, 0x0B},           {TXT_DIK_MINUS, 0x0C},
    {TXT_DIK_EQUALS, 0x0D},      {TXT_DIK_BACK, 0x0E},        {TXT_DIK_TAB, 0x0F},
    {TXT_DIK_Q, 0x10},           {TXT_DIK_W, 0x11},           {TXT_DIK_E, 0x12},
    {TXT_DIK_R, 0x13},           {TXT_DIK_T, 0x14},           {TXT_DIK_Y, 0x15},
    {TXT_DIK_U, 0x16},           {TXT_DIK_I, 0x17},           {TXT_DIK_O, 0x18},
    {TXT_DIK_P, 0x19},           {TXT_DIK_LBRACKET, 0x1A},    {TXT_DIK_RBRACKET, 0x1B},
    {TXT_DIK_RETURN, 0x1C},      {TXT_DIK_LCONTROL, 0x1D},    {TXT_DIK_A, 0x1E},
    {TXT_DIK_S, 0x1F},           {TXT_DIK_D, 0x20},           {TXT_DIK_F, 0x21},
    {TXT_DIK_G, 0x22},           {TXT_DIK_H, 0x23},           {TXT_DIK_J, 0x24},
    {TXT_DIK_K, 0x25},           {TXT_DIK_L, 0x26},           {TXT_DIK_SEMICOLON, 0x27},
    {TXT_DIK_APOSTROPHE, 0x28},  {TXT_DIK_GRAVE, 0x29},       {TXT_DIK_LSHIFT, 0x2A},
    {TXT_DIK_BACKSLASH, 0x2B},   {TXT_DIK_Z, 0x2C},           {TXT_DIK_X, 0x2D},
    {TXT_DIK_C, 0x2E},           {TXT_DIK_V, 0x2F},           {TXT_DIK_B, 0x30},
    {TXT_DIK_N, 0x31},           {TXT_DIK_M, 0x32},           {TXT_DIK_COMMA, 0x33},
    {TXT_DIK_PERIOD, 0x34},      {TXT_DIK_SLASH, 0x35},       {TXT_DIK_RSHIFT, 0x36},
    {TXT_DIK_MULTIPLY, 0x37},    {TXT_DIK_LMENU, 0x38},       {TXT_DIK_SPACE, 0x39},
    {TXT_DIK_CAPITAL, 0x3A},     {TXT_DIK_F1, 0x3B},          {TXT_DIK_F2, 0x3C},
    {TXT_DIK_F3, 0x3D},          {TXT_DIK_F4, 0x3E},          {TXT_DIK_F5, 0x3F},
    {TXT_DIK_F6, 0x40},          {TXT_DIK_F7, 0x41},          {TXT_DIK_F8, 0x42},
    {TXT_DIK_F9, 0x43},          {TXT_DIK_F10, 0x44},         {TXT_DIK_NUMLOCK, 0x45},
    {TXT_DIK_SCROLL, 0x46},      {TXT_DIK_NUMPAD7, 0x47},     {TXT_DIK_NUMPAD8, 0x48},
    {TXT_DIK_NUMPAD9, 0x49},     {TXT_DIK_SUBTRACT, 0x4A},    {TXT_DIK_NUMPAD4, 0x4B},
    {TXT_DIK_NUMPAD5, 0x4C},     {TXT_DIK_NUMPAD6, 0x4D},     {TXT_DIK_ADD, 0x4E},
    {TXT_DIK_NUMPAD1, 0x4F},     {TXT_DIK_NUMPAD2, 0x50},     {TXT_DIK_NUMPAD3, 0x51},
    {TXT_DIK_NUMPAD0, 0x52},     {TXT_DIK_DECIMAL, 0x53},     {TXT_DIK_OEM_102, 0x56},
    {TXT_DIK_F11, 0x57},         {TXT_DIK_F12, 0x58},         {TXT_DIK_F13, 0x64},
    {TXT_DIK_F14, 0x65},         {TXT_DIK_F15, 0x66},         {TXT_DIK_KANA, 0x70},
    {TXT_DIK_ABNT_C1, 0x73},     {TXT_DIK_CONVERT, 0x79},     {TXT_DIK_NOCONVERT, 0x7B},
    {TXT_DIK_YEN, 0x7D},         {TXT_DIK_ABNT_C2, 0x7E},     {TXT_DIK_NUMPADEQUALS, 0x8D},
    {TXT_DIK_PREVTRACK, 0x90},   {TXT_DIK_AT, 0x91},          {TXT_DIK_COLON, 0x92},
    {TXT_DIK_UNDERLINE, 0x93},   {TXT_DIK_KANJI, 0x94},       {TXT_DIK_STOP, 0x95},
    {TXT_DIK_AX, 0x96},          {TXT_DIK_UNLABELED, 0x97},   {TXT_DIK_NEXTTRACK, 0x99},
    {TXT_DIK_NUMPADENTER, 0x9C}, {TXT_DIK_RCONTROL, 0x9D},    {TXT_DIK_MUTE, 0xA0},
    {TXT_DIK_CALCULATOR, 0xA1},  {TXT_DIK_PLAYPAUSE, 0xA2},   {TXT_DIK_MEDIASTOP, 0xA4},
    {TXT_DIK_VOLUMEDOWN, 0xAE},  {TXT_DIK_VOLUMEUP, 0xB0},    {TXT_DIK_WEBHOME, 0xB2},
    {TXT_DIK_NUMPADCOMMA, 0xB3}, {TXT_DIK_DIVIDE, 0xB5},      {TXT_DIK_SYSRQ, 0xB7},
    {TXT_DIK_RMENU, 0xB8},       {TXT_DIK_PAUSE, 0xC5},       {TXT_DIK_HOME, 0xC7},
    {TXT_DIK_UP, 0xC8},          {TXT_DIK_PRIOR, 0xC9},       {TXT_DIK_LEFT, 0xCB},
    {TXT_DIK_RIGHT, 0xCD},       {TXT_DIK_END, 0xCF},         {TXT_DIK_DOWN, 0xD0},
    {TXT_DIK_NEXT, 0xD1},        {TXT_DIK_INSERT, 0xD2},      {TXT_DIK_DELETE, 0xD3},
    {TXT_DIK_LWIN, 0xDB},        {TXT_DIK_RWIN, 0xDC},        {TXT_DIK_APPS, 0xDD},
    {TXT_DIK_POWER, 0xDE},       {TXT_DIK_SLEEP, 0xDF},       {TXT_DIK_WAKE, 0xE3},
    {TXT_DIK_WEBSEARCH, 0xE5},   {TXT_DIK_WEBFAVORITES, 0xE6}, {TXT_DIK_WEBREFRESH, 0xE7},
    {TXT_DIK_WEBSTOP, 0xE8},     {TXT_DIK_WEBFORWARD, 0xE9},  {TXT_DIK_WEBBACK, 0xEA},
    {TXT_DIK_MYCOMPUTER, 0xEB},  {TXT_DIK_MAIL, 0xEC},        {TXT_DIK_MEDIASELECT, 0xED},
};
// clang-format on
static_assert(sizeof(KEYBOARD_KEYS) / sizeof(KEYBOARD_KEYS[0]) == TXT_DIK_MEDIASELECT - TXT_DIK_ESCAPE + 1,
              "every keyboard text from DIK_ESCAPE to DIK_MEDIASELECT has its key code");

} // namespace

// Rolling hash in which each character is added to five times the previous value, wrapping modulo
// 2^32. "ab" gives 97, then 97 x 5 + 98 = 583; an empty text gives 0.
uint32_t hashWideString(const wchar_t* text)
{
    uint32_t h = 0;
    for (; *text; ++text)
        h = h * 5u + static_cast<uint32_t>(*text);
    return h;
}

// currentLanguage stays -1 until setLanguage is called.
Language::Language(LanguageHost& host) : idMap(100), currentLanguage(-1), bRightToLeft(0), host(host)
{
    // Nulling every slot first lets the check after the fills find any slot that no fill wrote.
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
        for (int id = 0; id < TEXT_COUNT; ++id)
            texts[language][id] = nullptr;

    fillIdMap();

    // Each fill writes the texts of one language. A slot still null afterwards is reported through
    // the host's fatalError, named by language 0's text, or by the empty text when language 0
    // lacks it too.
    fillLanguage0();
    fillLanguage1();
    fillLanguage2();
    fillLanguage3();
    fillLanguage4();
    fillLanguage5();
    fillLanguage6();
    fillLanguage7();

    // The tables are generated complete; this guards against a generator or data fault that
    // would otherwise surface as a null text deep inside some screen.
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
        for (int id = 0; id < TEXT_COUNT; ++id)
            if (!texts[language][id])
                host.fatalError(__FUNCTION__, __FILE__, __LINE__,
                                formatString(L"String %d ('%s') is missing from language %d.", id,
                                             texts[0][id] ? texts[0][id] : EMPTY_TEXT, language));
}

Language::~Language() {}

// An empty mask enables every language; otherwise only an index whose mask character is '1' is
// enabled. With mask "101", languages 0 and 2 are enabled and 1 and 3 are not.
bool Language::isLanguageEnabled(int language)
{
    const std::wstring& mask = host.getLanguageMask();
    if (mask.empty())
        return true;
    // Negative indices wrap to huge unsigned values and so fall past the end of the mask.
    const size_t index = static_cast<size_t>(static_cast<unsigned int>(language));
    return index < mask.size() && mask[index] == L'1';
}

void Language::setLanguage(int language)
{
    // An index out of range or disabled falls back to 0, which is not itself checked against the
    // mask.
    currentLanguage = language;
    if (language < 0 || language >= LANGUAGE_COUNT || !isLanguageEnabled(language))
        currentLanguage = 0;

    // The flag is reset before the test so that only a text of exactly "RTL" sets it, read after
    // currentLanguage is settled.
    bRightToLeft = 0;
    if (std::wstring(getText(TXT_LANGUAGEREADINGORDER)) == L"RTL")
        bRightToLeft = 1;

    // Key names are rebuilt on every change of language.
    updateKeyNames();
}

const wchar_t* Language::getTextByString(const wchar_t* identifier, bool mustExist)
{
    auto it = idMap.find(identifier);
    if (it != idMap.end())
        return getText(it->second);
    // An unknown identifier is reported only with mustExist; either way, the shared empty text is
    // what falls through.
    if (mustExist)
        host.fatalError(__FUNCTION__, __FILE__, __LINE__,
                        formatString(L"Unknown string identifier '%s'", identifier));
    return EMPTY_TEXT;
}

bool Language::hasString(const wchar_t* identifier)
{
    // Looks only at idMap, so the answer does not depend on the current language.
    return idMap.find(identifier) != idMap.end();
}

void Language::updateKeyNames()
{
    // The host's array must hold KEY_NAME_COUNT names, and the codes written below reach 455
    // (mouse button 3, at 452 + 3).
    std::wstring* names = host.getKeyNames();
    if (!names)
        return; // no input subsystem to name keys for

    const wchar_t* unknown = getText(TXT_DIK_UNKNOWN);
    // Every code first gets a numbered fallback: code 37 becomes the unknown text, '-', then 37.
    // Codes left unnamed below therefore stay distinct.
    for (int code = 0; code < KEY_NAME_COUNT; ++code)
        names[code] = formatString(L"%s-%d", unknown, code);

    // Code 0 is named by the empty string, not by a fallback.
    names[0].clear();

    // Keyboard names overwrite the fallbacks at their codes.
    for (const KeyboardKey& key : KEYBOARD_KEYS)
        names[key.code] = getText(key.textId);

    for (int joystick = 0; joystick < JOYSTICK_COUNT; ++joystick)
    {
        const int base = JOYSTICK_FIRST_CODE + JOYSTICK_CODE_STRIDE * joystick;
        const wchar_t* format = JOYSTICK_FORMATS[joystick];
        // Example: joystick index 2 has base 256 + 96 = 352, with directions at 352 to 355 and
        // buttons at 368 to 399, each text formatted with "(3) %s".
        for (int direction = 0; direction < 4; ++direction)
            names[base + direction] = formatString(format, getText(TXT_DIK_JOYUP + direction));
        for (int button = 0; button < JOYSTICK_BUTTON_COUNT; ++button)
            names[base + JOYSTICK_BUTTON_OFFSET + button] =
                formatString(format, getText(TXT_DIK_JOYBUTTON0 + button));
    }

    // Mouse directions take codes 448 to 451 and buttons 452 to 455, named without a prefix; each
    // group reads four consecutive text ids.
    for (int i = 0; i < 4; ++i)
    {
        names[MOUSE_FIRST_CODE + i] = getText(TXT_DIK_MOUSEUP + i);
        names[MOUSE_FIRST_CODE + 4 + i] = getText(TXT_DIK_MOUSEBUTTON0 + i);
    }
}
