// The resource manager: the search prefixes a relative resource path is tried under (then the plain
// path), mounted content folders, and the resource lists (".res" manifests) that say which sprites,
// and animations exist and how large they are. There is no art: the size is what the logic
// needs. A sprite not in any loaded list is reported missing, never invented.
//
// A ".res" file is in the data form:
//   resources = {
//     sprites = { close_btn_up_spr = { w = 55, h = 55 }, nill_spr = { 0, 0 },
//                 map_back_spr = { w = 1024, h = 768, texture = "data/textures/map/back.png" } },
//     animations = { throbber_anim = { w = 42, h = 42, frames = 12, duration = 1000 } },
//   }
// The widgets reach these answers through the providers of widget_hooks.h, which the resource
// lists install when they load.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace qm::engine {

struct ResourceSize {
  double w = 0;
  double h = 0;
};

struct AnimationResource {
  double w = 0;
  double h = 0;
  int frames = 1;
  double duration_ms = 1000;  // one pass of the frames
};

// Replaces the whole prefix list (each call replaces the list of the one before). Raises a
// GameError for a prefix that is absolute or has a ".." segment; the list is then unchanged.
void SetResourceSearchPrefixes(const std::vector<std::string>& prefixes);
const std::vector<std::string>& ResourceSearchPrefixes();

// Content folders searched before the game folder (newest mount first), e.g. a mounted pack.
void MountResourceFolder(const std::string& folder);
void UnmountResourceFolder(const std::string& folder);

// The file a relative resource path names: for each prefix P in order, P + path, then the plain
// path; each under the mounted folders and then the game folder. Nothing when none exists or the
// path is absolute or has a ".." segment (such a path is refused with a log line).
std::optional<std::string> FindResourceFile(const std::string& path);
// The root table of a resource file in the data form, found as FindResourceFile finds it, read
// once per run and shared, frozen, as LoadDataFile keeps data files (read again once the file
// layer changed the file); nullptr when it is not found, cannot be read or does not read, with the
// reason in `error` ("<path>: <what> not found", or the reader's error naming the file).
TableRef ReadResourceData(const std::string& path, const std::string& what, std::string& error);
// The same read for a reader that keeps what it takes from the tree: the run does not keep it.
TableRef ReadResourceDataOnce(const std::string& path, const std::string& what, std::string& error);

// Makes the widgets ask these lists for sprite sizes and animations (the list loaders do it too).
void InstallResourceProviders();

// Reads the static resource list (kept for the whole run). False when it cannot be read.
bool InitStaticResources(const std::string& res_path);
// Replaces the whole set of screen resource lists (the static list stays). A list that cannot be
// found or read is logged and skipped; the others still load. Returns how many loaded.
int SetScreenResourceLists(const std::vector<std::string>& res_paths);
const std::vector<std::string>& ScreenResourceLists();
// Read errors of resource lists ("<file>:<line>: ..." or "<file>: ..."), in order.
const std::vector<std::string>& ResourceErrors();

// Sizes by id. Later screen lists override earlier ones, and screen lists override the static one.
// A sprite missing from every list is nothing here and is noted once (log line and MissingSprites).
std::optional<ResourceSize> FindSpriteSize(const std::string& sprite_id);
bool HasSprite(const std::string& sprite_id);
// The texture file path of a sprite of the loaded lists: its entry's `texture`, else
// "textures/<list name>/<sprite id without "_spr">.png" beside the list's folder (a list in a
// folder "res" counts from that folder's parent). Nothing for a sprite of no loaded list.
std::optional<std::string> SpriteTexturePath(const std::string& sprite_id);
std::optional<AnimationResource> FindAnimation(const std::string& animation_id);
// Sprite ids that were asked for and found in no list, in the order first asked.
const std::vector<std::string>& MissingSprites();

// Background loading of a sprite's texture (switched on while a widget that shows it may appear
// soon). The headless engine loads nothing, so the switch is only recorded.
void SetSpriteBackgroundLoad(const std::string& sprite_id, bool enabled);
bool IsSpriteBackgroundLoad(const std::string& sprite_id);

// The animation shown in place of a texture that is still loading ("" for none). The headless
// engine loads every texture at once, so the choice is only recorded.
void SetLoadingPlaceholderAnimation(std::string animation_id);
const std::string& LoadingPlaceholderAnimation();

}  // namespace qm::engine
