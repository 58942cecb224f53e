#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/dmusic/midi_file.h"
#include "support/midi_writer.h"

namespace {

std::string Number(uint32_t value, int size) {
  std::string out;
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

std::string Header(uint16_t format, uint16_t tracks, uint16_t division) {
  return "MThd" + Number(6, 4) + Number(format, 2) + Number(tracks, 2) + Number(division, 2);
}

std::string Chunk(const std::string &tag, const std::string &body) {
  return tag + Number(static_cast<uint32_t>(body.size()), 4) + body;
}

const std::string endOfTrack("\x00\xFF\x2F\x00", 4);
// Note on, 0x81 0x70 (240) ticks later the note off in running status.
const std::string noteEvents("\x00\x90\x3C\x64\x81\x70\x3C\x00", 8);

std::string TracksOf(uint16_t count) {
  std::string bytes = Header(1, count, 96);
  for (int i = 0; i < count; ++i)
    bytes += Chunk("MTrk", noteEvents + endOfTrack);
  return bytes;
}

TEST(MidiFileShapeTest, ReadsWellFormedFiles) {
  struct Case {
    const char *what;
    std::string bytes;
    uint32_t lengthTicks;
    uint16_t division;
  } cases[] = {
      {"written notes", MidiFileBytes({{0, 480, 60}, {480, 960, 64}}), 1440, 480},
      {"running status", Header(0, 1, 96) + Chunk("MTrk", noteEvents + endOfTrack), 240, 96},
      {"longest of two tracks",
       Header(1, 2, 96) + Chunk("MTrk", noteEvents + endOfTrack) +
           Chunk("MTrk", std::string("\x83\x60\xFF\x2F\x00", 5)),
       480, 96},
      {"foreign chunk skipped",
       Header(0, 1, 96) + Chunk("XFIH", "abc") + Chunk("MTrk", noteEvents + endOfTrack), 240, 96},
      {"meta and sysex events",
       Header(0, 1, 96) + Chunk("MTrk", std::string("\x00\xFF\x51\x03\x07\xA1\x20"
                                                    "\x00\xF0\x02\x7E\xF7"
                                                    "\x10\xC0\x05",
                                                    15) +
                                            endOfTrack),
       16, 96},
      {"no end-of-track event", Header(0, 1, 96) + Chunk("MTrk", noteEvents), 240, 96},
      {"bytes after the last track",
       Header(0, 1, 96) + Chunk("MTrk", noteEvents + endOfTrack) + "junk", 240, 96},
      {"127 tracks", TracksOf(127), 240, 96},
  };
  for (const auto &c : cases) {
    auto shape = ReadMidiFileShape(c.bytes);
    ASSERT_TRUE(shape.has_value()) << c.what;
    EXPECT_EQ(shape->lengthTicks, c.lengthTicks) << c.what;
    EXPECT_EQ(shape->division, c.division) << c.what;
  }
}

TEST(MidiFileShapeTest, RejectsWhatIsNotAStandardMidiFile) {
  std::string good = MidiFileBytes({{0, 480, 60}});
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a midi file at all"},
      {"wave file", "RIFF" + Number(36, 4) + "WAVEfmt "},
      {"header cut short", good.substr(0, 10)},
      {"track cut short", good.substr(0, good.size() - 3)},
      {"no tracks", Header(0, 0, 96)},
      {"announced track missing", Header(1, 2, 96) + Chunk("MTrk", endOfTrack)},
      {"format 3", Header(3, 1, 96) + Chunk("MTrk", endOfTrack)},
      {"zero division", Header(0, 1, 0) + Chunk("MTrk", endOfTrack)},
      {"running status without a status",
       Header(0, 1, 96) + Chunk("MTrk", std::string("\x00\x3C\x64", 3) + endOfTrack)},
      {"delta time of five bytes",
       Header(0, 1, 96) + Chunk("MTrk", std::string("\x81\x81\x81\x81\x01\xC0\x01", 7))},
      {"meta event past the track's end",
       Header(0, 1, 96) + Chunk("MTrk", std::string("\x00\xFF\x01\x10"
                                                    "abc",
                                                    7))},
      {"system real-time byte in a track",
       Header(0, 1, 96) + Chunk("MTrk", std::string("\x00\xF8", 2) + endOfTrack)},
      // What FluidSynth's endless repeat cannot get past.
      {"only the end of its track", Header(0, 1, 96) + Chunk("MTrk", endOfTrack)},
      {"an empty track", Header(0, 1, 96) + Chunk("MTrk", "")},
      {"every event at tick 0",
       Header(0, 1, 96) +
           Chunk("MTrk", std::string("\x00\x90\x3C\x64\x00\x3C\x00", 7) + endOfTrack)},
      {"SMPTE division", Header(0, 1, 0xE728) + Chunk("MTrk", noteEvents + endOfTrack)},
      {"128 tracks", TracksOf(128)},
  };
  for (const auto &c : cases)
    EXPECT_FALSE(ReadMidiFileShape(c.bytes).has_value()) << c.what;
}

// Programs are told by channel: the one in effect at the channel's first note.
std::string VariableLength(uint32_t value) {
  std::string reversed(1, static_cast<char>(value & 0x7F));
  while (value >>= 7)
    reversed += static_cast<char>(0x80 | (value & 0x7F));
  return {reversed.rbegin(), reversed.rend()};
}

// `count` notes struck at each tick from 0 for `ticks` ticks, each a tick long, at 480
// ticks a quarter: at 120 beats a minute, 960 ticks a second.
std::string NotesEveryTick(int count, int ticks) {
  std::vector<MidiNote> notes;
  for (int tick = 0; tick < ticks; ++tick)
    for (int i = 0; i < count; ++i)
      notes.push_back({static_cast<uint32_t>(tick), 1, static_cast<uint8_t>(i)});
  return MidiFileBytes(notes);
}

// `count` notes at tick 0, `length` ticks long.
std::string Chord(int count, uint32_t length) {
  return MidiFileBytes(std::vector<MidiNote>(count, {0, length, 60}));
}

// The written file's track with a tempo event first (microseconds a quarter note).
std::string WithTempo(const std::string &written, uint32_t tempo) {
  const std::string track = written.substr(22);
  return Header(0, 1, 480) +
         Chunk("MTrk", std::string("\x00\xFF\x51\x03", 4) + Number(tempo, 3) + track);
}

// The tracks of the written files as one file of several.
std::string Together(const std::vector<std::string> &written) {
  std::string bytes = Header(1, static_cast<uint16_t>(written.size()), 480);
  for (const std::string &file : written)
    bytes += file.substr(14);
  return bytes;
}

// A piece of 96 ticks (half a second) holding a system exclusive message of `size` bytes.
std::string SysexOf(uint32_t size) {
  return Header(0, 1, 96) +
         Chunk("MTrk", std::string("\x00\xF0", 2) + VariableLength(size) +
                           std::string(size, '\x01') + "\x60\xC0\x01" + endOfTrack);
}

// A program change every tick from tick 0, turning channel 0 from program 0 to 48 and
// back, `count` times (or, with `bank`, between banks 0 and 8 of program 0), in a piece
// of three seconds.
std::string Switches(int count, bool bank = false) {
  std::string events("\x00\xC0\x00", 3);
  for (int i = 1; i <= count; ++i)
    if (bank)
      events += std::string("\x01\xB0\x00", 3) + static_cast<char>(i % 2 * 8) +
                std::string("\x00\xC0\x00", 3);
    else
      events.append("\x01").push_back(static_cast<char>(i % 2 * 48));
  return Header(0, 1, 480) + Chunk("MTrk", events + "\x8B\x20\xC0\x00" + endOfTrack);
}

// Music that would take the synth longer than it plays is refused: caps on the events
// at one tick (all tracks together), in any second, on the program switches in any
// second, and, for a short piece that repeats many times a second, on its events,
// switches and bytes a second of playing.
TEST(MidiFileShapeTest, RefusesMusicOfTooManyEvents) {
  struct Case {
    const char *what;
    std::string bytes;
    bool taken;
  } cases[] = {
      // The program change and the end of the track are events too.
      {"2048 events at one tick", Chord(2047, 480), true},
      {"2049 events at one tick", Chord(2048, 480), false},
      {"at one tick over two tracks", Together({Chord(1100, 480), Chord(1100, 480)}), false},
      {"30720 events a second for two seconds", NotesEveryTick(16, 1920), true},
      {"34560 events a second", NotesEveryTick(18, 1920), false},
      {"30720 a second at twice the tempo", WithTempo(NotesEveryTick(16, 1920), 250000), false},
      {"34560 a second at half the tempo", WithTempo(NotesEveryTick(18, 1920), 1000000), true},
      {"a piece of 2 ms of 42 events", Chord(20, 2), true},
      {"a piece of 2 ms of 82 events", Chord(40, 2), false},
      {"400 KB in half a second", SysexOf(400 << 10), true},
      {"600 KB in half a second", SysexOf(600 << 10), false},
      // Each switch has the synth load the samples of another preset.
      {"32 program switches in a second", Switches(32), true},
      {"33 program switches in a second", Switches(33), false},
      {"33 switches between banks", Switches(33, true), false},
      {"the same program 100 times",
       Header(0, 1, 480) + Chunk("MTrk",
                                 [] {
                                   std::string events;
                                   for (int i = 0; i < 100; ++i)
                                     events += std::string("\x01\xC0\x30", 3);
                                   return events + "\x8B\x20\xC0\x30" + endOfTrack;
                                 }()),
       true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ReadMidiFileShape(c.bytes).has_value(), c.taken) << c.what;
}

TEST(MidiFileShapeTest, TellsTheProgramEachChannelStartsWith) {
  using Programs = std::array<int8_t, 16>;
  auto only = [](std::initializer_list<std::pair<int, int8_t>> channels) {
    Programs programs;
    programs.fill(-1);
    for (auto [channel, program] : channels)
      programs[channel] = program;
    return programs;
  };
  // Channel 9: a program change, then a note 0x10 ticks later on channel 2.
  const std::string laterOnOtherChannels("\x00\xC9\x05\x10\x92\x3C\x64", 7);
  struct Case {
    const char *what;
    std::string bytes;
    Programs programs;
  } cases[] = {
      {"written notes", MidiFileBytes({{0, 480, 60}}, 19), only({{0, 19}})},
      {"no program change", Header(0, 1, 96) + Chunk("MTrk", noteEvents + endOfTrack),
       only({{0, 0}})},
      {"program change after the first note",
       Header(0, 1, 96) + Chunk("MTrk", noteEvents + std::string("\x00\xC0\x30", 3) + endOfTrack),
       only({{0, 0}})},
      {"the last of two before the note",
       Header(0, 1, 96) +
           Chunk("MTrk", std::string("\x00\xC0\x30\x00\xC0\x31", 6) + noteEvents + endOfTrack),
       only({{0, 0x31}})},
      {"program change in another track",
       Header(1, 2, 96) + Chunk("MTrk", std::string("\x00\xC0\x21", 3) + endOfTrack) +
           Chunk("MTrk", std::string("\x05", 1) + noteEvents.substr(1) + endOfTrack),
       only({{0, 0x21}})},
      {"a channel with a program and no notes",
       Header(0, 1, 96) + Chunk("MTrk", laterOnOtherChannels + endOfTrack), only({{2, 0}})},
      {"a note of velocity 0 is no note",
       Header(0, 1, 96) + Chunk("MTrk", std::string("\x10\x93\x3C\x00", 4) + endOfTrack), only({})},
  };
  for (const auto &c : cases) {
    auto shape = ReadMidiFileShape(c.bytes);
    ASSERT_TRUE(shape.has_value()) << c.what;
    EXPECT_EQ(shape->channelPrograms, c.programs) << c.what;
  }
}

} // namespace
