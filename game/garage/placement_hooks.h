#pragma once
// What the garage's tools (mirror building, the build history) add to the block in hand.
// The placement calls each hook right after its own step of the same name.
#include <string>

namespace game {

class PlacementHooks {
public:
    virtual ~PlacementHooks() = default;
    // A tool's panel covers the vehicle: a press there is not meant to pick up a block.
    virtual bool CoversVehicle() const = 0;
    // A new block was created in hand, or a placed one picked up; the vehicle is as it was.
    virtual void BlockTaken(bool isNew) = 0;
    // The block in hand sits on a connection point and the rotation panel opened.
    virtual void BlockSnapped() = 0;
    // The block in hand moved or turned and was tested where it stands.
    virtual void BlockMoved() = 0;
    // Why the block in hand may not be put down with what comes along; empty when it may.
    virtual std::string PutDownRefusal() = 0;
    // Puts down what comes along; the number of new blocks that leave the stock with it.
    virtual int PutDownCompanions() = 0;
    // Deletes what comes along; the number of placed blocks that go back to the stock with it.
    virtual int DeleteCompanions() = 0;
    // The block in hand is down, deleted or thrown away, and its stock change is written.
    virtual void BlockReleased() = 0;
};

}  // namespace game
