#!/usr/bin/env python3
"""Synthesises the counter's warning sounds into data/klaenge/.

Each sound is a short run of sine beeps, 16-bit mono PCM at 22050 Hz, with a
soft fade in and out of every beep so that nothing clicks. The output depends
on nothing but this file: run it again after changing a tone and commit the
WAV files it writes.

    python3 tools/klaenge/klaenge_erzeugen.py [Zielordner]
"""

import math
import os
import struct
import sys
import wave

ABTASTRATE = 22050
LAUTSTAERKE = 0.45  # of full scale, leaving room for the overtone
RAMPE = 0.012  # seconds of fade at each end of a beep

# A beep: (frequency in Hz, duration in s); frequency 0 is a pause.
# Each sound has a shape of its own, so that the user can tell them apart
# without looking: the tone series rise, fall or repeat differently.
KLAENGE = {
    # Money: two falling tones, like a till.
    "Gebuehrenwarnton.wav": [(988, 0.16), (0, 0.05), (740, 0.24)],
    # Time: three short equal ticks.
    "Zeitwarnton.wav": [(1175, 0.07), (0, 0.06), (1175, 0.07), (0, 0.06), (1175, 0.07)],
    # The unit is about to end: one short high ping.
    "Einheitenwarnton.wav": [(1568, 0.24)],
    # Data volume: a rising triad.
    "Datenwarnung.wav": [(523, 0.11), (659, 0.11), (784, 0.18)],
    # Budget: a low tone repeated, more urgent.
    "Budgetwarnung.wav": [(440, 0.14), (0, 0.05), (440, 0.14), (0, 0.05), (587, 0.3)],
    # Hanging up: a falling triad that ends low.
    "Verbindung trennen.wav": [(784, 0.12), (587, 0.12), (392, 0.3)],
    # The InfoBar escapes from the mouse: a quick upward swoop.
    "Flucht.wav": [(659, 0.06), (880, 0.06), (1175, 0.06), (1568, 0.08)],
}


def piep(frequenz, dauer):
    """The samples of one beep (floats in -1..1), faded at both ends."""
    anzahl = int(round(dauer * ABTASTRATE))
    if frequenz == 0:
        return [0.0] * anzahl
    rampe = max(1, int(RAMPE * ABTASTRATE))
    werte = []
    for i in range(anzahl):
        t = i / ABTASTRATE
        # A quiet octave above makes the tone less thin on small speakers.
        wert = math.sin(2 * math.pi * frequenz * t) + 0.25 * math.sin(4 * math.pi * frequenz * t)
        huelle = min(1.0, i / rampe, (anzahl - 1 - i) / rampe)
        werte.append(wert / 1.25 * huelle)
    return werte


def schreiben(pfad, toene):
    werte = [w for frequenz, dauer in toene for w in piep(frequenz, dauer)]
    daten = b"".join(struct.pack("<h", int(round(w * LAUTSTAERKE * 32767))) for w in werte)
    with wave.open(pfad, "wb") as datei:
        datei.setnchannels(1)
        datei.setsampwidth(2)
        datei.setframerate(ABTASTRATE)
        datei.writeframes(daten)
    return len(werte) / ABTASTRATE


def main():
    standard = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "klaenge")
    ziel = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else standard)
    os.makedirs(ziel, exist_ok=True)
    for name, toene in KLAENGE.items():
        dauer = schreiben(os.path.join(ziel, name), toene)
        if not 0.2 <= dauer <= 0.8:
            sys.exit(f"{name}: {dauer:.2f} s liegt nicht zwischen 0,2 und 0,8 s")
        print(f"{name}: {dauer:.2f} s")


if __name__ == "__main__":
    main()
