// Every sound the audio descriptions name has its file from the sound tool: a small installation
// whose sounds are drawn, missing or damaged, which the check names by description and id.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/wave_file.h"
#include "game/data_check/data_check.h"
#include "support/test_run.h"

namespace qm::testing::data_check {
namespace {

TEST(DrawnSoundCheck, NamesTheSoundsWithoutAFileTheMixerReads) {
  TempDir root;
  InstallShippedFiles(root.path());
  root.Write("assets/audio/sound/effects.ini",
             "[effects]\nclick_snd = effects/click.wav\nlost_snd = effects/lost.wav\n"
             "[music]\ntown_snd = music/town.wav\n");
  root.Write("assets/audio/environmental/park.tbl",
             "return { sounds = { { file = \"birds.wav\", loop = true },\n"
             "                    { file = \"wind.wav\", loop = true } } }\n");
  const std::string wave = engine::EncodeWave(engine::WaveSound{22050, {1, 2, 3}});
  root.Write("drawn/sound/effects/click.wav", wave);
  root.Write("drawn/sound/music/town.wav", wave.substr(0, 20));
  root.Write("drawn/ambient/birds.wav", wave);
  std::set<std::string> found;
  for (const Break& b :
       CheckInstallation(root.path().string(), {DrawnSoundCheck(root.File("drawn"))}))
    if (b.file.starts_with("assets/audio/"))
      found.insert(b.file + " " + b.id + ": " + b.what.substr(0, b.what.find(" (")));
  EXPECT_EQ(found, (std::set<std::string>{
                       "assets/audio/sound/effects.ini lost_snd: a sound without its drawn file",
                       "assets/audio/sound/effects.ini town_snd: a damaged sound",
                       "assets/audio/environmental/park.tbl wind.wav: a sound without its drawn "
                       "file"}));
}

}  // namespace
}  // namespace qm::testing::data_check
