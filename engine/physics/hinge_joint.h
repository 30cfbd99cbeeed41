#pragma once
// Lets its body turn about one axis (through anchor) relative to the connected body.
#include "engine/physics/joint.h"

namespace engine {

struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;           // largest torque the motor may use
};

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
};

class HingeJoint : public Joint {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool value);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& value);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& value);

    float angle() const;     // degrees from the connected placement
    float velocity() const;  // degrees per second about the axis

    std::string TypeName() const override { return "HingeJoint"; }

private:
    JointMotor motor_;
    JointLimits limits_;
    bool useMotor_ = false;
    bool useLimits_ = false;
};

}  // namespace engine
