// A small sequencer for the background loops: a song is a tempo, a number of bars and tracks
// of notes on instruments; it renders into a stereo loop of exactly its length in which every
// note that rings past the end continues at the start, so the loop repeats without a gap or
// a click. Notes are written as text ("E5:2 G5:2 -:4", lengths in eighth notes).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OggFile.h"

namespace sound {

enum class Instrument { MusicBox, Marimba, Lead, Pad, Bass, Kick, Snare, Hat, Shaker };

struct Note {
    double beat;     // start, in beats from the start of the song
    double beats;    // length, in beats
    double midi;     // pitch (ignored by drums)
    double velocity; // 0..1
};

struct Track {
    Instrument instrument;
    double gain;  // 0..1
    double pan;   // -1 left .. 1 right
    double echo;  // share sent to the echo, 0..1
    std::vector<Note> notes;
};

struct Song {
    std::string name;  // logical name of the track it becomes
    double bpm;
    int bars;          // of four beats
    double peakDb;     // mastered peak, at most the agreed ceiling; a calm song sits lower
    std::vector<Track> tracks;
};

// Seconds and samples of one loop of the song; the sample count is exact when 60 * rate is a
// multiple of the tempo (100 and 112 bpm both are).
double songSeconds(const Song& song);
long songFrames(const Song& song);

// Parses "C5:2 Eb5:1 -:1" into notes starting at `beat` (rests advance the time); nullopt with
// a message for an unknown token.
std::optional<std::vector<Note>> parseMelody(const std::string& text, double beat, double velocity,
                                             std::string& error);

// Renders one loop, mastered to the agreed peak.
Channels renderSong(const Song& song);

// The two background tracks of the game: the calm map loop and the livelier play loop.
const std::vector<Song>& songs();
const Song* findSong(const std::string& logicalName);

}  // namespace sound
