#!/usr/bin/env python3
"""Writes the game's sound clips to assets/Sounds/ as 16-bit mono WAV files.

Every clip is synthesised here (sine partials, plucked strings, filtered
noise), so the sounds are our own and the same on every run (the noise comes
from a fixed-seed generator). The clips are made to sit well at low volume:
soft timbres with few high partials, every note shaped by an envelope that
starts and ends at zero (no clicks), the mean taken out (no DC offset), and
effects kept short. The three tunes (one per world look) are loops whose
note tails wrap round to the start, so the loop point is seamless.

    python3 tools/sounds/make_sounds.py [output-folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def lcg(seed):
    state = seed
    while True:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        yield state / 0x7FFFFFFF * 2.0 - 1.0


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def shape(n, attack, release, decay=0.0):
    """An amplitude curve of n samples: raised-cosine attack and release, exponential decay between."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = math.exp(-decay * i / RATE)
        if i < a:
            g *= 0.5 - 0.5 * math.cos(math.pi * i / a)
        if i >= n - r:
            g *= 0.5 - 0.5 * math.cos(math.pi * (n - i) / r)
        out.append(g)
    return out


def partials(freq_at, seconds, harmonics, gain=0.5, attack=0.004, release=0.04, decay=0.0):
    """A voice of sine partials: harmonics is a list of (ratio, level, extra decay per second)."""
    n = int(seconds * RATE)
    env = shape(n, attack, release, decay)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * freq_at(t) / RATE
        s = 0.0
        f = freq_at(t)
        for ratio, level, fade in harmonics:
            if f * ratio > 6000.0:  # above this a partial only sounds harsh (and near the Nyquist limit)
                continue
            s += level * math.sin(phase * ratio) * (math.exp(-fade * t) if fade else 1.0)
        out.append(s * env[i] * gain)
    return out


def pluck(freq, seconds, gain=0.5, seed=3, brightness=0.5):
    """A plucked string (Karplus-Strong), with a soft start and end."""
    n = int(seconds * RATE)
    period = max(2, int(RATE / freq))
    rnd = lcg(seed)
    line = [next(rnd) for _ in range(period)]
    # Soften the excitation: fewer high partials, gentler at low volume.
    for _ in range(2):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = []
    idx = 0
    damp = 0.996 - 0.004 * (1.0 - brightness)
    for i in range(n):
        nxt = (idx + 1) % period
        v = line[idx]
        line[idx] = damp * 0.5 * (line[idx] + line[nxt])
        out.append(v)
        idx = nxt
    env = shape(n, 0.003, 0.05)
    return [s * e * gain for s, e in zip(out, env)]


def noise(seconds, gain=0.5, smooth=0.2, decay=20.0, seed=1, attack=0.003, release=0.03):
    """Low-passed noise with a decaying envelope (dust, thuds)."""
    n = int(seconds * RATE)
    rnd = lcg(seed)
    env = shape(n, attack, release, decay)
    out, last = [], 0.0
    for i in range(n):
        last += (next(rnd) - last) * smooth  # one-pole low-pass
        out.append(last * gain * env[i])
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def place(buffer, samples, at, wrap=False):
    """Adds samples into buffer from sample index at; with wrap, what passes the end goes round to the start."""
    n = len(buffer)
    for i, s in enumerate(samples):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buffer[j] += s


def lowpass(samples, amount, loop=False):
    """A one-pole low-pass; for a loop the filter runs round twice, so its state at the start is the end's."""
    out, last = [], 0.0
    if loop:
        for s in samples:
            last += (s - last) * amount
    for s in samples:
        last += (s - last) * amount
        out.append(last)
    return out


def finish(samples, peak=0.8, loop=False):
    """Takes out the mean, fades the ends of a one-shot clip to zero, then scales to the peak."""
    mean = sum(samples) / max(1, len(samples))
    samples = [s - mean for s in samples]
    if not loop:
        fade = min(64, len(samples) // 4)
        for i in range(fade):
            g = 0.5 - 0.5 * math.cos(math.pi * i / fade)
            samples[i] *= g
            samples[-1 - i] *= g
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write(folder, name, samples, peak=0.8, loop=False):
    samples = finish(samples, peak, loop)
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))
    print(path, f"{len(samples) / RATE:.2f} s")


# ------------------------------------------------------------------ effects

MARIMBA = [(1, 1.0, 0), (4, 0.25, 18), (10, 0.05, 40)]
BELL = [(1, 1.0, 0), (2.76, 0.35, 6), (5.4, 0.12, 12)]
SOFT = [(1, 1.0, 0), (2, 0.2, 4), (3, 0.06, 8)]


def effects(folder):
    # A button: a short, round wooden tick.
    write(folder, "click", partials(lambda t: 880.0, 0.07, MARIMBA, 0.6, 0.002, 0.03, 45.0), 0.55)
    # Gold: two bright bell notes, the second a fifth up.
    write(folder, "coin", concat(partials(lambda t: note(14), 0.06, BELL, 0.5, 0.002, 0.02, 10.0),
                                 partials(lambda t: note(21), 0.28, BELL, 0.5, 0.002, 0.12, 9.0)), 0.6)
    # A new character: a rising three-note pop.
    write(folder, "spawn", concat(*[partials(lambda t, s=s: note(s), 0.07 if s != 19 else 0.2, MARIMBA, 0.5,
                                             0.003, 0.03 if s != 19 else 0.1, 12.0) for s in (7, 12, 19)]), 0.6)
    # A merge: a soft upward sweep with a shimmer on top.
    sweep = partials(lambda t: 330.0 * 2 ** (t / 0.35 * 1.5), 0.4, SOFT, 0.5, 0.01, 0.12, 3.0)
    sparkle = partials(lambda t: note(27), 0.3, BELL, 0.2, 0.01, 0.15, 8.0)
    write(folder, "merge", mix(sweep, [0.0] * int(0.15 * RATE) + sparkle), 0.65)
    # A strike on a brick: a dull thud of filtered noise and a low knock.
    write(folder, "dig", mix(noise(0.12, 0.8, 0.12, 30.0, seed=7),
                             partials(lambda t: 140.0 - 300.0 * t, 0.12, SOFT, 0.6, 0.002, 0.05, 25.0)), 0.5)
    # A piece lands on the building: a small wooden block.
    write(folder, "build", mix(partials(lambda t: 520.0, 0.09, MARIMBA, 0.5, 0.002, 0.04, 35.0),
                               noise(0.05, 0.3, 0.3, 60.0, seed=11)), 0.45)
    # A building finished: a happy major arpeggio and a held chord.
    tune = [0.0] * int(1.1 * RATE)
    for k, s in enumerate((0, 4, 7, 12)):
        place(tune, partials(lambda t, s=s: note(s + 3), 0.5, MARIMBA, 0.4, 0.004, 0.2, 4.0), int(k * 0.09 * RATE))
    for s in (0, 4, 7):
        place(tune, partials(lambda t, s=s: note(s + 3), 0.7, SOFT, 0.18, 0.05, 0.35, 2.0), int(0.36 * RATE))
    write(folder, "building_done", tune, 0.7)
    # A reward: a quick ascending run of bells.
    write(folder, "reward", concat(*[partials(lambda t, s=s: note(s), 0.08 if s != 24 else 0.4, BELL, 0.45,
                                              0.003, 0.03 if s != 24 else 0.2, 6.0) for s in (12, 16, 19, 24)]), 0.65)
    # A toast message: a soft two-note chime, the second lower.
    write(folder, "toast", concat(partials(lambda t: note(12), 0.12, BELL, 0.4, 0.004, 0.05, 8.0),
                                  partials(lambda t: note(7), 0.3, BELL, 0.4, 0.004, 0.15, 8.0)), 0.5)


# ------------------------------------------------------------------ music

def loop_tune(bpm, bars, chords, lead, bass, pad=None, lead_pattern=None, seed=1):
    """A loop of bars (4 beats each) over chords (lists of semitones from A4, one a bar)."""
    beat = 60.0 / bpm
    length = int(round(bars * 4 * beat * RATE))
    out = [0.0] * length
    pattern = lead_pattern or [0, 1, 2, 1, 3, 2, 1, 2]
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        start = bar * 4 * beat
        # The lead: eighth notes through the chord (an index 3 is the root an octave up).
        for step, which in enumerate(pattern):
            if which is None:
                continue
            semis = chord[which % 3] + (12 if which >= 3 else 0)
            place(out, lead(note(semis), beat * 1.6, seed + bar * 8 + step),
                  int((start + step * beat / 2) * RATE), wrap=True)
        # The bass: the root on beats 1 and 3.
        for b in (0, 2):
            place(out, bass(note(chord[0] - 24), beat * 1.9), int((start + b * beat) * RATE), wrap=True)
        if pad:
            for s in chord:
                place(out, pad(note(s - 12), beat * 4.2), int(start * RATE), wrap=True)
    return out


def meadow(folder):
    # D major, bright and bouncy: marimba over a round bass.
    chords = [[-7, -3, 0], [-14, -10, -7], [-10, -7, -3], [0, 4, 7]]  # D, G, Bm, A
    lead = lambda f, d, s: partials(lambda t: f, min(d, 0.45), MARIMBA, 0.32, 0.003, 0.12, 6.0)
    bass = lambda f, d: partials(lambda t: f, d, SOFT, 0.34, 0.01, 0.15, 1.2)
    out = loop_tune(112, 8, chords, lead, bass, lead_pattern=[0, 1, 2, 3, 2, 1, None, 1])
    write(folder, "bgm", lowpass(out, 0.55, loop=True), 0.55, loop=True)


def desert(folder):
    # A minor with a raised third on the dominant: plucked strings and a soft drone.
    chords = [[0, 3, 7], [-4, 0, 3], [-7, -4, 0], [-5, -1, 2]]  # Am, F, Dm, E
    lead = lambda f, d, s: pluck(f, min(d, 0.9), 0.35, seed=s, brightness=0.4)
    bass = lambda f, d: partials(lambda t: f, d, SOFT, 0.3, 0.02, 0.2, 0.8)
    out = loop_tune(96, 8, chords, lead, bass, lead_pattern=[0, None, 2, 1, 3, None, 2, 1], seed=5)
    write(folder, "bgm_desert", lowpass(out, 0.5, loop=True), 0.55, loop=True)


def snow(folder):
    # C major pentatonic bells over a slow, warm pad.
    chords = [[3, 7, 10], [0, 3, 7], [-4, 0, 3], [-2, 2, 5]]  # C, Am, F, G
    lead = lambda f, d, s: partials(lambda t: f * 2, min(d, 0.9), BELL, 0.2, 0.004, 0.3, 3.0)
    bass = lambda f, d: partials(lambda t: f, d, SOFT, 0.26, 0.04, 0.3, 0.6)
    pad = lambda f, d: partials(lambda t: f, d, SOFT, 0.07, 0.6, 0.8, 0.0)
    out = loop_tune(84, 8, chords, lead, bass, pad, lead_pattern=[2, None, 1, None, 3, None, 0, None], seed=9)
    write(folder, "bgm_snow", lowpass(out, 0.6, loop=True), 0.55, loop=True)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    effects(folder)
    meadow(folder)
    desert(folder)
    snow(folder)


if __name__ == "__main__":
    main()
