/*
 * Writes a route as script text: Enter to leave the title, then one click line for each point, in
 * order.
 */
#include "backends/headless/route_script.h"

std::string RouteScript(const Route& route) {
    std::string script = "key Enter\n";
    for (const ClickPoint& click : route.clicks) script += ClickLine(click);
    return script;
}

std::string ClickLine(const ClickPoint& point) {
    return "click " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
}
