/*
 * Starts the garage's parts in order and drives the per-frame ones, while the parts share one
 * context and one selection. Each frame counts the figures first, because placement relies on that
 * count, and then updates placement and the tools. Inspect reports the combined state without
 * changing it.
 */
#include "game/garage/build_vehicle.h"

#include "game/vehicle/block_template_builder.h"

namespace game {

void BuildVehicle::Start() {
    BlockTemplateBuilder::Register();
    context_.Bind(*this);
    selection_.price = 0;
    figures_.Reset();
    placement_.Start();
    tools_.Start();
    palette_.CollectButtons();
    palette_.ChooseTab(BlockType::Block);
    slots_.Start();
}

void BuildVehicle::Update() {
    figures_.Count();
    placement_.Update();
    tools_.Update();
}

void BuildVehicle::ReloadVehicle() {
    placement_.PutBack();
    // A block still in hand after PutBack, or a vehicle still being assembled, cancels the reload;
    // the call is dropped and not queued for later.
    if (placement_.blockInHand() || context_.vehicle().assembling()) return;
    context_.vehicle().Reload();
}

void BuildVehicle::SetSelection(const std::string& block, int price) {
    selection_.name = block;
    selection_.price = price;
}

void BuildVehicle::Inspect(engine::Inspector& out) const {
    out.Field("createNameBlock", selection_.createName);
    out.Field("nameBlockBuy", selection_.name);
    out.Field("cantBuilding", placement_.cantBuilding());
    out.Field("checkBlock", placement_.checkBlock());
    out.Field("editingBlock", placement_.editingBlock());
    out.Field("blockInHand", placement_.blockInHand());
    out.Field("priceBlock", static_cast<int>(selection_.price));
    out.Field("currentBlockNumber", figures_.currentBlockNumber());
    out.Field("maxBlockNumber", figures_.maxBlockNumber());
    out.Field("advantage", figures_.advantage());
    out.Field("vehicleStrength", figures_.vehicleStrength());
    out.Field("mirrorBuilding", tools_.mirror().enabled());
    out.Field("historySteps", static_cast<int>(tools_.history().size()));
}

}  // namespace game
