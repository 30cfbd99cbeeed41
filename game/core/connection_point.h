#pragma once
// The block component: one on the root object of every block. It holds the block's
// catalogue values, its strength and link mark once placed, and its online flags. What hits
// do to it lives with the running vehicle, its placement tests with the garage.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/block_links.h"
#include "game/core/block_type.h"
#include "game/core/parameters_block.h"

namespace game {

struct BlockDefinition;

class ConnectionPoint : public engine::Component {
public:
    using MaterialArray = std::vector<std::shared_ptr<engine::Material>>;

    ConnectionPoint() = default;
    // Takes the catalogue values; the child references (points, renderers, placement box
    // centre) are looked up on the object in Awake, so build the children first.
    explicit ConnectionPoint(std::shared_ptr<const BlockDefinition> definition);

    TypeBlock typeBlock;
    std::string nameBlock;
    int32_t priceBlock = 0;
    int32_t blockMass = 0;
    int32_t serialNumber = 0;
    int32_t blockHP = 0;
    std::vector<ParametersBlock> parametersBlocks;
    std::vector<engine::Weak<engine::MeshRenderer>> meshRenderer;
    std::vector<engine::Transform*> pointConnection;  // children: they live as long as the block
    std::vector<MaterialArray> ownMaterials;
    bool checkLinkBlock = false;
    bool isDestroy = false;
    bool showDraw = false;
    engine::Vector3 sizeDraw{0};
    engine::Transform* correctPos = nullptr;
    bool limitRot = false;
    engine::Vector3 limRot{999, 999, 999};
    BlockLinks::Ref vehicle;  // a VehicleController
    bool netController = false;
    bool isClient = false;
    BlockLinks::Ref syncVehicleLocalPlayer;  // a SyncVehicle
    std::string nameVehicle;
    engine::Weak<engine::AudioSource> myAudio;
    std::vector<engine::AudioClipPtr> sndMetalHit;

    int32_t GetPriceBlock() const { return priceBlock; }
    int32_t GetBlockHP() const { return blockHP; }
    const std::shared_ptr<const BlockDefinition>& definition() const { return definition_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ConnectionPoint"; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine AfterStart(BlockLinks::Ref hud);

    std::shared_ptr<const BlockDefinition> definition_;
};

}  // namespace game
