// What every menu does with its items: draws their labels, polls the
// pointer and the keyboard until a choice is made, opens a sequence.
#pragma once

#include <span>

#include "app/catalogue.h"

// Draws the labels with MenuFont loaded for just this step.
void DrawMenuLabels(std::span<const MenuItem> items);

// How a menu's poll treats Escape. The main menu ignores an Escape read in
// the first pass after a drawing (the key that ended the title or the
// greetings page is read there) and marks every pass idle; a sub-menu obeys
// Escape at once and leaves LastKey alone.
enum class EscapeRule { AfterFirstPass, AtOnce };

// Polls until ChoiceMade: a click on an item sets MenuChoice to its number
// (from 1), a click on EXIT or Escape to the leave choice. Each pass tests
// the rectangles (button down), redraws EXIT, then takes a waiting key.
void PollMenu(const Menu& menu, EscapeRule rule);

// Runs a page sequence from a menu: the screen is cleared and the pointer
// sent home first.
void OpenSequence(const PageSequence& sequence);
