/*
 * A route becomes input: leave the title, then click each point in order.
 */
#include "backends/host/route_path.h"

FastPath FastPathAlong(const Route& route) {
    FastPath path;
    path.LeaveTitle();
    for (const ClickPoint& click : route.clicks) path.AddClick(click.x, click.y);
    return path;
}
