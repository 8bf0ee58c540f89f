// A menu's items: labels in MenuFont and their hit rectangles, tested in
// order, with the EXIT button last.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/furniture.h"
#include "app/page_model.h"

struct MenuItem {
    std::string_view label;
    int x, y;  // where the label is drawn
    HitRect rect;
};

// Draws the labels with MenuFont loaded for just this step.
void DrawMenuLabels(std::span<const MenuItem> items);

// With the button down: the number of the first item (from 1) whose
// rectangle holds the pointer, the leave choice for the EXIT button, or 0.
// Each test reads the pointer afresh.
std::int16_t ChooseByPointer(std::span<const MenuItem> items);

// Runs a page sequence from a menu: the screen is cleared and the pointer
// sent home first.
void OpenSequence(const PageSequence& sequence);
