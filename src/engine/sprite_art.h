// The sprites' pictures: the art tool draws one PNG per sprite id into an art folder
// ("<folder>/<sprite id>.png"), and the picture view paints a sprite from its picture when there
// is one. A picture is read once per run and kept, and so are its copies scaled to the sizes it
// is drawn at again and again. A sprite without a picture, or whose file is
// damaged, is drawn as its box and id, and the log says so once for that sprite; nothing else
// changes. With the tester's overlay on, each painted sprite also shows its box and id.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/picture.h"

namespace qm::engine {

// The folder the pictures are read from; empty (the default) draws every sprite as its box.
void SetSpriteArtFolder(std::string folder);
const std::string& SpriteArtFolder();

// The sprite's picture, or nullptr when there is no art folder, no picture or a damaged one.
std::shared_ptr<const Picture> SpriteArt(std::string_view sprite_id);
// The sprite's picture scaled to a size in pixels, as `scale` makes it; kept from the second
// time that size is asked for on, so that a sprite shown at one size frame after frame is scaled
// once, and the sizes a zoom passes through, each asked for once, are not kept. Past a budget of
// pixels the sizes asked for longest ago go first.
std::shared_ptr<const Picture> ScaledSpriteArt(std::string_view sprite_id, int width, int height,
                                               const std::function<Picture()>& scale);

// Sprite ids asked for whose pictures are missing or damaged, in the order first asked.
const std::vector<std::string>& MissingSpriteArt();

// The tester's overlay over the art: none, or each sprite's box and id.
enum class SpriteOverlay { None, Ids };
void SetSpriteOverlay(SpriteOverlay overlay);
SpriteOverlay CurrentSpriteOverlay();

}  // namespace qm::engine
