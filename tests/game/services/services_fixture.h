#pragma once
// The real garage with the advertising, rating and analytics services reset around each test.
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/render/render_settings.h"
#include "game/garage/garage_fixture.h"
#include "game/services/mobile_ads.h"
#include "game/services/mobile_ads_scr.h"
#include "game/services/service_settings.h"

class ServicesFixture : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        game::MobileAds::Reset();
        game::ServiceSettings::Reset();
        engine::Platform::SetUrlHandler([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    void TearDown() override {
        GarageFixture::TearDown();
        engine::Platform::SetUrlHandler({});
        game::MobileAds::Reset();
        game::ServiceSettings::Reset();
        engine::RenderSettings::Reset();
    }
    // An installation whose player chose a name and answered both consent questions.
    void Answered(int userConsent = 1) {
        Named();
        engine::PlayerPrefs::SetInt("acceptedAds", 1);
        engine::PlayerPrefs::SetInt("acceptedGDPR", 1);
        engine::PlayerPrefs::SetInt("userConsent", userConsent);
    }
    bool Click(const std::string& path) { return driver->Click(Find(path)); }

    std::vector<std::string> opened;  // addresses handed to the desktop's opener
};
