#!/usr/bin/env python3
"""Writes the game's sound clips to assets/Sounds/ as 16-bit mono WAV files.

Every clip is synthesised here from sine, square and noise voices with simple
envelopes, so the sounds are our own and the same on every run (the noise
comes from a fixed-seed generator). Run from anywhere:

    python3 tools/sounds/make_sounds.py [output-folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def lcg(seed):
    state = seed
    while True:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        yield state / 0x7FFFFFFF * 2.0 - 1.0


def envelope(i, n, attack=0.005, release=0.05):
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq_at, seconds, voice="sine", gain=0.5, attack=0.005, release=0.05, decay=0.0):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq_at(i / RATE)
        phase += 2 * math.pi * f / RATE
        if voice == "sine":
            s = math.sin(phase)
        elif voice == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.4
        else:  # triangle
            s = 2 / math.pi * math.asin(math.sin(phase))
        e = envelope(i, n, attack, release) * math.exp(-decay * i / RATE)
        out.append(s * e * gain)
    return out


def noise(seconds, gain=0.5, smooth=0.2, decay=20.0, seed=1):
    n = int(seconds * RATE)
    rnd = lcg(seed)
    out, last = [], 0.0
    for i in range(n):
        last += (next(rnd) - last) * smooth  # one-pole low-pass
        out.append(last * gain * math.exp(-decay * i / RATE) * envelope(i, n, 0.002, 0.02))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def write(folder, name, samples):
    path = os.path.join(folder, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))
    print(path, f"{len(samples) / RATE:.2f} s")


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def melody():
    # Four bars of a bright arpeggio over a soft bass, 120 bpm, loops cleanly.
    beat = 0.25
    chords = [[0, 4, 7], [-3, 0, 4], [-7, -3, 0], [-5, -1, 2]]  # A, F#m, D, E
    out = []
    for chord in chords:
        bar = []
        for step in range(8):
            semis = chord[step % 3] + (12 if step >= 4 else 0)
            bar.extend(tone(lambda t, s=semis: note(s), beat, "triangle", 0.25, 0.005, 0.08, 3.0))
        bass = tone(lambda t, s=chord[0] - 24: note(s), beat * 8, "sine", 0.3, 0.02, 0.1, 0.3)
        out.extend(mix(bar, bass))
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    write(folder, "click", tone(lambda t: 1800.0, 0.05, "sine", 0.6, 0.001, 0.03, 40.0))
    write(folder, "coin", concat(tone(lambda t: note(14), 0.07, "square", 0.5, 0.002, 0.01),
                                 tone(lambda t: note(19), 0.22, "square", 0.5, 0.002, 0.15, 8.0)))
    write(folder, "merge", tone(lambda t: 300.0 + 1500.0 * t / 0.3, 0.3, "triangle", 0.6, 0.01, 0.08, 2.0))
    write(folder, "dig", mix(noise(0.14, 0.9, 0.15, 25.0, seed=7),
                             tone(lambda t: 110.0 - 200.0 * t, 0.14, "sine", 0.5, 0.002, 0.05, 20.0)))
    write(folder, "build", mix(tone(lambda t: 90.0 - 120.0 * t, 0.25, "sine", 0.8, 0.002, 0.1, 10.0),
                               noise(0.08, 0.5, 0.4, 40.0, seed=11)))
    write(folder, "reward", concat(*[tone(lambda t, s=s: note(s), 0.09, "triangle", 0.5, 0.002, 0.04)
                                     for s in (3, 7, 10, 15)]))
    write(folder, "bgm", melody())


if __name__ == "__main__":
    main()
