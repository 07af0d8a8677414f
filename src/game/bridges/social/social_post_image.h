// The web addresses of the posts' pictures (`SocialPostImage`), by the picture id a post names:
// the fixed ids ("level", "wishlist", "first_login", ...) and the ids formed per achievement,
// quest, collection, location medal, house level and totem level.
#pragma once

#include <string>
#include <string_view>

namespace qm::SocialPostImage {

inline constexpr const char* kBaseUrl = "https://quillmarsh.example/social/";

// The picture's address; the empty text for an id that is not a post's picture.
std::string GetImageUrlById(std::string_view picture_id);

}  // namespace qm::SocialPostImage
