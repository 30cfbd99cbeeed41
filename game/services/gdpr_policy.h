#pragma once
// The two-step consent dialog of the garage: first the advertising question, then the
// privacy policy. The advertising answer starts the ad service at once; later starts pass
// the stored answer on and start the service before anything else of the dialog happens.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class GDPRPolicy : public engine::Component {
public:
    using ObjectRef = engine::Weak<engine::GameObject>;
    ObjectRef PanelPrivacyPolicy, FormAds, FormGDPR, ButtonBack;
    int acceptedGDPR = 0;
    int acceptedAds = 0;

    // The advertising form's answer; "not now" asks again at the next start.
    enum class AdsAnswer { Accept, Decline, NotNow };
    void AnswerAds(AdsAnswer answer);
    // The privacy form: accepted, or back to the advertising form.
    void AcceptPrivacyPolicy();
    void BackToAdsForm();
    void CheckAcceptedAds();
    void CheckPrivacyPolicy();
    void CloseAllPanels();
    // The privacy form's link: the policy in the system browser.
    static void ReadPrivacyPolicy();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "GDPRPolicy"; }

protected:
    void Start() override;
};

}  // namespace game
