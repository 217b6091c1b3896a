#include <gtest/gtest.h>

#include "tests/game/frontend/MenuScriptSupport.h"

// The garage through the real scene: purchases, browsing and the drag limits of its camera.

namespace {
void ExpectPasses(const MenuRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}
const std::string kToGarage =
    std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/GarageBtn\"\nadvance 2\n";
}  // namespace

TEST(GarageScript, BuyingWithExactlyThePriceSucceedsAndTooFewCoinsDoNothing) {
    ExpectPasses(RunMenuScript(R"S(pref set "Coins" 999
)S" + kToGarage + R"S(expect "Canvas/GaragePanel".active == true
expect "Canvas/GaragePanel/Info360".active == true
expect pref.int("360") == 1
expect "Canvas/GaragePanel/LeftBtn".Button.interactable == false
expect "Canvas/GaragePanel/SelectBtn".active == true
tap "Canvas/GaragePanel/RightBtn"
expect MainMenuUpdated.vehicleNum == 1
expect "Canvas/GaragePanel/BuyBtn".active == true
expect "Canvas/GaragePanel/SelectBtn".active == false
expect "Canvas/GaragePanel/BuyBtn/Price".text == "1000"
expect "Vehicles/Sedan".active == true
expect "Vehicles/Hatchback".active == false
tap "Canvas/GaragePanel/BuyBtn"
expect pref.int("Coins") == 999
expect pref.int("Vehicle1") == 0
expect MainMenuUpdated::currentVehicle == 0
pref set "Coins" 1000
tap "Canvas/GaragePanel/BuyBtn"
expect pref.int("Coins") == 0
expect pref.int("Vehicle1") == 1
expect MainMenuUpdated::currentVehicle == 1
expect "Canvas/GaragePanel/SelectBtn".active == true
expect "Canvas/GaragePanel/BuyBtn".active == false
expect "Canvas/GaragePanel/TopBar/Coins/CoinsText".text == "0"
)S"));
}

TEST(GarageScript, BrowsingKeepsTheLastOwnedVehicleAndStopsAtTheEnds) {
    ExpectPasses(RunMenuScript(R"S(pref set "Vehicle1" 1
)S" + kToGarage + R"S(call MainMenuUpdated.ChangeVehicle "right"
expect MainMenuUpdated::currentVehicle == 1
expect MainMenuUpdated.canVehicleChange == false
call MainMenuUpdated.ChangeVehicle "right"
expect MainMenuUpdated.vehicleNum == 1
advance 1
call MainMenuUpdated.ChangeVehicle "left"
expect MainMenuUpdated::currentVehicle == 0
advance 1
call MainMenuUpdated.ChangeVehicle "right"
advance 1
call MainMenuUpdated.ChangeVehicle "right"
expect MainMenuUpdated.vehicleNum == 2
expect MainMenuUpdated::currentVehicle == 1
expect "Canvas/GaragePanel/BuyBtn".active == true
advance 1
call MainMenuUpdated.ChangeVehicle "left"
advance 1
call MainMenuUpdated.ChangeVehicle "left"
advance 1
call MainMenuUpdated.ChangeVehicle "left"
expect MainMenuUpdated.vehicleNum == 0
expect MainMenuUpdated::currentVehicle == 0
expect "Vehicles/Hatchback".active == true
expect "Canvas/GaragePanel/LeftBtn".Button.interactable == false
expect "Canvas/GaragePanel/RightBtn".Button.interactable == true
expect MainMenuUpdated.canVehicleChange == false
)S"));
}

TEST(GarageScript, DragTurnsWithoutLimitSidewaysButStopsAtTheVerticalLimits) {
    ExpectPasses(RunMenuScript(kToGarage + R"S(drag 400 540 1900 540 0.5
expect "Canvas/GaragePanel/Info360".active == false
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotation > 80
drag 300 540 1900 540 0.5
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotation > 170
drag 1300 800 1300 300 0.5
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotationY == 25
drag 1300 300 1300 800 0.5
drag 1300 300 1300 800 0.5
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotationY == -8
advance 1
call MainMenuUpdated.BackFromGarage
advance 2
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotation == 0
expect "GarageCamPivot".eulerAngles == (0, 0, 0)
expect "GarageCamPivot/GarageCam".localPosition == (0, 1.4, -7)
expect "Canvas/MenuPanel".active == true
)S"));
}
