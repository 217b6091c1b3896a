/*
 * Checks the vehicle catalogue from file to spawned car: the shipped file is read and compared
 * with known values, small faulty catalogues are written to a temporary file to see which error
 * they raise, and garage indexes are turned into cars. The faulty ones go through LoadError, which
 * turns the loader's exception into text that a table row can be compared with.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/vehicle/VehicleTestScene.h"

using vehicle::VehicleCatalog;

class VehicleCatalogTest : public VehicleTest {
protected:
    // Loads a catalogue written on the spot; "" when it loads, else the error.
    std::string LoadError(const std::string& vehicles) {
        // The process id keeps test processes running side by side from overwriting each other's
        // file.
        auto file = std::filesystem::temp_directory_path() /
                    ("curbside-catalogue-test-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load opens it.
        std::ofstream(file) << R"({"vehicles": [)" << vehicles << "]}";
        try {
            VehicleCatalog::Load(file.string());
            return "";
        } catch (const engine::DataError& e) {
            // Only DataError becomes text; any other exception leaves the helper and fails the
            // test.
            return e.what();
        }
    }
};

TEST_F(VehicleCatalogTest, TheFileReadsWithTheDefaultsOfWhatItLeavesOut) {
    auto defs = VehicleCatalog::Load(VehicleCatalog::Path());
    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(defs.size(), 12u);
    EXPECT_EQ(defs.front().name, "Hatchback");
    EXPECT_EQ(defs.front().price, 0);
    for (size_t i = 1; i < defs.size(); ++i)
        EXPECT_GT(defs[i].price, defs[i - 1].price) << "the garage lists cheapest first";
    const vehicle::VehicleDef* van = VehicleCatalog::Find("Van");
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(van->style, vehicle::BodyStyle::Van);
    EXPECT_FLOAT_EQ(van->roof, 2.2f);
    // 0xEC is 236, so red is about 0.925: two hex digits of the colour scaled to 0..1.
    EXPECT_FLOAT_EQ(van->paint.r, 0xEC / 255.0f);
    EXPECT_FLOAT_EQ(van->accent.r, vehicle::VehicleDef{}.accent.r) << "left out: the default";
}

TEST_F(VehicleCatalogTest, AMistakeNamesItsPlace) {
    struct Row {
        const char* vehicles;
        const char* says;
    } rows[] = {
        {R"({"name": "A", "style": "Sedan", "roof": 1.4})", ""},
        {R"({"style": "Sedan"})", "at /vehicles/0: missing \"name\""},
        {R"({"name": "A", "style": "Boat"})", "at /vehicles/0/style: expected a body style"},
        {R"({"name": "A", "style": "Sedan", "paint": "red"})",
         "at /vehicles/0/paint: expected a colour"},
        {R"({"name": "A", "style": "Sedan", "roof": "high"})", "at /vehicles/0/roof"},
        {R"({"name": "A", "style": "Sedan", "rooff": 1})",
         "at /vehicles/0/rooff: expected a known vehicle field"},
        {R"({"name": "A", "style": "Sedan"}, {"name": "A", "style": "Van"})",
         "at /vehicles/1/name: expected a name not used before"},
    };
    // An empty says means the row must load; otherwise it is a part of the message to find. Places
    // count from 0, so a repeated name in the second entry is reported at /vehicles/1.
    for (const Row& r : rows) {
        std::string err = LoadError(r.vehicles);
        if (!*r.says)
            EXPECT_EQ(err, "") << r.vehicles;
        else
            EXPECT_NE(err.find(r.says), std::string::npos) << r.vehicles << " said: " << err;
    }
    // An empty argument writes a well-formed file whose vehicle list has no entries.
    EXPECT_NE(LoadError("").find("at least one vehicle"), std::string::npos);
}

TEST_F(VehicleCatalogTest, TheGarageIndexSpawnsThatVehiclesTemplate) {
    MakeGround();
    struct Row {
        int index;
        const char* vehicle;
    } rows[] = {
        {0, "Hatchback"}, {6, "Van"}, {11, "SportsCar"}, {12, "Hatchback"}, {-1, "Hatchback"}};
    // With 12 vehicles the valid indexes are 0 to 11. Both 12 and -1 must give the first one, so
    // -1 does not wrap round to the SportsCar at the end. Cars stand 3 m apart per index, which
    // puts the Van at x = 18.
    for (const Row& r : rows) {
        auto* car = VehicleCatalog::Spawn(r.index, {3.0f * r.index, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(car, nullptr) << r.index;
        EXPECT_EQ(car->name, r.vehicle) << r.index;
        EXPECT_TRUE(car->activeInHierarchy());
        EXPECT_NE(car->GetComponent<vehicle::CarController>(), nullptr);
        EXPECT_FLOAT_EQ(car->transform()->position().x, 3.0f * r.index);
    }
}
