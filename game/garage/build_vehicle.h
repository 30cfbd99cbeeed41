#pragma once
// The garage's build controller, on the menu's object: palette tabs and block selection,
// buying and selling, dragging a new block from the palette onto a free connection point,
// turning, confirming, picking up and deleting blocks, the vehicle's figures and the block
// count, and the mode buttons (the vehicle is checked and saved before play).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "game/core/safe_int.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine
class ButtonBlock;
class ConnectionPoint;
class MenuUI;
class VehicleController;

class BuildVehicle : public engine::Component {
public:
    using MaterialArray = std::vector<std::shared_ptr<engine::Material>>;

    static constexpr float kFreeDragDistance = 5.0f;   // a block off the vehicle hangs this far out
    static constexpr float kDragStartWidthFraction = 0.1f;  // of the screen width, above the palette
    static constexpr float kPickUpHeightFraction = 0.15f;   // of the screen height
    static constexpr double kPickUpPause = 0.5;
    static constexpr double kSaveDelay = 0.4;
    static constexpr int kOnlineMaxBlocks = 50;
    static constexpr int kOnlineMaxRockets = 4;
    static constexpr int kPvpMinStrength = 300;

    engine::Vector3 posPointConnect{0};
    engine::Quaternion rotPointConnect{1, 0, 0, 0};
    bool cantBuilding = false;
    bool checkBlock = false;
    bool editingBlock = false;
    std::string createNameBlock;
    std::string nameBlockBuy;
    engine::Weak<ButtonBlock> buttonBlock;
    SafeInt priceBlock;
    SafeInt maxBlockNumber;
    SafeInt currentBlockNumber;
    uint64_t instanceId = 0;
    SafeInt advantage;
    int32_t vehicleStrength = 0;
    engine::Weak<engine::GameObject> createBlock;  // the block in hand
    engine::Weak<engine::GameObject> PanelBlockList, PanelRotationBlock, PanelLoad;
    std::vector<MaterialArray> listMeterials;
    std::vector<engine::Weak<ButtonBlock>> listButtonBlock;
    std::vector<engine::Transform*> trPoint;  // children of the block under the pointer
    engine::Weak<MenuUI> menuUI;
    engine::Weak<VehicleController> vehicleControll;
    std::shared_ptr<engine::Material> blockTranspGreen, blockTranspRed;
    engine::Weak<engine::Camera> mainCam;
    engine::Weak<engine::AudioSource> myAudio;

    // UI-bound operations.
    void ButtonChangeTypeBlock(int idButton);
    void ChangeNameBlock(ButtonBlock* scrB, const std::string& nameBlock, const std::string& iconBlock);
    void RotationCreateBlock(int idButton);
    void BuyBlock(bool buy);
    void RemoveBlock(bool sell);
    void LoadScenes(int idButton);
    void SaveLoadClearVehicle(int idButton);

    void SearchPointForBlock();
    void CreateBlock();
    // Tints the block in hand with the material, or gives back its own with null.
    void ChangeMaterial(const std::shared_ptr<engine::Material>& transparent);
    bool CheckCondition() const;
    void ChangeBlockDelete();
    void CheckBlockConnectWithCabina(bool loadMap);
    void RecalculateRectTransform(engine::ui::RectTransform* rectTransform);
    static std::string LangParameters(const std::string& _nameParameters);
    void CountBlockUI();
    void ShowConfVehicle();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "BuildVehicle"; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine CheckAllBlock(bool loadMap);
    engine::Routine CheckBlockTrue();
    engine::Routine SaveAllBlock();
    void Play(const engine::AudioClipPtr& clip);
    void SetBlockColliders(engine::GameObject& block, bool enabled);
    void TakeMaterials(engine::GameObject& block);
    void RefreshAllButtons();
    bool PanelShown(const engine::Weak<engine::GameObject>& panel) const;
    bool Pointer(engine::Ray& ray) const;
};
