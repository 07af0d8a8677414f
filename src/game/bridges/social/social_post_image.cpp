// The addresses of the posts' pictures.
#include "game/bridges/social/social_post_image.h"

#include <cctype>

namespace qm::SocialPostImage {

std::string GetImageUrlById(std::string_view picture_id) {
  // Every picture is named after its id; an id is letters, digits and underscores, so that it is
  // a safe piece of an address.
  if (picture_id.empty()) return {};
  for (char c : picture_id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return {};
  return std::string(kBaseUrl) + std::string(picture_id) + ".png";
}

}  // namespace qm::SocialPostImage
