#include "game/garage/build_vehicle.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/culture.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/block_catalog.h"
#include "game/core/block_definition.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/garage/button_block.h"
#include "game/garage/connection_rules.h"
#include "game/menu/localization.h"
#include "game/menu/menu_ui.h"
#include "game/services/firecasts.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/vehicle_controller.h"

using engine::GameObject;
using engine::Input;
using engine::Vector3;
namespace rules = connection_rules;

namespace {

constexpr const char* kLimitLog = "Достигнут лимит деталей!";
constexpr const char* kNoMoneyLog = "Недостаточно денег!";
constexpr const char* kCantBuildLog = "Нельзя строить!";
constexpr const char* kNotConnectedLog = "Блоки не соеденены!";
constexpr float kSamePlace = 1e-10f;  // squared distance

const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

void Show(const engine::Weak<GameObject>& obj, bool active) {
    if (GameObject* o = obj.get()) o->SetActive(active);
}

void SetText(const MenuUI::TextRef& text, std::string value) {
    if (engine::ui::Text* t = text.get()) t->text = std::move(value);
}

void SetColor(const MenuUI::TextRef& text, engine::Color color) {
    if (engine::ui::Text* t = text.get()) t->color = color;
}

void AddProtected(const std::string& key, int amount) {
    PlayerPrefsSafe::SetInt(key, PlayerPrefsSafe::GetInt(key) + amount);
}

// Turns the object by degrees about a world axis through a world point.
void RotateAround(engine::Transform& t, Vector3 pivot, Vector3 axis, float degrees) {
    const engine::Quaternion q = engine::math::AngleAxis(degrees, axis);
    t.SetPositionAndRotation(pivot + q * (t.position() - pivot), q * t.rotation());
}

float Parameter(const ConnectionPoint& block, NameParameter name) {
    float sum = 0;
    for (const ParametersBlock& p : block.parametersBlocks)
        if (p.parameterName == name) sum += p.valueParameter;
    return sum;
}

}  // namespace

// ---- Start ---------------------------------------------------------------------------------

void BuildVehicle::Start() {
    BlockTemplateBuilder::Register();
    mainCam = engine::Camera::main();
    myAudio = GetComponent<engine::AudioSource>();
    menuUI = GetComponent<MenuUI>();
    if (!menuUI) menuUI = MenuUI::scr;
    if (MenuUI* menu = menuUI.get()) {
        PanelBlockList = menu->PanelBlockList;
        PanelRotationBlock = menu->PanelRotationBlock;
        PanelLoad = menu->PanelLoad;
        vehicleControll = menu->vehicleControll;
    }
    priceBlock = 0;
    maxBlockNumber = 10;
    currentBlockNumber = 0;
    advantage = 0;
    blockTranspGreen = engine::Material::Load("Materials/TranspGreen");
    blockTranspRed = engine::Material::Load("Materials/TranspRed");
    listButtonBlock.clear();
    if (GameObject* list = PanelBlockList.get())
        for (engine::Transform* child : list->transform().children())
            if (ButtonBlock* b = child->gameObject()->GetComponent<ButtonBlock>()) listButtonBlock.emplace_back(b);
    ButtonChangeTypeBlock(0);
    checkBlock = true;
}

// ---- Helpers -------------------------------------------------------------------------------

void BuildVehicle::Play(const engine::AudioClipPtr& clip) {
    if (engine::AudioSource* source = myAudio.get(); source && clip) source->PlayOneShot(clip);
}

bool BuildVehicle::PanelShown(const engine::Weak<GameObject>& panel) const {
    GameObject* p = panel.get();
    return p && p->activeInHierarchy();
}

bool BuildVehicle::Pointer(engine::Ray& ray) const {
    engine::Camera* cam = mainCam.get();
    if (!cam) return false;
    const engine::Vector2 p = Input::mousePosition();
    ray = cam->ScreenPointToRay({p.x, p.y, 0});
    return true;
}

void BuildVehicle::SetBlockColliders(GameObject& block, bool enabled) {
    for (engine::Collider* c : block.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

void BuildVehicle::TakeMaterials(GameObject& block) {
    listMeterials.clear();
    if (ConnectionPoint* cp = block.GetComponent<ConnectionPoint>())
        for (const auto& renderer : cp->meshRenderer)
            listMeterials.push_back(renderer ? renderer->materials : MaterialArray{});
}

void BuildVehicle::RefreshAllButtons() {
    for (const auto& b : listButtonBlock)
        if (ButtonBlock* button = b.get()) button->CheckNumberBlock();
}

// ---- Palette -------------------------------------------------------------------------------

void BuildVehicle::ButtonChangeTypeBlock(int idButton) {
    MenuUI* menu = menuUI.get();
    if (menu) Play(menu->snd_change_point);
    for (const auto& b : listButtonBlock)
        if (ButtonBlock* button = b.get())
            button->gameObject()->SetActive(static_cast<int>(button->typeBlock.blockType) == idButton);
    if (GameObject* list = PanelBlockList.get()) RecalculateRectTransform(engine::ui::RectOf(list));
    if (menu) Show(menu->PanelBuyBlock, false);
}

void BuildVehicle::RecalculateRectTransform(engine::ui::RectTransform* rectTransform) {
    if (!rectTransform) return;
    float spacing = 0;
    if (auto* layout = rectTransform->GetComponent<engine::ui::LinearLayoutGroup>()) spacing = layout->spacing;
    float width = 0;
    int visible = 0;
    for (engine::Transform* child : rectTransform->transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        auto* childRect = child->gameObject()->GetComponent<engine::ui::RectTransform>();
        width += (childRect ? childRect->rect().width : 0) + spacing;
        ++visible;
    }
    if (visible > 0) width -= spacing;
    rectTransform->SetSizeWithCurrentAnchors(0, width);
}

std::string BuildVehicle::LangParameters(const std::string& _nameParameters) {
    using L = Localization;
    if (_nameParameters == "strength") return L::textParameter_Strength;
    if (_nameParameters == "power") return L::textParameter_power;
    if (_nameParameters == "energy") return L::textParameter_energy;
    if (_nameParameters == "recovery") return L::textParameter_recovery;
    if (_nameParameters == "damage") return L::textParameter_damage;
    if (_nameParameters == "fire_rate") return L::textParameter_fire_rate;
    if (_nameParameters == "consumption") return L::textParameter_consumption;
    if (_nameParameters == "max_mass") return L::textParameter_max_mass;
    return _nameParameters;
}

void BuildVehicle::ChangeNameBlock(ButtonBlock* scrB, const std::string& nameBlock, const std::string& iconBlock) {
    if (createBlock || nameBlock.empty()) return;
    MenuUI* menu = menuUI.get();
    if (!menu) return;
    auto definition = BlockCatalog::Find(nameBlock);
    if (!definition) {
        engine::Log::Warning("Нет блока " + nameBlock + ": " + definition.error());
        return;
    }
    Play(menu->snd_change_point);
    const int owned = PlayerPrefsSafe::GetInt(nameBlock);
    nameBlockBuy = nameBlock;
    buttonBlock = scrB;
    if (owned <= 0) Show(menu->PanelBuyBlock, true);
    Show(menu->ButtonSale, owned > 0);
    Show(menu->ButtonBuyBlok, true);
    Show(menu->PanelConfirmSale, false);

    const BlockDefinition& block = **definition;
    SetText(menu->textNameBlock, block.nameBlock);
    if (engine::ui::Image* icon = menu->iconBlock.get()) {
        icon->sprite = iconBlock;
        icon->SetNativeSize();
    }
    if (GameObject* rows = menu->Parameters.get()) {
        const auto& children = rows->transform().children();
        for (engine::Transform* row : children) row->gameObject()->SetActive(false);
        const engine::Culture culture = engine::Culture::Current();
        for (size_t i = 0; i < block.parametersBlocks.size() && i < children.size(); ++i) {
            engine::Transform* row = children[i];
            row->gameObject()->SetActive(true);
            const ParametersBlock& p = block.parametersBlocks[i];
            auto texts = row->gameObject()->GetComponentsInChildren<engine::ui::Text>(true);
            if (texts.size() > 0) texts[0]->text = LangParameters(std::string(NameParameterName(p.parameterName)));
            if (texts.size() > 1) texts[1]->text = culture.Format(p.valueParameter);
        }
    }
    SetText(menu->textBuy, std::to_string(block.priceBlock) + " $");
    SetText(menu->textSale, Localization::TextSale + " " + std::to_string(block.priceBlock / 2) + "$");
    priceBlock = block.priceBlock;
    createNameBlock = owned > 0 ? nameBlock : std::string();
}

// ---- Every frame ---------------------------------------------------------------------------

void BuildVehicle::Update() {
    CountBlockUI();
    MenuUI* menu = menuUI.get();
    if (!createBlock) {
        if ((!createNameBlock.empty() && Input::GetMouseButtonUp(0)) || (menu && PanelShown(menu->PanelBuyBlock)))
            createNameBlock.clear();
        if (!createNameBlock.empty() && Input::GetMouseButton(0) &&
            Input::mousePosition().y > kDragStartWidthFraction * static_cast<float>(engine::Screen::width)) {
            maxBlockNumber = PlayerPrefsSafe::GetInt(keys::spaceBlockSelf);
            if (currentBlockNumber >= maxBlockNumber) {
                engine::Log::Info(kLimitLog);
                if (menu) {
                    Play(menu->sndError);
                    if (engine::ui::Animator* a = menu->animMaxBlock.get()) a->Play("maxBlock");
                }
                createNameBlock.clear();
                return;
            }
            CreateBlock();
        }
        ChangeBlockDelete();
    }
    if (createBlock && !PanelShown(PanelRotationBlock)) SearchPointForBlock();
}

void BuildVehicle::CreateBlock() {
    if (createBlock || createNameBlock.empty()) return;
    std::shared_ptr<engine::Template> tpl = engine::Resources::Load("Blocks/" + createNameBlock);
    if (!tpl) {
        engine::Log::Warning("Нет блока Blocks/" + createNameBlock);
        createNameBlock.clear();
        return;
    }
    GameObject* block = engine::Instantiate(*tpl);
    block->SetName(createNameBlock);
    SetBlockColliders(*block, false);
    createBlock = block;
    TakeMaterials(*block);
    ChangeMaterial(blockTranspGreen);
}

void BuildVehicle::ChangeMaterial(const std::shared_ptr<engine::Material>& transparent) {
    GameObject* block = createBlock.get();
    if (!block) return;
    ConnectionPoint* cp = block->GetComponent<ConnectionPoint>();
    if (!cp) return;
    for (size_t i = 0; i < cp->meshRenderer.size(); ++i) {
        engine::MeshRenderer* renderer = cp->meshRenderer[i].get();
        if (!renderer) continue;
        if (transparent) {
            for (auto& slot : renderer->materials) slot = transparent;
        } else if (i < listMeterials.size()) {
            renderer->materials = listMeterials[i];
        }
    }
}

void BuildVehicle::SearchPointForBlock() {
    MenuUI* menu = menuUI.get();
    if (editingBlock || (menu && PanelShown(menu->PanelBuyBlock))) return;
    GameObject* block = createBlock.get();
    engine::Ray ray;
    if (!block || !Pointer(ray)) return;
    engine::RaycastHit hit;
    const bool hitSomething = engine::Physics::Raycast(ray.origin, ray.direction, hit, rules::kPointerRayLength,
                                                       rules::kVehicleLayerMask);
    engine::Transform& held = block->transform();
    if (hitSomething) {
        if (ConnectionPoint* under = rules::BlockOf(hit)) {
            if (under->gameObject()->GetInstanceID() == instanceId) {
                float best = 99;
                for (engine::Transform* point : trPoint) {
                    const float d = engine::math::Distance(point->position(), hit.point);
                    if (d < best) {
                        best = d;
                        posPointConnect = point->position();
                        rotPointConnect = point->rotation();
                    }
                }
                if (glm::dot(held.position() - posPointConnect, held.position() - posPointConnect) >= kSamePlace) {
                    held.SetPositionAndRotation(posPointConnect, rotPointConnect);
                    if (menu) Play(menu->snd_change_point);
                }
            } else {
                trPoint.clear();
                instanceId = under->gameObject()->GetInstanceID();
                for (engine::Transform* point : under->pointConnection)
                    if (point && rules::IsFreePoint(*point)) trPoint.push_back(point);
                if (under->pointConnection.empty()) return;
            }
        }
    } else {
        instanceId = 0;
        posPointConnect = Vector3(0);
        held.SetPosition(ray.GetPoint(kFreeDragDistance));
    }

    if (!Input::GetMouseButtonUp(0)) return;
    if (hitSomething && glm::dot(held.position(), held.position()) >= kSamePlace) {
        Show(PanelRotationBlock, true);
        if (menu) Show(menu->ButtonBuyBlok, false);
        RotationCreateBlock(99);
        checkBlock = false;
        return;
    }
    // Let go off the vehicle: the new block was never taken from the count.
    engine::Destroy(block);
    createBlock = nullptr;
    StartCoroutine(CheckBlockTrue());
    if (VehicleController* vehicle = vehicleControll.get()) vehicle->ForgetRemovedBlocks();
    createNameBlock.clear();
    nameBlockBuy.clear();
}

bool BuildVehicle::CheckCondition() const {
    if (!checkBlock) return false;
    if (MenuUI* menu = menuUI.get()) {
        for (const auto* panel : {&menu->PanelBuyBlock, &menu->PanelAddSpaceBlock, &menu->PanelGarage,
                                  &menu->PanelSelectTypeGame, &menu->PanelOptions, &menu->PanelRewardEveryDay,
                                  &menu->PanelRateUs, &menu->PanelPlayerInfo, &menu->PanelInputNamePlayer,
                                  &menu->PanelDailyTasks, &menu->PanelLootBox})
            if (PanelShown(*panel)) return false;
    }
    return Input::mousePosition().y >= kPickUpHeightFraction * static_cast<float>(engine::Screen::height);
}

void BuildVehicle::ChangeBlockDelete() {
    if (createBlock || !Input::GetMouseButtonDown(0) || !CheckCondition()) return;
    engine::Ray ray;
    if (!Pointer(ray)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, rules::kPointerRayLength, rules::kVehicleLayerMask)) return;
    ConnectionPoint* block = rules::BlockOf(hit);
    if (!block || block->gameObject()->name() == rules::kCabinName) return;
    GameObject* obj = block->gameObject();
    createBlock = obj;
    nameBlockBuy = obj->name();
    SetBlockColliders(*obj, false);
    TakeMaterials(*obj);
    ChangeMaterial(blockTranspGreen);
    editingBlock = true;
    Show(PanelRotationBlock, true);
    if (MenuUI* menu = menuUI.get()) Show(menu->ButtonBuyBlok, false);
    RotationCreateBlock(99);
    checkBlock = false;
}

// ---- Rotate, confirm, delete ---------------------------------------------------------------

void BuildVehicle::RotationCreateBlock(int idButton) {
    MenuUI* menu = menuUI.get();
    if (menu) Play(menu->snd_change_point);
    VehicleController* vehicle = vehicleControll.get();
    GameObject* block = createBlock.get();
    switch (idButton) {
        case 0: {
            if (!block) break;
            if (cantBuilding) {
                engine::Log::Info(kCantBuildLog);
                if (menu) Play(menu->sndError);
                return;
            }
            if (!vehicle) break;
            if (!editingBlock) vehicle->AddBlock(block);
            SetBlockColliders(*block, true);
            block->transform().SetParent(vehicle->transform(), true);
            ChangeMaterial(nullptr);
            if (ConnectionPoint* cp = block->GetComponent<ConnectionPoint>()) {
                // Its own start-up ran while it was tinted; the red flash must restore these.
                cp->listMeterials = listMeterials;
                cp->vehicle = vehicle;
            }
            createBlock = nullptr;
            Show(PanelRotationBlock, false);
            if (menu) Play(menu->snd_inst_block);
            StartCoroutine(CheckBlockTrue());
            if (ButtonBlock* button = buttonBlock.get()) button->CheckNumberBlock();
            RemoveBlock(false);
            buttonBlock = nullptr;
            createNameBlock.clear();
            nameBlockBuy.clear();
            break;
        }
        case 1:
        case 2: {
            if (!block) break;
            engine::Transform& t = block->transform();
            Vector3 pivot = t.position();
            ConnectionPoint* cp = block->GetComponent<ConnectionPoint>();
            if (cp && cp->definition() && cp->definition()->gun && cp->definition()->gun->Rocket &&
                !cp->meshRenderer.empty() && cp->meshRenderer[0])
                pivot = cp->meshRenderer[0]->bounds().center;
            RotateAround(t, pivot, t.right(), idButton == 1 ? -90.0f : 90.0f);
            break;
        }
        case 3: {
            if (!block) break;
            engine::Destroy(block);
            ChangeMaterial(nullptr);
            createBlock = nullptr;
            Show(PanelRotationBlock, false);
            StartCoroutine(CheckBlockTrue());
            if (vehicle) {
                vehicle->ForgetRemovedBlocks();
                vehicle->UpdateCentreOfMass();
            }
            BuyBlock(false);
            createNameBlock.clear();
            nameBlockBuy.clear();
            if (menu) Play(menu->snd_inst_block);
            break;
        }
        default:
            break;
    }
    if (ConnectionPoint* cp = createBlock ? createBlock->GetComponent<ConnectionPoint>() : nullptr) {
        cantBuilding = cp->CollisionBlock();
        ChangeMaterial(cantBuilding ? blockTranspRed : blockTranspGreen);
    }
    if (vehicle) vehicle->UpdateCentreOfMass();
}

engine::Routine BuildVehicle::CheckBlockTrue() {
    co_await engine::WaitForSeconds(kPickUpPause);
    checkBlock = true;
    editingBlock = false;
}

// ---- Owned blocks and money ----------------------------------------------------------------

void BuildVehicle::RemoveBlock(bool sell) {
    MenuUI* menu = menuUI.get();
    if (!menu) return;
    Play(menu->snd_change_point);
    if (sell) {
        const int owned = PlayerPrefsSafe::GetInt(nameBlockBuy);
        if (nameBlockBuy.empty() || owned <= 0) return;
        const int earned = priceBlock / 2;
        menu->SetMoney(earned);
        Play(menu->sndAddMoney);
        PlayerPrefsSafe::SetInt(nameBlockBuy, owned - 1);
        if (ButtonBlock* button = buttonBlock.get()) button->CheckNumberBlock();
        if (owned <= 1) Show(menu->ButtonSale, false);
        Show(menu->PanelConfirmSale, false);
        AddProtected(keys::DailyTaskValue(9), earned);
        ShowConfVehicle();
        return;
    }
    if (!createNameBlock.empty()) {
        AddProtected(nameBlockBuy, -1);
        if (ButtonBlock* button = buttonBlock.get()) button->CheckNumberBlock();
        StartCoroutine(SaveAllBlock());
    } else {
        ShowConfVehicle();  // a picked-up block put down again is saved with the next save
    }
}

void BuildVehicle::BuyBlock(bool buy) {
    MenuUI* menu = menuUI.get();
    if (!menu) return;
    Play(menu->snd_change_point);
    if (nameBlockBuy.empty()) return;
    if (buy) {
        if (menu->GetMoney() < priceBlock) {
            engine::Log::Info(kNoMoneyLog);
            Play(menu->sndNoMoney);
            if (engine::ui::Animator* a = menu->animTextMoney.get()) a->Play("textMoney");
            return;
        }
        menu->SetMoney(-priceBlock);
        AddProtected(nameBlockBuy, 1);
        if (ButtonBlock* button = buttonBlock.get()) button->CheckNumberBlock();
        Show(menu->ButtonSale, true);
        Play(menu->snd_cash_sound);
        AddProtected(keys::DailyTaskValue(0), 1);
        return;
    }
    if (createNameBlock.empty()) {  // a placed block was deleted: it goes back to the owned count
        AddProtected(nameBlockBuy, 1);
        RefreshAllButtons();
        StartCoroutine(SaveAllBlock());
    }
}

engine::Routine BuildVehicle::SaveAllBlock() {
    if (VehicleController* vehicle = vehicleControll.get()) vehicle->ForgetRemovedBlocks();
    co_await engine::WaitForSeconds(kSaveDelay);
    if (VehicleController* vehicle = vehicleControll.get()) vehicle->SaveVehicle();
    ShowConfVehicle();
}

// ---- Figures -------------------------------------------------------------------------------

void BuildVehicle::CountBlockUI() {
    VehicleController* vehicle = vehicleControll.get();
    if (!vehicle) return;
    const int entries = static_cast<int>(vehicle->blocks().blocks().size());
    if (entries == currentBlockNumber) return;
    currentBlockNumber = entries;
    maxBlockNumber = PlayerPrefsSafe::GetInt(keys::spaceBlockSelf);
    if (MenuUI* menu = menuUI.get()) {
        const int room = maxBlockNumber - currentBlockNumber;
        SetText(menu->textNumberBlock, std::to_string(entries) + "/" + std::to_string(static_cast<int>(maxBlockNumber)));
        // Over the capacity (it can only shrink by an edited store) reads as full, not as plenty.
        SetColor(menu->textNumberBlock, room <= 0 ? engine::Color::Red() : room <= 2 ? kYellow : engine::Color::White());
    }
    ShowConfVehicle();
}

void BuildVehicle::ShowConfVehicle() {
    VehicleController* vehicle = vehicleControll.get();
    MenuUI* menu = menuUI.get();
    if (!vehicle || !menu) return;
    int mass = 0;
    float strength = 0, power = 0, energy = 0, capacity = 0, attack = 0;
    for (const auto& entry : vehicle->blocks().blocks()) {
        GameObject* obj = entry.get();
        ConnectionPoint* block = obj ? obj->GetComponent<ConnectionPoint>() : nullptr;
        if (!block) continue;
        mass += block->blockMass;
        strength += Parameter(*block, NameParameter::strength);
        power += Parameter(*block, NameParameter::power);
        energy += Parameter(*block, NameParameter::energy);
        capacity += Parameter(*block, NameParameter::max_mass);
        attack += Parameter(*block, NameParameter::damage) * Parameter(*block, NameParameter::fire_rate);
    }
    const engine::Culture culture = engine::Culture::Current();
    const float room = capacity - static_cast<float>(mass);
    advantage = room < 0 ? 1 : 0;
    SetColor(menu->textMass, room < 0 ? engine::Color::Red() : room <= 50 ? kYellow : engine::Color::White());
    SetText(menu->textMass, culture.Format(static_cast<float>(mass)) + "/" + culture.Format(capacity));
    vehicleStrength = static_cast<int32_t>(std::trunc(strength * 0.25f));
    SetText(menu->textArmor, std::to_string(vehicleStrength));
    SetText(menu->textSpeed, culture.Format(power));
    SetText(menu->textAttack, std::to_string(static_cast<int32_t>(std::trunc(attack))));
    SetText(menu->textEnergy, std::to_string(static_cast<int32_t>(std::trunc(energy))));
}

// ---- Modes, check before play ----------------------------------------------------------------

void BuildVehicle::LoadScenes(int idButton) {
    MenuUI* menu = menuUI.get();
    if (!menu) return;
    if (advantage == 1) {  // overloaded
        Play(menu->sndError);
        return;
    }
    auto loadMode = [&](const char* scene) {
        Play(menu->snd_change_point);
        // A mode still to come logs one line in LoadScene and the garage stays as it is.
        if (engine::SceneManager::HasScene(scene)) Show(PanelLoad, true);
        engine::SceneManager::LoadScene(scene);
    };
    auto refuse = [&](const MenuUI::AnimatorRef& anim) {
        Play(menu->sndError);
        if (engine::ui::Animator* a = anim.get()) a->Play("animTextRestriction");
    };
    switch (idButton) {
        case 0:
            Play(menu->snd_change_point);
            Show(PanelLoad, true);
            CheckBlockConnectWithCabina(true);
            break;
        case 1: loadMode("map"); break;
        case 2: loadMode("derby"); break;
        case 3: loadMode("mirror"); break;
        case 4: {
            Show(menu->PanelUpdateGame, false);
            VehicleController* vehicle = vehicleControll.get();
            const int rockets = vehicle ? vehicle->GetRocketCount() : 0;
            if (currentBlockNumber > kOnlineMaxBlocks || rockets > kOnlineMaxRockets)
                refuse(menu->animLimitBlockOnline);
            else
                Show(menu->PanelSelectServer, true);
            break;
        }
        case 5:
            if (vehicleStrength >= kPvpMinStrength) loadMode("pvp");
            else refuse(menu->animLimitStrength);
            break;
        default:
            break;
    }
    engine::PlayerPrefs::SetInt(keys::typeGame, idButton - 1);
    if (Firecasts::scr) Firecasts::scr->LevelStart(idButton);
}

void BuildVehicle::CheckBlockConnectWithCabina(bool loadMap) {
    VehicleController* vehicle = vehicleControll.get();
    if (!vehicle || vehicle->blocks().blocks().empty()) return;
    if (GameObject* cabinObject = vehicle->blocks().blocks()[0].get())
        if (ConnectionPoint* cabin = cabinObject->GetComponent<ConnectionPoint>())
            for (engine::Transform* point : cabin->pointConnection) {
                engine::RaycastHit hit;
                if (!point || !rules::CastConnectionRay(*point, hit)) continue;
                if (ConnectionPoint* next = rules::BlockOf(hit)) next->CheckConnect();
            }
    StartCoroutine(CheckAllBlock(loadMap));
}

engine::Routine BuildVehicle::CheckAllBlock(bool loadMap) {
    co_await engine::WaitForSeconds(1);
    VehicleController* vehicle = vehicleControll.get();
    MenuUI* menu = menuUI.get();
    if (!vehicle || !menu) co_return;
    bool failed = false;
    for (size_t i = 1; i < vehicle->blocks().blocks().size(); ++i) {
        GameObject* obj = vehicle->blocks().blocks()[i].get();
        ConnectionPoint* block = obj ? obj->GetComponent<ConnectionPoint>() : nullptr;
        if (!block) continue;
        if (!block->checkLinkBlock) {
            block->ChangeMaterial();
            failed = true;
        }
        block->checkLinkBlock = false;
    }
    if (failed) {
        engine::Log::Info(kNotConnectedLog);
        Play(menu->sndError);
    } else {
        vehicle->SaveVehicle();
        if (loadMap && vehicle->blocks().blocks().size() > 1) {
            Show(menu->PanelSelectTypeGame, true);
            Show(menu->ButtonPlay, false);
        }
    }
    Show(PanelLoad, false);
}

void BuildVehicle::SaveLoadClearVehicle(int idButton) {
    if (createBlock) return;
    if (idButton == 0 && createNameBlock.empty())
        if (VehicleController* vehicle = vehicleControll.get()) vehicle->Reload();
}

void BuildVehicle::Inspect(engine::Inspector& out) const {
    out.Field("createNameBlock", createNameBlock);
    out.Field("nameBlockBuy", nameBlockBuy);
    out.Field("cantBuilding", cantBuilding);
    out.Field("checkBlock", checkBlock);
    out.Field("editingBlock", editingBlock);
    out.Field("blockInHand", static_cast<bool>(createBlock));
    out.Field("priceBlock", static_cast<int>(priceBlock));
    out.Field("currentBlockNumber", static_cast<int>(currentBlockNumber));
    out.Field("maxBlockNumber", static_cast<int>(maxBlockNumber));
    out.Field("advantage", static_cast<int>(advantage));
    out.Field("vehicleStrength", vehicleStrength);
}
