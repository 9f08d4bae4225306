// The committed sounds must be exactly what tidyup-soundgen makes, and every
// clip the game asks for must be there as a WAV it can load.
//
// Built with TIDYUP_SOUNDGEN_PATH (the tool binary) and TIDYUP_SOUNDS_DIR
// (assets/sounds in the source tree).

#include "game/audio/clips.h"
#include "devtools/soundgen/loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSoundsDir = TIDYUP_SOUNDS_DIR;
const std::string kTool = TIDYUP_SOUNDGEN_PATH;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> allSoundFiles() {
    std::vector<std::string> names;
    for (const tidy::EffectClip& clip : tidy::kEffectClips) names.emplace_back(clip.file);
    names.emplace_back(tidy::kMusicFile);
    return names;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tidyup-soundgen-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

int runTool(const fs::path& outDir, const fs::path& stderrFile) {
    const std::string command =
        "'" + kTool + "' '" + outDir.string() + "' >/dev/null 2>'" + stderrFile.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

struct Wav {
    std::vector<std::int16_t> samples;
};

// Accepts exactly the layout the game loads: a 44-byte header, 16-bit PCM
// mono at 22050 Hz, and a data chunk that fills the rest of the file.
std::optional<Wav> parseWav(const std::string& b) {
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        b.compare(36, 4, "data") != 0) {
        return std::nullopt;
    }
    if (le(b, 4, 4) != b.size() - 8 || le(b, 16, 4) != 16 || le(b, 20, 2) != 1 ||
        le(b, 22, 2) != 1 || le(b, 24, 4) != 22050 || le(b, 28, 4) != 44100 ||
        le(b, 32, 2) != 2 || le(b, 34, 2) != 16 || le(b, 40, 4) != b.size() - 44) {
        return std::nullopt;
    }
    Wav wav;
    for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(le(b, at, 2)));
    }
    return wav;
}

TEST(SoundAssets, CommittedFilesAreExactlyWhatTheToolMakes) {
    TempDir fresh;
    ASSERT_FALSE(fresh.path().empty());
    ASSERT_EQ(runTool(fresh.path(), fresh.path() / "stderr.txt"), 0)
        << readFile(fresh.path() / "stderr.txt");

    for (const std::string& name : allSoundFiles()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(kSoundsDir / name)) << "not committed";
        EXPECT_TRUE(readFile(kSoundsDir / name) == readFile(fresh.path() / name))
            << "assets/sounds is out of date: rerun tidyup-soundgen into it";
    }

    // A renamed clip must not leave its old file behind.
    const std::vector<std::string> names = allSoundFiles();
    const std::set<std::string> known(names.begin(), names.end());
    for (const auto& entry : fs::directory_iterator(kSoundsDir)) {
        if (entry.path().extension() == ".wav") {
            EXPECT_TRUE(known.count(entry.path().filename().string()))
                << entry.path().filename() << " is in no catalogue";
        }
    }
}

TEST(SoundAssets, EveryClipIsADistinctAudibleWav) {
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const std::string& name : allSoundFiles()) {
        SCOPED_TRACE(name);
        const std::optional<Wav> wav = parseWav(readFile(kSoundsDir / name));
        ASSERT_TRUE(wav.has_value()) << "not a 16-bit mono 22050 Hz PCM WAV";

        const double seconds = static_cast<double>(wav->samples.size()) / 22050.0;
        if (name == tidy::kMusicFile) {
            EXPECT_NEAR(seconds, 16.0, 0.5);
        } else {
            EXPECT_GE(seconds, 0.1);
            EXPECT_LE(seconds, 2.05);
        }

        int peak = 0;
        for (std::int16_t s : wav->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 1000) << "silent";
        EXPECT_LT(peak, 32767) << "clipped";

        const auto [where, isNew] = seen.emplace(wav->samples, name);
        EXPECT_TRUE(isNew) << "same sound as " << where->second;
    }

    // The scrub rings on for exactly its hold time, so a new request picks up
    // where the loop ends.
    const tidy::EffectClip& scrubClip = tidy::kEffectClips[tidy::clip::Scrub];
    const auto scrub = parseWav(readFile(kSoundsDir / std::string(scrubClip.file)));
    ASSERT_TRUE(scrub.has_value());
    EXPECT_EQ(scrub->samples.size(), static_cast<std::size_t>(std::lround(scrubClip.holdSeconds * 22050)));
}

// Every clip at the volume the game plays it is within 6 dB of the one
// loudness target, and the peaks leave room for everything that can sound
// at once, so the music is heard under the effects and the mix never clips.
TEST(SoundAssets, EveryClipSoundsAtTheOneLoudnessTargetWithRoomToMix) {
    namespace loud = tidy::loudness;
    for (const std::string& name : allSoundFiles()) {
        SCOPED_TRACE(name);
        const std::optional<Wav> wav = parseWav(readFile(kSoundsDir / name));
        ASSERT_TRUE(wav.has_value());
        const bool music = name == tidy::kMusicFile;
        const double volume = music ? tidy::kMusicVolume : 1.0;
        std::vector<double> mixed;
        double peak = 0.0;
        for (std::int16_t s : wav->samples) {
            mixed.push_back(volume * s / 32767.0);
            peak = std::max(peak, std::fabs(mixed.back()));
        }
        const double db = 10.0 * std::log10(loud::loudestMeanSquare(mixed));
        EXPECT_NEAR(db, loud::kTargetDb, 6.0);
        EXPECT_LE(peak, music ? loud::kMusicPeakInMix : loud::kEffectPeak);
    }
}

TEST(SoundGenerator, FailsWithAMessageWhenItCannotWrite) {
    TempDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path blocker = scratch.path() / "a-file";
    std::ofstream(blocker) << "x";

    EXPECT_NE(runTool(blocker / "sounds", scratch.path() / "stderr.txt"), 0);
    EXPECT_NE(readFile(scratch.path() / "stderr.txt").find("cannot"), std::string::npos);
}

}  // namespace
