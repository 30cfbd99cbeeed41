#pragma once
// Children in a row, left to right.
#include "engine/ui/linear_layout_group.h"

namespace engine::ui {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

}  // namespace engine::ui
