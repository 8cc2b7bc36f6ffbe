// The background loops: long enough, in their tempo range, the map calmer than play, rendered
// identically every time, and seamless where the loop joins its start; the melody notation.
#include <gtest/gtest.h>

#include <cmath>

#include "Levels.h"
#include "Music.h"
#include "pro/SoundTable.h"

namespace {

using namespace sound;

// Note starts per second over all tracks: how busy a song is.
double onsetsPerSecond(const Song& song) {
    std::size_t notes = 0;
    for (const Track& track : song.tracks) notes += track.notes.size();
    return static_cast<double>(notes) / songSeconds(song);
}

TEST(Music, EveryMusicNameHasASongOfTheAgreedShape) {
    for (const char* name : pro::kMusicFiles) {
        const Song* song = findSong(name);
        ASSERT_NE(song, nullptr) << name;
        EXPECT_GE(songSeconds(*song), 40.0) << name;
        EXPECT_GE(song->bpm, 100.0) << name;
        EXPECT_LE(song->bpm, 120.0) << name;
        // The loop must hold a whole number of samples, or it drifts by one at every repeat.
        EXPECT_DOUBLE_EQ(songSeconds(*song) * kSampleRate, static_cast<double>(songFrames(*song))) << name;
        for (const Track& track : song->tracks) {
            for (const Note& note : track.notes) {
                EXPECT_GE(note.beat, 0.0);
                EXPECT_LT(note.beat, song->bars * 4.0) << name << " has a note after its end";
            }
        }
    }
    EXPECT_EQ(findSong("music/none.mp3"), nullptr);
}

double rmsOf(const Samples& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(Music, TheMapIsCalmerThanPlay) {
    const Song& map = *findSong(pro::kMusicFiles[0]);
    const Song& game = *findSong(pro::kMusicFiles[1]);
    EXPECT_LT(map.bpm, game.bpm);
    EXPECT_LT(onsetsPerSecond(map), onsetsPerSecond(game));
    EXPECT_LT(rmsOf(renderSong(map).left), rmsOf(renderSong(game).left));
}

TEST(Music, LoopsRenderIdenticallyAndJoinWithoutAJump) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.name);
        const Channels first = renderSong(song);
        const Channels second = renderSong(song);
        EXPECT_EQ(first.left, second.left);
        EXPECT_EQ(first.right, second.right);
        ASSERT_EQ(first.frames(), static_cast<std::size_t>(songFrames(song)));
        ASSERT_EQ(first.right.size(), first.frames());
        EXPECT_TRUE(allFinite(first.left) && allFinite(first.right));
        EXPECT_LE(std::max(peakDb(first.left), peakDb(first.right)), kPeakCeilingDb + 1e-4);
        // At the join, the step from the last sample to the first is no bigger than a typical
        // step inside the loop: notes ringing over the end continue at the start.
        for (const Samples* side : {&first.left, &first.right}) {
            double sum = 0;
            for (std::size_t i = 1; i < side->size(); ++i) sum += std::fabs((*side)[i] - (*side)[i - 1]);
            const double typical = sum / static_cast<double>(side->size() - 1);
            const double join = std::fabs(side->front() - side->back());
            EXPECT_LE(join, 4 * typical + 1e-6);
            EXPECT_GT(std::fabs(side->front()), 0.0f) << "the start holds the tail of the last notes";
        }
    }
}

TEST(Music, MelodyNotationParsesNotesRestsAndRefusesTypos) {
    std::string error;
    const auto notes = parseMelody("C4:2 -:2 F#5:1 Bb3:4", 8.0, 0.5, error);
    ASSERT_TRUE(notes.has_value()) << error;
    ASSERT_EQ(notes->size(), 3u);
    struct Expected {
        double beat, beats, midi;
    };
    const Expected expected[] = {{8.0, 1.0, 60}, {10.0, 0.5, 78}, {10.5, 2.0, 58}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ((*notes)[i].beat, expected[i].beat) << i;
        EXPECT_DOUBLE_EQ((*notes)[i].beats, expected[i].beats) << i;
        EXPECT_DOUBLE_EQ((*notes)[i].midi, expected[i].midi) << i;
    }
    for (const char* typo : {"H4:2", "C4", "C:2", "C4:", ":2", "C4:x", "C4:0", "C#:1", "C44:1", "C9:1", "C4:-1"}) {
        error.clear();
        EXPECT_FALSE(parseMelody(typo, 0, 1, error).has_value()) << typo;
        EXPECT_FALSE(error.empty()) << typo;
    }
    EXPECT_TRUE(parseMelody("", 0, 1, error).value().empty());
}

}  // namespace
