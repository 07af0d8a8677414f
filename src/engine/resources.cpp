// Resource search paths and the resource lists with sprite and animation sizes.
#include "engine/resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include "core/data_text.h"
#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/text_files.h"
#include "engine/widget_hooks.h"

namespace qm::engine {

namespace fs = std::filesystem;

namespace {

// A sprite of a list: its size and the texture its entry names (none: the list's default one).
struct SpriteResource {
  ResourceSize size;
  std::optional<std::string> texture;
};

struct Manifest {
  std::unordered_map<std::string, SpriteResource> sprites;
  std::unordered_map<std::string, AnimationResource> animations;
  std::string texture_folder;  // where the art of sprites that name no texture lies
};

// A resource list read once: the file layer's count of changes when it was read, what it gives
// and the errors of its entries (told again at every use).
struct KeptManifest {
  std::uint64_t read_at = 0;
  std::shared_ptr<const Manifest> manifest;
  std::vector<std::string> errors;
};

struct ResourcesState {
  std::vector<std::string> prefixes;
  std::vector<std::string> mounts;  // newest first
  // The lists read so far, by their path; a change of the prefixes or mounts forgets them.
  std::unordered_map<std::string, KeptManifest> kept;
  std::shared_ptr<const Manifest> static_list;
  std::vector<std::string> screen_paths;
  std::vector<std::shared_ptr<const Manifest>> screen_lists;
  // The lists asked in turn, the last screen list first and the static list last: a later list
  // overrides an earlier one.
  std::vector<std::shared_ptr<const Manifest>> lists;
  std::vector<std::string> errors;
  std::set<std::string> missing_seen;
  std::vector<std::string> missing_sprites;
  std::set<std::string> missing_animations_seen;
  std::set<std::string> background_load;  // sprites whose background loading is on
  std::string placeholder_animation;
  bool providers_installed = false;
};

ResourcesState& State() {
  return Run().Get<ResourcesState>();
}

void AddError(ResourcesState& s, const std::string& error) {
  s.errors.push_back(error);
  LogError("[resources] " + error);
}

// A size or count: a finite number, zero or more.
std::optional<double> NonNegative(const Value& v) {
  auto n = v.Number();
  if (!n || !std::isfinite(*n) || *n < 0) return std::nullopt;
  return n;
}

// The field by name, or else by position (so `{ 55, 55 }` means `{ w = 55, h = 55 }`).
Value Field(Table& t, const char* name, int position) {
  Value v = t.RawGet(name);
  return v.IsNil() ? t.RawGet(position) : v;
}

// Calls fn(id, entry) for every entry of a section, noting entries that are not `id = { ... }`.
template <class Fn>
void EachEntry(std::vector<std::string>& errors, const std::string& file, const TableRef& root,
               const char* section, Fn fn) {
  Value v = root->RawGet(section);
  if (v.IsNil()) return;
  if (!v.IsTable()) {
    errors.push_back(file + ": \"" + section + "\" must be a table");
    return;
  }
  const Table& entries = *v.AsTable();
  auto each = [&](const Value& key, const Value& value) {
    if (!key.IsString() || !value.IsTable()) {
      errors.push_back(file + ": " + section + ": expected id = { ... }");
      return;
    }
    if (!fn(key.AsString(), *value.AsTable())) {
      errors.push_back(file + ": " + section + " \"" + key.AsString() + "\": bad or missing size");
    }
  };
  // Walked in place: the list part (never an id) first, then the ids in their order.
  for (std::size_t i = 0; i < entries.ListPart().size(); ++i)
    each(Value(static_cast<double>(i + 1)), entries.ListPart()[i]);
  entries.ForEachKeyed(each);
}

// The number of entries of a section, for the room a manifest makes.
std::size_t SectionSize(const TableRef& root, const char* section) {
  const Table* t = root->RawGet(section).TablePtr();
  return t ? t->Size() : 0;
}

// Where the art of a list's sprites lies when their entries name no texture: "textures/" and the
// list's name beside the list's folder ("data/res/interface.res" -> "data/textures/interface/").
std::string DefaultTextureFolder(const std::string& res_path) {
  const fs::path list(res_path);
  fs::path folder = list.parent_path();
  if (folder.filename() == "res") folder = folder.parent_path();
  return (folder / "textures" / list.stem()).generic_string() + "/";
}

// A sprite's art in that folder: its id without the "_spr" ending, and ".png"
// ("close_btn_up_spr" -> "data/textures/interface/close_btn_up.png").
std::string DefaultTexturePath(const std::string& folder, std::string_view sprite_id) {
  if (sprite_id.size() > 4 && sprite_id.ends_with("_spr")) sprite_id.remove_suffix(4);
  std::string path;
  path.reserve(folder.size() + sprite_id.size() + 4);
  path.append(folder).append(sprite_id).append(".png");
  return path;
}

// The manifest of a resource list read as `root`; what its entries do wrong goes to `errors`.
Manifest ManifestOf(const std::string& res_path, const TableRef& root,
                    std::vector<std::string>& errors) {
  Manifest m;
  for (const auto& [key, value] : root->Entries()) {
    if (key != Value("sprites") && key != Value("animations")) {
      errors.push_back(res_path + ": unknown entry (expected sprites or animations)");
    }
  }
  m.texture_folder = DefaultTextureFolder(res_path);
  m.sprites.reserve(SectionSize(root, "sprites"));
  m.animations.reserve(SectionSize(root, "animations"));
  EachEntry(errors, res_path, root, "sprites", [&](const std::string& id, Table& t) {
    auto w = NonNegative(Field(t, "w", 1));
    auto h = NonNegative(Field(t, "h", 2));
    if (!w || !h) return false;
    const Value texture = t.RawGet("texture");
    m.sprites[id] = SpriteResource{ResourceSize{*w, *h}, texture.String()};
    return true;
  });
  EachEntry(errors, res_path, root, "animations", [&](const std::string& id, Table& t) {
    auto w = NonNegative(Field(t, "w", 1));
    auto h = NonNegative(Field(t, "h", 2));
    if (!w || !h) return false;
    AnimationResource a{*w, *h, 1, 1000};
    Value frames = t.RawGet("frames");
    Value duration = t.RawGet("duration");
    if (!frames.IsNil()) {
      auto f = NonNegative(frames);
      if (!f || *f < 1) return false;
      a.frames = static_cast<int>(*f);
    }
    if (!duration.IsNil()) {
      auto d = NonNegative(duration);
      if (!d) return false;
      a.duration_ms = *d;
    }
    m.animations[id] = a;
    return true;
  });
  return m;
}

// The resource list of a path, read once while the prefixes, the mounts and the installation's
// files stay (a file written in the game folder may replace the list or one it shadows).
std::shared_ptr<const Manifest> LoadManifest(ResourcesState& s, const std::string& res_path) {
  auto kept = s.kept.find(res_path);
  if (kept == s.kept.end() || LastChangeInGameFolder() > kept->second.read_at) {
    if (kept != s.kept.end()) s.kept.erase(kept);
    KeptManifest read;
    read.read_at = FileChangeCount();
    std::string error;
    // The manifest is what is kept of the list.
    const TableRef root = ReadResourceDataOnce(res_path, "resource list", error);
    if (!root) {
      AddError(s, error);
      return nullptr;
    }
    read.manifest = std::make_shared<const Manifest>(ManifestOf(res_path, root, read.errors));
    kept = s.kept.emplace(res_path, std::move(read)).first;
  }
  for (const std::string& error : kept->second.errors) AddError(s, error);
  return kept->second.manifest;
}

// The lists to ask, newest screen list first, then the static list.
void Rebuild(ResourcesState& s) {
  s.lists.assign(s.screen_lists.rbegin(), s.screen_lists.rend());
  if (s.static_list) s.lists.push_back(s.static_list);
}

// The entry of an id in the list that overrides the others, or nullptr.
template <class Entry>
const Entry* Find(const ResourcesState& s,
                  const std::unordered_map<std::string, Entry> Manifest::*section,
                  const std::string& id, const Manifest** from = nullptr) {
  for (const std::shared_ptr<const Manifest>& list : s.lists) {
    const auto& entries = (*list).*section;
    if (auto it = entries.find(id); it != entries.end()) {
      if (from) *from = list.get();
      return &it->second;
    }
  }
  return nullptr;
}

// The root table of the resource file found for a path, read by `read`.
TableRef ReadFoundResource(const std::string& path, const std::string& what, std::string& error,
                           DataReadResult (*read)(const std::string&, const std::string&,
                                                  const DataReadOptions&)) {
  const std::optional<std::string> found = FindResourceFile(path);
  if (!found) {
    error = path + ": " + what + " not found";
    return nullptr;
  }
  DataReadResult result = read(*found, path, {});
  if (!result) error = result.error;
  return result.table;
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

void InstallResourceProviders() {
  auto& s = State();
  if (s.providers_installed) return;
  s.providers_installed = true;
  SetSpriteSizeProvider([](const std::string& id) -> std::optional<Point> {
    auto size = FindSpriteSize(id);
    if (!size) return std::nullopt;
    return Point{size->w, size->h};
  });
  SetAnimationInfoProvider([](const std::string& id) -> std::optional<AnimationInfo> {
    auto a = FindAnimation(id);
    if (!a) return std::nullopt;
    return AnimationInfo{a->frames, a->duration_ms};
  });
}

void SetResourceSearchPrefixes(const std::vector<std::string>& prefixes) {
  for (const auto& p : prefixes) {
    if (!p.empty() && !IsSafeRelativePath(p)) {
      throw GameError("resource search prefix \"" + p +
                      "\" must be a relative folder without \"..\"");
    }
  }
  State().prefixes = prefixes;
  State().kept.clear();
}

const std::vector<std::string>& ResourceSearchPrefixes() {
  return State().prefixes;
}

void MountResourceFolder(const std::string& folder) {
  auto& s = State();
  std::string full = ResolveFilePathIn(FolderKind::Game, folder);
  std::erase(s.mounts, full);
  s.mounts.insert(s.mounts.begin(), full);
  s.kept.clear();
}

void UnmountResourceFolder(const std::string& folder) {
  std::erase(State().mounts, ResolveFilePathIn(FolderKind::Game, folder));
  State().kept.clear();
}

TableRef ReadResourceData(const std::string& path, const std::string& what, std::string& error) {
  // Read once per run, as the data files are: a screen that comes back takes the same tree.
  return ReadFoundResource(path, what, error, LoadDataFileAs);
}

TableRef ReadResourceDataOnce(const std::string& path, const std::string& what,
                              std::string& error) {
  return ReadFoundResource(path, what, error, ReadFrozenDataFile);
}

std::optional<std::string> FindResourceFile(const std::string& path) {
  auto& s = State();
  if (!IsSafeRelativePath(path)) {
    LogError("[resources] refused resource path \"" + path + "\"");
    return std::nullopt;
  }
  std::vector<fs::path> roots;
  for (const auto& m : s.mounts) roots.emplace_back(m);
  roots.emplace_back(GameFolder());
  auto try_path = [&](const std::string& relative) -> std::optional<std::string> {
    for (const auto& root : roots) {
      fs::path full = root / relative;
      if (IsRegularFile(full)) return full.string();
    }
    return std::nullopt;
  };
  for (const auto& prefix : s.prefixes) {
    if (auto found = try_path(prefix + path)) return found;
  }
  return try_path(path);
}

bool InitStaticResources(const std::string& res_path) {
  InstallResourceProviders();
  auto& s = State();
  s.static_list = LoadManifest(s, res_path);
  Rebuild(s);
  return s.static_list != nullptr;
}

int SetScreenResourceLists(const std::vector<std::string>& res_paths) {
  InstallResourceProviders();
  auto& s = State();
  s.screen_paths = res_paths;
  s.screen_lists.clear();
  for (const auto& path : res_paths) {
    if (auto m = LoadManifest(s, path)) s.screen_lists.push_back(std::move(m));
  }
  Rebuild(s);
  return static_cast<int>(s.screen_lists.size());
}

const std::vector<std::string>& ScreenResourceLists() {
  return State().screen_paths;
}

const std::vector<std::string>& ResourceErrors() {
  return State().errors;
}

std::optional<std::string> SpriteTexturePath(const std::string& sprite_id) {
  const Manifest* list = nullptr;
  const SpriteResource* sprite = Find(State(), &Manifest::sprites, sprite_id, &list);
  if (!sprite) return std::nullopt;
  if (sprite->texture) return sprite->texture;
  return DefaultTexturePath(list->texture_folder, sprite_id);
}

std::optional<ResourceSize> FindSpriteSize(const std::string& sprite_id) {
  auto& s = State();
  if (const SpriteResource* sprite = Find(s, &Manifest::sprites, sprite_id)) return sprite->size;
  if (s.missing_seen.insert(sprite_id).second) {
    s.missing_sprites.push_back(sprite_id);
    LogWarning("[resources] sprite not found: " + sprite_id);
  }
  return std::nullopt;
}

bool HasSprite(const std::string& sprite_id) {
  return Find(State(), &Manifest::sprites, sprite_id) != nullptr;
}

std::optional<AnimationResource> FindAnimation(const std::string& animation_id) {
  auto& s = State();
  if (const AnimationResource* a = Find(s, &Manifest::animations, animation_id)) return *a;
  if (s.missing_animations_seen.insert(animation_id).second) {
    LogWarning("[resources] animation not found: " + animation_id);
  }
  return std::nullopt;
}

const std::vector<std::string>& MissingSprites() {
  return State().missing_sprites;
}

void SetSpriteBackgroundLoad(const std::string& sprite_id, bool enabled) {
  if (enabled)
    State().background_load.insert(sprite_id);
  else
    State().background_load.erase(sprite_id);
}

bool IsSpriteBackgroundLoad(const std::string& sprite_id) {
  return State().background_load.count(sprite_id) != 0;
}

void SetLoadingPlaceholderAnimation(std::string animation_id) {
  State().placeholder_animation = std::move(animation_id);
}

const std::string& LoadingPlaceholderAnimation() {
  return State().placeholder_animation;
}

}  // namespace qm::engine
