/*
 * Checks when renderers share a material and when they get their own. A material named in the data
 * comes from MaterialLibrary and is one object for all its users, so a change to it shows
 * everywhere. Asking a renderer for material(), tweening its colour or giving it inline fields
 * leads to a private one, and the tests compare pointers to tell the two cases apart. The last
 * test reads and writes material fields through Codec, without a scene.
 */
#include "engine/anim/Tween.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class MaterialTest : public EngineTest {
protected:
    // Both cars name the material that the Lights object declares, while the cone has inline
    // fields and takes its mesh from a MeshFilter.
    void TwoCars() {
        Load(Value::parse(R"({"objects": [
            {"name": "Lights", "components": [{"type": "MaterialSet", "materials": [
                {"name": "BrakeLight", "color": "#800000", "emission": "#FF0000"}]}]},
            {"name": "CarA", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "BrakeLight"}]},
            {"name": "CarB", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "BrakeLight"}]},
            {"name": "Cone", "components": [{"type": "MeshFilter", "mesh": "cone"},
                {"type": "MeshRenderer", "color": "#FF8000", "keywords": ["_EMISSION"]}]}]})"));
    }
    static MeshRenderer* R(const char* name) {
        return GameObject::Find(name)->GetComponent<MeshRenderer>();
    }
};

TEST_F(MaterialTest, RenderersNamingALibraryMaterialShareIt) {
    TwoCars();
    EXPECT_EQ(R("CarA")->sharedMaterial(), R("CarB")->sharedMaterial());
    EXPECT_EQ(R("CarA")->sharedMaterial(), MaterialLibrary::Get("BrakeLight"));
    // Hex 80 is 128, so red is 128 / 255, about 0.502, with no colour space conversion on loading.
    EXPECT_NEAR(R("CarA")->sharedMaterial()->color.r, 128.0f / 255.0f, 1e-4f);
    MaterialLibrary::Get("BrakeLight")->EnableKeyword("_EMISSION");
    EXPECT_TRUE(R("CarB")->sharedMaterial()->IsKeywordEnabled("_EMISSION"))
        << "one change, every car";
}

TEST_F(MaterialTest, KeywordsOnAnInstanceLeaveTheSharedMaterialAlone) {
    TwoCars();
    // Must be taken before the material() call: from then on CarA's sharedMaterial() returns the
    // copy, and the library's object could no longer be reached through CarA.
    auto shared = R("CarA")->sharedMaterial();
    auto own = R("CarA")->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(R("CarA")->material(), own) << "the copy is made once";
    own->EnableKeyword("_EMISSION");
    EXPECT_TRUE(R("CarA")->sharedMaterial()->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(R("CarB")->sharedMaterial()->IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, InlineFieldsMakeAPrivateMaterialAndTheMeshComesFromTheFilter) {
    TwoCars();
    MeshRenderer* cone = R("Cone");
    EXPECT_EQ(cone->meshName(), "cone");
    EXPECT_TRUE(cone->hasOwnMaterial());
    EXPECT_EQ(cone->sharedMaterial()->color, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_TRUE(cone->sharedMaterial()->IsKeywordEnabled(Material::kEmissionKeyword));
    // Cloning the object clones its private material as well: a different pointer with an equal
    // colour, so recolouring one cone leaves the other as it was.
    GameObject* copy = Instantiate(cone->gameObject());
    EXPECT_NE(copy->GetComponent<MeshRenderer>()->sharedMaterial(), cone->sharedMaterial());
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial()->color,
              cone->sharedMaterial()->color);
}

TEST_F(MaterialTest, ColourTweenOnARendererChangesOnlyItsOwnCopy) {
    TwoCars();
    Tween::ColorTo(GameObject::Find("CarA"), Color(0, 1, 0, 1), 0.5f, {});
    // Outlasts the 0.5 s tween, so the end colour is reached exactly. The library's green must
    // still be the 0 of #800000.
    Seconds(0.6);
    EXPECT_EQ(R("CarA")->sharedMaterial()->color, glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(MaterialLibrary::Get("BrakeLight")->color.g, 0.0f, 1e-6f);
}

TEST_F(MaterialTest, MaterialFieldsOfGameComponentsReadNamesAndRecords) {
    std::shared_ptr<Material> m;
    Codec<std::shared_ptr<Material>>::Read(m, Value("Floor1"), nullptr);
    EXPECT_EQ(m, MaterialLibrary::Get("Floor1"));
    // A record fills in the library's material of that name. Writing gives back the name alone, so
    // the texture is not part of the written value.
    Codec<std::shared_ptr<Material>>::Read(
        m, Value::parse(R"({"name": "Floor2", "texture": "asphalt"})"), nullptr);
    EXPECT_EQ(MaterialLibrary::Get("Floor2")->textureName, "asphalt");
    EXPECT_EQ(Codec<std::shared_ptr<Material>>::Write(m, nullptr), "Floor2");
    // A number is neither a name nor a record, and it is refused with an exception.
    EXPECT_THROW(Codec<std::shared_ptr<Material>>::Read(m, Value(3), nullptr), DataError);
}
