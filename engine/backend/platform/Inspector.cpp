/*
 * Draws two Dear ImGui panels over the game's frame: a tree of live objects, and the details of
 * the one picked there. Init must succeed first; until then events are ignored and Draw does
 * nothing. Each Draw rebuilds both panels from the running scenes and records their rectangles,
 * which Covers tests between frames. The tree is drawn before the details and sets selected_, so a
 * click shows its object in the same frame.
 */
#include "engine/backend/platform/Inspector.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// The backends go before the ImGui context they live in, in the reverse of Init's order. The GL
// context must still be current, as the OpenGL backend deletes its GL objects here.
Inspector::~Inspector() {
    if (!ready_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool Inspector::Init(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini dropped in the working folder
    ImGui::StyleColorsDark();
    // Each failure undoes the steps already taken, because the destructor does nothing while
    // ready_ is false.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

void Inspector::ProcessEvent(const SDL_Event& e) {
    if (ready_) ImGui_ImplSDL2_ProcessEvent(&e);
}

bool Inspector::wantsMouse() const { return ready_ && ImGui::GetIO().WantCaptureMouse; }
bool Inspector::wantsKeyboard() const { return ready_ && ImGui::GetIO().WantCaptureKeyboard; }

// Right and bottom edges are outside: a panel at x 12 and 420 wide covers 12 up to, but not
// including, 432. The rectangles stay until the next Draw, so a caller that stops drawing must
// stop asking too.
bool Inspector::Covers(glm::vec2 p) const {
    for (const glm::vec4& r : panels_)
        if (p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w) return true;
    return false;
}

// Call it between Begin and End, where ImGui's position and size mean the panel being built.
void Inspector::RememberPanel() {
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    panels_.emplace_back(pos.x, pos.y, size.x, size.y);
}

void Inspector::DrawTree(GameObject* go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go->transform()->children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_ == go) flags |= ImGuiTreeNodeFlags_Selected;
    // Inactive objects are greyed, as the game does not run them.
    if (!go->activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    // The instance id identifies the node, so objects sharing a name still open and close
    // separately.
    const bool open =
        ImGui::TreeNodeEx(reinterpret_cast<void*>(go->instanceId()), flags, "%s", go->name.c_str());
    if (!go->activeInHierarchy()) ImGui::PopStyleColor();
    // This asks about the last item drawn, so it must come before the children are.
    if (ImGui::IsItemClicked()) selected_ = go;
    // A closed node pushed nothing, so TreePop is owed only past this point.
    if (!open) return;
    for (Transform* child : go->transform()->children()) DrawTree(child->gameObject());
    ImGui::TreePop();
}

void Inspector::DrawSelection() {
    GameObject* go = selected_.get();
    if (!go) {
        ImGui::TextDisabled("Select an object in the tree.");
        return;
    }
    bool active = go->activeSelf();
    if (ImGui::Checkbox("active", &active)) go->SetActive(active);
    ImGui::SameLine();
    ImGui::Text("%s  tag %s  layer %d", go->name.c_str(), go->tag.c_str(), go->layer);
    const Transform* t = go->transform();
    const glm::vec3 p = t->position(), e = t->eulerAngles();
    ImGui::Text("position %.2f %.2f %.2f   rotation %.1f %.1f %.1f", p.x, p.y, p.z, e.x, e.y, e.z);
    for (const auto& c : go->components()) {
        if (!c->alive()) continue;
        // typeid of the dereferenced component gives its dynamic type. An unregistered type still
        // gets a header, with the compiler's name for it and no fields.
        const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(*c)));
        const std::string typeName = type ? type->name : typeid(*c).name();
        // The address keeps the headers of two components of the same type apart.
        ImGui::PushID(c.get());
        if (ImGui::CollapsingHeader(typeName.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // Fields of the type and of each base, as the scene files name them.
            for (const TypeInfo* ti = type; ti; ti = ti->base())
                for (const FieldInfo& f : ti->fields) {
                    std::string value;
                    // A getter that throws loses just its own value: the message is shown in its
                    // place and the other fields still draw.
                    try {
                        value = f.get(ti->cast(c.get()), nullptr).dump();
                    } catch (const std::exception& ex) {
                        value = std::string("(") + ex.what() + ")";
                    }
                    // A value of 160 bytes stays whole; one of 161 becomes 157 bytes and three
                    // dots.
                    if (value.size() > 160) value = value.substr(0, 157) + "...";
                    ImGui::Text("%s", f.name.c_str());
                    ImGui::SameLine(180.0f);
                    ImGui::TextWrapped("%s", value.c_str());
                }
        }
        ImGui::PopID();
    }
}

void Inspector::Draw() {
    if (!ready_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    panels_.clear();
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    const bool objectsOpen = ImGui::Begin("Objects");
    RememberPanel();  // a collapsed panel still covers its title bar
    if (objectsOpen) {
        // With no runtime both scene pointers are null and the panel stays empty.
        Runtime* rt = Runtime::Current();
        for (Scene* scene :
             {rt ? rt->activeScene() : nullptr, rt ? rt->persistentScene() : nullptr}) {
            if (!scene) continue;
            if (ImGui::TreeNodeEx(scene, ImGuiTreeNodeFlags_DefaultOpen, "%s (%zu objects)",
                                  scene->name().empty() ? "(survivors)" : scene->name().c_str(),
                                  scene->size())) {
                for (GameObject* root : scene->roots()) DrawTree(root);
                ImGui::TreePop();
            }
        }
    }
    // End is owed even when Begin returned false for a collapsed panel.
    ImGui::End();
    // Starts 12 points to the right of the first panel: 12 + 420 + 12 = 444.
    ImGui::SetNextWindowPos(ImVec2(444, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 560), ImGuiCond_FirstUseEver);
    const bool inspectorOpen = ImGui::Begin("Inspector");
    RememberPanel();
    if (inspectorOpen) DrawSelection();
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
