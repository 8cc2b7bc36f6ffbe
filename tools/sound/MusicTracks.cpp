// The two background loops. Both are in a major key with light percussion and an A/B form
// over an intro, so that the melody comes back often enough to be known and rarely enough
// not to tire: the map in F major at 100 bpm (music box, pad, shaker, soft kick), the play
// track in C major at 112 bpm (plucked lead, marimba, kick, soft snare, hats).
#include <cstdlib>
#include <iostream>
#include <string>

#include "Music.h"

namespace sound {

namespace {

struct Chord {
    int root;   // pitch class, C = 0
    bool minor;
};

Chord chordOf(const std::string& name) {
    static const int kRoot[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int root = kRoot[name[0] - 'A'];
    std::size_t at = 1;
    if (at < name.size() && name[at] == 'b') {
        root = (root + 11) % 12;
        ++at;
    }
    return {root, at < name.size() && name[at] == 'm'};
}

// The triad of a chord in close position between F3 and E4, where a pad sits behind a melody.
std::vector<int> triad(const Chord& chord) {
    std::vector<int> notes;
    for (int interval : {0, chord.minor ? 3 : 4, 7}) {
        const int pc = (chord.root + interval) % 12;
        notes.push_back(53 + (pc - 5 + 12) % 12);
    }
    return notes;
}

std::vector<Chord> progression(std::initializer_list<const char*> names) {
    std::vector<Chord> chords;
    for (const char* name : names) chords.push_back(chordOf(name));
    return chords;
}

std::vector<Note> melody(const std::string& text, int bar, double velocity) {
    std::string error;
    auto notes = parseMelody(text, bar * 4.0, velocity, error);
    if (!notes) {
        // The melodies are written here; a typo is a build failure, not a silent gap.
        std::cerr << "match3-sound: " << error << "\n";
        std::abort();
    }
    return *notes;
}

void append(std::vector<Note>& to, const std::vector<Note>& notes) { to.insert(to.end(), notes.begin(), notes.end()); }

Track padTrack(const std::vector<Chord>& chords, double gain) {
    Track track{Instrument::Pad, gain, 0.0, 0.0, {}};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        for (int note : triad(chords[bar])) track.notes.push_back({bar * 4.0, 3.8, static_cast<double>(note), 0.8});
    }
    return track;
}

// Bass: `pattern` lists (beat in the bar, length, interval above the root).
Track bassTrack(const std::vector<Chord>& chords, std::initializer_list<Note> pattern, double gain) {
    Track track{Instrument::Bass, gain, 0.0, 0.0, {}};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        for (const Note& step : pattern) {
            track.notes.push_back({bar * 4.0 + step.beat, step.beats, 36.0 + chords[bar].root + step.midi, step.velocity});
        }
    }
    return track;
}

// Broken chords in eighths over bars [from, to): root, third, fifth, octave, fifth, third...
Track arpeggioTrack(Instrument instrument, const std::vector<Chord>& chords, int from, int to, int octaveShift,
                    double gain, double pan) {
    static const int kOrder[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    Track track{instrument, gain, pan, 0.15, {}};
    for (int bar = from; bar < to; ++bar) {
        std::vector<int> notes = triad(chords[bar]);
        notes.push_back(notes[0] + 12);
        for (int i = 0; i < 8; ++i) {
            const double velocity = i % 2 == 0 ? 0.8 : 0.6;
            track.notes.push_back({bar * 4.0 + i * 0.5, 0.5, notes[kOrder[i]] + 12.0 * octaveShift, velocity});
        }
    }
    return track;
}

// A drum voice hit at the given beats of every bar in [from, to).
Track drumTrack(Instrument instrument, int from, int to, std::initializer_list<Note> hits, double gain, double pan) {
    Track track{instrument, gain, pan, 0.0, {}};
    for (int bar = from; bar < to; ++bar) {
        for (const Note& hit : hits) track.notes.push_back({bar * 4.0 + hit.beat, 0.25, 0.0, hit.velocity});
    }
    return track;
}

Song mapSong() {
    Song song{"music/music_map.mp3", 100.0, 20, -6.0, {}};
    const auto chords = progression({"F", "Dm", "Bb", "C",                        // intro
                                     "F", "Am", "Bb", "C", "F", "Dm", "Gm", "C",  // A
                                     "Dm", "Bb", "F", "C", "Dm", "Bb", "Gm", "C"});  // B
    song.tracks.push_back(padTrack(chords, 0.22));
    song.tracks.push_back(bassTrack(chords, {{0, 1.8, 0, 0.9}, {2, 1.8, 7, 0.7}}, 0.5));
    song.tracks.push_back(arpeggioTrack(Instrument::Marimba, chords, 0, 4, 0, 0.22, -0.3));
    song.tracks.push_back(arpeggioTrack(Instrument::Marimba, chords, 12, 20, 0, 0.14, -0.4));

    Track box{Instrument::MusicBox, 0.42, 0.2, 0.35, {}};
    const char* a[] = {"C6:3 A5:1 F5:2 A5:2", "G5:3 A5:1 E5:4",      "F5:2 G5:2 A5:2 D6:2", "C6:6 -:2",
                       "A5:3 C6:1 F6:2 E6:2", "D6:3 C6:1 A5:4",      "Bb5:2 A5:2 G5:2 D5:2", "E5:2 G5:2 C6:4"};
    const char* b[] = {"F5:2 E5:2 D5:2 A5:2", "Bb5:4 A5:2 F5:2",     "A5:2 G5:2 F5:2 C6:2", "C6:2 Bb5:2 G5:4",
                       "A5:2 F5:2 D6:2 C6:2", "Bb5:2 D6:2 F6:4",     "D6:2 Bb5:2 G5:2 Bb5:2", "C6:4 E5:2 G5:2"};
    for (int i = 0; i < 8; ++i) append(box.notes, melody(a[i], 4 + i, 0.9));
    for (int i = 0; i < 8; ++i) append(box.notes, melody(b[i], 12 + i, 0.8));
    song.tracks.push_back(box);

    song.tracks.push_back(drumTrack(Instrument::Kick, 0, 20, {{0, 0, 0, 0.7}, {2, 0, 0, 0.5}}, 0.45, 0.0));
    song.tracks.push_back(drumTrack(Instrument::Shaker, 0, 20,
                                    {{0.5, 0, 0, 0.6}, {1.5, 0, 0, 0.8}, {2.5, 0, 0, 0.6}, {3.5, 0, 0, 0.8}}, 0.3, 0.35));
    return song;
}

Song gameSong() {
    Song song{"music/music_game.mp3", 112.0, 24, -4.0, {}};
    const auto chords = progression({"C", "G", "Am", "F",                          // intro
                                     "C", "G", "Am", "F", "C", "G", "F", "G",      // A
                                     "Am", "F", "C", "G", "Am", "F", "G", "G",     // B
                                     "C", "G", "F", "G"});                         // A, short
    song.tracks.push_back(padTrack(chords, 0.16));
    song.tracks.push_back(bassTrack(chords, {{0, 1.4, 0, 0.9}, {1.5, 0.4, 0, 0.6}, {2, 0.9, 7, 0.8}, {3, 0.9, 12, 0.7}},
                                    0.5));
    song.tracks.push_back(arpeggioTrack(Instrument::Marimba, chords, 0, 24, 1, 0.12, -0.45));

    Track lead{Instrument::Lead, 0.4, 0.15, 0.3, {}};
    const char* a[] = {"E5:2 G5:2 C6:3 B5:1", "D6:2 B5:2 G5:4",     "A5:2 C6:2 E6:3 D6:1", "C6:2 A5:2 F5:4",
                       "E5:1 F5:1 G5:2 C6:2 E6:2", "D6:3 C6:1 B5:2 G5:2", "A5:2 C6:2 F6:2 E6:2", "D6:6 -:2"};
    const char* b[] = {"C6:3 B5:1 A5:2 E5:2", "F5:2 A5:2 C6:4",     "E6:3 D6:1 C6:2 G5:2", "B5:2 D6:2 G6:4",
                       "E6:2 C6:2 A5:2 C6:2", "F6:3 E6:1 C6:2 A5:2", "G5:2 B5:2 D6:2 F6:2", "E6:2 D6:2 B5:4"};
    const char* coda[] = {"E5:2 G5:2 C6:3 B5:1", "D6:2 B5:2 G5:4", "A5:2 C6:2 F6:2 E6:2", "D6:4 B5:2 G5:2"};
    for (int i = 0; i < 8; ++i) append(lead.notes, melody(a[i], 4 + i, 0.9));
    for (int i = 0; i < 8; ++i) append(lead.notes, melody(b[i], 12 + i, 0.85));
    for (int i = 0; i < 4; ++i) append(lead.notes, melody(coda[i], 20 + i, 0.9));
    song.tracks.push_back(lead);

    song.tracks.push_back(drumTrack(Instrument::Kick, 0, 24, {{0, 0, 0, 0.9}, {2, 0, 0, 0.8}, {2.5, 0, 0, 0.4}}, 0.5, 0.0));
    song.tracks.push_back(drumTrack(Instrument::Snare, 4, 24, {{1, 0, 0, 0.7}, {3, 0, 0, 0.7}}, 0.2, 0.1));
    song.tracks.push_back(drumTrack(Instrument::Hat, 0, 24,
                                    {{0, 0, 0, 0.4}, {0.5, 0, 0, 0.8}, {1, 0, 0, 0.4}, {1.5, 0, 0, 0.8},
                                     {2, 0, 0, 0.4}, {2.5, 0, 0, 0.8}, {3, 0, 0, 0.4}, {3.5, 0, 0, 0.8}},
                                    0.16, -0.3));
    return song;
}

}  // namespace

const std::vector<Song>& songs() {
    static const std::vector<Song> all = {mapSong(), gameSong()};
    return all;
}

}  // namespace sound
