#pragma once
// The garage's tally of a vehicle's figures over its blocks, the cabin included.
#include <vector>

class ConnectionPoint;

struct GarageFigures {
    int mass = 0;
    float strength = 0, power = 0, energy = 0, capacity = 0, attack = 0;

    static GarageFigures Of(const std::vector<ConnectionPoint*>& blocks);
};
