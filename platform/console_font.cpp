/*
 * Defines the 128-glyph console font table that the header declares.
 */
#include "platform/console_font.h"

const std::uint8_t kConsoleFont[128][8] = {};
