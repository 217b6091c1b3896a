/*
 * Registers the mode icons, fetches each by name from the sprite library, checks how much of it is
 * painted, then compares the kept images pair by pair.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/frontend/ModeIcons.h"

// The mode cards' icons are painted by code: each must paint something, and no two alike.
TEST(ModeIcons, EachIconPaintsAShapeOfItsOwn) {
    game::ModeIcons::Register();
    auto& lib = engine::ui::SpriteLibrary::Get();
    std::vector<std::shared_ptr<const engine::Image>> images;
    for (const auto& name : game::ModeIcons::Names()) {
        auto img = lib.ImageOf(name);
        ASSERT_TRUE(img) << name;
        int painted = 0;
        for (int y = 0; y < img->Height(); ++y)
            for (int x = 0; x < img->Width(); ++x) painted += img->GetPixel(x, y).a > 128;
        const int area = img->Width() * img->Height();
        // A real shape: not blank, not a filled square.
        EXPECT_GT(painted, area / 20) << name;
        // For a 64 by 64 icon the area is 4096, so the painted count must lie between 205 and
        // 3071.
        EXPECT_LT(painted, area * 3 / 4) << name;
        // Kept in Names() order, so an index here also finds the icon's name in the failure
        // message below.
        images.push_back(img);
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j) {
            int differ = 0;
            // The bounds come from the first image alone, so the comparison relies on both icons
            // having the same size.
            for (int y = 0; y < images[i]->Height(); ++y)
                for (int x = 0; x < images[i]->Width(); ++x)
                    differ += images[i]->GetPixel(x, y) != images[j]->GetPixel(x, y);
            EXPECT_GT(differ, 500)
                << game::ModeIcons::Names()[i] << " looks like " << game::ModeIcons::Names()[j];
        }
}
