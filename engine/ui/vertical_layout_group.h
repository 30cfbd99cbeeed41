#pragma once
// Children in a column, top to bottom.
#include "engine/ui/linear_layout_group.h"

namespace engine::ui {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine::ui
