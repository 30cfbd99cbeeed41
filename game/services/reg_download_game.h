#pragma once
// Reports to the maker's web service: the installation once, the player's activity once per
// calendar day. A report counts as done only when the service confirms it ("instReg",
// "activityReg"); until then it is repeated at the next garage start. Every report carries the
// installation's own random identifier ("installId", made once), by which the service
// recognises a report it already stored.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class RegDownloadGame : public engine::Component {
public:
    static constexpr const char* kInstallIdKey = "installId";

    std::string nameGame = "Blockbrawl";
    // Today's local date as "dd.MM.yy"; tests set another clock.
    static inline std::function<std::string()> today;
    static std::string LocalDate();
    // The installation's identifier, made on first use.
    static std::string InstallId();

    int reportsAnswered = 0;  // for tests: replies received (confirmed or not)

    std::string TypeName() const override { return "RegDownloadGame"; }

protected:
    void Start() override;

private:
    engine::Routine ReportInstall();
    engine::Routine ReportActivity(std::string day);
};

}  // namespace game
